# QUILLON_SANITIZE=address,undefined (or thread) instruments every target of the build.
if(QUILLON_SANITIZE)
  set(_flags -fsanitize=${QUILLON_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_compile_options(${_flags})
  add_link_options(${_flags})
endif()

# quillon_layer_library(TARGET files...): the library of one layer, core or window.
# With QUILLON_SHARED_CORE it is shared and must resolve every symbol from the
# libraries it links, so a call into a higher layer fails to link.
function(quillon_layer_library target)
  if(QUILLON_SHARED_CORE)
    add_library(${target} SHARED ${ARGN})
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  else()
    add_library(${target} STATIC ${ARGN})
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  quillon_warnings(${target})
endfunction()

# quillon_core_library(NAME SOURCES files... [LAYERS names...]): the library
# quillon_NAME of one core folder, linked to the libraries of the layers below it
# that it uses. With QUILLON_SHARED_CORE it is a shared library that must resolve
# every symbol from those layers alone, so a call into a higher layer fails to link.
function(quillon_core_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LAYERS" ${ARGN})
  set(target quillon_${name})
  quillon_layer_library(${target} ${ARG_SOURCES})
  foreach(layer IN LISTS ARG_LAYERS)
    target_link_libraries(${target} PUBLIC quillon_${layer})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY QUILLON_CORE_LIBRARIES ${target})
endfunction()

# Fails the configuration when Qt reaches a core library; run it once they all exist.
# It also adds quillon_core_libraries, a target that builds every one of them.
function(quillon_finish_core_libraries)
  get_property(libraries GLOBAL PROPERTY QUILLON_CORE_LIBRARIES)
  foreach(library IN LISTS libraries)
    get_target_property(links ${library} LINK_LIBRARIES)
    if(links MATCHES "Qt")
      message(FATAL_ERROR "${library} must not link Qt: ${links}")
    endif()
  endforeach()
  add_custom_target(quillon_core_libraries)
  add_dependencies(quillon_core_libraries ${libraries})
endfunction()

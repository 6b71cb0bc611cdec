# Release builds optimise across translation units: the run loop calls into the
# ALU kernels and the hooks of other files on every instruction. The Debug,
# RelWithDebInfo and sanitizer builds stay as they are, so that their object
# files and stack traces keep their usual shape.
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT QUILLON_SANITIZE AND NOT QUILLON_BUILD_FUZZ)
  include(CheckIPOSupported)
  check_ipo_supported(RESULT QUILLON_IPO_SUPPORTED OUTPUT QUILLON_IPO_MESSAGE LANGUAGES CXX)
  if(QUILLON_IPO_SUPPORTED)
    set(CMAKE_INTERPROCEDURAL_OPTIMIZATION_RELEASE ON)
  else()
    message(STATUS "Interprocedural optimisation not supported: ${QUILLON_IPO_MESSAGE}")
  endif()
endif()

# One way to register tests, so every test gets its labels and its time limit.
#
# gtest_discover_tests() splits a list of labels into separate words of its
# PROPERTIES, so that everything after the first label (the TIMEOUT too) is lost.
# The tests it finds at build time therefore get their properties from a script of
# our own that ctest reads after the discovered list.

# quillon_discover_gtests(target TIMEOUT seconds [LABELS labels...] [ENVIRONMENT vars...])
function(quillon_discover_gtests target)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LABELS;ENVIRONMENT" ${ARGN})
  if(NOT ARG_TIMEOUT)
    message(FATAL_ERROR "quillon_discover_gtests(${target}): a TIMEOUT is required")
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES TEST_LIST ${target}_TESTS)
  quillon_note_test_labels(${target} ${ARG_LABELS})
  quillon_precompile(${target} gtest)
  set(properties "TIMEOUT ${ARG_TIMEOUT}")
  if(ARG_LABELS)
    string(APPEND properties " LABELS [==[${ARG_LABELS}]==]")
  endif()
  if(ARG_ENVIRONMENT)
    string(APPEND properties " ENVIRONMENT [==[${ARG_ENVIRONMENT}]==]")
  endif()
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_properties.cmake")
  file(WRITE "${script}"
    "foreach(test IN LISTS ${target}_TESTS)\n"
    "  set_tests_properties(\"\${test}\" PROPERTIES ${properties})\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()

# quillon_test_properties(test TIMEOUT seconds [LABELS labels...] [other properties...]):
# set_tests_properties for a test of add_test(), refusing one without a time limit.
function(quillon_test_properties test)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LABELS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    message(FATAL_ERROR "quillon_test_properties(${test}): a TIMEOUT is required")
  endif()
  set_tests_properties(${test} PROPERTIES TIMEOUT ${ARG_TIMEOUT} ${ARG_UNPARSED_ARGUMENTS})
  if(ARG_LABELS)
    set_property(TEST ${test} PROPERTY LABELS ${ARG_LABELS})
  endif()
endfunction()

# Test executables by label, so a build that runs only one label's tests (the
# thread sanitizer's, the switch dispatch's) builds only those: the target
# tests_<label> builds every executable registered with that label.
function(quillon_note_test_labels target)
  foreach(label IN LISTS ARGN)
    set_property(GLOBAL APPEND PROPERTY QUILLON_TEST_LABELS ${label})
    set_property(GLOBAL APPEND PROPERTY QUILLON_TESTS_LABELLED_${label} ${target})
  endforeach()
endfunction()

function(quillon_add_label_targets)
  get_property(labels GLOBAL PROPERTY QUILLON_TEST_LABELS)
  list(REMOVE_DUPLICATES labels)
  foreach(label IN LISTS labels)
    get_property(targets GLOBAL PROPERTY QUILLON_TESTS_LABELLED_${label})
    add_custom_target(tests_${label})
    add_dependencies(tests_${label} ${targets})
  endforeach()
endfunction()

# quillon_ui_library(NAME SOURCES files... LINKS targets...): the library quillon_ui_NAME
# of one folder under src/ui, linked only to the targets given (a layer library:
# shared with QUILLON_SHARED_CORE, so a call into the window above it fails to link).
function(quillon_ui_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  set(target quillon_ui_${name})
  quillon_layer_library(${target} ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  quillon_precompile(${target} qt)
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
  set_property(GLOBAL APPEND PROPERTY QUILLON_UI_LIBRARIES ${target})
endfunction()

# Fails the configuration when a file of `folder` (under src/ui) includes a header
# of the window's folders above it: only the folders listed in ALLOWED and
# the interfaces at the top of src/ui may be reached.
function(quillon_check_ui_includes folder)
  cmake_parse_arguments(ARG "" "" "ALLOWED" ${ARGN})
  file(GLOB files ${PROJECT_SOURCE_DIR}/src/ui/${folder}/*.h ${PROJECT_SOURCE_DIR}/src/ui/${folder}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"ui/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"ui/([^\"]*)\".*$" "\\1" header "${line}")
      string(REGEX MATCH "^[^/]*/" top "${header}")
      string(REGEX REPLACE "/$" "" top "${top}")
      if(top STREQUAL "" OR top IN_LIST ARG_ALLOWED)
        continue()
      endif()
      message(FATAL_ERROR "${file} includes ui/${header}: ui/${folder} must not reach ui/${top}")
    endforeach()
  endforeach()
endfunction()

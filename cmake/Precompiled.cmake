# With QUILLON_PCH the headers that many files of a target parse again and again
# (GoogleTest, Qt's widgets, the JSON library) are compiled once per target. The
# test stages that build everything a second or third time use it; the normal
# build does not, so that every file still has to include what it uses.
option(QUILLON_PCH "Precompile the headers shared by the files of the tests, the window and the CLI" OFF)

set(QUILLON_PCH_gtest <gtest/gtest.h> <cstdint> <filesystem> <functional> <memory> <string> <vector>)
set(QUILLON_PCH_qt <QApplication> <QDialog> <QLabel> <QLineEdit> <QPainter> <QPushButton> <QString>
  <QTimer> <QWidget>)
set(QUILLON_PCH_json <nlohmann/json.hpp>)
set(QUILLON_PCH_LINK_gtest GTest::gtest)
set(QUILLON_PCH_LINK_qt Qt6::Widgets)
set(QUILLON_PCH_LINK_json nlohmann_json::nlohmann_json)

# quillon_precompile(target kinds...): kinds among gtest, qt and json; a target
# may be named more than once, its kinds add up.
#
# A precompiled header is 100-200 MB, so one per target filled the disk of a
# small CI machine. Targets of one kind share one instead: it is made by a tiny
# target of their own type and warnings (so position-independent code and the
# predefined macros are the same, which the header depends on) and reused by all of them. Which kinds a target has is
# known only at the end of its folder, so the sharing is settled there (where
# the libraries it links, Qt's and GoogleTest's, are found).
function(quillon_precompile target)
  if(NOT QUILLON_PCH)
    return()
  endif()
  get_target_property(kinds ${target} QUILLON_PCH_KINDS)
  if(NOT kinds)
    set(kinds "")
    # A deferred call reads its arguments when it runs: the name is put in now.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _quillon_share_precompiled [[${target}]])")
  endif()
  list(APPEND kinds ${ARGN})
  set_target_properties(${target} PROPERTIES QUILLON_PCH_KINDS "${kinds}")
  # With the headers precompiled, GCC 12 inlines std::string differently and
  # reports copies out of bounds that cannot happen (in string concatenations).
  # The normal build, without precompiled headers, still treats them as errors.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-error=array-bounds -Wno-error=stringop-overflow)
  endif()
endfunction()

function(_quillon_share_precompiled target)
  get_target_property(kinds ${target} QUILLON_PCH_KINDS)
  list(REMOVE_DUPLICATES kinds)
  list(SORT kinds)
  get_target_property(type ${target} TYPE)
  list(JOIN kinds _ key)
  string(TOLOWER "quillon_pch_${key}_${type}" owner)
  if(NOT TARGET ${owner})
    set(source ${PROJECT_BINARY_DIR}/precompiled/${owner}.cpp)
    if(type STREQUAL "EXECUTABLE")
      file(WRITE ${source} "int main() { return 0; }\n")
      add_executable(${owner} EXCLUDE_FROM_ALL ${source})
    else()
      string(REPLACE "_LIBRARY" "" library_type ${type})
      file(WRITE ${source} "void ${owner}() {}\n")
      add_library(${owner} ${library_type} EXCLUDE_FROM_ALL ${source})
      # Nor the export macro of a shared library: the header would need it of
      # every target that reuses it.
      set_target_properties(${owner} PROPERTIES DEFINE_SYMBOL "")
    endif()
    # The same warnings too: -Wpedantic changes which macros GCC predefines.
    quillon_warnings(${owner})
    foreach(kind IN LISTS kinds)
      target_precompile_headers(${owner} PRIVATE ${QUILLON_PCH_${kind}})
      target_link_libraries(${owner} PRIVATE ${QUILLON_PCH_LINK_${kind}})
    endforeach()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

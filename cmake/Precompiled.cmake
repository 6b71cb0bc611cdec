# With QUILLON_PCH the headers that many files of a target parse again and again
# (GoogleTest, Qt's widgets, the JSON library) are compiled once per target. The
# test stages that build everything a second or third time use it; the normal
# build does not, so that every file still has to include what it uses.
option(QUILLON_PCH "Precompile the headers shared by the files of the tests, the window and the CLI" OFF)

set(QUILLON_PCH_gtest <gtest/gtest.h> <cstdint> <filesystem> <functional> <memory> <string> <vector>)
set(QUILLON_PCH_qt <QApplication> <QDialog> <QLabel> <QLineEdit> <QPainter> <QPushButton> <QString>
  <QTimer> <QWidget>)
set(QUILLON_PCH_json <nlohmann/json.hpp>)

# quillon_precompile(target kinds...): kinds among gtest, qt and json.
function(quillon_precompile target)
  if(NOT QUILLON_PCH)
    return()
  endif()
  foreach(kind IN LISTS ARGN)
    target_precompile_headers(${target} PRIVATE ${QUILLON_PCH_${kind}})
  endforeach()
  # With the headers precompiled, GCC 12 inlines std::string differently and
  # reports copies out of bounds that cannot happen (in string concatenations).
  # The normal build, without precompiled headers, still treats them as errors.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-error=array-bounds -Wno-error=stringop-overflow)
  endif()
endfunction()

# Installs Quillon the way desktop applications are installed (cmake --install)
# and packs it: a Debian package on Linux (cpack -G DEB), a ZIP of quillon-cli
# with the examples on Windows (cpack -G ZIP). The files the desktop reads are
# in packaging/; QUILLON_APP_ID names them.
include(GNUInstallDirs)
if(QUILLON_SHARED_CORE)
  return()  # a check of the layers, linked against the build tree; nothing to install
endif()

set(QUILLON_OPS_MIME_TYPE text/x-kvt3-ops)
set(QUILLON_MAINTAINER "The Quillon authors <quillon@example.org>")
set(QUILLON_SUMMARY "simulator of the KVT-3 microprogrammed teaching computer")
set(packaging_source ${CMAKE_SOURCE_DIR}/packaging)
set(packaging_build ${CMAKE_BINARY_DIR}/packaging)

set(CPACK_PACKAGE_NAME quillon)
set(CPACK_PACKAGE_VENDOR "the Quillon authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${QUILLON_SUMMARY})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  # quillon-cli is linked statically: the ZIP needs no DLLs beside it.
  install(TARGETS quillon-cli RUNTIME DESTINATION .)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/ DESTINATION examples PATTERN ".*" EXCLUDE)
  install(FILES ${CMAKE_SOURCE_DIR}/hw/kvt3_pkg.vhd DESTINATION hw)
  configure_file(${packaging_source}/windows-readme.txt.in ${packaging_build}/README.txt @ONLY NEWLINE_STYLE WIN32)
  configure_file(${CMAKE_SOURCE_DIR}/LICENSE ${packaging_build}/LICENSE.txt @ONLY NEWLINE_STYLE WIN32)
  install(FILES ${packaging_build}/README.txt ${packaging_build}/LICENSE.txt DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME quillon-cli-${PROJECT_VERSION}-windows-x86_64)
  include(CPack)
  return()
endif()

# The top entry of the changelog is the release this build is.
file(STRINGS ${packaging_source}/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^quillon \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog has no entry for version ${PROJECT_VERSION} at its top")
endif()
file(STRINGS ${packaging_source}/changelog changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT changelog_trailer MATCHES ", ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/changelog: no date in its first entry's trailer line")
endif()
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
string(LENGTH ${CMAKE_MATCH_1} day_digits)
set(day ${CMAKE_MATCH_1})
if(day_digits EQUAL 1)
  set(day 0${day})
endif()
if(month LESS 10)
  set(month 0${month})
endif()
set(QUILLON_RELEASE_DATE ${CMAKE_MATCH_3}-${month}-${day})

set(QUILLON_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/quillon)
set(QUILLON_DOC_DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quillon)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS quillon-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/ DESTINATION ${QUILLON_DATA_DESTINATION}/examples PATTERN ".*" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/hw/kvt3_pkg.vhd DESTINATION ${QUILLON_DATA_DESTINATION}/hw)
install(FILES ${packaging_source}/quillon-cli.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME quillon-cli)

# Debian's copyright file, from LICENSE: the text after its copyright line.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "^.*Copyright \\(c\\) ([^\n]*)\n\n" "" licence_terms "${licence}")
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" licence_holder "${licence}")
set(licence_holder ${CMAKE_MATCH_1})
string(STRIP "${licence_terms}" licence_terms)
string(REPLACE "\n\n" "\n.\n" licence_terms "${licence_terms}")
string(REPLACE "\n" "\n " licence_terms "${licence_terms}")
file(WRITE ${packaging_build}/copyright
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: Quillon\n\n"
     "Files: *\n"
     "Copyright: ${licence_holder}\n"
     "License: Expat\n"
     " ${licence_terms}\n")

add_custom_command(OUTPUT ${packaging_build}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -DINPUT=${packaging_source}/changelog -DOUTPUT=${packaging_build}/changelog.gz
          -P ${CMAKE_SOURCE_DIR}/cmake/Gzip.cmake
  DEPENDS ${packaging_source}/changelog ${CMAKE_SOURCE_DIR}/cmake/Gzip.cmake)
add_custom_target(quillon_changelog ALL DEPENDS ${packaging_build}/changelog.gz)
install(FILES ${packaging_build}/copyright ${packaging_build}/changelog.gz DESTINATION ${QUILLON_DOC_DESTINATION})

# The manual pages name the installed examples, so they are written at install
# time, for the prefix installed to.
set(man_pages ${packaging_source}/quillon-cli.1.in)
if(TARGET quillon)
  list(APPEND man_pages ${packaging_source}/quillon.1.in)
endif()
install(CODE "
  set(QUILLON_MAN_PAGES \"${man_pages}\")
  set(QUILLON_MAN_WORK \"${packaging_build}/man\")
  set(QUILLON_MAN_DESTINATION \"${CMAKE_INSTALL_MANDIR}/man1\")
  set(QUILLON_DATA_DESTINATION \"${QUILLON_DATA_DESTINATION}\")
  set(QUILLON_RELEASE_DATE \"${QUILLON_RELEASE_DATE}\")
  set(PROJECT_VERSION \"${PROJECT_VERSION}\")")
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/InstallManPages.cmake)

if(TARGET quillon)
  install(TARGETS quillon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  configure_file(${packaging_source}/quillon.desktop.in ${packaging_build}/${QUILLON_APP_ID}.desktop @ONLY)
  configure_file(${packaging_source}/metainfo.xml.in ${packaging_build}/${QUILLON_APP_ID}.metainfo.xml @ONLY)
  configure_file(${packaging_source}/mime.xml.in ${packaging_build}/${QUILLON_APP_ID}.xml @ONLY)
  install(FILES ${packaging_build}/${QUILLON_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${packaging_build}/${QUILLON_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${packaging_build}/${QUILLON_APP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

  # The icon theme's pictures: the SVG, and PNGs painted by the window's own code.
  set(icon_theme ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  install(FILES ${packaging_source}/quillon.svg DESTINATION ${icon_theme}/scalable/apps RENAME ${QUILLON_APP_ID}.svg)
  add_executable(quillon_render_icon ${packaging_source}/render_icon.cpp)
  target_link_libraries(quillon_render_icon PRIVATE quillon_ui)
  quillon_warnings(quillon_render_icon)
  set(icon_arguments)
  set(icon_files)
  foreach(size 16 32 48 64 128 256)
    set(png ${packaging_build}/icons/${size}.png)
    list(APPEND icon_arguments ${size} ${png})
    list(APPEND icon_files ${png})
    install(FILES ${png} DESTINATION ${icon_theme}/${size}x${size}/apps RENAME ${QUILLON_APP_ID}.png)
  endforeach()
  add_custom_command(OUTPUT ${icon_files}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${packaging_build}/icons
    COMMAND quillon_render_icon ${icon_arguments}
    DEPENDS quillon_render_icon)
  add_custom_target(quillon_icons ALL DEPENDS ${icon_files})
endif()

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_SET_DESTDIR ON)
# The prefix installed to in the package; with DESTDIR it is also the one the manual pages name.
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT ${QUILLON_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUILLON_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET quillon)
  # The window's faces and the Japanese texts of Qt's own dialogs.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-noto-cjk, qt6-translations-l10n")
endif()
set(CPACK_PACKAGE_DESCRIPTION
    "Quillon simulates the KVT-3, a small microprogrammed 8-bit computer for\n"
    "teaching computer architecture. Students define the machine's instructions\n"
    "in an instruction definition file (.ops) and write assembly programs (.asm)\n"
    "for it.\n"
    "\n"
    "The window checks and compiles the microcode, assembles the program, runs\n"
    "it control step by control step, and shows the registers, flags, memory,\n"
    "listing and two LED panels. It writes a MIF memory image, a VHDL\n"
    "instruction decoder and a memory CSV for building the machine on an FPGA.\n"
    "quillon-cli does the same from the command line, and grades students'\n"
    "files in batches.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
include(CPack)

# Run by cmake --install (Packaging.cmake sets the QUILLON_* variables first):
# writes each manual page for the prefix being installed to, so that it names
# the installed examples, compresses it and installs it.
if(IS_ABSOLUTE "${QUILLON_DATA_DESTINATION}")
  set(data ${QUILLON_DATA_DESTINATION})
else()
  set(data ${CMAKE_INSTALL_PREFIX}/${QUILLON_DATA_DESTINATION})
endif()
set(QUILLON_INSTALLED_EXAMPLES ${data}/examples)
set(QUILLON_INSTALLED_HW ${data}/hw)
foreach(source ${QUILLON_MAN_PAGES})
  get_filename_component(page ${source} NAME_WLE)
  configure_file(${source} ${QUILLON_MAN_WORK}/${page} @ONLY)
  set(INPUT ${QUILLON_MAN_WORK}/${page})
  set(OUTPUT ${QUILLON_MAN_WORK}/${page}.gz)
  include(${CMAKE_CURRENT_LIST_DIR}/Gzip.cmake)
  file(INSTALL ${OUTPUT} DESTINATION ${CMAKE_INSTALL_PREFIX}/${QUILLON_MAN_DESTINATION})
endforeach()

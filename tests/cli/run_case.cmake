# Runs quillon-cli for one test case in a directory of its own and compares its
# exit code, stdout, stderr and the files it writes with the golden files.
#
#   -DCLI=<quillon-cli> -DNAME=<case> -DWORK=<dir> -DGOLDEN=<dir> -DEXIT=<code>
#   -DEMULATOR=<what runs a cross-built CLI, e.g. wine>  -DTEXT_LINE_END=LF|CRLF
#   -DARGS=a|b|c  -DINPUTS=<files to copy into WORK>  -DFILES=<files it must write>
#   -DABSENT=<patterns of files it must not write>  -DSTDOUT_MATCH=<regex instead of golden stdout>
#   -DNORMALIZE_TIMES=1  (time="..." attributes in written files read as time="…")
#   -DSTDOUT_FILE=<where stdout goes instead of being compared, e.g. /dev/full>
#   -DFILE_SIZE_LIMIT=<ulimit -f for the run, in the shell's blocks>
#   -DULIMIT=<other limits for the run, as ulimit takes them: -t 1, -n 24>
#   -DWRITTEN=<files it must write that other tests check, not compared here>
#
# Standard output and error are compared with their line ends made LF on both
# sides; the MIF and CSV files, written with the platform's line end, against the
# golden file (kept with LF ends) converted to that line end.
# With QUILLON_UPDATE_GOLDEN=1 in the environment the golden files are rewritten.
cmake_minimum_required(VERSION 3.25)

foreach(list ARGS INPUTS FILES ABSENT WRITTEN)
  string(REPLACE "|" ";" ${list} "${${list}}")
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
foreach(input IN LISTS INPUTS)
  file(COPY "${input}" DESTINATION "${WORK}")
endforeach()

set(command ${EMULATOR} "${CLI}" ${ARGS})
if(DEFINED FILE_SIZE_LIMIT AND NOT FILE_SIZE_LIMIT STREQUAL "")
  set(command sh -c "ulimit -f ${FILE_SIZE_LIMIT} && exec \"$0\" \"$@\"" ${command})
endif()
if(DEFINED ULIMIT AND NOT ULIMIT STREQUAL "")
  set(command sh -c "ulimit ${ULIMIT} && exec \"$0\" \"$@\"" ${command})
endif()
set(stdout_file "${WORK}/stdout.actual")
if(DEFINED STDOUT_FILE AND NOT STDOUT_FILE STREQUAL "")
  set(stdout_file "${STDOUT_FILE}")
endif()
execute_process(COMMAND ${command} WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE code
                OUTPUT_FILE "${stdout_file}" ERROR_FILE "${WORK}/stderr.actual")

set(failures "")
if(NOT code STREQUAL "${EXIT}")
  string(APPEND failures "exit code ${code}, expected ${EXIT}\n")
endif()

set(update "$ENV{QUILLON_UPDATE_GOLDEN}")
set(compared stderr)
if(DEFINED STDOUT_FILE AND NOT STDOUT_FILE STREQUAL "")
  # Not captured, so not compared.
elseif(DEFINED STDOUT_MATCH)
  file(READ "${WORK}/stdout.actual" out)
  if(NOT out MATCHES "${STDOUT_MATCH}")
    string(APPEND failures "stdout does not match '${STDOUT_MATCH}':\n${out}\n")
  endif()
else()
  list(APPEND compared stdout)
endif()
# Copies `from` to `to` with its line ends made `lineEnd` (LF or CRLF).
function(copy_with_line_ends from to lineEnd)
  file(READ "${from}" text)
  string(REPLACE "\r\n" "\n" text "${text}")
  if(lineEnd STREQUAL "CRLF")
    string(REPLACE "\n" "\r\n" text "${text}")
  endif()
  file(WRITE "${to}" "${text}")
endfunction()

foreach(stream IN LISTS compared)
  copy_with_line_ends("${WORK}/${stream}.actual" "${WORK}/${stream}" LF)
endforeach()
list(APPEND compared ${FILES})

foreach(file IN LISTS compared)
  set(golden "${GOLDEN}/${NAME}.${file}")
  set(actual "${WORK}/${file}")
  if(NORMALIZE_TIMES AND file IN_LIST FILES AND EXISTS "${actual}")
    # Compared as a copy; the file itself stays as written for later checks.
    file(READ "${actual}" text)
    string(REGEX REPLACE "time=\"[0-9.]+\"" "time=\"…\"" text "${text}")
    set(actual "${WORK}/normalized/${file}")
    file(WRITE "${actual}" "${text}")
  endif()
  if(NOT EXISTS "${actual}")
    string(APPEND failures "${file} was not written\n")
    continue()
  endif()
  file(SIZE "${actual}" size)
  if(update)
    if(size GREATER 0 OR file IN_LIST FILES)
      file(COPY_FILE "${actual}" "${golden}")
    else()
      file(REMOVE "${golden}")
    endif()
    continue()
  endif()
  if(NOT EXISTS "${golden}")
    if(size GREATER 0)
      file(READ "${actual}" text)
      string(APPEND failures "${file} should be empty but holds:\n${text}\n")
    endif()
    continue()
  endif()
  if(file STREQUAL "stdout" OR file STREQUAL "stderr")
    copy_with_line_ends("${golden}" "${WORK}/${file}.golden" LF)
    set(golden "${WORK}/${file}.golden")
  elseif(file MATCHES "\\.(mif|csv)$" AND TEXT_LINE_END STREQUAL "CRLF")
    copy_with_line_ends("${golden}" "${WORK}/${file}.golden" CRLF)
    set(golden "${WORK}/${file}.golden")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${golden}" "${actual}" RESULT_VARIABLE different)
  if(different)
    string(APPEND failures "${file} differs from ${golden}\n")
    find_program(DIFF diff)
    if(DIFF)
      execute_process(COMMAND "${DIFF}" -u "${golden}" "${actual}" OUTPUT_VARIABLE delta)
      string(APPEND failures "${delta}\n")
    endif()
  endif()
endforeach()

foreach(file IN LISTS WRITTEN)
  if(NOT EXISTS "${WORK}/${file}")
    string(APPEND failures "${file} was not written\n")
  endif()
endforeach()

foreach(pattern IN LISTS ABSENT)
  file(GLOB found RELATIVE "${WORK}" "${WORK}/${pattern}")
  foreach(file IN LISTS found)
    string(APPEND failures "${file} was written although it must not be\n")
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "quillon-cli ${ARGS}\n${failures}")
endif()

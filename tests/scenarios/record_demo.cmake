# The headless demo, recorded, replays with every checksum.
#   cmake -DPROGRAM=EXE -DWORK_DIR=DIR [-DREPLAYER=EXE] -P record_demo.cmake
# REPLAYER, when given, replays what PROGRAM recorded (another build of the game); the test is
# skipped, saying so, while PROGRAM is not built.
if(NOT REPLAYER)
  set(REPLAYER "${PROGRAM}")
endif()
if(NOT EXISTS "${PROGRAM}")
  message(STATUS "skipped: no program at ${PROGRAM} to record the demo with")
  return()
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(recording "${WORK_DIR}/demo.txt")
execute_process(COMMAND "${PROGRAM}" --headless --record "${recording}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the demo ended with ${code}:\n${out}${err}")
endif()
file(STRINGS "${recording}" checksums REGEX "^expect checksum ")
list(LENGTH checksums count)
if(count LESS 10)
  message(FATAL_ERROR "the demo's recording holds ${count} checksums; the demo plays for longer")
endif()
execute_process(COMMAND "${REPLAYER}" --headless --script "${recording}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "(^|[^0-9])${count} passed, 0 failed")
  message(FATAL_ERROR "the demo's recording did not replay its ${count} checksums on ${REPLAYER} (exit ${code}):\n${out}")
endif()
message(STATUS "the demo's recording replayed its ${count} checksums")

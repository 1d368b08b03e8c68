# A session the bot played, recorded and replayed headless: every checksum must match. Then
# the same recording with one saved key edited must fail at its first checksum, naming the key.
#   cmake -DPROGRAM=EXE -DWORK_DIR=DIR -DARGS="--matches 1 --seed 3" -P autoplay_replay.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
separate_arguments(args UNIX_COMMAND "${ARGS}")
set(recording "${WORK_DIR}/bot.txt")
execute_process(COMMAND "${PROGRAM}" --headless --autoplay ${args} --record "${recording}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
# Exit 1 only says the bot did not end the matches asked for; the recording is what is tested.
if(NOT code EQUAL 0 AND NOT code EQUAL 1)
  message(FATAL_ERROR "the bot's session ended with ${code}:\n${out}${err}")
endif()
file(STRINGS "${recording}" checksums REGEX "^expect checksum ")
list(LENGTH checksums count)
if(count LESS 5)
  message(FATAL_ERROR "the recording holds ${count} checksums; a session of several seconds holds more")
endif()

execute_process(COMMAND "${PROGRAM}" --headless --script "${recording}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "(^|[^0-9])${count} passed, 0 failed")
  message(FATAL_ERROR "the replay did not reproduce the ${count} checksums (exit ${code}):\n${out}${err}")
endif()

# The edited copy: a wallet of 4321 coins from the start.
file(READ "${recording}" text)
string(REPLACE "pref clear\n" "pref clear\npref int TotalCoins 4321\n" text "${text}")
set(edited "${WORK_DIR}/edited.txt")
file(WRITE "${edited}" "${text}")
file(COPY_FILE "${recording}.checksums" "${edited}.checksums")
execute_process(COMMAND "${PROGRAM}" --headless --script "${edited}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(STRINGS "${recording}" lines)
set(first 0)
set(n 0)
foreach(line IN LISTS lines)
  math(EXPR n "${n} + 1")
  if(first EQUAL 0 AND line MATCHES "^expect checksum ")
    math(EXPR first "${n} + 1")  # the edited copy has one line more above it
  endif()
endforeach()
if(NOT code EQUAL 1 OR NOT out MATCHES "edited.txt:${first}: expected checksum [0-9a-f]+, found [0-9a-f]+; the first difference: key TotalCoins( \\(new\\))?, now 4321")
  message(FATAL_ERROR "the edited replay should fail at line ${first} naming the key TotalCoins (exit ${code}):\n${out}${err}")
endif()
message(STATUS "${count} checksums replayed; the edited copy failed at line ${first} naming key TotalCoins")

# A recording cut short (the disk filled, the program was killed) is refused before it plays,
# on one line naming its last line, instead of replaying the part that is there as a pass.
list(LENGTH lines total)
math(EXPR keep "${total} / 2")
list(SUBLIST lines 0 ${keep} head)
list(JOIN head "\n" cut_text)
set(cut "${WORK_DIR}/cut.txt")
file(WRITE "${cut}" "${cut_text}\n")
execute_process(COMMAND "${PROGRAM}" --headless --script "${cut}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 2 OR NOT out MATCHES "cut.txt:${keep}: the recording is cut short after this line" OR out MATCHES "passed")
  message(FATAL_ERROR "the recording cut after line ${keep} should be refused (exit ${code}):\n${out}${err}")
endif()

# A sidecar that is not what the recorder writes: the mismatch is one line saying so.
file(READ "${recording}.checksums" sidecar)
string(REGEX REPLACE "\t[0-9a-f]+\n" "\tnot-hex\n" sidecar "${sidecar}")
file(WRITE "${edited}.checksums" "${sidecar}")
execute_process(COMMAND "${PROGRAM}" --headless --script "${edited}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 1 OR NOT out MATCHES "edited.txt:${first}: expected checksum [0-9a-f]+, found [0-9a-f]+ \\(the recorded parts cannot be read: [^\n]*edited.txt.checksums:2: expected a part's name, a tab and its checksum")
  message(FATAL_ERROR "a broken sidecar should give one line naming it (exit ${code}):\n${out}${err}")
endif()

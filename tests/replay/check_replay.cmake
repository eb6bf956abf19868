# cmake -DGAME=<jadedash> -DWORK=<folder> -P check_replay.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/session.script
    "seed 9\nset isGuide bool false\nstage 4\nframes 30\npress jump\nframes 2\nlift jump\nframes 25\n"
    "tap 120 75\nframes 60\npress pill\nlift pill\nframes 40\ndump\n")
file(WRITE ${WORK}/dump.script "dump\n")

execute_process(COMMAND ${GAME} --headless --script session.script --record session.jdr
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE recorded ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "recording failed (${status}): ${err}")
endif()
execute_process(COMMAND ${GAME} --headless --replay session.jdr --script dump.script
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE replayed ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the replay failed (${status}): ${err}")
endif()
if(NOT recorded STREQUAL replayed OR NOT recorded MATCHES "\"frame\":157")
    message(FATAL_ERROR "the replay ended elsewhere:\nrecorded: ${recorded}\nreplayed: ${replayed}")
endif()

# A session the autoplay bot plays (the sign-in, the tutorial run, what follows) is recorded with
# its presses as touches and its start as an autoplay line, and replays to the same final dump
# without the bot.
file(WRITE ${WORK}/bot.script "seed 7\nclock 2026-06-01\nlaunch\nautoplay on\nframes 2400\ndump\n")
execute_process(COMMAND ${GAME} --headless --script bot.script --record bot.jdr
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE recorded ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "recording the bot failed (${status}): ${err}")
endif()
file(READ ${WORK}/bot.jdr botReplay)
if(NOT botReplay MATCHES "autoplay on" OR NOT botReplay MATCHES "at [0-9]+ began 2[0-9][0-9][0-9] ")
    message(FATAL_ERROR "the bot's session was recorded without its start or its presses:\n${botReplay}")
endif()
execute_process(COMMAND ${GAME} --headless --replay bot.jdr --script dump.script
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE replayed ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the bot's replay failed (${status}): ${err}")
endif()
if(NOT recorded STREQUAL replayed OR NOT recorded MATCHES "\"frame\":2400")
    message(FATAL_ERROR "the bot's replay ended elsewhere:\nrecorded: ${recorded}\nreplayed: ${replayed}")
endif()

# A replay from a newer game is refused before anything runs, with exit status 2.
file(WRITE ${WORK}/newer.jdr "jadedash-replay 99\nend 0\n")
execute_process(COMMAND ${GAME} --headless --replay newer.jdr WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 2 OR NOT err MATCHES "newer Jade Dash")
    message(FATAL_ERROR "a newer replay was not refused (${status}): ${err}")
endif()
file(REMOVE_RECURSE ${WORK})

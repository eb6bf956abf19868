# The command line's recording and replay end to end: a scripted session recorded with
# `--headless --script FILE --record R`, then `--headless --replay R --script DUMP`, must print the
# same final dump.
if(TARGET jadedash)
    add_test(NAME replay_command_line_round_trip
        COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:jadedash> -DWORK=${CMAKE_BINARY_DIR}/replay-test
                -P ${CMAKE_SOURCE_DIR}/tests/replay/check_replay.cmake
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(replay_command_line_round_trip PROPERTIES
        ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" LABELS script TIMEOUT 120)
endif()

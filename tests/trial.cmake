# A designer's trial from the command line: `jadedash --headless --try-segment FILE --script S`
# opens the trial before the script's first line; the dump tells the passes played.
if(TARGET jadedash)
    add_test(NAME trial_from_the_command_line
        COMMAND jadedash --headless --try-segment ${JADE_FIXTURES_DIR}/trial/pond.tmx
                --script ${JADE_FIXTURES_DIR}/trial/two_passes.script)
    set_tests_properties(trial_from_the_command_line PROPERTIES
        ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" LABELS script TIMEOUT 120
        PASS_REGULAR_EXPRESSION "\"trial\":{\"source\":\"[^\"]*pond.tmx\",\"version\":1,\"passes\":2,\"error\":\"\"}")
endif()

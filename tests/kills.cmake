# Games killed in the middle of saving, at a chosen sync to the disk (strace injects the kill), and
# games whose disk fills up: what the next start finds must be whole.
if(TARGET jadedash AND NOT JADE_SANITIZE)
    find_program(JADE_SQLITE3 sqlite3 REQUIRED)
    add_test(NAME kill_at_run_end
        COMMAND ${CMAKE_SOURCE_DIR}/tests/kills/run_end_kill.sh $<TARGET_FILE:jadedash> ${JADE_FIXTURES_DIR}
                ${CMAKE_BINARY_DIR}/kill-run-end)
    set_tests_properties(kill_at_run_end PROPERTIES
        ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" LABELS kills SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()

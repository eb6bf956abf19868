# The desktop executable's own answers, end to end.
if(TARGET jadedash)
    # --version names the release and the version code that the cover's version notice shows.
    add_test(NAME app_version_line COMMAND $<TARGET_FILE:jadedash> --version)
    string(REPLACE "." "\\." version_pattern "${PROJECT_VERSION}")
    set_tests_properties(app_version_line PROPERTIES
        PASS_REGULAR_EXPRESSION "^jadedash ${version_pattern} \\(${JADE_VERSION_CODE}\\)\n$" LABELS app)
endif()

# Two copies of the game on one save folder, headless: the second says so in one line and exits 1.
if(TARGET jadedash)
    add_test(NAME app_second_copy
        COMMAND bash ${CMAKE_SOURCE_DIR}/tests/app/second_copy.sh $<TARGET_FILE:jadedash>
                ${CMAKE_BINARY_DIR}/second-copy-test)
    set_tests_properties(app_second_copy PROPERTIES
        ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" LABELS app TIMEOUT 240)
endif()

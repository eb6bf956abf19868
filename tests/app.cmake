# The desktop executable's own answers, end to end.
if(TARGET jadedash)
    # --version names the release and the version code that the cover's version notice shows.
    add_test(NAME app_version_line COMMAND $<TARGET_FILE:jadedash> --version)
    string(REPLACE "." "\\." version_pattern "${PROJECT_VERSION}")
    set_tests_properties(app_version_line PROPERTIES
        PASS_REGULAR_EXPRESSION "^jadedash ${version_pattern} \\(${JADE_VERSION_CODE}\\)\n$" LABELS app)
endif()

# The script driver end to end: `jadedash --headless --script FILE` on each script in
# tests/fixtures/scripts, its dumps checked against the script's .expect file.
if(TARGET jadedash)
    file(GLOB JADE_TEST_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fixtures/scripts/*.script)
    foreach(script ${JADE_TEST_SCRIPTS})
        get_filename_component(script_name ${script} NAME_WE)
        add_test(NAME script_${script_name}
            COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:jadedash> -DSCRIPT=${script}
                    -DFIXTURES=${JADE_FIXTURES_DIR}
                    -P ${CMAKE_SOURCE_DIR}/tests/fixtures/scripts/check_script.cmake
            WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
        set_tests_properties(script_${script_name} PROPERTIES
            ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" LABELS script TIMEOUT 120)
    endforeach()
endif()

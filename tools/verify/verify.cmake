# The level verifier: every shipped segment crossed with the game's own frame (motion, jumps,
# landings and hurts), from every way the segments before it can hand the runner over.
file(GLOB JADE_VERIFY_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/verify/*.cpp)
add_executable(verify_segments ${JADE_VERIFY_SOURCES})
target_link_libraries(verify_segments PRIVATE jade_game)
if(TARGET assets)
    add_dependencies(verify_segments assets)
endif()

# One test per map style, so the three run side by side.
foreach(style 0 1 2)
    add_test(NAME level_verifier_style${style} COMMAND verify_segments ${JADE_RES_DIR} --style ${style})
    set_tests_properties(level_verifier_style${style} PROPERTIES
        ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" LABELS assets TIMEOUT 600)
endforeach()

# The verifier itself, on fixture maps that must fail with the file, the column and the jewel named.
add_test(NAME level_verifier_finds_faults
    COMMAND ${CMAKE_COMMAND} -DVERIFIER=$<TARGET_FILE:verify_segments> -DRES=${JADE_RES_DIR}
            -DFIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures/verify
            -P ${CMAKE_SOURCE_DIR}/tools/verify/check_fixtures.cmake)
set_tests_properties(level_verifier_finds_faults PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" LABELS assets TIMEOUT 120)

# The level verifier: every shipped segment crossed with the game's own frame (motion, jumps,
# landings and hurts), from every way the segments before it can hand the runner over.
file(GLOB JADE_VERIFY_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/verify/*.cpp)
list(FILTER JADE_VERIFY_SOURCES EXCLUDE REGEX "/main\\.cpp$")
add_library(jade_verify STATIC ${JADE_VERIFY_SOURCES})
target_link_libraries(jade_verify PUBLIC jade_game)
add_executable(verify_segments ${CMAKE_SOURCE_DIR}/tools/verify/main.cpp)
target_link_libraries(verify_segments PRIVATE jade_verify)
if(TARGET assets)
    add_dependencies(verify_segments assets)
endif()

# One test per map style, so the three run side by side. They check the shipped levels, not memory:
# the sanitizer build (where each style takes minutes) leaves them to the release build, and still
# runs the verifier itself on its fixtures below.
if(NOT JADE_SANITIZE)
    foreach(style 0 1 2)
        add_test(NAME level_verifier_style${style} COMMAND verify_segments ${JADE_RES_DIR} --style ${style})
        set_tests_properties(level_verifier_style${style} PROPERTIES
            ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" LABELS assets TIMEOUT 600)
    endforeach()
endif()

# The verifier itself, on fixture maps that must fail with the file, the column and the jewel named.
add_test(NAME level_verifier_finds_faults
    COMMAND ${CMAKE_COMMAND} -DVERIFIER=$<TARGET_FILE:verify_segments> -DRES=${JADE_RES_DIR}
            -DFIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures/verify
            -P ${CMAKE_SOURCE_DIR}/tools/verify/check_fixtures.cmake)
set_tests_properties(level_verifier_finds_faults PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" LABELS assets TIMEOUT 120)

# The search against real frames of the game: the way it finds, played through the touch dispatch.
file(GLOB JADE_VERIFY_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/verify/tests/*.cpp)
add_executable(verify_tests ${JADE_VERIFY_TEST_SOURCES})
target_link_libraries(verify_tests PRIVATE jade_verify GTest::gtest_main)
target_compile_definitions(verify_tests PRIVATE JADE_RES_DIR="${JADE_RES_DIR}")
set_target_properties(verify_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
if(TARGET assets)
    add_dependencies(verify_tests assets)
endif()
gtest_discover_tests(verify_tests
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" LABELS assets
    DISCOVERY_TIMEOUT 60)

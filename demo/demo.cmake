# The engine demo, for the play command until the game exists. Include this file from the top-level
# CMakeLists.txt after the engine library is defined: include(${CMAKE_SOURCE_DIR}/demo/demo.cmake)
file(GLOB JADE_DEMO_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/demo/*.cpp)
add_executable(jade_demo ${JADE_DEMO_SOURCES})
target_link_libraries(jade_demo PRIVATE jade_engine ${JADE_SDL_LIBRARIES})

# A headless run that must end cleanly and write its screenshot into the build folder.
add_test(NAME demo_headless_screenshot
         COMMAND jade_demo --headless --frames 90 --screenshot ${CMAKE_BINARY_DIR}/demo-screenshot.png)
set_tests_properties(demo_headless_screenshot PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy"
    PASS_REGULAR_EXPRESSION "demo: screenshot written to")

# The layers of the tree: every include in engine/ and game/ runs down (tools/check-layers), and the
# check itself names a planted up arrow and a planted engine-to-game arrow by file and line.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME include_layers_hold
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check-layers ${CMAKE_SOURCE_DIR})
add_test(NAME include_layers_name_a_planted_arrow
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check-layers
            ${CMAKE_SOURCE_DIR}/tests/fixtures/layers)
set_tests_properties(include_layers_name_a_planted_arrow PROPERTIES PASS_REGULAR_EXPRESSION
    "engine/base/planted_game_include.h:3: engine may not include game/play/game_play_scene.h\ngame/data/planted_up_arrow.h:3: game/data may not include game/app/app_delegate.h\n$")

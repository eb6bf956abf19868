# The autoplay bot's golden run (see tests/fixtures/autoplay/check_golden.cmake); the sanitizer builds
# play the shorter part of it.
if(TARGET jadedash)
    add_test(NAME autoplay_golden_run
        COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:jadedash> -DDIR=${CMAKE_SOURCE_DIR}/tests/fixtures/autoplay
                -DWORK=${CMAKE_BINARY_DIR} -DSHORT=${JADE_SANITIZE} -P ${CMAKE_SOURCE_DIR}/tests/fixtures/autoplay/check_golden.cmake)
    set_tests_properties(autoplay_golden_run PROPERTIES
        ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" LABELS autoplay TIMEOUT 900)
endif()

# The bot takes a pill and a shield from the shop before a run when it has none.
if(TARGET jadedash)
    add_test(NAME autoplay_takes_items_from_the_shop
        COMMAND jadedash --headless --script ${CMAKE_SOURCE_DIR}/tests/fixtures/autoplay/shop_items.script)
    set_tests_properties(autoplay_takes_items_from_the_shop PROPERTIES
        ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" LABELS autoplay TIMEOUT 120
        PASS_REGULAR_EXPRESSION "\"scene\":\"play\".*\"saved\":{\"bolus\":[1-9][0-9]*,\"defense\":[1-9]")
endif()

# The autoplay bot's golden run (see tests/fixtures/autoplay/check_golden.cmake); the sanitizer builds
# play the shorter part of it.
if(TARGET jadedash)
    add_test(NAME autoplay_golden_run
        COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:jadedash> -DDIR=${CMAKE_SOURCE_DIR}/tests/fixtures/autoplay
                -DWORK=${CMAKE_BINARY_DIR} -DSHORT=${JADE_SANITIZE} -P ${CMAKE_SOURCE_DIR}/tests/fixtures/autoplay/check_golden.cmake)
    set_tests_properties(autoplay_golden_run PROPERTIES
        ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" LABELS autoplay TIMEOUT 900)
endif()

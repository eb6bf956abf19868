# The campaign proof: the autoplay bot plays every stage through the real front end.
# `make prove` plays five seeds of the whole campaign and writes build/campaign.md; the quick CTest
# plays the first two stages of one seed (the tutorial run of stage 1, then stage 2).
add_library(jade_prove STATIC ${CMAKE_SOURCE_DIR}/tools/prove/campaign.cpp)
target_link_libraries(jade_prove PUBLIC jade_game)
add_executable(prove_campaign ${CMAKE_SOURCE_DIR}/tools/prove/main.cpp)
target_link_libraries(prove_campaign PRIVATE jade_prove)
if(TARGET assets)
    add_dependencies(prove_campaign assets)
endif()
# The content's proof belongs to the release build; the sanitizer build plays the bot in the golden
# run (tests/autoplay.cmake) instead.
if(NOT JADE_SANITIZE)
    add_test(NAME prove_campaign_first_stages
        COMMAND prove_campaign --seeds 1 --stages 2 ${JADE_RES_DIR})
    set_tests_properties(prove_campaign_first_stages PROPERTIES
        ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" LABELS prove TIMEOUT 600)
endif()

# cmake -DGAME=<jadedash> -DSCRIPT=<screenshots.script> -DMETAINFO=<metainfo template> -DOUT=<folder>
#       [-DPUBLISHED=<folder>] -P take_screenshots.cmake
#
# Plays the screenshot script headless on a throw-away save, with OUT as the working folder, and
# checks what came of it: the run ended on the board of a won stage, every picture the script names
# was written, and they are the pictures the metainfo lists, no more and no fewer. With PUBLISHED,
# the pictures must also be there, in the folder the project publishes.
get_filename_component(GAME "${GAME}" ABSOLUTE)
get_filename_component(SCRIPT "${SCRIPT}" ABSOLUTE)
file(STRINGS ${SCRIPT} shots REGEX "^screenshot ")
list(TRANSFORM shots REPLACE "^screenshot +([^ ]+).*$" "\\1")
file(STRINGS ${METAINFO} listed REGEX "<image[^>]*>[^<]*/[^/<]+</image>")
list(TRANSFORM listed REPLACE "^.*/([^/<]+)</image>.*$" "\\1")
list(SORT shots)
list(SORT listed)
if(NOT shots STREQUAL listed)
    message(FATAL_ERROR "the screenshot script writes \"${shots}\" but the metainfo lists \"${listed}\"")
endif()

string(RANDOM LENGTH 8 tag)
set(save ${OUT}/.save-${tag})
file(MAKE_DIRECTORY ${OUT} ${save})
foreach(shot ${shots})
    file(REMOVE ${OUT}/${shot})
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
                        ${GAME} --headless --script ${SCRIPT} --save-dir ${save}
                WORKING_DIRECTORY ${OUT} RESULT_VARIABLE status OUTPUT_VARIABLE dump ERROR_VARIABLE err)
file(REMOVE_RECURSE ${save})
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the screenshot script failed (${status}):\n${err}")
endif()
if(NOT dump MATCHES "\"isWon\":true" OR NOT dump MATCHES "\"resultBoard\":{\"visible\":true")
    message(FATAL_ERROR "the screenshot script did not end on a won stage's result board (the bot "
                        "plays differently now: move its frames):\n${dump}")
endif()
foreach(shot ${shots})
    if(NOT EXISTS ${OUT}/${shot})
        message(FATAL_ERROR "the screenshot script did not write ${shot}")
    endif()
endforeach()
foreach(shot ${shots})
    if(PUBLISHED AND NOT EXISTS ${PUBLISHED}/${shot})
        message(FATAL_ERROR "${PUBLISHED} lacks ${shot}: run make screenshots and commit it")
    endif()
endforeach()
message(STATUS "screenshots in ${OUT}: ${shots}")

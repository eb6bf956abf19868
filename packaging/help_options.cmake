# Reads the option table out of the game's --help text, for the man page and for the test that the
# parser takes every option the help lists.
#
# The help lists one option a line, indented by two spaces, its value's placeholder after one space
# and its description after two or more; a description that goes on is indented further:
#
#     --window WxH        window size in pixels (default 800x480)
#     --fullscreen        start in full screen (F11 switches)
#
# jade_help_options(<help text> <prefix>) sets <prefix>_NAMES, <prefix>_VALUES (the placeholder, or
# "-" for an option that takes none) and <prefix>_TEXTS, three lists in the order of the help. A ";"
# in a description stands as "," so that the lists stay lists.
function(jade_help_options help prefix)
    string(REPLACE ";" "," help "${help}")
    string(REPLACE "\n" ";" lines "${help}")
    set(names)
    set(values)
    set(texts)
    set(text "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^  (-[-a-zA-Z0-9]+)( [^ ]+)?  +([^ ].*)$")
            if(names)
                list(APPEND texts "${text}")
            endif()
            list(APPEND names "${CMAKE_MATCH_1}")
            string(STRIP "${CMAKE_MATCH_2}" value)
            if(value STREQUAL "")
                set(value "-")
            endif()
            list(APPEND values "${value}")
            set(text "${CMAKE_MATCH_3}")
        elseif(names AND line MATCHES "^    +([^ -].*)$")
            string(APPEND text " ${CMAKE_MATCH_1}")
        endif()
    endforeach()
    if(names)
        list(APPEND texts "${text}")
    endif()
    set(${prefix}_NAMES "${names}" PARENT_SCOPE)
    set(${prefix}_VALUES "${values}" PARENT_SCOPE)
    set(${prefix}_TEXTS "${texts}" PARENT_SCOPE)
endfunction()

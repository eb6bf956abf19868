# cmake -DGAME=<jadedash> -DMAN_PAGE=<build/man/jadedash.6> -DSOURCE=<source folder> [-DMAN=<man>]
#       -P check_man_page.cmake
#
# The man page's option list is written from the game's --help; this checks the other side: the
# parser takes every option the help lists (with a value of the placeholder's kind), the page names
# each of them, and man formats the page without a warning, as lintian asks.
include(${SOURCE}/packaging/help_options.cmake)

execute_process(COMMAND ${GAME} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${GAME} --help failed (${status})")
endif()
jade_help_options("${help}" help)
list(LENGTH help_NAMES count)
if(count LESS 10)
    message(FATAL_ERROR "only ${count} options read from --help:\n${help}")
endif()
file(READ ${MAN_PAGE} page)

# A value of each placeholder's kind that the parser takes. An option whose placeholder is not here
# is given "x": it may refuse the value, but it must know the option.
set(sample_DIR ${CMAKE_CURRENT_LIST_DIR})
set(sample_FILE x)
set(sample_N 1)
set(sample_WxH 800x480)
set(sample_MODE letterbox)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
    list(GET help_NAMES ${i} name)
    list(GET help_VALUES ${i} value)
    set(arguments ${name})
    if(NOT value STREQUAL "-")
        if(DEFINED sample_${value})
            list(APPEND arguments ${sample_${value}})
        else()
            list(APPEND arguments x)
        endif()
    endif()
    # --version ends the game as soon as the arguments are read.
    execute_process(COMMAND ${GAME} ${arguments} --version
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(err MATCHES "unknown argument" OR (DEFINED sample_${value} AND NOT status EQUAL 0)
       OR (value STREQUAL "-" AND NOT status EQUAL 0))
        message(FATAL_ERROR "the help lists ${name} but the parser refuses \"${arguments}\": ${err}")
    endif()
    string(REPLACE "-" "\\-" roff_name "${name}")
    string(FIND "${page}" "\\fB${roff_name}\\fR" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the man page does not list ${name}")
    endif()
endforeach()

if(MAN)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80
                            ${MAN} --warnings -E UTF-8 -l -Tutf8 -Z ${MAN_PAGE}
                    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE warnings)
    if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
        message(FATAL_ERROR "man warns about the page (${status}):\n${warnings}")
    endif()
endif()

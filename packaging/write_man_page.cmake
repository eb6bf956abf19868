# cmake -DGAME=<jadedash> -DTEMPLATE=<jadedash.6.in> -DOUT=<jadedash.6> -DPROJECT_VERSION=<x.y.z>
#       -DJADE_MAN_DATE=<"Month Year"> -P write_man_page.cmake
#
# Writes the man page with its option list taken from the game's own --help, so the two never
# disagree, then OUT.gz compressed as Debian wants manual pages (gzip -9n: no name, no time, so the
# same page gives the same bytes).
include(${CMAKE_CURRENT_LIST_DIR}/help_options.cmake)

execute_process(COMMAND ${GAME} --help RESULT_VARIABLE status OUTPUT_VARIABLE help ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${GAME} --help failed (${status}): ${err}")
endif()
jade_help_options("${help}" help)
if(NOT help_NAMES)
    message(FATAL_ERROR "no option found in the output of ${GAME} --help:\n${help}")
endif()

# Text for roff: a backslash is written \e, a dash that starts an option \-, and a line that would
# start with a control character is guarded.
function(roff_text text out)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REGEX REPLACE "(^|[ (])--" "\\1\\\\-\\\\-" text "${text}")
    string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(JADE_MAN_OPTIONS "")
list(LENGTH help_NAMES count)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
    list(GET help_NAMES ${i} name)
    list(GET help_VALUES ${i} value)
    list(GET help_TEXTS ${i} text)
    string(REPLACE "-" "\\-" name "${name}")
    set(term "\\fB${name}\\fR")
    if(NOT value STREQUAL "-")
        string(APPEND term " \\fI${value}\\fR")
    endif()
    roff_text("${text}" text)
    string(APPEND JADE_MAN_OPTIONS ".TP\n${term}\n${text}\n")
endforeach()
string(STRIP "${JADE_MAN_OPTIONS}" JADE_MAN_OPTIONS)

configure_file(${TEMPLATE} ${OUT} @ONLY)
execute_process(COMMAND sh -c "gzip -9n -c \"$0\" > \"$0.gz\"" ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${OUT}")
endif()

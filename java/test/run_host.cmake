# Runs the game library in a JVM under -Xcheck:jni and checks what it left behind.
#   JAVA, CLASSPATH, MAIN, ARGS             the run; JVM_FLAGS go before the class
# (ARGS, JVM_FLAGS and EXPECT_ROWS are lists joined by "|", which survives the command line.)
#   FRESH_DIR        a folder emptied before the run (the save folder of a first launch)
#   SQLITE3, SAVE_DB the sqlite3 program and the save database to check after the run
#   PRE_SQL          SQL run on SAVE_DB before the run (to change a saved value by hand)
#   EXPECT_ROWS      a list of "key=type:value" rows that must be in the saved table afterwards
#   EXPECT_OUTPUT    a regular expression the run's output must match
#   REFUSE_OUTPUT    a regular expression the run's output must not match
#   EXPECT_ABSENT    a file that must not exist after the run (a journal a closed save leaves none of)
# The run fails on a non-zero exit, and on any "WARNING" line (how -Xcheck:jni reports misuse).
cmake_minimum_required(VERSION 3.25)

foreach(var JAVA CLASSPATH MAIN)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "run_host: ${var} is not set")
    endif()
endforeach()

foreach(var ARGS JVM_FLAGS EXPECT_ROWS)
    if(DEFINED ${var})
        string(REPLACE "|" ";" ${var} "${${var}}")
    endif()
endforeach()

if(DEFINED FRESH_DIR)
    file(REMOVE_RECURSE ${FRESH_DIR})
    file(MAKE_DIRECTORY ${FRESH_DIR})
endif()

if(DEFINED PRE_SQL)
    execute_process(COMMAND ${SQLITE3} ${SAVE_DB} "${PRE_SQL}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "run_host: cannot change ${SAVE_DB} before the run")
    endif()
endif()

execute_process(
    COMMAND ${JAVA} -Xcheck:jni ${JVM_FLAGS} -cp ${CLASSPATH} ${MAIN} ${ARGS}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
message("${output}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "run_host: the JVM run ended with status ${status}")
endif()
if(output MATCHES "WARNING")
    message(FATAL_ERROR "run_host: -Xcheck:jni reported a warning")
endif()
if(DEFINED EXPECT_OUTPUT AND NOT output MATCHES "${EXPECT_OUTPUT}")
    message(FATAL_ERROR "run_host: the output does not match \"${EXPECT_OUTPUT}\"")
endif()

if(DEFINED REFUSE_OUTPUT AND output MATCHES "${REFUSE_OUTPUT}")
    message(FATAL_ERROR "run_host: the output matches \"${REFUSE_OUTPUT}\"")
endif()

if(DEFINED EXPECT_ABSENT AND EXISTS ${EXPECT_ABSENT})
    message(FATAL_ERROR "run_host: ${EXPECT_ABSENT} is still there after the run")
endif()

if(DEFINED EXPECT_ROWS)
    execute_process(
        COMMAND ${SQLITE3} ${SAVE_DB} "SELECT key || '=' || type || ':' || value FROM saved ORDER BY key;"
        RESULT_VARIABLE status
        OUTPUT_VARIABLE rows)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "run_host: cannot read ${SAVE_DB}")
    endif()
    string(REPLACE "\n" ";" rows "${rows}")
    message("saved: ${rows}")
    foreach(row ${EXPECT_ROWS})
        if(NOT row IN_LIST rows)
            message(FATAL_ERROR "run_host: the saved table lacks ${row}")
        endif()
    endforeach()
endif()

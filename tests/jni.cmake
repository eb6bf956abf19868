# The JNI library in a real JVM: the Java side is compiled with javac, then a host loads
# build/libjadedash.so and drives it under java -Xcheck:jni (any warning fails), once with each kind
# of PlatformBridge: one that records its calls, one that lacks or mistypes methods, none at all, and
# the desktop host's own. Each run checks the bridge's calls and the saved store it leaves.
#
# Not under the sanitizers: an instrumented library cannot be loaded into an uninstrumented JVM.
if(NOT TARGET jadedash_jni OR JADE_SANITIZE OR NOT Java_JAVAC_EXECUTABLE OR NOT Java_JAVA_EXECUTABLE)
    return()
endif()
find_program(JADE_SQLITE3 sqlite3 REQUIRED)

set(JADE_JNI_CLASSES ${CMAKE_BINARY_DIR}/jni_host/classes)
set(JADE_JNI_WORK ${CMAKE_BINARY_DIR}/jni_host)
set(JADE_JNI_LIBRARY $<TARGET_FILE:jadedash_jni>)
set(JADE_JNI_ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

add_test(NAME jni_javac
    COMMAND ${CMAKE_COMMAND} -DJAVAC=${Java_JAVAC_EXECUTABLE} -DSOURCE=${CMAKE_SOURCE_DIR}/java
            -DOUT=${JADE_JNI_CLASSES} -P ${CMAKE_SOURCE_DIR}/java/test/compile_java.cmake)
set_tests_properties(jni_javac PROPERTIES FIXTURES_SETUP jni_classes LABELS jni)

# jade_jni_scenario(NAME name BRIDGE folder|none SAVE folder EXPECT_CALLS calls [FIRST_LAUNCH]
#                   [JVM_FLAGS ...] [PRE_SQL sql] [ROWS ...] [AFTER test])
function(jade_jni_scenario)
    cmake_parse_arguments(S "FIRST_LAUNCH;SAVE_CLOSED" "NAME;BRIDGE;SAVE;EXPECT_CALLS;PRE_SQL;AFTER" "JVM_FLAGS;ROWS"
        ${ARGN})
    set(classpath ${JADE_JNI_CLASSES}/core)
    if(NOT S_BRIDGE STREQUAL "none")
        # The bridge comes first so it is the PlatformBridge the library finds.
        set(classpath "${JADE_JNI_CLASSES}/${S_BRIDGE}:${classpath}")
    endif()
    set(save ${JADE_JNI_WORK}/${S_SAVE})
    set(extra)
    if(S_FIRST_LAUNCH)
        list(APPEND extra -DFRESH_DIR=${save})
    endif()
    if(S_SAVE_CLOSED)
        # A save closed as the game ended leaves no journal beside it.
        list(APPEND extra -DEXPECT_ABSENT=${save}/save.db-wal)
    endif()
    if(S_PRE_SQL)
        list(APPEND extra "-DPRE_SQL=${S_PRE_SQL}")
    endif()
    # Lists cross into the script joined by "|".
    string(REPLACE ";" "|" rows "${S_ROWS}")
    string(REPLACE ";" "|" jvm_flags "${S_JVM_FLAGS}")
    set(args --library ${JADE_JNI_LIBRARY} --resources ${JADE_RES_DIR} --save-dir ${save}
             --expect-calls ${S_EXPECT_CALLS})
    string(REPLACE ";" "|" args "${args}")
    add_test(NAME ${S_NAME}
        COMMAND ${CMAKE_COMMAND} -DJAVA=${Java_JAVA_EXECUTABLE} -DCLASSPATH=${classpath}
                -DMAIN=org.jadedash.HostScenario "-DARGS=${args}" "-DJVM_FLAGS=${jvm_flags}"
                -DSQLITE3=${JADE_SQLITE3} -DSAVE_DB=${save}/save.db "-DEXPECT_ROWS=${rows}"
                "-DEXPECT_OUTPUT=scenario: passed" ${extra}
                -P ${CMAKE_SOURCE_DIR}/java/test/run_host.cmake)
    set(fixtures jni_classes)
    if(S_AFTER)
        list(APPEND fixtures ${S_AFTER})
    endif()
    set_tests_properties(${S_NAME} PROPERTIES
        FIXTURES_REQUIRED "${fixtures}" FIXTURES_SETUP ${S_NAME}
        ENVIRONMENT "${JADE_JNI_ENVIRONMENT}" LABELS jni TIMEOUT 120)
endfunction()

# First launch with a bridge that says music on: the first-play gift is written and both switches
# are on; the bridge hears the launch's question, then the cover's about, more games and exit, and the
# confirmed quit question ends the game with its save closed.
jade_jni_scenario(NAME jni_host_first_launch BRIDGE recording SAVE recording FIRST_LAUNCH
    EXPECT_CALLS isJniMusic,gameAbout,moreGame,exitGame
    ROWS firstPlay=bool:0 bolus=int:1 defense=int:1 moneyCount=int:500 isMusicOn=bool:1 isSoundOn=bool:1
    SAVE_CLOSED)

# Second launch over the same save, with the gold spent by hand and a bridge that says music off: the
# gift is not given again and both switches follow the bridge.
jade_jni_scenario(NAME jni_host_second_launch BRIDGE recording SAVE recording AFTER jni_host_first_launch
    JVM_FLAGS -Djadedash.test.music=false
    PRE_SQL "UPDATE saved SET value = 123 WHERE key = 'moneyCount'"
    EXPECT_CALLS isJniMusic,gameAbout,moreGame,exitGame
    ROWS firstPlay=bool:0 bolus=int:1 moneyCount=int:123 isMusicOn=bool:0 isSoundOn=bool:0)

# A bridge whose methods are missing, not static, of the wrong signature or throwing: only the
# throwing exit runs, and music and sound start on.
jade_jni_scenario(NAME jni_host_partial_bridge BRIDGE partial SAVE partial FIRST_LAUNCH
    EXPECT_CALLS exitGame
    ROWS isMusicOn=bool:1 isSoundOn=bool:1 moneyCount=int:500)

# No bridge class at all: the launch goes on with music and sound on.
jade_jni_scenario(NAME jni_host_no_bridge BRIDGE none SAVE none FIRST_LAUNCH
    EXPECT_CALLS absent
    ROWS isMusicOn=bool:1 isSoundOn=bool:1 firstPlay=bool:0)

# The desktop JVM host with its own bridge: the first launch's sign-in board is closed (its close
# button stands at 622, 380 in design points), the back key on the cover asks the quit question, and
# its confirm button (293, 197) ends the game and the host's loop, with the save closed.
set(desktop_args --library ${JADE_JNI_LIBRARY} --resources ${JADE_RES_DIR} --save-dir ${JADE_JNI_WORK}/desktop
    --fps 0 --frames 600 --tap-after 20:622,100 --back-after 30 --tap-after 60:293,283)
string(REPLACE ";" "|" desktop_args "${desktop_args}")
add_test(NAME jni_desktop_host
    COMMAND ${CMAKE_COMMAND} -DJAVA=${Java_JAVA_EXECUTABLE}
            "-DCLASSPATH=${JADE_JNI_CLASSES}/bridge:${JADE_JNI_CLASSES}/core" -DMAIN=org.jadedash.DesktopHost
            "-DARGS=${desktop_args}" -DFRESH_DIR=${JADE_JNI_WORK}/desktop
            "-DEXPECT_OUTPUT=host: 61 frames, the game ended"
            -DSQLITE3=${JADE_SQLITE3} -DSAVE_DB=${JADE_JNI_WORK}/desktop/save.db "-DEXPECT_ROWS=firstPlay=bool:0"
            -DEXPECT_ABSENT=${JADE_JNI_WORK}/desktop/save.db-wal
            -P ${CMAKE_SOURCE_DIR}/java/test/run_host.cmake)
set_tests_properties(jni_desktop_host PROPERTIES
    FIXTURES_REQUIRED jni_classes ENVIRONMENT "${JADE_JNI_ENVIRONMENT}" LABELS jni TIMEOUT 120)

# The library called from several threads: two first nativeInit calls at once and four threads
# calling every entry point while the launching thread renders. Exactly one launch, every other call
# refused with an IllegalStateException, the first-play gift saved once, no second copy of the game
# reported against the process itself, and the game ends through its quit question.
set(thread_args --library ${JADE_JNI_LIBRARY} --resources ${JADE_RES_DIR} --save-dir ${JADE_JNI_WORK}/threads)
string(REPLACE ";" "|" thread_args "${thread_args}")
add_test(NAME jni_host_threads
    COMMAND ${CMAKE_COMMAND} -DJAVA=${Java_JAVA_EXECUTABLE} -DCLASSPATH=${JADE_JNI_CLASSES}/core
            -DMAIN=org.jadedash.ThreadScenario "-DARGS=${thread_args}" -DFRESH_DIR=${JADE_JNI_WORK}/threads
            "-DEXPECT_OUTPUT=scenario: passed"
            "-DREFUSE_OUTPUT=another copy of the game|cannot commit|no transaction"
            -DSQLITE3=${JADE_SQLITE3} -DSAVE_DB=${JADE_JNI_WORK}/threads/save.db
            "-DEXPECT_ROWS=firstPlay=bool:0|bolus=int:1|defense=int:1|moneyCount=int:500"
            -DEXPECT_ABSENT=${JADE_JNI_WORK}/threads/save.db-wal
            -P ${CMAKE_SOURCE_DIR}/java/test/run_host.cmake)
set_tests_properties(jni_host_threads PROPERTIES
    FIXTURES_REQUIRED jni_classes ENVIRONMENT "${JADE_JNI_ENVIRONMENT}" LABELS jni TIMEOUT 120)

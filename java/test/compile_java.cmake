# Compiles the Java side into four class folders, so each run of the host can choose its bridge:
#   core/       GameRenderer, DesktopHost and the test scenario (no PlatformBridge at all)
#   bridge/     the desktop PlatformBridge
#   recording/  the bridge double that remembers its calls
#   partial/    a bridge that lacks or mistypes the methods the game looks for
# Run as: cmake -DJAVAC=... -DSOURCE=<repo>/java -DOUT=<folder> -P compile_java.cmake
cmake_minimum_required(VERSION 3.25)

foreach(var JAVAC SOURCE OUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "compile_java: ${var} is not set")
    endif()
endforeach()

function(compile_into folder classpath)
    file(REMOVE_RECURSE ${OUT}/${folder})
    file(MAKE_DIRECTORY ${OUT}/${folder})
    set(sources ${ARGN})
    execute_process(
        COMMAND ${JAVAC} -Xlint:all -Werror -encoding UTF-8 -cp "${classpath}" -d ${OUT}/${folder} ${sources}
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "javac failed for ${folder}")
    endif()
endfunction()

file(GLOB core_sources ${SOURCE}/src/org/jadedash/*.java ${SOURCE}/test/scenario/org/jadedash/*.java)
file(GLOB bridge_sources ${SOURCE}/bridge/org/jadedash/*.java)
file(GLOB recording_sources ${SOURCE}/test/recording/org/jadedash/*.java)
file(GLOB partial_sources ${SOURCE}/test/partial/org/jadedash/*.java)
compile_into(core "" ${core_sources})
compile_into(bridge "${OUT}/core" ${bridge_sources})
compile_into(recording "" ${recording_sources})
compile_into(partial "" ${partial_sources})
message(STATUS "compile_java: classes in ${OUT}")

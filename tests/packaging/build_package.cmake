# jade_build_package(<folder> <deb variable>): builds the Debian package of the build folder BUILD into
# <folder>/deb, a folder of its own (so that a `make package` or another test at the same time is not
# disturbed), and sets the variable to the path of the one .deb made.
function(jade_build_package folder deb)
    file(REMOVE_RECURSE ${folder}/deb)
    execute_process(COMMAND cpack -G DEB --config ${BUILD}/CPackConfig.cmake -B ${folder}/deb
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "cpack failed (${status}):\n${out}\n${err}")
    endif()
    file(GLOB debs ${folder}/deb/*.deb)
    list(LENGTH debs count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "expected one .deb in ${folder}/deb, found: ${debs}")
    endif()
    set(${deb} ${debs} PARENT_SCOPE)
endfunction()

# cmake -DBUILD=<build folder> -DLINTIAN=<lintian> -P check_lintian.cmake
#
# Builds the Debian package and runs lintian on it and on its -dbgsym package, as Debian's archive
# would: any error or warning fails (lintian's own exit status says so), and every tag it reports is
# printed, the informational ones too, for whoever wants to go further.
include(${CMAKE_CURRENT_LIST_DIR}/build_package.cmake)
set(work ${BUILD}/packaging-lintian)
file(REMOVE_RECURSE ${work})
jade_build_package(${work} deb)
file(GLOB dbgsym ${work}/deb/*-dbgsym_*.ddeb)
if(NOT dbgsym)
    message(FATAL_ERROR "no -dbgsym package beside ${deb}")
endif()

execute_process(COMMAND ${LINTIAN} --fail-on error,warning --display-level ">=info" ${deb} ${dbgsym}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("lintian ${deb} ${dbgsym}:\n${out}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lintian found errors or warnings (status ${status}):\n${out}\n${err}")
endif()
file(REMOVE_RECURSE ${work})

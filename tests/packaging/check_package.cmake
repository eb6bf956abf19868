# cmake -DBUILD=<build folder> -DSOURCE=<source folder> -P check_package.cmake
#
# Builds the Debian package into a temporary folder of its own (so a `make package` at the same time
# is not disturbed), unpacks it with dpkg-deb, checks the layout, and runs the unpacked game headless
# from a folder far from the build: it must find share/jadedash/Res beside its bin/ by itself.
set(work ${BUILD}/packaging-test)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/root ${work}/elsewhere)

execute_process(COMMAND cpack -G DEB --config ${BUILD}/CPackConfig.cmake -B ${work}/deb
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cpack failed (${status}):\n${out}\n${err}")
endif()
file(GLOB debs ${work}/deb/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one .deb in ${work}/deb, found: ${debs}")
endif()

execute_process(COMMAND dpkg-deb -x ${debs} ${work}/root RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -x failed: ${err}")
endif()
execute_process(COMMAND dpkg-deb -f ${debs} Depends OUTPUT_VARIABLE depends)
if(NOT depends MATCHES "libsdl2")
    message(FATAL_ERROR "the package does not depend on SDL2: \"${depends}\"")
endif()

foreach(file
        usr/bin/jadedash
        usr/share/jadedash/Res/static_data.plist
        usr/share/applications/org.jadedash.JadeDash.desktop
        usr/share/metainfo/org.jadedash.JadeDash.metainfo.xml
        usr/share/icons/hicolor/48x48/apps/org.jadedash.JadeDash.png
        usr/share/icons/hicolor/256x256/apps/org.jadedash.JadeDash.png
        usr/share/man/man6/jadedash.6)
    if(NOT EXISTS ${work}/root/${file})
        message(FATAL_ERROR "the package lacks ${file}")
    endif()
endforeach()

file(WRITE ${work}/elsewhere/run.script "set isGuide bool false\nstage 0\nframes 30\ntap 700 75\nframes 5\ndump\n")
execute_process(COMMAND ${work}/root/usr/bin/jadedash --headless --script run.script
                WORKING_DIRECTORY ${work}/elsewhere
                RESULT_VARIABLE status OUTPUT_VARIABLE dump ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the installed game failed (${status}):\n${err}")
endif()
if(err MATCHES "no Res folder" OR NOT dump MATCHES "\"scene\":\"play\"" OR NOT dump MATCHES "\"jumpCount\":1")
    message(FATAL_ERROR "the installed game did not play from its own resources:\n${dump}\n${err}")
endif()
file(REMOVE_RECURSE ${work})

# cmake -DBUILD=<build folder> -DSOURCE=<source folder> -DAPP_ID=<desktop id> -P check_package.cmake
#
# Builds the Debian package into a temporary folder of its own, unpacks it with dpkg-deb, checks the
# layout, and runs the unpacked game headless from a folder far from the build: it must find
# share/jadedash/Res beside its games/ folder by itself.
include(${CMAKE_CURRENT_LIST_DIR}/build_package.cmake)
set(work ${BUILD}/packaging-test)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/root ${work}/elsewhere)
jade_build_package(${work} debs)

execute_process(COMMAND dpkg-deb -x ${debs} ${work}/root RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -x failed: ${err}")
endif()
execute_process(COMMAND dpkg-deb -f ${debs} Depends OUTPUT_VARIABLE depends)
if(NOT depends MATCHES "libsdl2")
    message(FATAL_ERROR "the package does not depend on SDL2: \"${depends}\"")
endif()

foreach(file
        usr/games/jadedash
        usr/share/jadedash/Res/static_data.plist
        usr/share/jadedash/Res/window_icon.png
        usr/share/applications/org.jadedash.JadeDash.desktop
        usr/share/metainfo/org.jadedash.JadeDash.metainfo.xml
        usr/share/icons/hicolor/48x48/apps/org.jadedash.JadeDash.png
        usr/share/icons/hicolor/256x256/apps/org.jadedash.JadeDash.png
        usr/share/man/man6/jadedash.6.gz
        usr/share/doc/jadedash/copyright
        usr/share/doc/jadedash/changelog.gz)
    if(NOT EXISTS ${work}/root/${file})
        message(FATAL_ERROR "the package lacks ${file}")
    endif()
endforeach()

# The version the package carries is the one its changelog's newest entry and the metainfo's newest
# release name.
execute_process(COMMAND dpkg-deb -f ${debs} Version OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND gzip -dc ${work}/root/usr/share/doc/jadedash/changelog.gz OUTPUT_VARIABLE changelog)
if(NOT changelog MATCHES "^jadedash \\(${version}\\) ")
    message(FATAL_ERROR "the changelog's newest entry is not version ${version}:\n${changelog}")
endif()
file(READ ${work}/root/usr/share/metainfo/${APP_ID}.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<releases>[ \n]*<release version=\"${version}\"")
    message(FATAL_ERROR "the metainfo's newest release is not version ${version}")
endif()

# The desktop matches the game's window to its entry by the window's class, which is the desktop id.
file(STRINGS ${work}/root/usr/share/applications/${APP_ID}.desktop wm_class REGEX "^StartupWMClass=")
if(NOT wm_class STREQUAL "StartupWMClass=${APP_ID}")
    message(FATAL_ERROR "the desktop entry's window class is \"${wm_class}\", not the window's ${APP_ID}")
endif()

file(WRITE ${work}/elsewhere/run.script "set isGuide bool false\nstage 0\nframes 30\ntap 700 75\nframes 5\ndump\n")
execute_process(COMMAND ${work}/root/usr/games/jadedash --headless --script run.script
                WORKING_DIRECTORY ${work}/elsewhere
                RESULT_VARIABLE status OUTPUT_VARIABLE dump ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the installed game failed (${status}):\n${err}")
endif()
if(err MATCHES "no Res folder" OR NOT dump MATCHES "\"scene\":\"play\"" OR NOT dump MATCHES "\"jumpCount\":1")
    message(FATAL_ERROR "the installed game did not play from its own resources:\n${dump}\n${err}")
endif()
file(REMOVE_RECURSE ${work})

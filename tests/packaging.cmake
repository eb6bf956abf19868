# The installed game: the Debian package is built, unpacked into a temporary folder, and the game
# installed there runs a script headless and must find its resources; lintian finds no error or
# warning in the package; a maintainer mail cannot reach is refused; the man page agrees with the
# game's --help; the window carries the desktop id as its class and the icon; the desktop entry and
# the AppStream metainfo pass their validators where those are installed.
if(TARGET jadedash AND TARGET assets)
    # A build whose packager set no maintainer still tests its package, signed as a test build.
    set(JADE_PACKAGE_TEST_ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
    if(JADE_PACKAGE_MAINTAINER STREQUAL "")
        list(APPEND JADE_PACKAGE_TEST_ENVIRONMENT
             "JADE_PACKAGE_MAINTAINER=Jade Dash test build <jadedash-test@users.noreply.invalid>")
    endif()

    add_test(NAME package_installs_and_runs
        COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DSOURCE=${CMAKE_SOURCE_DIR} -DAPP_ID=${JADE_APP_ID}
                -P ${CMAKE_SOURCE_DIR}/tests/packaging/check_package.cmake
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(package_installs_and_runs PROPERTIES
        ENVIRONMENT "${JADE_PACKAGE_TEST_ENVIRONMENT}" LABELS packaging TIMEOUT 300)

    find_program(JADE_LINTIAN lintian)
    if(JADE_LINTIAN)
        add_test(NAME package_passes_lintian
            COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DLINTIAN=${JADE_LINTIAN}
                    -P ${CMAKE_SOURCE_DIR}/tests/packaging/check_lintian.cmake
            WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
        set_tests_properties(package_passes_lintian PROPERTIES
            ENVIRONMENT "${JADE_PACKAGE_TEST_ENVIRONMENT}" LABELS packaging TIMEOUT 300)
    endif()

    add_test(NAME package_refuses_unreachable_maintainers
        COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR}
                -P ${CMAKE_SOURCE_DIR}/tests/packaging/check_maintainer.cmake
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(package_refuses_unreachable_maintainers PROPERTIES LABELS packaging)

    find_program(JADE_MAN man)
    add_test(NAME packaging_man_page_lists_every_option
        COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:jadedash> -DMAN_PAGE=${JADE_MAN_PAGE}
                -DSOURCE=${CMAKE_SOURCE_DIR} -DMAN=${JADE_MAN}
                -P ${CMAKE_SOURCE_DIR}/tests/packaging/check_man_page.cmake
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(packaging_man_page_lists_every_option PROPERTIES LABELS packaging)

    # The window as a desktop sees it, on an X server of the test's own.
    find_program(JADE_XVFB Xvfb)
    find_program(JADE_XDOTOOL xdotool)
    find_program(JADE_XPROP xprop)
    if(JADE_XVFB AND JADE_XDOTOOL AND JADE_XPROP)
        add_test(NAME packaging_window_has_class_and_icon
            COMMAND ${CMAKE_SOURCE_DIR}/tests/packaging/check_window.sh $<TARGET_FILE:jadedash> ${JADE_APP_ID})
        set_tests_properties(packaging_window_has_class_and_icon PROPERTIES LABELS packaging TIMEOUT 120)
    endif()

    find_program(JADE_DESKTOP_FILE_VALIDATE desktop-file-validate)
    if(JADE_DESKTOP_FILE_VALIDATE)
        add_test(NAME packaging_desktop_entry_is_valid
            COMMAND ${JADE_DESKTOP_FILE_VALIDATE} ${CMAKE_SOURCE_DIR}/packaging/${JADE_APP_ID}.desktop)
        set_tests_properties(packaging_desktop_entry_is_valid PROPERTIES LABELS packaging)
    endif()
    find_program(JADE_APPSTREAMCLI appstreamcli)
    if(JADE_APPSTREAMCLI)
        add_test(NAME packaging_metainfo_is_valid
            COMMAND ${JADE_APPSTREAMCLI} validate --no-net ${JADE_METAINFO})
        set_tests_properties(packaging_metainfo_is_valid PROPERTIES LABELS packaging)
    endif()
endif()

# The screenshot script still reaches every screen it shows (the bot wins the stage it plays), and
# the pictures it names are the metainfo's and are committed.
if(TARGET jadedash AND TARGET assets)
    add_test(NAME packaging_screenshots_reach_every_screen
        COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:jadedash>
                -DSCRIPT=${CMAKE_SOURCE_DIR}/packaging/screenshots/screenshots.script
                -DMETAINFO=${CMAKE_SOURCE_DIR}/packaging/${JADE_APP_ID}.metainfo.xml.in
                -DOUT=${CMAKE_BINARY_DIR}/screenshots-test -DPUBLISHED=${CMAKE_SOURCE_DIR}/packaging/screenshots
                -P ${CMAKE_SOURCE_DIR}/packaging/take_screenshots.cmake)
    set_tests_properties(packaging_screenshots_reach_every_screen PROPERTIES LABELS packaging TIMEOUT 300)
endif()

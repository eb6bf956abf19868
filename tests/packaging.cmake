# The installed game: the Debian package is built, unpacked into a temporary folder, and the game
# installed there runs a script headless and must find its resources; the desktop entry and the
# AppStream metainfo pass their validators where those are installed.
if(TARGET jadedash AND TARGET assets)
    add_test(NAME package_installs_and_runs
        COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DSOURCE=${CMAKE_SOURCE_DIR}
                -P ${CMAKE_SOURCE_DIR}/tests/packaging/check_package.cmake
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(package_installs_and_runs PROPERTIES
        ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" LABELS packaging TIMEOUT 300)

    find_program(JADE_DESKTOP_FILE_VALIDATE desktop-file-validate)
    if(JADE_DESKTOP_FILE_VALIDATE)
        add_test(NAME packaging_desktop_entry_is_valid
            COMMAND ${JADE_DESKTOP_FILE_VALIDATE} ${CMAKE_SOURCE_DIR}/packaging/org.jadedash.JadeDash.desktop)
        set_tests_properties(packaging_desktop_entry_is_valid PROPERTIES LABELS packaging)
    endif()
    find_program(JADE_APPSTREAMCLI appstreamcli)
    if(JADE_APPSTREAMCLI)
        add_test(NAME packaging_metainfo_is_valid
            COMMAND ${JADE_APPSTREAMCLI} validate --no-net
                    ${JADE_METAINFO})
        set_tests_properties(packaging_metainfo_is_valid PROPERTIES LABELS packaging)
    endif()
endif()

# Installing the desktop game as desktop users expect it, and the Debian package made from that
# layout: `cmake --install build --prefix P` (or `make install PREFIX=P`) and `make package`.
#
#   P/bin/jadedash                                   the game (it finds P/share/jadedash/Res)
#   P/share/jadedash/Res/                            every generated resource
#   P/share/applications/org.jadedash.JadeDash.desktop
#   P/share/metainfo/org.jadedash.JadeDash.metainfo.xml
#   P/share/icons/hicolor/NxN/apps/org.jadedash.JadeDash.png
#   P/share/man/man6/jadedash.6
include(GNUInstallDirs)

set(JADE_APP_ID org.jadedash.JadeDash)
set(JADE_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
# The sizes the icon script draws (assets/desktop_icon.py); the two lists change together.
set(JADE_ICON_SIZES 16 24 32 48 64 128 256 512)

add_custom_command(
    OUTPUT ${JADE_ICON_DIR}/256x256/jadedash.png
    COMMAND ${JADE_PYTHON3} -B ${CMAKE_SOURCE_DIR}/assets/desktop_icon.py --out ${JADE_ICON_DIR}
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/desktop_icon.py ${CMAKE_SOURCE_DIR}/assets/art/palette.py
            ${CMAKE_SOURCE_DIR}/assets/art/canvas.py
    COMMENT "Drawing the desktop icons into ${JADE_ICON_DIR}"
    VERBATIM)
add_custom_target(desktop_icons ALL DEPENDS ${JADE_ICON_DIR}/256x256/jadedash.png)

install(TARGETS jadedash RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${JADE_RES_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/jadedash/Res
        PATTERN ".stamps" EXCLUDE)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${JADE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${JADE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/jadedash.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(size ${JADE_ICON_SIZES})
    install(FILES ${JADE_ICON_DIR}/${size}x${size}/jadedash.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${JADE_APP_ID}.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME jadedash)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Jade Dash")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling endless runner of 24 stages")
set(CPACK_PACKAGE_DESCRIPTION "Run, jump and fly through 24 stages collecting jewels; play with the mouse, the keyboard or a gamepad.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Jade Dash developers <jadedash@localhost>")
# The libraries the game links (SDL2, its image and mixer parts, SQLite, pugixml) become the
# package's dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

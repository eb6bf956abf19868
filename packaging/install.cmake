# Installing the desktop game as desktop users expect it: `cmake --install build --prefix P` (or
# `make install PREFIX=P`). The Debian package is made from the same layout (debian_package.cmake),
# with the game moved to P/games as Debian keeps its games.
#
#   P/bin/jadedash                                   the game (it finds P/share/jadedash/Res)
#   P/share/jadedash/Res/                            every generated resource and the window icon
#   P/share/applications/org.jadedash.JadeDash.desktop
#   P/share/metainfo/org.jadedash.JadeDash.metainfo.xml
#   P/share/icons/hicolor/NxN/apps/org.jadedash.JadeDash.png
#   P/share/man/man6/jadedash.6.gz
#   P/share/doc/jadedash/copyright                 (the package adds its changelog.gz)
include(GNUInstallDirs)

set(JADE_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
# The sizes the icon script draws (assets/desktop_icon.py); the two lists change together.
set(JADE_ICON_SIZES 16 24 32 48 64 128 256 512)
# The size the window shows in the window manager's switcher and title bar. A larger one costs a
# little more decoding at every start; desktops that know the .desktop entry use the themed icons.
set(JADE_WINDOW_ICON_SIZE 128)
set(JADE_WINDOW_ICON ${JADE_RES_DIR}/window_icon.png)

add_custom_command(
    OUTPUT ${JADE_ICON_DIR}/256x256/jadedash.png ${JADE_WINDOW_ICON}
    COMMAND ${JADE_PYTHON3} -B ${CMAKE_SOURCE_DIR}/assets/desktop_icon.py --out ${JADE_ICON_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy
            ${JADE_ICON_DIR}/${JADE_WINDOW_ICON_SIZE}x${JADE_WINDOW_ICON_SIZE}/jadedash.png ${JADE_WINDOW_ICON}
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/desktop_icon.py ${CMAKE_SOURCE_DIR}/assets/art/palette.py
            ${CMAKE_SOURCE_DIR}/assets/art/canvas.py ${CMAKE_SOURCE_DIR}/assets/edges.py
    COMMENT "Drawing the desktop icons into ${JADE_ICON_DIR}"
    VERBATIM)
add_custom_target(desktop_icons ALL DEPENDS ${JADE_ICON_DIR}/256x256/jadedash.png ${JADE_WINDOW_ICON})
# The window icon sits in Res beside the pictures, so `make play` needs it as much as they are.
add_dependencies(jadedash desktop_icons)
# The generator fills Res first; the icon is copied in after it.
add_dependencies(desktop_icons assets)

include(${CMAKE_CURRENT_LIST_DIR}/man_page.cmake)

# Where the game lives on the web: the metainfo's home page, under which its screenshots/ folder
# serves the pictures of packaging/screenshots. The project has no public home yet: whoever
# publishes it sets the real one (the default is a reserved name that reaches nowhere).
set(JADE_HOMEPAGE_URL "https://jadedash.invalid" CACHE STRING "The game's home page, for the metainfo")
set(JADE_SCREENSHOT_URL "${JADE_HOMEPAGE_URL}/screenshots")
set(JADE_METAINFO ${CMAKE_BINARY_DIR}/packaging/${JADE_APP_ID}.metainfo.xml)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${JADE_APP_ID}.metainfo.xml.in ${JADE_METAINFO} @ONLY)
include(${CMAKE_CURRENT_LIST_DIR}/screenshots.cmake)

install(TARGETS jadedash RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${JADE_RES_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/jadedash/Res
        PATTERN ".stamps" EXCLUDE)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${JADE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${JADE_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${JADE_MAN_PAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/jadedash)
foreach(size ${JADE_ICON_SIZES})
    install(FILES ${JADE_ICON_DIR}/${size}x${size}/jadedash.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${JADE_APP_ID}.png)
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/debian_package.cmake)

# `make screenshots` (the target screenshots): the game plays packaging/screenshots/screenshots.script
# headless and writes the metainfo's pictures beside the script, to be committed and published under
# the home page's screenshots/ folder.
set(JADE_SCREENSHOT_DIR ${CMAKE_SOURCE_DIR}/packaging/screenshots)
add_custom_target(screenshots
    COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:jadedash> -DSCRIPT=${JADE_SCREENSHOT_DIR}/screenshots.script
            -DMETAINFO=${CMAKE_CURRENT_LIST_DIR}/${JADE_APP_ID}.metainfo.xml.in -DOUT=${JADE_SCREENSHOT_DIR}
            -P ${CMAKE_CURRENT_LIST_DIR}/take_screenshots.cmake
    DEPENDS jadedash
    COMMENT "Taking the metainfo's screenshots into ${JADE_SCREENSHOT_DIR}"
    VERBATIM)

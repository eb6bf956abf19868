# The man page (jadedash.6.in with the option list of the game's --help) is written after the game
# is built, into build/man/jadedash.6 and its compressed copy build/man/jadedash.6.gz, which is the
# one installed.
set(JADE_MAN_PAGE ${CMAKE_BINARY_DIR}/man/jadedash.6)
set(JADE_MAN_PAGE_GZ ${JADE_MAN_PAGE}.gz)
# The month of the release the page describes (the changelog's newest entry).
set(JADE_MAN_DATE "December 2026")
add_custom_command(
    OUTPUT ${JADE_MAN_PAGE} ${JADE_MAN_PAGE_GZ}
    COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:jadedash> -DTEMPLATE=${CMAKE_CURRENT_LIST_DIR}/jadedash.6.in
            -DOUT=${JADE_MAN_PAGE} -DPROJECT_VERSION=${PROJECT_VERSION} -DJADE_MAN_DATE=${JADE_MAN_DATE}
            -P ${CMAKE_CURRENT_LIST_DIR}/write_man_page.cmake
    DEPENDS jadedash ${CMAKE_CURRENT_LIST_DIR}/jadedash.6.in ${CMAKE_CURRENT_LIST_DIR}/write_man_page.cmake
            ${CMAKE_CURRENT_LIST_DIR}/help_options.cmake
    COMMENT "Writing the man page from jadedash --help"
    VERBATIM)
add_custom_target(man_page ALL DEPENDS ${JADE_MAN_PAGE_GZ})

# Run by cpack on the staged files of the Debian package, before they are packed (the debug symbols
# are split off after this). A plain install keeps the game in bin/, on the user's PATH; Debian keeps
# games in /usr/games, and every package carries a changelog.
set(usr "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")

# The game finds its resources from share/jadedash/Res beside its own folder, so /usr/games finds
# /usr/share/jadedash/Res as /usr/bin did.
file(MAKE_DIRECTORY "${usr}/games")
file(RENAME "${usr}/bin/jadedash" "${usr}/games/jadedash")
file(GLOB left "${usr}/bin/*")
if(NOT left)
    file(REMOVE_RECURSE "${usr}/bin")
endif()
# The compiler's version notes are of no use to anyone running the game (Debian's own stripping
# drops them too); the debug symbols are split off afterwards by cpack.
find_program(JADE_OBJCOPY objcopy REQUIRED)
execute_process(COMMAND ${JADE_OBJCOPY} --remove-section=.comment "${usr}/games/jadedash" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "objcopy could not drop the .comment section of the game")
endif()

# The changelog's newest entry is signed by the package's maintainer, and compressed without a name or
# time, so the same source gives the same bytes.
set(JADE_PACKAGE_MAINTAINER "${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
set(doc "${usr}/share/doc/${CPACK_PACKAGE_NAME}")
configure_file("${CPACK_JADE_CHANGELOG_TEMPLATE}" "${CPACK_TOPLEVEL_DIRECTORY}/changelog" @ONLY)
execute_process(COMMAND gzip -9n -c "${CPACK_TOPLEVEL_DIRECTORY}/changelog"
                OUTPUT_FILE "${doc}/changelog.gz" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip could not compress the changelog")
endif()

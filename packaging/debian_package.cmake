# The Debian package of the installed layout: `make package` writes build/jadedash_<version>_<arch>.deb
# with the game stripped, and build/jadedash-dbgsym_<version>_<arch>.ddeb with its debug symbols
# (found by the binary's build id under /usr/lib/debug/.build-id/). At packaging time the game moves
# to /usr/games and the changelog is written (debian_staging.cmake), and the -dbgsym package is put
# right (debian_dbgsym.cmake); lintian finds nothing to say about either at the error and warning
# levels (tests/packaging).

# Who answers for the package: "Full Name <address>", set by whoever builds it with
# -DJADE_PACKAGE_MAINTAINER=... or, at packaging time, in the environment variable of that name. The
# default is the builder's own identity as Debian's tools read it (DEBFULLNAME and DEBEMAIL, then
# EMAIL), else the git identity of the source tree; without any of those `make package` stops and
# says so, rather than ship an address nobody reads.
function(jade_default_maintainer out)
    set(found "")
    if(DEFINED ENV{DEBEMAIL} AND "$ENV{DEBEMAIL}" MATCHES "<")
        set(found "$ENV{DEBEMAIL}")
    elseif(DEFINED ENV{DEBEMAIL} AND DEFINED ENV{DEBFULLNAME})
        set(found "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
    elseif(DEFINED ENV{EMAIL} AND "$ENV{EMAIL}" MATCHES "<")
        set(found "$ENV{EMAIL}")
    else()
        find_program(JADE_GIT git)
        if(JADE_GIT)
            execute_process(COMMAND ${JADE_GIT} config user.name WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                            OUTPUT_VARIABLE name OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
            execute_process(COMMAND ${JADE_GIT} config user.email WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                            OUTPUT_VARIABLE email OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
            if(name AND email)
                set(found "${name} <${email}>")
            endif()
        endif()
    endif()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()
if(NOT DEFINED CACHE{JADE_PACKAGE_MAINTAINER})
    jade_default_maintainer(maintainer)
    set(JADE_PACKAGE_MAINTAINER "${maintainer}" CACHE STRING
        "The Debian package's Maintainer field: \"Full Name <address>\"")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME jadedash)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Jade Dash")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling endless runner of 24 stages")
# Each line of the long description stays within 80 columns, as Debian's tools show it; the blank
# line separates paragraphs.
set(CPACK_PACKAGE_DESCRIPTION
    "Race through a stream of hand-drawn map segments across 24 stages: jump,
jump again in the air, and take flight when the power bar is nearly full.
Strike enemies or stomp them, collect jewels that count as gold, dodge fire
and harmful ground, and reach each stage's goal of gold, distance or enemies
beaten to open the next.

Gold buys power pills, shields, a pet that runs along and a lottery box in
the shop; a daily sign-in rewards coming back. The game plays with the mouse
alone, with the keyboard or with a gamepad, keeps its settings in a plain
text file, and can record and replay a session.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${JADE_PACKAGE_MAINTAINER}")
# The libraries the game links (SDL2, its image and mixer parts, SQLite, pugixml) become the
# package's dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The game ships stripped; its debug symbols go to the -dbgsym package beside it.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
# Read by cpack itself: the maintainer given at packaging time, and its check.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/debian_maintainer.cmake)
# Run by cpack on the staged files before they are packed: what Debian lays out differently.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_staging.cmake)
# Run by cpack on the packages it made: the -dbgsym package put right.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_dbgsym.cmake)
# The changelog the staging script signs with the maintainer (cpack passes on CPACK_ variables only).
set(CPACK_JADE_CHANGELOG_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/changelog.in)
include(CPack)

# Run by cpack after it has made the packages, before it copies them out. The -dbgsym package cpack
# makes lists its file in md5sums by the absolute path it had in the build folder, so dpkg cannot
# check it, and it has no documentation folder. It is unpacked, given the folder as Debian's own debug
# packages have it (a link to the game's, whose copyright and changelog cover it; the package depends
# on that very version of the game), its md5sums written anew from its files, and packed again.
foreach(package ${CPACK_PACKAGE_FILES})
    if(NOT package MATCHES "-dbgsym_[^/]*\\.ddeb$")
        continue()
    endif()
    set(root "${CPACK_TOPLEVEL_DIRECTORY}/dbgsym-repack")
    file(REMOVE_RECURSE "${root}")
    execute_process(COMMAND dpkg-deb -R "${package}" "${root}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "dpkg-deb could not unpack ${package}")
    endif()
    file(MAKE_DIRECTORY "${root}/usr/share/doc")
    file(CREATE_LINK "${CPACK_PACKAGE_NAME}" "${root}/usr/share/doc/${CPACK_PACKAGE_NAME}-dbgsym" SYMBOLIC)
    execute_process(COMMAND sh -c "find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum > DEBIAN/md5sums"
                    WORKING_DIRECTORY "${root}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "could not write the md5sums of ${package}")
    endif()
    execute_process(COMMAND dpkg-deb --root-owner-group -b "${root}" "${package}"
                    RESULT_VARIABLE status OUTPUT_QUIET)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "dpkg-deb could not pack ${package} again")
    endif()
    file(REMOVE_RECURSE "${root}")
endforeach()

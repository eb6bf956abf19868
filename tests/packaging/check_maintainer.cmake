# cmake -DBUILD=<build folder> -P check_maintainer.cmake
#
# `make package` refuses a maintainer that is not "Full Name <address>" with a host mail reaches, and
# says how to set one, before it installs anything. Each case gives the maintainer at packaging time.
set(work ${BUILD}/packaging-maintainer)
foreach(case
        "Jade Dash developers <jadedash@localhost>|is not a domain"
        "Jade Dash developers <jadedash@build.localdomain>|is not a domain"
        "Jade Dash developers <jadedash@buildhost>|is not a domain"
        "jadedash@example.org|is not \"Full Name <address>\""
        "Jade Dash developers|is not \"Full Name <address>\"")
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 maintainer)
    list(GET case 1 expected)
    file(REMOVE_RECURSE ${work})
    execute_process(COMMAND ${CMAKE_COMMAND} -E env "JADE_PACKAGE_MAINTAINER=${maintainer}"
                            cpack -G DEB --config ${BUILD}/CPackConfig.cmake -B ${work}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(status EQUAL 0)
        message(FATAL_ERROR "a package was built with the maintainer \"${maintainer}\"")
    endif()
    string(FIND "${out}${err}" "${expected}" at)
    if(at EQUAL -1 OR NOT "${out}${err}" MATCHES "JADE_PACKAGE_MAINTAINER")
        message(FATAL_ERROR "the maintainer \"${maintainer}\" was refused without saying it ${expected} "
                            "and how to set another:\n${out}\n${err}")
    endif()
    if("${out}" MATCHES "Install project")
        message(FATAL_ERROR "the maintainer \"${maintainer}\" was refused only after installing:\n${out}")
    endif()
endforeach()
file(REMOVE_RECURSE ${work})

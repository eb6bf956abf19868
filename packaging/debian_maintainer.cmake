# Read by cpack before it builds the Debian package. The maintainer may be given at packaging time in
# the environment (JADE_PACKAGE_MAINTAINER="Full Name <address>" make package); either way it must be
# a name and an address whose host is a real domain, never a placeholder such as localhost.
if(DEFINED ENV{JADE_PACKAGE_MAINTAINER} AND NOT "$ENV{JADE_PACKAGE_MAINTAINER}" STREQUAL "")
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "$ENV{JADE_PACKAGE_MAINTAINER}")
endif()
set(how "set it with cmake -DJADE_PACKAGE_MAINTAINER=\"Full Name <address>\" build, or in the \
environment variable JADE_PACKAGE_MAINTAINER when packaging")
if(CPACK_DEBIAN_PACKAGE_MAINTAINER STREQUAL "")
    message(FATAL_ERROR "The package has no maintainer: ${how}.")
endif()
if(NOT CPACK_DEBIAN_PACKAGE_MAINTAINER MATCHES "^[^<>@]*[^ <>@] <[^<>@ ]+@([^<>@ ]+)>$")
    message(FATAL_ERROR "The maintainer \"${CPACK_DEBIAN_PACKAGE_MAINTAINER}\" is not \"Full Name <address>\": ${how}.")
endif()
set(host "${CMAKE_MATCH_1}")
if(NOT host MATCHES "^[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$" OR host MATCHES "(^|\\.)(localhost|localdomain)$")
    message(FATAL_ERROR "The maintainer's mail host \"${host}\" is not a domain mail can reach: ${how}.")
endif()

# Read by cpack before it packs. cpack sets its character type from the environment's locale only when it writes the
# archives, and takes file names in that locale's encoding: in the C or POSIX locale, a folder with a non-ASCII name
# cannot be read ("Can't lstat"). C.UTF-8 reads every name as the file system holds it, whatever the machine's locale.
set(ENV{LC_ALL} C.UTF-8)
# dpkg-shlibdeps names in Depends the packages of the libraries that the game links; without it CPack would only note
# that it skipped them and make a package that installs a game that cannot start. So no package is made then.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_DEBIAN_PACKAGE_SHLIBDEPS)
    execute_process(COMMAND dpkg-shlibdeps --version RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "dpkg-shlibdeps is missing, without which the package's Depends would lack the libraries "
                            "the game links: install dpkg-dev (scripts/setup play brings it)")
    endif()
endif()

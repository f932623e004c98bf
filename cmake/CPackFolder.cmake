# cpack's project config file (CPACK_PROJECT_CONFIG_FILE), read for each generator: the packaging's own options
# (CPACK_KOVI_OPTIONS), and a package folder that cpack can pack from. cpack finds the files it has staged with a
# glob under the package folder, which reads brackets (or * and ?) in the folder's path as a pattern: it then packs
# nothing and reports a package made. Under such a path it packs through a link in the temporary folder that leads
# to the package folder, so that everything still lands there; the link stays, for the next run. The options come
# after, and see the folder cpack packs in.
if(CPACK_PACKAGE_DIRECTORY MATCHES "[][*?]")
    set(temporary $ENV{TMPDIR})
    if(NOT temporary)
        set(temporary /tmp)
    endif()
    string(MD5 hash "${CPACK_PACKAGE_DIRECTORY}")
    file(MAKE_DIRECTORY ${CPACK_PACKAGE_DIRECTORY})
    file(CREATE_LINK ${CPACK_PACKAGE_DIRECTORY} ${temporary}/kovi-jump-cpack-${hash} SYMBOLIC)
    set(CPACK_PACKAGE_DIRECTORY ${temporary}/kovi-jump-cpack-${hash})
endif()
include(${CPACK_KOVI_OPTIONS})

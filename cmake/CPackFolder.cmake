# cpack's project config file (CPACK_PROJECT_CONFIG_FILE), read for each generator: the packaging's own options
# (CPACK_KOVI_OPTIONS), and a package folder that cpack can pack from. cpack finds the files it has staged with a
# glob under the package folder, which reads brackets (or * and ?) in the folder's path as a pattern: it then packs
# nothing and reports a package made. Under such a path it packs through a link that leads to the package folder,
# so that everything still lands there: in the user's own cache folder (CacheFolder.cmake), where no other user can
# place a link of the same name, and kept for the next run. The options come after, and see the folder cpack packs
# in.
if(CPACK_PACKAGE_DIRECTORY MATCHES "[][*?]")
    include(${CMAKE_CURRENT_LIST_DIR}/CacheFolder.cmake)
    string(MD5 hash "${CPACK_PACKAGE_DIRECTORY}")
    file(MAKE_DIRECTORY ${CPACK_PACKAGE_DIRECTORY} ${koviCache}/package-folders)
    file(CREATE_LINK ${CPACK_PACKAGE_DIRECTORY} ${koviCache}/package-folders/${hash} SYMBOLIC)
    set(CPACK_PACKAGE_DIRECTORY ${koviCache}/package-folders/${hash})
endif()
include(${CPACK_KOVI_OPTIONS})

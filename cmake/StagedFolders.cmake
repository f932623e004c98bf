# Run by cpack once the files are staged (CPACK_PRE_BUILD_SCRIPTS). CMake makes the folders it installs into with
# permissions less the umask's, so that a umask of 077 would give a package whose folders only root may enter: every
# staged folder is rwxr-xr-x, whatever the umask. The files have theirs from install() already; a link, which may
# lead to a file of the system that installs the package, is left alone.
file(GLOB_RECURSE entries LIST_DIRECTORIES true ${CPACK_TEMPORARY_DIRECTORY}/*)
set(folders ${CPACK_TEMPORARY_DIRECTORY})
foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${entry} AND NOT IS_SYMLINK ${entry})
        list(APPEND folders ${entry})
    endif()
endforeach()
file(CHMOD ${folders} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
     WORLD_EXECUTE)

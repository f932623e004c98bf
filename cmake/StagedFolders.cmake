# Run by cpack once the files are staged (CPACK_PRE_BUILD_SCRIPTS). CMake makes the folders it installs into with
# permissions less the umask's, so that a umask of 077 would give a package whose folders only root may enter: every
# staged folder is rwxr-xr-x, whatever the umask. The files have theirs from install() already.
file(CHMOD_RECURSE ${CPACK_TEMPORARY_DIRECTORY} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
     GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

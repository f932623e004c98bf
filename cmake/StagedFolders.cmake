# Run by cpack once the files are staged (CPACK_PRE_BUILD_SCRIPTS). CMake makes the folders it installs into with
# permissions less the umask's, so that a umask of 077 would give a package whose folders only root may enter: every
# staged folder is rwxr-xr-x, whatever the umask. The files have theirs from install() already; a link, which may
# lead to a file of the system that installs the package, is left alone. find walks the tree, rather than a glob,
# which would read brackets in the build folder's name as a pattern.
execute_process(COMMAND find ${CPACK_TEMPORARY_DIRECTORY} -type d -exec chmod 755 {} + COMMAND_ERROR_IS_FATAL ANY)

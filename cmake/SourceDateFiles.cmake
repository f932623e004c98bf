# Run by cpack once the files are staged (CPACK_PRE_BUILD_SCRIPTS), before the zip and the installer are made.
#
# makensis runs the commands of the installer's !packhdr and !uninstfinalize through the shell: the paths they need
# reach them in the environment (KOVI_PYTHON, KOVI_SET_TIME_STAMP, KOVI_UNINSTALLER_VERSION, KOVI_STUB), so that no
# folder's name is pasted into a shell's command line.
set(ENV{KOVI_PYTHON} ${CPACK_KOVI_PYTHON})
set(ENV{KOVI_SET_TIME_STAMP} ${CPACK_KOVI_SET_TIME_STAMP})
set(ENV{KOVI_UNINSTALLER_VERSION} ${CPACK_KOVI_UNINSTALLER_VERSION})
set(ENV{KOVI_STUB} ${CPACK_TOPLEVEL_DIRECTORY}/exehead.tmp)
# The zip keeps the files' modes, so they are the
# same whatever the umask of the checkout and the build; and with SOURCE_DATE_EPOCH set, every staged file and
# folder, and the installer's pictures, take its time, which NSIS then stores with each file it packs. find walks the
# tree, rather than a glob, which would read brackets in the build folder's name as a pattern.
execute_process(COMMAND chmod -R u=rwX,go=rX ${CPACK_TEMPORARY_DIRECTORY} COMMAND_ERROR_IS_FATAL ANY)
if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    return()
endif()
execute_process(COMMAND find ${CPACK_TEMPORARY_DIRECTORY} -exec touch --no-dereference
                        --date=@$ENV{SOURCE_DATE_EPOCH} {} +
                COMMAND_ERROR_IS_FATAL ANY)
if(CPACK_KOVI_DATED_FILES)
    execute_process(COMMAND touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} ${CPACK_KOVI_DATED_FILES}
                    COMMAND_ERROR_IS_FATAL ANY)
endif()

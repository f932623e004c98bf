# Run by cpack once the files are staged (CPACK_PRE_BUILD_SCRIPTS). The zip keeps the files' modes, so they are the
# same whatever the umask of the checkout and the build; and with SOURCE_DATE_EPOCH set, every staged file and
# folder, and the installer's pictures, take its time, which NSIS then stores with each file it packs
file(GLOB_RECURSE staged LIST_DIRECTORIES true ${CPACK_TEMPORARY_DIRECTORY}/*)
execute_process(COMMAND chmod u=rwX,go=rX ${CPACK_TEMPORARY_DIRECTORY} ${staged} COMMAND_ERROR_IS_FATAL ANY)
if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    return()
endif()
execute_process(COMMAND touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} ${CPACK_TEMPORARY_DIRECTORY}
                        ${staged} ${CPACK_KOVI_DATED_FILES}
                COMMAND_ERROR_IS_FATAL ANY)

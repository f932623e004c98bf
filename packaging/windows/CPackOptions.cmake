# Read by cpack for each generator in turn
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
    # makensis reads its commands' options without regard to case in the locale's own way, and a Turkish one has
    # no capital of i: MUI2.nsh's "!define /IfNDef" fails there. cpack starts it with the locale set here.
    set(ENV{LC_ALL} C)
endif()

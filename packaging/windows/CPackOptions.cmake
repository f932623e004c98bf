# Read by cpack for each generator in turn. The zip's entries carry DOS times, which are local times, and makensis
# reads the options of its commands without regard to case in the locale's way, which a Turkish one breaks (it has
# no capital of i: MUI2.nsh's "!define /IfNDef" fails). So both are made in UTC and in C.UTF-8, whatever the
# machine's, which cpack passes on to makensis: C's rules of case, and an encoding for the non-ASCII names of a
# folder (in C itself makensis cannot read its arguments: "main argv conversion failed").
set(ENV{TZ} UTC0)
set(ENV{LC_ALL} C.UTF-8)
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()

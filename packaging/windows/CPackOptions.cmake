# Read by cpack for each generator in turn: the locale of packaging/CPackOptions.cmake, which the Debian package's
# reads too and which makensis wants as well (it reads its commands' options without regard to case in the locale's
# way, which a Turkish one breaks: it has no capital of i, and MUI2.nsh's "!define /IfNDef" fails; and in C itself it
# cannot read its arguments: "main argv conversion failed"), cpack passing it on. The zip's entries carry DOS times,
# which are local times: both packages are made in UTC, whatever the machine's zone.
include(${CMAKE_CURRENT_LIST_DIR}/../CPackOptions.cmake)
set(ENV{TZ} UTC0)
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()

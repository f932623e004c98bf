# Cross-building for 64-bit ARM Linux (a Raspberry Pi 4 or 5 with an arm64 system, say) with Debian's
# crossbuild-essential-arm64. The arm64 libraries come from a Debian 12 sysroot in the cache folder and SFML from the
# static build beside it, both of which scripts/build-arm64 makes; the machine's own packages stay as they are. ctest
# runs the arm64 programs under qemu-user's emulator, which reads their loader and libraries from the sysroot.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(triple aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${triple})

include(${CMAKE_CURRENT_LIST_DIR}/CacheFolder.cmake)
set(CMAKE_SYSROOT ${koviCache_arm64Sysroot})
if(NOT EXISTS ${CMAKE_SYSROOT}/.complete)
    message(FATAL_ERROR "No arm64 sysroot in ${CMAKE_SYSROOT}: scripts/build-arm64 makes it")
endif()
# Libraries, headers and CMake packages from the sysroot alone (SFML is named below), programs from this machine
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(SFML_DIR ${koviCache_arm64Sfml}/lib/cmake/SFML CACHE PATH "SFML's CMake package")
set(SFML_STATIC_LIBRARIES ON CACHE BOOL "Link SFML's static libraries")

# The emulator opens every absolute path that an arm64 program asks for in the sysroot first: the loader, the
# libraries and Mesa's drivers all come from there
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${CMAKE_SYSROOT})

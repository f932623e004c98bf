# Cross-building for 64-bit Windows on Debian with MinGW-w64 (g++-mingw-w64-x86-64-posix). The posix thread model,
# not win32: SFML's threads and the C++ standard library's need it. Libraries and headers come only from the
# MinGW-w64 root and the static Windows libraries that scripts/build-windows keeps in the cache folder (FreeType,
# SFML, GoogleTest, each in a folder of its own under windows-x64/), never from the build machine's /usr.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)

include(${CMAKE_CURRENT_LIST_DIR}/CacheFolder.cmake)
set(KOVI_WINDOWS_LIBRARIES ${koviCache_windows})
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${triple} ${koviCache_windowsFreetype} ${koviCache_windowsSfml}
     ${koviCache_windowsGoogletest})
# The file is read again for each of CMake's checks of the compiler
list(REMOVE_DUPLICATES CMAKE_FIND_ROOT_PATH)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

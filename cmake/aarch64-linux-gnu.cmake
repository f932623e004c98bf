# Cross-building for 64-bit ARM Linux (a Raspberry Pi 4 or 5 with an arm64 system, say) on Debian with
# crossbuild-essential-arm64. The arm64 libraries are Debian's :arm64 packages, installed beside this machine's
# own through dpkg's multiarch; the cross compiler finds their headers and libraries by itself, so no find root is
# set. ctest runs the tests through qemu-user's emulator, which reads the arm64 loader and libraries from /.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(triple aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${triple})
# From pkgconf:arm64: the .pc files of the arm64 libraries, not this machine's
set(PKG_CONFIG_EXECUTABLE ${triple}-pkg-config CACHE FILEPATH "pkg-config for the arm64 libraries")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 CACHE FILEPATH "Runs the arm64 programs that ctest starts")

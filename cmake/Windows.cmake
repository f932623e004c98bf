# The Windows program: a GUI program (no console window opens for a player; standard error still reaches a handle
# it is given), with the game's icon, its manifest and its version information as resources. The icon is made at
# build time from the art's, in the sizes Windows asks for.
enable_language(RC)

set_target_properties(kovi-jump PROPERTIES WIN32_EXECUTABLE ON)
# Stripped by the linker, which leaves the header's time stamp out as told; strip itself would write one. The map
# names every library the linker took code from, which the notices test holds against THIRD-PARTY.txt.
# It is named relative to the build folder, where the linker runs: CMake's link script would read a folder's $ or %
# in an absolute path as its own.
set(KOVI_LINK_MAP ${PROJECT_BINARY_DIR}/kovi-jump.map)
target_link_options(kovi-jump PRIVATE $<$<CONFIG:Release>:-s> -Wl,-Map=kovi-jump.map)

# The name of the zip, of its folder and, with -setup, of the installer
set(KOVI_WINDOWS_PACKAGE kovi-jump-${PROJECT_VERSION}-windows-x64)

find_program(KOVI_MAGICK NAMES magick convert REQUIRED)
set(KOVI_ICON ${PROJECT_BINARY_DIR}/kovi-jump.ico)
# No dates in the images, so that the same art makes the same icon. ImageMagick finds the format by the file's
# extension in capitals, which a Turkish locale spells İCO: it runs in C.UTF-8, which has C's rules of case.
add_custom_command(OUTPUT ${KOVI_ICON}
                   COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${KOVI_MAGICK} ${PROJECT_SOURCE_DIR}/art/kovi-jump.png
                           -define png:exclude-chunks=date,time -define icon:auto-resize=256,64,48,32,24,16 ${KOVI_ICON}
                   DEPENDS ${PROJECT_SOURCE_DIR}/art/kovi-jump.png
                   VERBATIM)

set(KOVI_MANIFEST ${PROJECT_BINARY_DIR}/kovi-jump.manifest)
configure_file(packaging/windows/kovi-jump.manifest.in ${KOVI_MANIFEST} @ONLY)
# windres hands its preprocessor a command line through the shell, with the .rc's path in it, which a folder's
# quote, parenthesis or & would turn into shell syntax. So it runs in the build folder and is given the .rc by its
# name alone, and the .rc names the icon and the manifest beside it the same way; no path of the checkout's reaches
# that shell.
function(koviWriteResourceScript)
    set(KOVI_ICON kovi-jump.ico)
    set(KOVI_MANIFEST kovi-jump.manifest)
    configure_file(packaging/windows/kovi-jump.rc.in ${PROJECT_BINARY_DIR}/kovi-jump.rc @ONLY)
endfunction()
koviWriteResourceScript()
set(resources ${PROJECT_BINARY_DIR}/kovi-jump.res.o)
add_custom_command(OUTPUT ${resources}
                   COMMAND ${CMAKE_RC_COMPILER} -O coff -i kovi-jump.rc -o kovi-jump.res.o
                   WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
                   DEPENDS ${PROJECT_BINARY_DIR}/kovi-jump.rc ${KOVI_ICON} ${KOVI_MANIFEST}
                   VERBATIM)
set_source_files_properties(${resources} PROPERTIES EXTERNAL_OBJECT ON GENERATED ON)
target_sources(kovi-jump PRIVATE ${resources})

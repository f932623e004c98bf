# Installation and packaging on Windows: one folder with the game, its Assets/ beside it (the game reads ./Assets,
# and a double click starts it in its own folder), its licence, the notices of what it is made with and a README,
# as a zip and as an installer

# THIRD-PARTY.txt: the licences of the code linked into the game (as its link map shows) and of the fonts, from the
# sources the libraries were built from (kept in their folders of the cache by scripts/build-windows) and from
# Debian's copyright files; python3-debian reads those, so the system's Python
find_program(KOVI_SYSTEM_PYTHON python3 HINTS /usr/bin REQUIRED)
set(KOVI_NOTICES ${PROJECT_BINARY_DIR}/THIRD-PARTY.txt)
add_custom_command(OUTPUT ${KOVI_NOTICES}
                   COMMAND ${KOVI_SYSTEM_PYTHON} ${PROJECT_SOURCE_DIR}/packaging/windows/write-notices.py
                           ${KOVI_NOTICES} ${KOVI_LINK_MAP} ${KOVI_WINDOWS_LIBRARIES} ${PROJECT_SOURCE_DIR}/Assets
                           ${PROJECT_VERSION} ${SFML_VERSION}
                   DEPENDS packaging/windows/write-notices.py packaging/windows/linkmap.py ${KOVI_FONT_LICENCES}
                           kovi-jump
                   VERBATIM)

# The installer's pictures, drawn from the art's SVG sources: the header of the inner pages and the side of the
# welcome and finish pages, in the sizes and the plain BMP that NSIS's Modern UI asks for
find_program(KOVI_RSVG rsvg-convert REQUIRED)
set(KOVI_INSTALLER_HEADER ${PROJECT_BINARY_DIR}/installer-header.bmp)
set(KOVI_INSTALLER_SIDE ${PROJECT_BINARY_DIR}/installer-side.bmp)
set(art ${PROJECT_SOURCE_DIR}/art)
add_custom_command(OUTPUT ${KOVI_INSTALLER_HEADER} ${KOVI_INSTALLER_SIDE}
                   COMMAND ${KOVI_RSVG} ${art}/installer-header.svg -o installer-header.png
                   COMMAND ${KOVI_MAGICK} installer-header.png -background white -flatten -type TrueColor
                           BMP3:${KOVI_INSTALLER_HEADER}
                   COMMAND ${KOVI_RSVG} ${art}/installer-side.svg -o installer-side.png
                   COMMAND ${KOVI_MAGICK} installer-side.png -background white -flatten -type TrueColor
                           BMP3:${KOVI_INSTALLER_SIDE}
                   DEPENDS ${art}/installer-header.svg ${art}/installer-side.svg ${art}/icon.svg
                           ${art}/svg/background.svg ${art}/svg/Kovi_Jump2.svg
                   VERBATIM)
add_custom_target(kovi-package-files ALL DEPENDS ${KOVI_NOTICES} ${KOVI_INSTALLER_HEADER} ${KOVI_INSTALLER_SIDE})

# The text files with Windows' line ends, which Notepad before Windows 10 1809 needs (write-notices.py writes its
# own so)
configure_file(packaging/windows/README.txt.in README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
install(TARGETS kovi-jump RUNTIME DESTINATION .)
install(FILES ${KOVI_IMAGES} ${KOVI_FONTS} DESTINATION Assets)
install(FILES ${KOVI_NOTICES} ${PROJECT_BINARY_DIR}/LICENSE.txt ${PROJECT_BINARY_DIR}/README.txt DESTINATION .)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME kovi-jump)
set(CPACK_PACKAGE_VENDOR "Kovi Jump developers")
set(CPACK_PACKAGE_FILE_NAME ${KOVI_WINDOWS_PACKAGE})
# The installer's file name differs from the zip's; the generators are told apart only when cpack runs
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/CPackFolder.cmake)
set(CPACK_KOVI_OPTIONS ${PROJECT_SOURCE_DIR}/packaging/windows/CPackOptions.cmake)

# The same commit makes the same zip and installer: every time stamp in them is SOURCE_DATE_EPOCH's, the commit's
# time (scripts/build-windows sets it). cpack gives it to the zip's entries by itself; the installer keeps the
# times of the files it packs, which are set to it once they are staged, and the header of NSIS's stub is given it
# by set-time-stamp.py, which the installer's script runs through !packhdr
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/SourceDateFiles.cmake
                            ${PROJECT_SOURCE_DIR}/packaging/windows/FileList.cmake)
set(CPACK_KOVI_DATED_FILES ${KOVI_INSTALLER_HEADER} ${KOVI_INSTALLER_SIDE})
set(CPACK_KOVI_PYTHON ${KOVI_SYSTEM_PYTHON})
set(CPACK_KOVI_SET_TIME_STAMP ${PROJECT_SOURCE_DIR}/packaging/windows/set-time-stamp.py)
set(CPACK_KOVI_UNINSTALLER_VERSION ${PROJECT_SOURCE_DIR}/packaging/windows/uninstaller-version.py)

# The installer is the project's own NSIS script, packaging/windows/NSIS.template.in, found through the module path;
# cpack fills in the values below and the lists of files to install and to delete
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Kovi Jump")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Kovi Jump")
set(CPACK_NSIS_PACKAGE_NAME "Kovi Jump")
set(CPACK_NSIS_MUI_ICON ${KOVI_ICON})
set(CPACK_NSIS_MUI_UNIICON ${KOVI_ICON})
set(CPACK_NSIS_MUI_HEADERIMAGE ${KOVI_INSTALLER_HEADER})
set(CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP ${KOVI_INSTALLER_SIDE})
set(CPACK_NSIS_MUI_UNWELCOMEFINISHPAGE_BITMAP ${KOVI_INSTALLER_SIDE})
include(CPack)

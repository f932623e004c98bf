# Installation and packaging on Windows: one folder with the game, its Assets/ beside it (the game reads ./Assets,
# and a double click starts it in its own folder), the licences and a README, as a zip and as an installer
include(cmake/Assets.cmake)

install(TARGETS kovi-jump RUNTIME DESTINATION .)
install(FILES ${KOVI_IMAGES} ${KOVI_FONTS} DESTINATION Assets)
install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${KOVI_FONT_LICENCES} packaging/windows/README.txt DESTINATION .)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME kovi-jump)
set(CPACK_PACKAGE_VENDOR "the Kovi Jump developers")
set(CPACK_PACKAGE_FILE_NAME ${KOVI_WINDOWS_PACKAGE})
# The installer's file name differs from the zip's; the generators are told apart only when cpack runs
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/windows/CPackOptions.cmake)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)

set(CPACK_PACKAGE_INSTALL_DIRECTORY "Kovi Jump")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Kovi Jump")
set(CPACK_NSIS_PACKAGE_NAME "Kovi Jump")
set(CPACK_NSIS_DISPLAY_NAME "Kovi Jump")
# Debian's makensis makes 32-bit installers unless told otherwise; a 64-bit one installs into the 64-bit
# Program Files and writes the 64-bit registry, where a 64-bit game belongs
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MUI_ICON ${KOVI_ICON})
set(CPACK_NSIS_MUI_UNIICON ${KOVI_ICON})
set(CPACK_NSIS_INSTALLED_ICON_NAME kovi-jump.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The shortcut's working folder is the output path when it is made: the install folder, where Assets/ is
set(CPACK_NSIS_CREATE_ICONS_EXTRA [[
  SetOutPath "$INSTDIR"
  CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\Kovi Jump.lnk" "$INSTDIR\kovi-jump.exe"]])
set(CPACK_NSIS_DELETE_ICONS_EXTRA [[
  Delete "$SMPROGRAMS\$MUI_TEMP\Kovi Jump.lnk"]])
include(CPack)

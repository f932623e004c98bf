# Installation and packaging
include(GNUInstallDirs)

# The game reads ./Assets, so the command a player types is a launcher that starts it in its data folder. The
# executable itself is only ever run by that launcher, hence libexec rather than the PATH.
set(KOVI_DATA_DIR ${CMAKE_INSTALL_DATADIR}/kovi-jump)
set(KOVI_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/kovi-jump)
set(KOVI_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/kovi-jump)

include(cmake/Assets.cmake)

install(TARGETS kovi-jump RUNTIME DESTINATION ${KOVI_PROGRAM_DIR})
install(FILES ${KOVI_IMAGES} ${KOVI_FONTS} DESTINATION ${KOVI_DATA_DIR}/Assets)

# The launcher and the desktop entry hold absolute paths under the prefix that is installed to, which cpack and
# `cmake --install --prefix` choose only after configuring: they are written at install time
install(CODE "
    foreach(dir dataDir program launcher)
        set(\${dir} \"\${CMAKE_INSTALL_PREFIX}\")
    endforeach()
    cmake_path(APPEND dataDir \"${KOVI_DATA_DIR}\")
    cmake_path(APPEND program \"${KOVI_PROGRAM_DIR}\" kovi-jump)
    cmake_path(APPEND launcher \"${CMAKE_INSTALL_BINDIR}\" kovi-jump)
    configure_file(\"${PROJECT_SOURCE_DIR}/packaging/kovi-jump.in\" \"${PROJECT_BINARY_DIR}/packaging/kovi-jump\" @ONLY)
    configure_file(\"${PROJECT_SOURCE_DIR}/packaging/kovi-jump.desktop.in\"
                   \"${PROJECT_BINARY_DIR}/packaging/kovi-jump.desktop\" @ONLY)")
install(PROGRAMS ${PROJECT_BINARY_DIR}/packaging/kovi-jump DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/packaging/kovi-jump.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES packaging/org.kovijump.KoviJump.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES art/kovi-jump.png DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/256x256/apps)
install(FILES art/icon.svg DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps RENAME kovi-jump.svg)

install(FILES LICENSE README.md ${KOVI_FONT_LICENCES} DESTINATION ${KOVI_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kovi-jump)
set(CPACK_PACKAGE_VENDOR "the Kovi Jump developers")
string(CONCAT CPACK_PACKAGE_DESCRIPTION "Kovi stands on the ground line and Pemo slides in from the right, a little "
              "faster each time. Press ENTER to start, SPACE to jump and R to try again; the best score is kept while "
              "the game runs.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "the Kovi Jump developers")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# dpkg-shlibdeps names the packages of the shared libraries the executable links: an SFML built in statically brings
# X11, FreeType and udev, the system's SFML its own packages. SFML opens libGL.so.1 itself, which shlibdeps cannot see.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS libgl1)
include(CPack)

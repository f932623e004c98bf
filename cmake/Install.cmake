# Installation and packaging, laid out as Debian lays out its games
include(GNUInstallDirs)

# The game reads ./Assets, so the command a player types is a launcher that starts it in its data folder. The
# executable itself is only ever run by that launcher, hence libexec rather than the PATH.
set(KOVI_GAMES_DIR games)
set(KOVI_DATA_DIR ${CMAKE_INSTALL_DATAROOTDIR}/games/kovi-jump)
set(KOVI_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/kovi-jump)
set(KOVI_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/kovi-jump)

set(KOVI_PACKAGE_MAINTAINER "the Kovi Jump developers" CACHE STRING
    "The package's maintainer, as \"Name <address>\": the project has no address of its own to give")
set(debianRoboto /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf)
if(EXISTS ${debianRoboto})
    set(defaultRoboto ${debianRoboto})
endif()
set(KOVI_SYSTEM_ROBOTO "${defaultRoboto}" CACHE FILEPATH
    "The system's Roboto Regular, which the installed game links to; empty to install the copy in Assets/")
set(KOVI_SYSTEM_ROBOTO_PACKAGE fonts-roboto-unhinted CACHE STRING "The Debian package that holds KOVI_SYSTEM_ROBOTO")


install(TARGETS kovi-jump RUNTIME DESTINATION ${KOVI_PROGRAM_DIR})
install(FILES ${KOVI_IMAGES} ${PROJECT_SOURCE_DIR}/Assets/Honk-Regular.ttf DESTINATION ${KOVI_DATA_DIR}/Assets)
if(KOVI_SYSTEM_ROBOTO)
    # Relative, so that it holds wherever the tree is staged; it reaches the system's font from any prefix
    install(CODE "
        set(assets \"\${CMAKE_INSTALL_PREFIX}/${KOVI_DATA_DIR}/Assets\")
        set(target [[${KOVI_SYSTEM_ROBOTO}]])
        cmake_path(RELATIVE_PATH target BASE_DIRECTORY \"\${assets}\")
        file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${assets}\")
        file(CREATE_LINK \"\${target}\" \"\$ENV{DESTDIR}\${assets}/Roboto-Regular.ttf\" SYMBOLIC)")
else()
    install(FILES ${PROJECT_SOURCE_DIR}/Assets/Roboto-Regular.ttf DESTINATION ${KOVI_DATA_DIR}/Assets)
    install(FILES ${PROJECT_SOURCE_DIR}/Assets/Roboto-LICENSE.txt DESTINATION ${KOVI_DOC_DIR})
endif()

# The launcher and the desktop entry hold absolute paths under the prefix that is installed to, which cpack and
# `cmake --install --prefix` choose only after configuring: they are written at install time
install(CODE "
    foreach(dir dataDir program launcher)
        set(\${dir} \"\${CMAKE_INSTALL_PREFIX}\")
    endforeach()
    cmake_path(APPEND dataDir \"${KOVI_DATA_DIR}\")
    cmake_path(APPEND program \"${KOVI_PROGRAM_DIR}\" kovi-jump)
    cmake_path(APPEND launcher \"${KOVI_GAMES_DIR}\" kovi-jump)
    configure_file(\"${PROJECT_SOURCE_DIR}/packaging/kovi-jump.in\" \"${PROJECT_BINARY_DIR}/packaging/kovi-jump\" @ONLY)
    configure_file(\"${PROJECT_SOURCE_DIR}/packaging/kovi-jump.desktop.in\"
                   \"${PROJECT_BINARY_DIR}/packaging/kovi-jump.desktop\" @ONLY)")
install(PROGRAMS ${PROJECT_BINARY_DIR}/packaging/kovi-jump DESTINATION ${KOVI_GAMES_DIR})
install(FILES ${PROJECT_BINARY_DIR}/packaging/kovi-jump.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES packaging/org.kovijump.KoviJump.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES art/kovi-jump.png DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/256x256/apps)
install(FILES art/icon.svg DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps RENAME kovi-jump.svg)

# The manual page and the changelog compressed as Debian wants them: at the most, and without a time stamp or name
find_program(KOVI_GZIP gzip REQUIRED)
# A changelog's trailer line must hold an address. Without one lintian says so twice, of the Maintainer field and of
# the trailer; the package keeps the first finding and overrides the second, with the reason.
set(signature "${KOVI_PACKAGE_MAINTAINER}")
set(changelogOverride "")
if(NOT signature MATCHES "<.+@.+>$")
    string(APPEND signature " <>")
    set(changelogOverride "# Built without an address for its maintainer (KOVI_PACKAGE_MAINTAINER), the changelog's
# trailer has none either; lintian still reports the same fact of the Maintainer field.
kovi-jump: bogus-mail-host-in-debian-changelog")
endif()
# AppStream 1.0 asks for a homepage, and the project has no website to name; lintian, which runs the same validator,
# then reports only that the validation failed. Where the validator here finds the homepage missing, the package
# overrides that report; scripts/test-package validates the metadata itself and lets that one finding alone pass.
set(appstreamOverride "")
find_program(KOVI_APPSTREAMCLI appstreamcli)
if(KOVI_APPSTREAMCLI)
    execute_process(COMMAND ${KOVI_APPSTREAMCLI} validate --no-net
                            ${PROJECT_SOURCE_DIR}/packaging/org.kovijump.KoviJump.metainfo.xml
                    OUTPUT_VARIABLE report ERROR_VARIABLE report)
    if(report MATCHES "url-homepage-missing")
        set(appstreamOverride "# AppStream asks for a homepage, and the project has no website to name
kovi-jump: appstream-metadata-validation-failed")
    endif()
endif()
configure_file(packaging/changelog.in packaging/changelog @ONLY)
configure_file(packaging/lintian-overrides.in packaging/lintian-overrides @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME kovi-jump)
set(compressed ${PROJECT_BINARY_DIR}/packaging/kovi-jump.6.gz ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${compressed}
                   COMMAND ${KOVI_GZIP} -9nc ${PROJECT_SOURCE_DIR}/packaging/kovi-jump.6 > packaging/kovi-jump.6.gz
                   COMMAND ${KOVI_GZIP} -9nc packaging/changelog > packaging/changelog.gz
                   DEPENDS packaging/kovi-jump.6 ${PROJECT_BINARY_DIR}/packaging/changelog VERBATIM)
add_custom_target(kovi-compressed-docs ALL DEPENDS ${compressed})
install(FILES ${PROJECT_BINARY_DIR}/packaging/kovi-jump.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The copyright file covers what the package holds: an SFML linked in statically adds its paragraphs and those of
# the stb code inside it
set(copyrightParts packaging/copyright)
get_target_property(sfmlType sfml-graphics TYPE)
if(sfmlType STREQUAL STATIC_LIBRARY)
    list(APPEND copyrightParts packaging/copyright-sfml)
endif()
set(copyright "")
foreach(part IN LISTS copyrightParts)
    file(READ ${part} text)
    string(APPEND copyright "${text}\n")
endforeach()
string(STRIP "${copyright}" copyright)
file(WRITE ${PROJECT_BINARY_DIR}/packaging/copyright "${copyright}\n")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${copyrightParts})
install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz ${PROJECT_BINARY_DIR}/packaging/copyright README.md
              ${PROJECT_SOURCE_DIR}/Assets/Honk-LICENSE.txt DESTINATION ${KOVI_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/CPackFolder.cmake)
set(CPACK_KOVI_OPTIONS ${PROJECT_SOURCE_DIR}/packaging/CPackOptions.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/StagedFolders.cmake)
set(CPACK_PACKAGE_NAME kovi-jump)
set(CPACK_PACKAGE_VENDOR "the Kovi Jump developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "runner game: jump over Pemo, a little faster each time")
# Debian shows the lines as they are, so they are kept short
string(CONCAT CPACK_PACKAGE_DESCRIPTION "Kovi stands on the ground line and Pemo slides in from the right, a\n"
              "little faster each time. Press ENTER to start, SPACE to jump and R to\n"
              "try again; the best score is kept while the game runs.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KOVI_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# CPack asks dpkg for the architecture, which is the build machine's; a cross build's is its target's
if(CMAKE_CROSSCOMPILING)
    execute_process(COMMAND dpkg-architecture --host-type ${CMAKE_LIBRARY_ARCHITECTURE} --query DEB_HOST_ARCH
                    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
                    COMMAND_ERROR_IS_FATAL ANY)
endif()
# dpkg-shlibdeps names the packages of the shared libraries the executable links: an SFML built in statically brings
# X11, FreeType and udev, the system's SFML its own packages. SFML opens libGL.so.1 itself, which shlibdeps cannot see.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A cross build's libraries are in its sysroot, whose DEBIAN/ holds their symbols and shlibs (scripts/build-arm64)
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSROOT)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_SYSROOT}/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE})
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS libgl1)
if(KOVI_SYSTEM_ROBOTO)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${KOVI_SYSTEM_ROBOTO_PACKAGE}")
endif()
include(CPack)

# The files the game loads from Assets/ at run time, and the fonts' licences that travel with them. The images are
# named in art/images.txt, in the order the game loads them, for the tests and the art scripts too.
file(STRINGS ${PROJECT_SOURCE_DIR}/art/images.txt KOVI_IMAGES)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/art/images.txt)
list(TRANSFORM KOVI_IMAGES PREPEND ${PROJECT_SOURCE_DIR}/Assets/)
list(TRANSFORM KOVI_IMAGES APPEND .png)
set(KOVI_FONTS ${PROJECT_SOURCE_DIR}/Assets/Honk-Regular.ttf ${PROJECT_SOURCE_DIR}/Assets/Roboto-Regular.ttf)
set(KOVI_FONT_LICENCES ${PROJECT_SOURCE_DIR}/Assets/Honk-LICENSE.txt ${PROJECT_SOURCE_DIR}/Assets/Roboto-LICENSE.txt)

# Roboto is not in git; without it the game would start and draw no score or prompt. The paths go in as a bracket
# argument, so that a folder with a space in its name stays one path.
install(CODE "
    set(files [==[${KOVI_FONTS};${KOVI_FONT_LICENCES}]==])
    foreach(file IN LISTS files)
        if(NOT EXISTS \"\${file}\")
            message(FATAL_ERROR \"\${file} is missing: scripts/setup copies Roboto and its licence there\")
        endif()
    endforeach()")

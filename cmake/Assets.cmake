# The files the game loads from Assets/ at run time, and the fonts' licences that travel with them
set(KOVI_IMAGES Kovi Kovi_Jump1 Kovi_Jump2 Kovi_Jump3 Kovi_Jump4 Kovi_Cursed Kovi_Angry Pemo1 Pemo2 Pemo3 background)
list(TRANSFORM KOVI_IMAGES PREPEND ${PROJECT_SOURCE_DIR}/Assets/)
list(TRANSFORM KOVI_IMAGES APPEND .png)
set(KOVI_FONTS ${PROJECT_SOURCE_DIR}/Assets/Honk-Regular.ttf ${PROJECT_SOURCE_DIR}/Assets/Roboto-Regular.ttf)
set(KOVI_FONT_LICENCES ${PROJECT_SOURCE_DIR}/Assets/Honk-LICENSE.txt ${PROJECT_SOURCE_DIR}/Assets/Roboto-LICENSE.txt)

# The fonts are not in git; without them the game would start and draw no text at all
install(CODE "
    foreach(file ${KOVI_FONTS} ${KOVI_FONT_LICENCES})
        if(NOT EXISTS \"\${file}\")
            message(FATAL_ERROR \"\${file} is missing: scripts/setup puts the fonts and their licences there\")
        endif()
    endforeach()")

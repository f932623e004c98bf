# KOVI_CACHE_DIR: the folder that scripts/lib.sh names for what is built or fetched once (SFML, the Windows
# libraries): KOVI_CACHE, else kovi-jump in the user's cache folder. Read by CMakeLists.txt and the toolchain files,
# so that a preset finds what the scripts built without being told.
if(NOT "$ENV{KOVI_CACHE}" STREQUAL "")
    set(KOVI_CACHE_DIR $ENV{KOVI_CACHE})
elseif(NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(KOVI_CACHE_DIR $ENV{XDG_CACHE_HOME}/kovi-jump)
else()
    set(KOVI_CACHE_DIR $ENV{HOME}/.cache/kovi-jump)
endif()

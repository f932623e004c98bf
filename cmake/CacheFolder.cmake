# The folder that scripts/lib.sh names for what is built or fetched once and reused (SFML, the arm64 sysroot):
# KOVI_CACHE, else kovi-jump in the user's cache folder. Sets koviCache.
set(koviCache $ENV{KOVI_CACHE})
if(NOT koviCache)
    set(koviCache $ENV{XDG_CACHE_HOME})
    if(NOT koviCache)
        set(koviCache $ENV{HOME}/.cache)
    endif()
    set(koviCache ${koviCache}/kovi-jump)
endif()

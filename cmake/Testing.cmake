# Every test has a time limit, so that a fault that keeps one from ending fails it: a few times what it takes on a
# busy two-core machine, times this. The Windows build's tests start under Wine, which takes seconds; a build for
# another processor runs them in its emulator, as much as seventy times slower; the sanitizers slow every test down.
if(WIN32 AND CMAKE_HOST_UNIX)
    set(scale 5)
elseif(CMAKE_CROSSCOMPILING)
    set(scale 10)
elseif(KOVI_SANITIZE)
    set(scale 3)
else()
    set(scale 1)
endif()
set(KOVI_TEST_TIMEOUT_SCALE ${scale} CACHE STRING "What the tests' time limits are multiplied by (a whole number)")
# ctest reads a limit of 0 as none at all, so a scale that gives one would let a hanging test pass
if(NOT KOVI_TEST_TIMEOUT_SCALE MATCHES "^[0-9]+$" OR KOVI_TEST_TIMEOUT_SCALE LESS 1)
    message(FATAL_ERROR "KOVI_TEST_TIMEOUT_SCALE is '${KOVI_TEST_TIMEOUT_SCALE}': it must be a whole number of 1 or "
                        "more, since a limit of 0 is no limit")
endif()

# kovi_timeout(VARIABLE SECONDS): a time limit, scaled
function(kovi_timeout variable seconds)
    math(EXPR scaled "${seconds} * ${KOVI_TEST_TIMEOUT_SCALE}")
    set(${variable} ${scaled} PARENT_SCOPE)
endfunction()


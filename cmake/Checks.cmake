# Style checks, run by ctest with the tests: ShellCheck on every shell script, the layout of every C++ file, and
# clang-tidy on the game and its tests
if(NOT KOVI_BUILD_TESTS)
    return()
endif()

# They start after every other test, so that a fault in the game is reported first: ctest starts the tests of higher
# COST first, and gives a test what it took in earlier runs only where its cost is 0. A cost below 0 stays below
# both.
set(styleCost -1)
# file(GLOB) would read brackets, * and ? in the checkout's own path as patterns of their own
string(REGEX REPLACE "([][*?])" "[\\1]" source "${PROJECT_SOURCE_DIR}")

# Every shell script: the sourced libraries (*.sh) and every file that starts with a shell's #! line. ShellCheck
# follows what each one sources from its own folder or the repository's.
find_program(KOVI_SHELLCHECK shellcheck)
if(KOVI_SHELLCHECK)
    file(GLOB_RECURSE candidates CONFIGURE_DEPENDS ${source}/.ci/* ${source}/art/* ${source}/packaging/*
                                                   ${source}/scripts/* ${source}/tests/*)
    set(scripts "")
    foreach(file IN LISTS candidates)
        file(STRINGS ${file} shebang LIMIT_COUNT 1)
        if(file MATCHES "\\.sh$" OR shebang MATCHES "^#!(/usr)?/bin/(env )?(ba)?sh$")
            list(APPEND scripts ${file})
        endif()
    endforeach()
    add_test(NAME ShellCheck COMMAND ${KOVI_SHELLCHECK} --external-sources --source-path=SCRIPTDIR ${scripts}
             WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    kovi_timeout(timeout 120)
    # In UTF-8 whatever the locale: without it ShellCheck cannot print a path with letters beyond ASCII, and a
    # finding in such a checkout comes out as "hPutChar: invalid argument"
    set_tests_properties(ShellCheck PROPERTIES TIMEOUT ${timeout} LABELS style COST ${styleCost}
                                               ENVIRONMENT LC_ALL=C.UTF-8)
else()
    message(WARNING "shellcheck is missing, so the shell scripts are not checked: scripts/setup installs it")
endif()

find_program(KOVI_CLANG_FORMAT clang-format)
find_program(KOVI_CLANG_TIDY clang-tidy)
if(NOT KOVI_CLANG_FORMAT OR NOT KOVI_CLANG_TIDY)
    message(WARNING "clang-format or clang-tidy is missing, so the style checks are left out: scripts/setup installs them")
    return()
endif()

file(GLOB_RECURSE formatted CONFIGURE_DEPENDS ${source}/src/*.[ch]pp ${source}/tests/*.[ch]pp ${source}/support/*.[ch]pp
                                              ${source}/bench/*.[ch]pp ${source}/tools/*.[ch]pp)
add_test(NAME ClangFormat COMMAND ${KOVI_CLANG_FORMAT} --dry-run --Werror ${formatted})
kovi_timeout(timeout 120)
set_tests_properties(ClangFormat PROPERTIES TIMEOUT ${timeout} LABELS style COST ${styleCost})

# One test a file, so that ctest runs them side by side; each file as this build compiles it, so only what it builds
file(GLOB tidied CONFIGURE_DEPENDS ${source}/src/*.cpp ${source}/tests/*.cpp ${source}/support/*.cpp)
if(KOVI_BUILD_BENCHMARKS)
    file(GLOB benchmarks CONFIGURE_DEPENDS ${source}/bench/*.cpp)
    list(APPEND tidied ${benchmarks})
endif()
if(TARGET close-window)
    list(APPEND tidied ${PROJECT_SOURCE_DIR}/tools/close-window.cpp)
endif()
if(TARGET kovi-frame-hook)
    list(APPEND tidied ${PROJECT_SOURCE_DIR}/tools/frame-hook.cpp)
endif()
# The Makefiles' compile commands keep make's $$ for a $ of the checkout's path; clang-tidy reads a copy without
add_test(NAME ClangTidy.Database COMMAND ${CMAKE_COMMAND} -D build=${PROJECT_BINARY_DIR} -P
                                         ${PROJECT_SOURCE_DIR}/cmake/TidyDatabase.cmake)
kovi_timeout(timeout 60)
set_tests_properties(ClangTidy.Database PROPERTIES TIMEOUT ${timeout} FIXTURES_SETUP tidyDatabase LABELS style
                                                   COST ${styleCost})
# A file takes up to a minute on a busy machine
kovi_timeout(timeout 300)
foreach(file IN LISTS tidied)
    cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE name)
    add_test(NAME ClangTidy.${name}
             COMMAND ${KOVI_CLANG_TIDY} -p ${PROJECT_BINARY_DIR}/tidy --quiet --warnings-as-errors=* ${file})
    set_tests_properties(ClangTidy.${name} PROPERTIES TIMEOUT ${timeout} LABELS style COST ${styleCost}
                                                      FIXTURES_REQUIRED tidyDatabase)
endforeach()

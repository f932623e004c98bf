# Style checks, run by ctest with the tests: the layout of every C++ file, and clang-tidy on the game and its tests
if(NOT KOVI_BUILD_TESTS)
    return()
endif()

find_program(KOVI_CLANG_FORMAT clang-format)
find_program(KOVI_CLANG_TIDY clang-tidy)
if(NOT KOVI_CLANG_FORMAT OR NOT KOVI_CLANG_TIDY)
    message(WARNING "clang-format or clang-tidy is missing, so the style checks are left out: scripts/setup installs them")
    return()
endif()

file(GLOB_RECURSE formatted CONFIGURE_DEPENDS src/*.[ch]pp tests/*.[ch]pp bench/*.[ch]pp)
add_test(NAME ClangFormat COMMAND ${KOVI_CLANG_FORMAT} --dry-run --Werror ${formatted})

# One test a file, so that ctest runs them side by side
file(GLOB tidied CONFIGURE_DEPENDS src/*.cpp tests/*.cpp)
foreach(file IN LISTS tidied)
    cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE name)
    add_test(NAME ClangTidy.${name}
             COMMAND ${KOVI_CLANG_TIDY} -p ${PROJECT_BINARY_DIR} --quiet --warnings-as-errors=* ${file})
endforeach()

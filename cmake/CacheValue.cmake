# cmake -D build=FOLDER -D entry=NAME -P CacheValue.cmake: prints the value of the entry in that build folder's CMake
# cache, of whatever type, for the scripts
load_cache(${build} READ_WITH_PREFIX value. ${entry})
execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${value.${entry}}")

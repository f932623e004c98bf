# The frame hook (frame-hook.cpp), preloaded into the program: the checks see its frames one at a time and its swap
# intervals through it, the benchmarks count its frames. Both include this file; the first defines the library, which
# lands beside the checks' other tools in either build.
include_guard(GLOBAL)

add_library(kovi-frame-hook MODULE ${CMAKE_CURRENT_LIST_DIR}/frame-hook.cpp)
target_include_directories(kovi-frame-hook PRIVATE ${X11_INCLUDE_DIR})
target_link_libraries(kovi-frame-hook PRIVATE kovi-options X11::X11 ${CMAKE_DL_LIBS})
set_target_properties(kovi-frame-hook PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/acceptance)

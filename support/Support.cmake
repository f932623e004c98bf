# What the tests and the benchmarks share (kovi-support): the program's scene drawn off screen, the scripted keys and
# clock, and what they need of the operating system, the resident size among it. The top CMakeLists.txt includes this
# file for both.

add_library(kovi-support STATIC ${CMAKE_CURRENT_LIST_DIR}/Scene.cpp ${CMAKE_CURRENT_LIST_DIR}/Platform.cpp)
target_include_directories(kovi-support PUBLIC ${CMAKE_CURRENT_LIST_DIR})
# The scene waits for the GL driver after each frame shown, as the program's buffer swap does
find_package(OpenGL REQUIRED)
target_link_libraries(kovi-support PUBLIC kovi-core PRIVATE OpenGL::GL $<$<BOOL:${WIN32}>:psapi>)
# The Windows tests run under Wine, which shows the build machine's / as drive Z:
set(sourceDir ${PROJECT_SOURCE_DIR})
if(WIN32 AND CMAKE_HOST_UNIX)
    set(sourceDir Z:${PROJECT_SOURCE_DIR})
endif()
target_compile_definitions(kovi-support PUBLIC KOVI_SOURCE_DIR="${sourceDir}")

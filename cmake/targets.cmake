# Helpers that declare the project's libraries, programs and test binaries from folders.

function(drumvale_collect out)
    cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE" ${ARGN})
    set(files)
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
        list(APPEND files ${found})
    endforeach()
    foreach(skip IN LISTS ARG_EXCLUDE)
        list(REMOVE_ITEM files ${CMAKE_SOURCE_DIR}/${skip})
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# The precompiled header speeds up one tree, but it records the tree's absolute path, so a second
# work tree never finds the first one's objects in the shared compiler cache. Trees that are built
# once from a warm cache are faster with the same header included as plain text.
function(drumvale_precompile name)
    if(DRUMVALE_PCH)
        target_precompile_headers(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src/pch.h)
    else()
        target_compile_options(${name} PRIVATE
            "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_SOURCE_DIR}/src/pch.h>")
    endif()
endfunction()

function(drumvale_library name)
    cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;LINKS" ${ARGN})
    drumvale_collect(files DIRS ${ARG_DIRS} EXCLUDE ${ARG_EXCLUDE})
    if(NOT files)
        set(files ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
    endif()
    add_library(${name} STATIC ${files})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
    drumvale_precompile(${name})
endfunction()

function(drumvale_executable name)
    cmake_parse_arguments(ARG "" "" "DIRS;LINKS" ${ARGN})
    drumvale_collect(files DIRS ${ARG_DIRS})
    if(NOT files)
        set(files ${CMAKE_SOURCE_DIR}/cmake/empty_main.cpp)
    endif()
    add_executable(${name} ${files})
    target_link_libraries(${name} PRIVATE ${ARG_LINKS})
endfunction()

# The one entry point of the test binaries, which gives a binary run by hand what CTest gives it.
# Only this file names the two folders, so the tests' own objects stay alike across work trees.
function(drumvale_test_main)
    if(NOT TARGET drumvale_test_main)
        add_library(drumvale_test_main STATIC ${CMAKE_SOURCE_DIR}/cmake/test_main.cpp)
        target_link_libraries(drumvale_test_main PRIVATE GTest::gtest)
        target_compile_definitions(drumvale_test_main PRIVATE
            DRUMVALE_TREE_SOURCE="${CMAKE_SOURCE_DIR}" DRUMVALE_TREE_BUILD="${CMAKE_BINARY_DIR}")
    endif()
endfunction()

# One test binary per group of folders; every test case becomes a CTest test when it runs.
function(drumvale_tests name)
    cmake_parse_arguments(ARG "" "" "DIRS;LINKS" ${ARGN})
    drumvale_collect(files DIRS ${ARG_DIRS})
    if(NOT files)
        return()
    endif()
    drumvale_test_main()
    add_executable(${name} ${files})
    target_link_libraries(${name} PRIVATE ${ARG_LINKS} drumvale_test_main GTest::gtest GTest::gmock)
    drumvale_precompile(${name})
    # The test files themselves are built unoptimised in the checked build: they only call into the
    # game, which stays optimised, and the optimiser spent half of their build on test bodies.
    if(CMAKE_BUILD_TYPE STREQUAL "Debug")
        target_compile_options(${name} PRIVATE -O0)
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
        PROPERTIES ENVIRONMENT "DRUMVALE_SOURCE=${CMAKE_SOURCE_DIR}"
                   ENVIRONMENT_MODIFICATION "DRUMVALE_BUILD=set:${CMAKE_BINARY_DIR}")
endfunction()

# Compiler flags, linker and the shared compiler cache.

# Every compile and link waits for a machine-wide slot (tools/build_slot.sh), so that parallel
# build trees cannot run the machine out of memory.
set(drumvale_slot ${CMAKE_CURRENT_LIST_DIR}/../tools/build_slot.sh)

find_program(CCACHE ccache)
if(CCACHE)
    # One cache for every work tree: paths below the parent of this tree are stored relative.
    cmake_path(GET CMAKE_SOURCE_DIR PARENT_PATH drumvale_cache_base)
    set(drumvale_launcher ${drumvale_slot} env CCACHE_BASEDIR=${drumvale_cache_base}
        CCACHE_SLOPPINESS=pch_defines,time_macros
        CCACHE_NOHASHDIR=true ${CCACHE})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${drumvale_launcher})
    set(CMAKE_C_COMPILER_LAUNCHER ${drumvale_launcher})
else()
    set(CMAKE_CXX_COMPILER_LAUNCHER ${drumvale_slot})
    set(CMAKE_C_COMPILER_LAUNCHER ${drumvale_slot})
endif()
set(CMAKE_CXX_LINKER_LAUNCHER ${drumvale_slot})
set(CMAKE_C_LINKER_LAUNCHER ${drumvale_slot})

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Thin archives name their objects instead of copying them, so that editing one file does not
# write the game's whole library (some 800 MB in the sanitised build) again before the link.
foreach(lang C CXX)
    set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()

add_compile_options(-ffp-contract=off -gline-tables-only -fcolor-diagnostics
                    -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers
                    -Wno-sign-compare)
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-Xclang -fno-pch-timestamp>")

if(CMAKE_BUILD_TYPE STREQUAL "Release")
    add_compile_options(-O2)
elseif(CMAKE_BUILD_TYPE STREQUAL "Debug")
    add_compile_options(-O1)
endif()

if(DRUMVALE_WERROR)
    add_compile_options(-Werror)
endif()

if(DRUMVALE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    # The sanitisers' records of every checked place hold pointers. As a position-independent
    # program the game's test binary carried eight million relocations (190 MB) that the loader
    # applied in every test's process before its first line: a quarter of a second of CPU, more
    # than a small test itself takes. Linked at a fixed address there are none. Only the linking
    # changes, so the compiler cache still serves every object.
    add_link_options(-no-pie)
endif()

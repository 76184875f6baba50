# What a sanitizer build compiles with, and the linker every build uses.
#
# A sanitizer build exists to run the tests under the address and undefined-behaviour checks,
# not to be fast or stepped through: -O1 is the level the sanitizers are made for (frames stay
# intact, checks are not optimised away) and line tables (-g1) are all their stack traces need
# for file and line. Against -O2 -g this about halves the compile time of the build. The flags
# come after the build type's own, so they win; set PLANKTON_SANITIZE_FLAGS to "" to keep the
# build type's.
set(PLANKTON_SANITIZE_FLAGS "-O1 -g1" CACHE STRING
    "Optimisation and debug-info flags of a sanitizer build (after the build type's)")
if(PLANKTON_SANITIZE AND PLANKTON_SANITIZE_FLAGS)
  separate_arguments(plankton_sanitize_flags UNIX_COMMAND "${PLANKTON_SANITIZE_FLAGS}")
  add_compile_options(${plankton_sanitize_flags})
endif()

# A sanitizer build's programs are linked as fixed-address executables: most of a test process's
# start-up in a position-independent one went into relocating it (every pointer in its data, the
# sanitizers' records of its globals): 0.39 s against 0.24 s for the game's suite. Tests start
# hundreds of such processes; the released build stays position-independent.
if(PLANKTON_SANITIZE)
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
endif()

# The test suites' own sources are mostly GoogleTest's macros, which the optimiser spends most of
# their compile time on (a large test source: 33 s at -O1, 14 s at -O0), while the time a test
# runs goes into the libraries it calls, which keep the flags above. So the suites of a sanitizer
# build compile at -O0 (tests/CMakeLists.txt); set PLANKTON_TEST_SANITIZE_FLAGS to "" to compile
# them like the rest.
set(PLANKTON_TEST_SANITIZE_FLAGS "-O0" CACHE STRING
    "Optimisation flags of the test suites' own sources in a sanitizer build (after the others)")
if(PLANKTON_SANITIZE AND PLANKTON_TEST_SANITIZE_FLAGS)
  separate_arguments(plankton_test_sanitize_flags UNIX_COMMAND "${PLANKTON_TEST_SANITIZE_FLAGS}")
endif()

# LLVM's lld links the large sanitizer and debug binaries several times faster than GNU ld,
# with either compiler; without it the toolchain's default linker is used.
option(PLANKTON_LLD "Link with lld when the compiler can" ON)
if(PLANKTON_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld PLANKTON_HAS_LLD)
  if(PLANKTON_HAS_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# Every C++ target precompiles the standard library and GLM, most of what each source parses.
# Only system headers go in: the project's own headers are compiled as written by every source
# that includes them. The clang fuzz build (scripts/test) compiles the engine, the game's app,
# creature, data, online and UI folders and the server's readers without it, so a source or header there
# that leaves out a standard include fails.
option(PLANKTON_PCH "Precompile the standard library and GLM headers of every C++ target" ON)
set(PLANKTON_PCH_HEADERS
    <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstdlib> <cstring> <deque>
    <filesystem> <fstream> <functional> <map> <memory> <optional> <set> <span> <sstream>
    <stdexcept> <string> <string_view> <unordered_map> <utility> <vector>
    <glm/glm.hpp> <glm/gtc/quaternion.hpp> <glm/gtc/matrix_transform.hpp>)

# plankton_precompile_headers(TARGET [more system headers...]). A target of one source gains
# nothing from it, so it compiles as it is.
function(plankton_precompile_headers target)
  get_target_property(type ${target} TYPE)
  if(NOT PLANKTON_PCH OR NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  if(count LESS 2)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${PLANKTON_PCH_HEADERS} ${ARGN})
endfunction()

# Every target a folder's CMakeLists.txt made, so that targets added later get it too.
function(plankton_precompile_headers_in dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    plankton_precompile_headers(${target})
  endforeach()
endfunction()

# A sanitizer build compiles the engine, content, game, plankton-tool and the test suites as
# unity builds, eight sources to a unit: their sources share most of their headers and template
# instances, which each source would otherwise parse and compile again — a third to a half of
# their compile time. Each source's helpers sit in an unnamed namespace, so two sources of a
# library must not name two helpers alike (the build fails when they do). GCC warns of a type of
# an unnamed namespace used by a class "in a header" (a unit includes its sources), so that
# warning is off for them. Other builds (the released game, the fuzz build) compile source by
# source, which also keeps every source's own includes checked.
if(PLANKTON_SANITIZE AND NOT PLANKTON_FUZZ)
  set(plankton_unity_default ON)
else()
  set(plankton_unity_default OFF)
endif()
option(PLANKTON_UNITY "Compile the libraries, the tool and the test suites as unity builds"
       ${plankton_unity_default})

# plankton_unity_build(TARGET [BATCH n] [ALONE sources...]): ALONE sources compile on their own
# (one that includes X11's headers, whose macros and global names clash with ours).
function(plankton_unity_build target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "BATCH" "ALONE")
  if(NOT PLANKTON_UNITY)
    return()
  endif()
  if(NOT DEFINED arg_BATCH)
    set(arg_BATCH 8)
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${arg_BATCH})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  if(arg_ALONE)
    set_source_files_properties(${arg_ALONE} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()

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

# Compiler launcher, linker, debug information, warnings and sanitizers shared
# by every target.

option(ZT_UNITY_BUILD "Unity builds for the product libraries" ON)
set(ZT_DEBUG_INFO "full" CACHE STRING "Debug information: full, or line (line tables only, enough for stack traces)")

find_program(ZT_CCACHE ccache)
if(ZT_CCACHE)
  # The precompiled headers and the objects are reused across build folders and
  # clones: paths are made relative to the source tree, and the header's
  # time stamps do not count.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime,locale"
      "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" "CCACHE_NOHASHDIR=1"
      ${ZT_CCACHE})
endif()

# mold, or lld, links the large test binaries several times faster than ld.bfd.
find_program(ZT_MOLD mold)
find_program(ZT_LLD ld.lld)
if(ZT_MOLD)
  add_link_options(-fuse-ld=mold)
elseif(ZT_LLD)
  add_link_options(-fuse-ld=lld)
endif()

if(ZT_DEBUG_INFO STREQUAL "line")
  string(REGEX REPLACE "(^| )-g( |$)" " " CMAKE_CXX_FLAGS_DEBUG "${CMAKE_CXX_FLAGS_DEBUG}")
  set(CMAKE_CXX_FLAGS_DEBUG "${CMAKE_CXX_FLAGS_DEBUG} -g1")
endif()

if(ZT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # clang 14's function-type check fails to compile inline coroutines at -O0 ("Cannot represent
  # a difference across sections"); g++ has no such check, so both compilers check the same.
  add_compile_options($<$<CXX_COMPILER_ID:Clang>:-fno-sanitize=function>)
  add_link_options(-fsanitize=address,undefined)
endif()

function(zt_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
endfunction()

# Every library takes the one shared precompiled header; ccache reuses it when
# -fpch-preprocess lets it see through the header (g++ only).
function(zt_use_pch target)
  target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/zt_pch.h ${ARGN})
  if(ZT_CCACHE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  endif()
endfunction()

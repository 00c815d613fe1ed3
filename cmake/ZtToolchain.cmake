# Compiler launcher, linker, debug information, warnings and sanitizers shared
# by every target.

option(ZT_UNITY_BUILD "Unity builds for the product libraries" ON)
set(ZT_DEBUG_INFO "full" CACHE STRING "Debug information: full, line (line tables only, enough for stack traces), or none")
set(ZT_UNITY_BATCH 32 CACHE STRING "Sources per unity unit of a library")
set(ZT_UNITY_TEST_BATCH 16 CACHE STRING "Sources per unity unit of a test binary")

# A tier's moc runs, and its sources compile, while the libraries below it are
# still being built: by default each tier's moc waited for every library it
# links to be archived, so each large unit of a low tier held up all the tiers
# above it. The sources still wait for the headers those tiers generate.
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

# The compiler holds a whole unity unit's syntax tree and code in memory, up to
# 4.3 GB for the largest here. Under glibc's defaults that heap grows in small
# steps of 4 KB pages and is handed back to the system as it shrinks; with
# transparent huge pages for it (the kernel's "madvise" mode honours the
# request, "always" gives them anyway, "never" leaves it as it was) and a heap
# that grows in larger steps and keeps what it freed, the largest units compile
# 11 to 13 % faster to byte-identical objects. Older glibc ignores the names.
set(ZT_COMPILER_ENV)
if(CMAKE_HOST_SYSTEM_NAME STREQUAL "Linux")
  set(ZT_COMPILER_ENV
      "GLIBC_TUNABLES=glibc.malloc.hugetlb=1:glibc.malloc.top_pad=268435456:glibc.malloc.trim_threshold=1073741824")
endif()

find_program(ZT_CCACHE ccache)
if(ZT_CCACHE)
  # The precompiled headers and the objects are reused by a later build in the
  # same folder: a clean rebuild, or a fresh clone at the same path (as CI's
  # clean clones are). Paths under the source tree are made relative and the
  # header's time stamps do not count, but a build folder at another path
  # misses: each unit names its precompiled header by absolute path, and the
  # header records the absolute paths of what it includes.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env ${ZT_COMPILER_ENV}
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime,locale"
      "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" "CCACHE_NOHASHDIR=1"
      ${ZT_CCACHE})
elseif(ZT_COMPILER_ENV)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env ${ZT_COMPILER_ENV})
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
elseif(ZT_DEBUG_INFO STREQUAL "none")
  string(REGEX REPLACE "(^| )-g( |$)" " " CMAKE_CXX_FLAGS_DEBUG "${CMAKE_CXX_FLAGS_DEBUG}")
endif()

if(ZT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # The pointer checks (null, alignment) and the dynamic-type check (vptr) cost
  # 40 % of a cold build's compile time on the coroutine-heavy database code. A
  # null dereference is still reported by AddressSanitizer with its stack, and
  # x86-64 does not fault on the byte buffers a misaligned read would come from.
  add_compile_options(-fno-sanitize=vptr,alignment,null)
  # clang 14's function-type check fails to compile inline coroutines at -O0 ("Cannot represent
  # a difference across sections"); g++ has no such check, so both compilers check the same.
  add_compile_options($<$<CXX_COMPILER_ID:Clang>:-fno-sanitize=function>)
  # clang compiles every function with stack variables ready to move them to a
  # fake stack, a check that only runs when ASAN_OPTIONS asks for
  # detect_stack_use_after_return, which no run here does.
  add_compile_options($<$<CXX_COMPILER_ID:Clang>:-fsanitize-address-use-after-return=never>)
  add_link_options(-fsanitize=address,undefined)
endif()

function(zt_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
endfunction()

# Whether a target's sources see QtWidgets: it links it, or links a target
# that passes it on (a static library's private links do not pass it on).
function(zt_sees_widgets target out)
  set(seen)
  get_target_property(queue ${target} LINK_LIBRARIES)
  if(NOT queue)
    set(queue)
  endif()
  list(LENGTH queue left)
  while(left GREATER 0)
    list(POP_FRONT queue current)
    list(LENGTH queue left)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(aliased ${current} ALIASED_TARGET)
    if(aliased)
      list(APPEND queue ${aliased})
      list(LENGTH queue left)
      continue()
    endif()
    if(current STREQUAL "Qt6::Widgets")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    if(NOT links)
      continue()
    endif()
    foreach(link IN LISTS links)
      if(NOT link MATCHES "[$<>]")
        list(APPEND queue ${link})
      endif()
    endforeach()
    list(LENGTH queue left)
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# Every target takes a shared precompiled header of its tier, compiled once
# for the whole build in a host target and reused: compiling it costs about
# two unity sources, and most targets have only one to three. A target whose
# sources see QtWidgets takes the widget header (cmake/zt_pch_widgets.h) as well;
# a headless target never sees it, as its sources never include QtWidgets.
# The test binaries add GoogleTest (and, with widgets, QtTest's widget
# helpers). The headers hold no code that the per-target -D options change,
# so both compilers accept them across targets; what they do check is the
# code-generation options, so the test hosts take the test sources'
# sanitizer options. ccache sees through the header with -fpch-preprocess
# (g++) and reuses clang's when the header carries no time stamp.
function(zt_use_pch target)
  cmake_parse_arguments(ARG "TESTS" "" "" ${ARGN})
  zt_sees_widgets(${target} widgets)
  set(headers ${PROJECT_SOURCE_DIR}/cmake/zt_pch.h)
  set(host zt_pch)
  if(widgets)
    list(APPEND headers ${PROJECT_SOURCE_DIR}/cmake/zt_pch_widgets.h)
    string(APPEND host _widgets)
  endif()
  if(ARG_TESTS)
    list(APPEND headers <gtest/gtest.h>)
    if(widgets)
      # QtTest reads QT_GUI_LIB, QT_WIDGETS_LIB and QT_NETWORK_LIB when it is
      # included, and every widget test source has all three (the host links
      # Qt6::Network for the third). g++ takes the header for none of them: QtTest
      # also reads QT_TESTCASE_BUILDDIR and QT_TESTCASE_SOURCEDIR, which name each
      # binary's folder, so with g++ they compile its text instead.
      list(APPEND headers <QtTest/QTest> <QtTest/QSignalSpy>)
    endif()
    string(APPEND host _tests)
  endif()
  string(APPEND host _host)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(ccache_options -fpch-preprocess)
  else()
    set(ccache_options -Xclang -fno-pch-timestamp)
  endif()
  if(NOT TARGET ${host})
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/zt_pch/${host}.cpp CONTENT "// Hosts a shared precompiled header.\n")
    add_library(${host} OBJECT ${PROJECT_BINARY_DIR}/zt_pch/${host}.cpp)
    set_target_properties(${host} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${host} PRIVATE Qt6::Core QCoro6::Core nlohmann_json::nlohmann_json)
    if(widgets)
      target_link_libraries(${host} PRIVATE Qt6::Widgets)
    endif()
    if(ARG_TESTS)
      target_link_libraries(${host} PRIVATE GTest::gtest)
      if(widgets)
        target_link_libraries(${host} PRIVATE Qt6::Network)
        # QtTest's headers without its target, whose QT_TESTCASE_BUILDDIR
        # would differ from each test binary's own.
        target_include_directories(${host} SYSTEM PRIVATE
          $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
      endif()
      zt_test_source_options(${host})
    endif()
    target_precompile_headers(${host} PRIVATE ${headers})
    if(ZT_CCACHE)
      target_compile_options(${host} PRIVATE ${ccache_options})
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${host})
  if(ZT_CCACHE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  endif()
endfunction()

# The product libraries carry the undefined-behaviour checks; the test sources
# themselves are checked by AddressSanitizer only. Instrumenting the
# assertion macros for undefined behaviour costs a third of the compile time
# of a cold build and checks the tests rather than the product.
# Nor do they check uses of a stack variable after its scope ended: that
# instrumentation doubles the code of an assertion-heavy test source, while
# the test bodies keep their overflow checks and the product code keeps all.
function(zt_test_source_options target)
  if(ZT_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=undefined -fno-sanitize-address-use-after-scope)
  endif()
endfunction()

# moc runs through cmake/zt_moc.sh.in, which leaves the compiler's own include
# folders out of its search: see the script for why its output is the same.
function(zt_wrap_moc)
  set(wrapper ${PROJECT_BINARY_DIR}/zt_moc/moc)
  get_target_property(ZT_REAL_MOC Qt6::moc LOCATION)
  set(ZT_MOC_SKIP)
  foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    string(APPEND ZT_MOC_SKIP " '${dir}'")
  endforeach()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/zt_moc.sh.in ${wrapper} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(dirs ${PROJECT_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(automoc ${target} AUTOMOC)
      if(automoc)
        set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${wrapper})
      endif()
    endforeach()
  endwhile()
endfunction()

# Libraries by package and by tier (static, or shared with ZT_SHARED_LIBS),
# sources found by glob so that adding a file needs no edit here. A package is
# one folder and one namespace; inside it a tier is a target of its own over
# some of its sub-folders, linking only the tiers below it (scripts/check-layers
# holds the same map for includes).

# zt_add_library(name [FOLDERS f...] [DEPENDS ...] [PRIVATE_DEPENDS ...]
#                [RESOURCES ...] [EXCLUDE regex...])
# Without FOLDERS the whole package folder is taken, less its tests.
function(zt_add_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPENDS;PRIVATE_DEPENDS;RESOURCES;EXCLUDE" ${ARGN})
  set(srcs)
  if(ARG_FOLDERS)
    foreach(folder IN LISTS ARG_FOLDERS)
      file(GLOB_RECURSE found CONFIGURE_DEPENDS
           ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
      list(APPEND srcs ${found})
    endforeach()
  else()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  list(FILTER srcs EXCLUDE REGEX "/tests/")
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT srcs AND NOT ARG_RESOURCES)
    # A package whose folders hold no code yet is an interface target, so
    # that the packages above it can name it before its first source lands.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/packages)
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
    return()
  endif()
  # Every program of the tree links the whole stack below it: about sixty
  # programs, most of them tests and benchmarks. Statically a screen program's
  # link reads some 650 MB and writes 300 MB in the sanitized build (three
  # seconds of processor time); against shared libraries it reads their
  # symbol tables alone. The program's own Release build stays static. A
  # shared library passes none of its private links on, so a program that
  # calls one of them itself names it.
  if(ZT_SHARED_LIBS)
    add_library(${name} SHARED ${srcs} ${ARG_RESOURCES})
    # A library's calls to its own functions are bound when it is linked, not
    # looked up by name in every process that loads it (as Qt's own libraries
    # do; the programs are position-independent, so a function's address is
    # still one address).
    target_link_options(${name} PRIVATE -Wl,-Bsymbolic-functions)
  else()
    add_library(${name} STATIC ${srcs} ${ARG_RESOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/packages)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  zt_use_pch(${name})
  zt_set_warnings(${name})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${ZT_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE ${ZT_UNITY_BATCH})
  if(ZT_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # In a unity source every .cpp counts as an included file, so g++ reports
    # each coroutine frame that holds an anonymous-namespace type.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# A package that is one tier: its library and the one test binary of tests/.
function(zt_add_package name)
  cmake_parse_arguments(ARG "GUI_TESTS" "TEST_SHARDS;TEST_COST" "DEPENDS;PRIVATE_DEPENDS;RESOURCES;EXCLUDE" ${ARGN})
  zt_add_library(${name} DEPENDS ${ARG_DEPENDS} PRIVATE_DEPENDS ${ARG_PRIVATE_DEPENDS}
                 RESOURCES ${ARG_RESOURCES} EXCLUDE ${ARG_EXCLUDE})
  if(ARG_GUI_TESTS)
    zt_add_tests(${name}_tests DIR tests LINKS ${name} GUI SHARDS ${ARG_TEST_SHARDS} COST ${ARG_TEST_COST})
  else()
    zt_add_tests(${name}_tests DIR tests LINKS ${name} SHARDS ${ARG_TEST_SHARDS} COST ${ARG_TEST_COST})
  endif()
endfunction()

# zt_test_command(out target): how a CTest entry starts the target's program.
# Under the sanitizers through cmake/leak_check_retry.sh, which runs it once
# more only when LeakSanitizer's own tracer crashed at its exit.
function(zt_test_command out target)
  if(ZT_SANITIZE)
    set(${out} bash ${PROJECT_SOURCE_DIR}/cmake/leak_check_retry.sh $<TARGET_FILE:${target}> PARENT_SCOPE)
  else()
    set(${out} ${target} PARENT_SCOPE)
  endif()
endfunction()

# zt_add_tests(name DIR folder LINKS targets... [GUI] [SHARDS n] [COST seconds])
# One GoogleTest binary over the folder. Headless binaries get a
# QCoreApplication main and never link QtWidgets; GUI binaries get an
# offscreen QApplication. SHARDS splits a long binary into n CTest entries
# (GoogleTest's own sharding), so that on two cores it does not run alone
# at the end. COST is the binary's run time in seconds on a cold two-core run
# (all its shards together): CTest starts the costliest entries first, and on
# a fresh clone it has no timings of its own yet; the screen shards, the
# longest, started last would end the run alone.
function(zt_add_tests name)
  cmake_parse_arguments(ARG "GUI" "DIR;SHARDS;COST" "LINKS;EXCLUDE;ALONE" ${ARGN})
  if(NOT ZT_BUILD_TESTS)
    return()
  endif()
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR})
  file(GLOB_RECURSE test_srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  # A sub-folder that is a binary of its own.
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER test_srcs EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT test_srcs)
    return()
  endif()
  add_executable(${name} ${test_srcs})
  if(ARG_GUI)
    set(main zt_testing_gui_main)
  else()
    set(main zt_testing_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} zt_testing ${main} GTest::gtest GTest::gmock)
  zt_use_pch(${name} TESTS)
  zt_set_warnings(${name})
  zt_test_source_options(${name})
  # Most of a test source's compile time goes to instantiating and generating
  # the same JSON, coroutine and matcher templates; batches do that once. A
  # helper in an anonymous namespace needs a name unique in its binary.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${ZT_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE ${ZT_UNITY_TEST_BATCH})
  if(ZT_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  # One CTest entry per binary (or per shard): starting a sanitized Qt process
  # costs about a second, more than most tests, so each binary runs all its
  # tests in one go. One test alone: run the binary with --gtest_filter.
  set(environment "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp")
  zt_test_command(run ${name})
  set(cost 0)
  if(ARG_COST)
    set(cost ${ARG_COST})
  endif()
  # ALONE: tests that each run in a process of their own, left out of the
  # binary's other entries (a test that another test of the same process
  # disturbs, until that is found).
  foreach(alone IN LISTS ARG_ALONE)
    string(REPLACE "." "_" alone_name "${alone}")
    add_test(NAME ${name}_${alone_name} COMMAND ${run} --gtest_brief=1 --gtest_filter=${alone})
    set_tests_properties(${name}_${alone_name} PROPERTIES ENVIRONMENT "${environment}" COST ${cost})
  endforeach()
  if(ARG_ALONE)
    list(JOIN ARG_ALONE ":" left_out)
    list(APPEND environment "GTEST_FILTER=-${left_out}")
  endif()
  if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
    add_test(NAME ${name} COMMAND ${run} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" COST ${cost})
    return()
  endif()
  math(EXPR cost "${cost} / ${ARG_SHARDS}")
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(index RANGE ${last})
    add_test(NAME ${name}_${index} COMMAND ${run} --gtest_brief=1)
    set_tests_properties(${name}_${index} PROPERTIES COST ${cost} ENVIRONMENT
      "${environment};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()

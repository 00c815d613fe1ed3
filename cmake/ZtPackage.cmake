# One static library per package, sources found by glob so that adding a file
# needs no edit here; tests live in <package>/tests and form one executable.

function(zt_add_package name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE_DEPENDS;RESOURCES;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER srcs EXCLUDE REGEX "/tests/")
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${pattern}")
  endforeach()
  add_library(${name} STATIC ${srcs} ${ARG_RESOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/packages)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/zt_pch.h)
  zt_set_warnings(${name})
  zt_add_package_tests(${name})
endfunction()

function(zt_add_package_tests name)
  if(NOT ZT_BUILD_TESTS)
    return()
  endif()
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  file(GLOB_RECURSE test_srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT test_srcs)
    return()
  endif()
  add_executable(${name}_tests ${test_srcs})
  target_link_libraries(${name}_tests PRIVATE ${name} zt_testing GTest::gtest GTest::gmock)
  target_precompile_headers(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/cmake/zt_pch.h <gtest/gtest.h>)
  zt_set_warnings(${name}_tests)
  gtest_discover_tests(${name}_tests
    DISCOVERY_MODE PRE_TEST
    # Listing an ASan test binary on a loaded 2-core machine can take well over the 5 s default.
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp")
endfunction()

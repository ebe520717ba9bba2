# Every target of the project: strict warnings, and code-page-936 string
# literals (source files are UTF-8). GB18030 is code page 936 extended to all
# of Unicode: every code-page-936 character gets the same bytes, and the few
# characters outside it that system headers hold (the micro sign of <chrono>,
# which every Qt object header pulls in) still compile.
#
# Warnings stop the build in the project's own builds: Debug builds and the
# scripts and CI, which pass XOV_WERROR=ON. A user's or packager's optimised
# build only shows them, so a new compiler's false positive cannot break it.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(XOV_WERROR_DEFAULT ON)
else()
  set(XOV_WERROR_DEFAULT OFF)
endif()
option(XOV_WERROR "Treat compiler warnings as errors" ${XOV_WERROR_DEFAULT})
add_compile_options(-Wall -Wextra)
# The installed device library hands these on to the programs built against
# it: its headers hold code-page-936 texts that a caller's own must match.
set(XOV_CHARSET_OPTIONS
  $<$<COMPILE_LANGUAGE:CXX>:-finput-charset=UTF-8>
  $<$<COMPILE_LANGUAGE:CXX>:-fexec-charset=GB18030>)
if(XOV_FUZZ)
  # The fuzz build (clang, libFuzzer): clang keeps string literals in UTF-8,
  # which the fuzzed parsers do not hold; only the fuzz targets are built.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
else()
  add_compile_options(
    $<$<BOOL:${XOV_WERROR}>:-Werror>
    ${XOV_CHARSET_OPTIONS}
  )
endif()

if(XOV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# What LeakSanitizer is told to ignore. The list is compiled into each program
# itself: as a member of a static library that nothing calls, it would be
# left out of the link.
function(xov_add_leak_suppressions target)
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/lsan_suppressions.cpp)
endfunction()

# The shared main() of the test programs (it sets the test environment).
function(xov_test_main_library)
  if(TARGET xov_test_main)
    return()
  endif()
  add_library(xov_test_main STATIC ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
  target_link_libraries(xov_test_main PUBLIC GTest::gtest)
  target_compile_definitions(xov_test_main PRIVATE
    XOV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" XOV_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
endfunction()

# Adds a GoogleTest executable and registers its tests with CTest.
#   xov_add_test(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2 [LOADS t1 t2] [SERIAL])
# LOADS: libraries the tests open with dlopen, built before the test program.
# SERIAL: its tests run while no other test runs (for tests that start
# processes under the program's own name, which every start-up would see).
function(xov_add_test)
  cmake_parse_arguments(T "SERIAL" "NAME" "SOURCES;LIBS;LOADS" ${ARGN})
  xov_test_main_library()
  add_executable(${T_NAME} ${T_SOURCES})
  xov_add_leak_suppressions(${T_NAME})
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} xov_test_main GTest::gtest)
  if(T_LOADS)
    add_dependencies(${T_NAME} ${T_LOADS})
  endif()
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(serial_property)
  if(T_SERIAL)
    set(serial_property PROPERTIES RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${T_NAME}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    DISCOVERY_TIMEOUT 60
    ${serial_property})
endfunction()

# Every target of the project: strict warnings, and code-page-936 string
# literals (source files are UTF-8). GB18030 is code page 936 extended to all
# of Unicode: every code-page-936 character gets the same bytes, and the few
# characters outside it that system headers hold (the micro sign of <chrono>,
# which every Qt object header pulls in) still compile.
add_compile_options(
  -Wall -Wextra -Werror
  $<$<COMPILE_LANGUAGE:CXX>:-finput-charset=UTF-8>
  $<$<COMPILE_LANGUAGE:CXX>:-fexec-charset=GB18030>
)

if(XOV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Adds a GoogleTest executable and registers its tests with CTest.
#   xov_add_test(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2)
function(xov_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${T_NAME}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    DISCOVERY_TIMEOUT 60)
  # The environment of the discovered tests. A list given to the PROPERTIES
  # option above would reach CTest split into separate words (only its first
  # entry would be set), so a script that CTest runs after the discovery sets
  # it on the tests of the program.
  set(env "QT_QPA_PLATFORM=offscreen" "XOV_SOURCE_DIR=${CMAKE_SOURCE_DIR}" "XOV_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_environment.cmake)
  file(WRITE ${script}
    "if(DEFINED ${T_NAME}_TESTS)\n"
    "  set_tests_properties(\${${T_NAME}_TESTS} PROPERTIES ENVIRONMENT [==[${env}]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

xov_add_test(NAME test_utils_process_kill
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/process_kill_test.cpp LIBS ${CMAKE_DL_LIBS})
target_include_directories(test_utils_process_kill PRIVATE ${PROJECT_SOURCE_DIR})
add_dependencies(test_utils_process_kill QDUtils)

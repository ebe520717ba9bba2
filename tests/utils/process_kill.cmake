xov_add_test(NAME test_utils_process_kill
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/process_kill_test.cpp LIBS ${CMAKE_DL_LIBS} LOADS QDUtils)

xov_add_test(NAME test_win32_log_never_waits SOURCES ${CMAKE_CURRENT_LIST_DIR}/log_never_waits_test.cpp
  LIBS xov_win32)

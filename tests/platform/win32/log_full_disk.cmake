xov_add_test(NAME test_win32_log_full_disk SOURCES ${CMAKE_CURRENT_LIST_DIR}/log_full_disk_test.cpp
  LIBS xov_win32)

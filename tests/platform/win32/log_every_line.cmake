xov_add_test(NAME test_win32_log_every_line SOURCES ${CMAKE_CURRENT_LIST_DIR}/log_every_line_test.cpp
  LIBS xov_win32)

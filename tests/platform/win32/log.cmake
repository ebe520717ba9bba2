xov_add_test(NAME test_win32_log SOURCES ${CMAKE_CURRENT_LIST_DIR}/log_test.cpp LIBS xov_win32)

xov_add_test(NAME test_pb_entry_rule SOURCES ${CMAKE_CURRENT_LIST_DIR}/entry_rule_test.cpp LIBS xov_pb xov_win32)

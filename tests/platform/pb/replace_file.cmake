xov_add_test(NAME test_pb_replace_file SOURCES ${CMAKE_CURRENT_LIST_DIR}/replace_file_test.cpp LIBS xov_pb ${CMAKE_DL_LIBS} LOADS QDUtils)

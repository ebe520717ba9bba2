xov_add_test(NAME test_pb_read_file SOURCES ${CMAKE_CURRENT_LIST_DIR}/read_file_test.cpp LIBS xov_pb)

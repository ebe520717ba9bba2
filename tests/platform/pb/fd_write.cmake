xov_add_test(NAME test_pb_fd_write SOURCES ${CMAKE_CURRENT_LIST_DIR}/fd_write_test.cpp LIBS xov_pb)

xov_add_test(NAME test_pb_sqlserver_connection SOURCES ${CMAKE_CURRENT_LIST_DIR}/sqlserver_connection_test.cpp LIBS xov_pb)

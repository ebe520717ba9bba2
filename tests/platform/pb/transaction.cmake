xov_add_test(NAME test_pb_transaction SOURCES ${CMAKE_CURRENT_LIST_DIR}/transaction_test.cpp LIBS xov_pb)

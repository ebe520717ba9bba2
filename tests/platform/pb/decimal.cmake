xov_add_test(NAME test_pb_decimal SOURCES ${CMAKE_CURRENT_LIST_DIR}/decimal_test.cpp LIBS xov_pb)

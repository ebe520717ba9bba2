xov_add_test(NAME test_pb_pbstring SOURCES ${CMAKE_CURRENT_LIST_DIR}/pbstring_test.cpp LIBS xov_pb)

xov_add_test(NAME test_pb_printjob
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/printjob_test.cpp ${CMAKE_CURRENT_LIST_DIR}/print_support.cpp
  LIBS xov_pb)

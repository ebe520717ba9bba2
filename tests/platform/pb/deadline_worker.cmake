xov_add_test(NAME test_pb_deadline_worker SOURCES ${CMAKE_CURRENT_LIST_DIR}/deadline_worker_test.cpp LIBS xov_pb)

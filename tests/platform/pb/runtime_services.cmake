xov_add_test(NAME test_pb_runtime_services SOURCES ${CMAKE_CURRENT_LIST_DIR}/runtime_services_test.cpp LIBS xov_pb)

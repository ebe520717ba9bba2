xov_add_test(NAME test_pb_registry SOURCES ${CMAKE_CURRENT_LIST_DIR}/registry_test.cpp LIBS xov_pb)

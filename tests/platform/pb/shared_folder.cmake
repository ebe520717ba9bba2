xov_add_test(NAME test_pb_shared_folder SOURCES ${CMAKE_CURRENT_LIST_DIR}/shared_folder_test.cpp LIBS xov_pb)

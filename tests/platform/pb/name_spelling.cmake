xov_add_test(NAME test_pb_name_spelling SOURCES ${CMAKE_CURRENT_LIST_DIR}/name_spelling_test.cpp LIBS xov_pb)

xov_add_test(NAME test_pb_profile SOURCES ${CMAKE_CURRENT_LIST_DIR}/profile_test.cpp LIBS xov_pb)

xov_add_test(NAME test_check_box SOURCES ${CMAKE_CURRENT_LIST_DIR}/check_box_test.cpp LIBS xov_app)

xov_add_test(NAME test_w_main SOURCES ${CMAKE_CURRENT_LIST_DIR}/w_main_test.cpp LIBS xov_app)

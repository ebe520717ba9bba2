xov_add_test(NAME test_style_button SOURCES ${CMAKE_CURRENT_LIST_DIR}/style_button_test.cpp LIBS xov_style)

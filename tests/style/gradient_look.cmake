xov_add_test(NAME test_style_gradient_look SOURCES ${CMAKE_CURRENT_LIST_DIR}/gradient_look_test.cpp LIBS xov_style)

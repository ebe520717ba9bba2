xov_add_test(NAME test_style_xp_look SOURCES ${CMAKE_CURRENT_LIST_DIR}/xp_look_test.cpp LIBS xov_style)

xov_add_test(NAME test_style_icon_loading SOURCES ${CMAKE_CURRENT_LIST_DIR}/icon_loading_test.cpp LIBS xov_style)

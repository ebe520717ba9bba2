xov_add_test(NAME test_style_winsocket SOURCES ${CMAKE_CURRENT_LIST_DIR}/winsocket_test.cpp LIBS xov_style)

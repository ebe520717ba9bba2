xov_add_test(NAME test_style_screenshot SOURCES ${CMAKE_CURRENT_LIST_DIR}/screenshot_test.cpp LIBS xov_style Qt6::Widgets)

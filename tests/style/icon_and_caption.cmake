xov_add_test(NAME test_style_icon_and_caption SOURCES ${CMAKE_CURRENT_LIST_DIR}/icon_and_caption_test.cpp LIBS xov_style)

xov_add_test(NAME test_pos_display_text
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/display_text_test.cpp
  LIBS xov_pos)

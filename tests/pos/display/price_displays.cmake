xov_add_test(NAME test_pos_price_displays
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/price_displays_test.cpp ${CMAKE_CURRENT_LIST_DIR}/display_fixture.cpp
  LIBS xov_pos LOADS xov_vendor)
xov_add_test(NAME test_pos_price_displays_pty
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/price_displays_pty_test.cpp
  LIBS xov_pos LOADS xov_vendor)

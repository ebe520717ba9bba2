xov_add_test(NAME test_pos_display_framed_and_plain
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/framed_pd_displays_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/posiflex_plain_diy_displays_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/driver_rows.cpp
          ${CMAKE_CURRENT_LIST_DIR}/display_fixture.cpp
  LIBS xov_pos
  LOADS xov_vendor)
xov_add_test(NAME test_pos_display_framed_pd_pty
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/framed_pd_pty_test.cpp
  LIBS xov_pos)

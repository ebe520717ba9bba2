xov_add_test(NAME test_pos_display_hisense_vfd
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/hisense_vfd_displays_test.cpp ${CMAKE_CURRENT_LIST_DIR}/display_fixture.cpp
  LIBS xov_pos
  LOADS xov_vendor)
xov_add_test(NAME test_pos_display_gy1011_pty
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/gy1011_pty_test.cpp
  LIBS xov_pos
  LOADS xov_vendor)

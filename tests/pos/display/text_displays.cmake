xov_add_test(NAME test_pos_display_text_drivers
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/display_fixture.cpp
          ${CMAKE_CURRENT_LIST_DIR}/driver_rows.cpp
          ${CMAKE_CURRENT_LIST_DIR}/text_displays_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/mbi_start_line_test.cpp
  LIBS xov_pos)
xov_add_test(NAME test_pos_display_ba63_program
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/display_fixture.cpp ${CMAKE_CURRENT_LIST_DIR}/ba63_program_test.cpp
  LIBS xov_pos)
xov_add_test(NAME test_pos_display_text_pty
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/display_fixture.cpp ${CMAKE_CURRENT_LIST_DIR}/text_displays_pty_test.cpp
  LIBS xov_pos)

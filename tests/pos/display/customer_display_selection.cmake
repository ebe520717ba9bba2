xov_add_test(NAME test_pos_display_selection
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/customer_display_selection_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/display_fixture.cpp
          ${CMAKE_CURRENT_LIST_DIR}/driver_rows.cpp
  LIBS xov_pos
  LOADS xov_vendor)

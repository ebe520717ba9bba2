xov_add_test(NAME test_pos_report
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/output_discount_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/control_colors_test.cpp
  LIBS xov_pos Qt6::Sql Qt6::Widgets)

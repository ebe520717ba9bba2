xov_add_test(NAME test_gdi_drawing
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/drawing_test.cpp ${CMAKE_CURRENT_LIST_DIR}/region_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/gradient_test.cpp
  LIBS xov_gdi)

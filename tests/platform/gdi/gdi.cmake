xov_add_test(NAME test_gdi_drawing
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/drawing_test.cpp ${CMAKE_CURRENT_LIST_DIR}/region_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/gradient_test.cpp ${CMAKE_CURRENT_LIST_DIR}/text_test.cpp
  LIBS xov_gdi)
xov_add_test(NAME test_gdi_icons
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/icon_test.cpp ${CMAKE_CURRENT_LIST_DIR}/imagelist_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/stock_test.cpp
  LIBS xov_gdi)

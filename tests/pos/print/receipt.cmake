xov_add_test(NAME test_pos_receipt
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/receipt_fixture.cpp
          ${CMAKE_CURRENT_LIST_DIR}/receipt_output_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/receipt_header_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/receipt_footer_test.cpp
  LIBS xov_pos)
xov_add_test(NAME test_pos_receipt_windows
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/receipt_fixture.cpp
          ${CMAKE_CURRENT_LIST_DIR}/print_support.cpp
          ${CMAKE_CURRENT_LIST_DIR}/windows_driver_test.cpp
  LIBS xov_pos)
xov_add_test(NAME test_pos_receipt_pty
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/receipt_fixture.cpp ${CMAKE_CURRENT_LIST_DIR}/receipt_pty_test.cpp
  LIBS xov_pos)

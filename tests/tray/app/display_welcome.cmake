xov_add_test(NAME test_app_display_welcome
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/display_welcome_test.cpp
  LIBS xov_app
  LOADS xov_vendor)

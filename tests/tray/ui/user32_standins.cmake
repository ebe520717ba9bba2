xov_add_test(NAME test_user32_standins SOURCES ${CMAKE_CURRENT_LIST_DIR}/user32_standins_test.cpp LIBS xov_win32)

xov_add_test(NAME test_tray_shell SOURCES ${CMAKE_CURRENT_LIST_DIR}/tray_shell_test.cpp LIBS xov_app)

xov_add_test(NAME test_win32_ports SOURCES ${CMAKE_CURRENT_LIST_DIR}/ports_test.cpp LIBS xov_win32)
xov_add_test(NAME test_win32_line SOURCES ${CMAKE_CURRENT_LIST_DIR}/line_test.cpp LIBS xov_win32)
xov_add_test(NAME test_win32_recorder SOURCES ${CMAKE_CURRENT_LIST_DIR}/recorder_test.cpp LIBS xov_win32)
xov_add_test(NAME test_win32_system SOURCES ${CMAKE_CURRENT_LIST_DIR}/system_test.cpp LIBS xov_win32)

# Serial: one case runs copies under the program's own name.
xov_add_test(NAME test_app_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/startup_test.cpp LIBS xov_app SERIAL)

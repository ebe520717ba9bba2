xov_add_test(NAME test_decl_ports SOURCES ${CMAKE_CURRENT_LIST_DIR}/ports_test.cpp LIBS xov_decl)
xov_add_test(NAME test_decl_functions SOURCES ${CMAKE_CURRENT_LIST_DIR}/functions_test.cpp LIBS xov_decl)

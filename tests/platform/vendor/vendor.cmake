xov_add_test(NAME test_vendor_libraries SOURCES ${CMAKE_CURRENT_LIST_DIR}/vendor_test.cpp LIBS xov_decl LOADS xov_vendor)
xov_add_test(NAME test_vendor_missing SOURCES ${CMAKE_CURRENT_LIST_DIR}/missing_test.cpp LIBS xov_decl LOADS xov_vendor)

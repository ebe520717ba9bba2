xov_add_test(NAME test_xu_icontray SOURCES ${CMAKE_CURRENT_LIST_DIR}/xu_icontray_test.cpp LIBS xov_app)

xov_add_test(NAME test_utils_odbc_data_source
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/odbc_data_source_test.cpp LIBS ${CMAKE_DL_LIBS})
target_include_directories(test_utils_odbc_data_source PRIVATE ${PROJECT_SOURCE_DIR})
add_dependencies(test_utils_odbc_data_source QDUtils)

xov_add_test(NAME test_utils_odbc_data_source
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/odbc_data_source_test.cpp LIBS ${CMAKE_DL_LIBS} LOADS QDUtils)

xov_add_test(NAME test_utils_export_table
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/export_table_test.cpp LIBS ${CMAKE_DL_LIBS} LOADS QDUtils)

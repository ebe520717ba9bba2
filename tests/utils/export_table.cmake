xov_add_test(NAME test_utils_export_table
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/export_table_test.cpp LIBS ${CMAKE_DL_LIBS})
target_include_directories(test_utils_export_table PRIVATE ${PROJECT_SOURCE_DIR})
add_dependencies(test_utils_export_table QDUtils)

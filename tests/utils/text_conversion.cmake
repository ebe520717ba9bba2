xov_add_test(NAME test_utils_text_conversion
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_conversion_test.cpp LIBS ${CMAKE_DL_LIBS})
target_include_directories(test_utils_text_conversion PRIVATE ${PROJECT_SOURCE_DIR})
add_dependencies(test_utils_text_conversion QDUtils)

xov_add_test(NAME test_utils_text_conversion
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_conversion_test.cpp LIBS ${CMAKE_DL_LIBS} LOADS QDUtils)

xov_add_test(NAME test_utils_hardware_id
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/hardware_id_test.cpp LIBS ${CMAKE_DL_LIBS} qdutils_core LOADS QDUtils)

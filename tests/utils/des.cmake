find_package(OpenSSL REQUIRED)
xov_add_test(NAME test_utils_des
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/des_test.cpp LIBS ${CMAKE_DL_LIBS} OpenSSL::Crypto LOADS QDUtils)

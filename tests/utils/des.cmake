find_package(OpenSSL REQUIRED)
xov_add_test(NAME test_utils_des
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/des_test.cpp LIBS ${CMAKE_DL_LIBS} OpenSSL::Crypto)
target_include_directories(test_utils_des PRIVATE ${PROJECT_SOURCE_DIR})
add_dependencies(test_utils_des QDUtils)

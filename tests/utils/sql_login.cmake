find_package(Threads REQUIRED)
xov_add_test(NAME test_utils_sql_login
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/sql_login_test.cpp LIBS ${CMAKE_DL_LIBS} Threads::Threads qdutils_core LOADS QDUtils)

xov_add_test(NAME test_app_server_time
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/server_time_test.cpp ${PROJECT_SOURCE_DIR}/tray/app/server_time.cpp
  LIBS xov_decl xov_pb)

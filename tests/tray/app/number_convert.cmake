xov_add_test(NAME test_app_number_convert
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/number_convert_test.cpp ${PROJECT_SOURCE_DIR}/tray/app/nvo_number_convert.cpp
  LIBS xov_pb)

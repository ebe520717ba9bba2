xov_add_test(NAME test_pb_datastore
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/datastore_test.cpp ${CMAKE_CURRENT_LIST_DIR}/dbase_test.cpp
  LIBS xov_pb)

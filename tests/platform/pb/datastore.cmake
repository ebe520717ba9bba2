xov_add_test(NAME test_pb_datastore
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/datastore_test.cpp ${CMAKE_CURRENT_LIST_DIR}/dbase_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/dbase_memory_file_test.cpp
  # The memory file test holds its files against shapelib's own.
  LIBS xov_pb ${SHP_LIBRARY})

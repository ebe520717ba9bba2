xov_add_test(NAME test_pb_freetds_conf SOURCES ${CMAKE_CURRENT_LIST_DIR}/freetds_conf_test.cpp LIBS xov_pb)

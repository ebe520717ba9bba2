xov_add_test(NAME test_report_model SOURCES ${CMAKE_CURRENT_LIST_DIR}/report_model_test.cpp LIBS xov_pb)

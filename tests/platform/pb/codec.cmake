xov_add_test(NAME test_pb_codec SOURCES ${CMAKE_CURRENT_LIST_DIR}/codec_test.cpp LIBS xov_pb)

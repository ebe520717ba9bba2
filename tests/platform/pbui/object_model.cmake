xov_add_test(NAME test_pbui_object_model SOURCES ${CMAKE_CURRENT_LIST_DIR}/object_model_test.cpp LIBS xov_pbui)

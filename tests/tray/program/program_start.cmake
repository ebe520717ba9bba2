# Serial: it starts the built program, which every start-up would count.
xov_add_test(NAME test_program_start SOURCES ${CMAKE_CURRENT_LIST_DIR}/program_start_test.cpp
  LIBS xov_pb LOADS xovreg SERIAL)

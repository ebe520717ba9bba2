xov_add_test(NAME test_pos_settings
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/sysparm_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/text_functions_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/loader_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/drawer_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/init_port_test.cpp
  LIBS xov_pos Qt6::Sql
  # The port set-up and pinyin tests bind the device library stand-ins.
  LOADS xov_vendor)

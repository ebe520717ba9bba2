# The installed tree as a site gets it: this build installed into a folder of
# its own, a front end built against it (this folder's CMakeLists.txt and
# main.cpp), and the installed program started on a database made from the
# installed schema.
set(XOV_INSTALLED_DIR ${CMAKE_BINARY_DIR}/installed)
set(XOV_FRONT_END_FLAGS "")
if(XOV_SANITIZE)
  set(XOV_FRONT_END_FLAGS "-fsanitize=address,undefined")
endif()

add_test(NAME installed_tree
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/install_tree.sh
    ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${XOV_INSTALLED_DIR}/prefix)
add_test(NAME installed_front_end
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/front_end.sh
    ${CMAKE_CURRENT_LIST_DIR} ${XOV_INSTALLED_DIR} ${CMAKE_GENERATOR} ${CMAKE_CXX_COMPILER} "${XOV_FRONT_END_FLAGS}")
# It runs as "xovreg", which every other start of the program would see.
add_test(NAME installed_program
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/installed_program.sh ${XOV_INSTALLED_DIR})
set_tests_properties(installed_tree PROPERTIES FIXTURES_SETUP xov_installed)
set_tests_properties(installed_front_end PROPERTIES FIXTURES_REQUIRED xov_installed)
set_tests_properties(installed_program PROPERTIES FIXTURES_REQUIRED xov_installed RUN_SERIAL TRUE)

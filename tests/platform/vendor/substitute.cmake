# A vendor's library in place of a stand-in: a libapi_com.so of its own folder
# whose com_init answers 42, and a probe that binds com_init through the
# library loader. The check runs the probe in the build tree, and in a tree
# installed from the build (the probe copied beside the installed program,
# with the program's run path).
add_library(xov_test_api_com_substitute SHARED ${CMAKE_CURRENT_LIST_DIR}/substitute/api_com_substitute.cpp)
target_include_directories(xov_test_api_com_substitute PRIVATE ${PROJECT_SOURCE_DIR})
set_target_properties(xov_test_api_com_substitute PROPERTIES
  OUTPUT_NAME api_com LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/substitute)

foreach(probe xov_vendor_probe xov_vendor_probe_installed)
  add_executable(${probe} ${CMAKE_CURRENT_LIST_DIR}/substitute/vendor_probe.cpp)
  target_include_directories(${probe} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${probe} PRIVATE xov_win32)
  set_target_properties(${probe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_dependencies(${probe} xov_vendor xov_test_api_com_substitute)
endforeach()
set_target_properties(xov_vendor_probe_installed PROPERTIES
  BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "$ORIGIN/${XOV_BIN_TO_PRIVATE}")
# Everything the installation holds.
add_dependencies(xov_vendor_probe_installed xovreg QDUtils ${XOV_PRIVATE_LIBRARIES} ${XOV_VENDOR_STAND_INS})

set(XOV_SUBSTITUTE_CHECK ${CMAKE_CURRENT_LIST_DIR}/substitute/check_substitute.sh)
add_test(NAME VendorSubstitute.BuildTree
  COMMAND bash ${XOV_SUBSTITUTE_CHECK} build $<TARGET_FILE:xov_vendor_probe>
    $<TARGET_FILE_DIR:xov_test_api_com_substitute> $<TARGET_FILE_DIR:api_com> $<TARGET_FILE:xov_win32>)
add_test(NAME VendorSubstitute.InstalledTree
  COMMAND bash ${XOV_SUBSTITUTE_CHECK} installed $<TARGET_FILE:xov_vendor_probe_installed>
    $<TARGET_FILE_DIR:xov_test_api_com_substitute> ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR}
    ${CMAKE_INSTALL_BINDIR} ${XOV_PRIVATE_LIBDIR} $<TARGET_FILE_NAME:xov_win32>)

# Installing: the program in bin/, its own libraries (the runtime layers,
# the style library and the vendor stand-ins) together in a private folder
# under the library folder, QDUtils with its header where the suite's
# programs find them, and the icon. Run paths are relative ($ORIGIN), so the
# installed tree works under any prefix. The vendor stand-ins go to vendor/
# below the private folder, on no run path: the library loader binds a
# vendor's library from the system's library path first and falls back to
# that folder beside its own layer.
include(GNUInstallDirs)

set(XOV_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/xovreg)
file(RELATIVE_PATH XOV_BIN_TO_PRIVATE /${CMAKE_INSTALL_BINDIR} /${XOV_PRIVATE_LIBDIR})

set(XOV_PRIVATE_LIBRARIES
  xov_pb xov_pbui xov_win32 xov_gdi xov_pos xov_decl xov_app xov_style)
set(XOV_VENDOR_STAND_INS api_com portset adrawerdll runwait h2p XOVPYM)

set_target_properties(xovreg PROPERTIES INSTALL_RPATH "$ORIGIN/${XOV_BIN_TO_PRIVATE}")
set_target_properties(${XOV_PRIVATE_LIBRARIES} PROPERTIES INSTALL_RPATH "$ORIGIN")
set_target_properties(${XOV_VENDOR_STAND_INS} PROPERTIES INSTALL_RPATH "$ORIGIN/..")

install(TARGETS xovreg RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ${XOV_PRIVATE_LIBRARIES} LIBRARY DESTINATION ${XOV_PRIVATE_LIBDIR})
install(TARGETS ${XOV_VENDOR_STAND_INS} LIBRARY DESTINATION ${XOV_PRIVATE_LIBDIR}/vendor)
install(TARGETS QDUtils LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${PROJECT_SOURCE_DIR}/utils/qdutils.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/tray/ui/images/app_icon.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME xovreg.png)

# cpack -G DEB: the linked libraries' packages come from dpkg-shlibdeps; the
# ones only loaded at run time (Qt's SQL drivers, the FreeTDS ODBC driver)
# are named here.
set(CPACK_PACKAGE_NAME xovreg)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Point-of-sale device service with its style and utility libraries")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "xovreg maintainers <xovreg@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6sql6-odbc, tdsodbc")
include(CPack)

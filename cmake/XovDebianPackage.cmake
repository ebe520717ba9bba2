# cpack -G DEB (scripts/package.sh): the packages xovreg (component Runtime)
# and xovreg-dev (component Development), of one version.
set(XOV_DEBIAN_DIR ${PROJECT_SOURCE_DIR}/packaging/debian)

# The changelog's newest entry names the version the packages get.
file(STRINGS ${XOV_DEBIAN_DIR}/changelog XOV_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT XOV_CHANGELOG_TOP MATCHES "^xovreg \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/debian/changelog: its first entry is not version ${PROJECT_VERSION}")
endif()

xov_gzip_file(${XOV_DEBIAN_DIR}/changelog)
add_custom_target(xov_debian_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog.gz)

# Files only the packages carry (EXCLUDE_FROM_ALL: installed when CPack asks
# for their component, not by a plain cmake --install).
set(XOV_DEBIAN_DOCS ${XOV_DEBIAN_DIR}/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz)
install(FILES ${XOV_DEBIAN_DOCS}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/xovreg COMPONENT Runtime EXCLUDE_FROM_ALL)
install(FILES ${XOV_DEBIAN_DOCS}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/xovreg-dev COMPONENT Development EXCLUDE_FROM_ALL)
install(FILES ${XOV_DEBIAN_DIR}/xovreg.lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME xovreg COMPONENT Runtime EXCLUDE_FROM_ALL)

# libQDUtils.so.1 is public: programs built against it depend on this
# package, and the loader's cache is renewed by dpkg's ldconfig trigger.
get_target_property(XOV_QDUTILS_SOVERSION QDUtils SOVERSION)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/debian/shlibs
  CONTENT "libQDUtils ${XOV_QDUTILS_SOVERSION} xovreg (>= ${PROJECT_VERSION})\n")

set(CPACK_PACKAGE_NAME xovreg)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "xovreg developers <dev@xovreg.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Runtime Development)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS Runtime)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME xovreg)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION misc)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "point-of-sale device service in the notification area
The background service of a point-of-sale suite for catering and service
venues. It starts once per computer, reads its settings file, connects to
the suite's database (SQLite, or SQL Server through ODBC and FreeTDS) and
sits in the notification area.
.
It carries the suite's device library: receipt printers, customer displays,
cash drawers and serial port set-up. It also ships libQDUtils, the suite's
utility library (DES text encryption, SQL Server login test, ODBC data
sources, Chinese text conversion).")
# Loaded at run time, so dpkg-shlibdeps cannot see them: Qt's SQL drivers
# and the FreeTDS ODBC driver. (Qt's platform plugins for a desktop, xcb, and
# for no display, offscreen, are part of libqt6gui6, which the program links.)
# sqlite3 makes the database from the installed schema; a Chinese font shows
# the messages and menus.
set(CPACK_XOV_RUNTIME_LOADED_PACKAGES "libqt6sql6-sqlite, libqt6sql6-odbc, tdsodbc")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "sqlite3, fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${XOV_DEBIAN_DIR}/triggers ${CMAKE_BINARY_DIR}/debian/shlibs)

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME xovreg-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS qt6-base-dev)
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "point-of-sale device service - development files
Headers and CMake package of the device library of xovreg, for a
point-of-sale front end: find_package(xovreg) gives the imported targets
xovreg::n_func (receipt printers, customer displays, cash drawers, the
port map) and xovreg::QDUtils.")

# The Runtime package's Depends are worked out by cmake/XovDebianDepends.cmake
# after staging; CPack's own scan stays off (see there).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/XovDebianDepends.cmake)
include(CPack)

# Installing, in two parts (CPack components, one Debian package each):
#   Runtime (package xovreg): the program in bin/, its own libraries
#     together in a private folder under the library folder, libQDUtils.so.1,
#     the icon, the SQLite schema and the manual page;
#   Development (package xovreg-dev): the headers of the device library under
#     include/xovreg/, the link libQDUtils.so and the CMake package xovreg
#     (find_package(xovreg) gives xovreg::n_func and xovreg::QDUtils).
# Run paths are relative ($ORIGIN), so the installed tree works under any
# prefix. The vendor stand-ins go to vendor/ below the private folder, on no
# run path: the library loader binds a vendor's library from the system's
# library path first and falls back to that folder beside its own layer.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME Runtime)
set(XOV_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/xovreg)
set(XOV_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/xovreg)
file(RELATIVE_PATH XOV_BIN_TO_PRIVATE /${CMAKE_INSTALL_BINDIR} /${XOV_PRIVATE_LIBDIR})

# The device library n_func with the runtime layers below it (gfunc and
# gefunc live in xov_decl): what a front end links. The program's own
# libraries come after.
set(XOV_DEVICE_LIBRARIES xov_pb xov_win32 xov_gdi xov_pbui xov_decl xov_pos)
set(XOV_PROGRAM_LIBRARIES xov_app xov_style)
set(XOV_PRIVATE_LIBRARIES ${XOV_DEVICE_LIBRARIES} ${XOV_PROGRAM_LIBRARIES})

set_target_properties(xovreg PROPERTIES INSTALL_RPATH "$ORIGIN/${XOV_BIN_TO_PRIVATE}")
set_target_properties(${XOV_PRIVATE_LIBRARIES} PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS xovreg RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ${XOV_DEVICE_LIBRARIES} EXPORT xovregTargets LIBRARY DESTINATION ${XOV_PRIVATE_LIBDIR})
install(TARGETS ${XOV_PROGRAM_LIBRARIES} LIBRARY DESTINATION ${XOV_PRIVATE_LIBDIR})

# The vendor stand-ins, loaded by file name at run time, only where the
# system has no library of that name.
get_target_property(XOV_VENDOR_STAND_INS xov_vendor MANUALLY_ADDED_DEPENDENCIES)
set_target_properties(${XOV_VENDOR_STAND_INS} PROPERTIES INSTALL_RPATH "$ORIGIN/..")
install(TARGETS ${XOV_VENDOR_STAND_INS} LIBRARY DESTINATION ${XOV_PRIVATE_LIBDIR}/vendor)

install(TARGETS QDUtils EXPORT xovregTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_COMPONENT Development
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} ${CMAKE_INSTALL_INCLUDEDIR}/xovreg)

install(FILES ${PROJECT_SOURCE_DIR}/tray/ui/images/app_icon.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME xovreg.png)
install(FILES ${PROJECT_SOURCE_DIR}/sql/schema.sqlite.sql DESTINATION ${CMAKE_INSTALL_DATADIR}/xovreg)

# Manual pages (and Debian's changelogs) are compressed at the highest level,
# without a time stamp inside (gzip -n): build/doc/<name>.gz.
find_program(XOV_GZIP gzip REQUIRED)
function(xov_gzip_file source)
  get_filename_component(name ${source} NAME)
  set(copy ${CMAKE_BINARY_DIR}/doc/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${XOV_GZIP} -9nf ${copy}
    DEPENDS ${source} VERBATIM)
endfunction()
xov_gzip_file(${PROJECT_SOURCE_DIR}/docs/xovreg.1)
add_custom_target(xov_manual_page ALL DEPENDS ${CMAKE_BINARY_DIR}/doc/xovreg.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/doc/xovreg.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# ---- Development: headers and the CMake package ----
# The headers a caller of n_func, gfunc, gefunc and the port map needs: those
# four and every header they include, in the source tree's layout, so their
# own include lines ("platform/pb/...") resolve below include/xovreg.
set(XOV_PUBLIC_HEADERS
  pos/n_func.h
  decl/globals.h
  decl/nvo_external_func.h
  decl/structures.h
  platform/win32/port_map.h
  platform/gdi/gdi.h
  platform/gdi/rect.h
  platform/pb/datastore.h
  platform/pb/datawindowchild.h
  platform/pb/datetime.h
  platform/pb/decimal.h
  platform/pb/dw_definition.h
  platform/pb/dw_syntax.h
  platform/pb/environment.h
  platform/pb/item.h
  platform/pb/pbstring.h
  platform/pb/report_model.h
  platform/pb/report_object.h
  platform/pbui/control.h
  platform/pbui/datawindow.h
  platform/pbui/messages.h
  platform/pbui/object_type.h
  platform/pbui/power_object.h
  platform/pbui/user_object.h
  platform/pbui/window.h
  utils/qdutils.h)
foreach(header ${XOV_PUBLIC_HEADERS})
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${header}
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/xovreg/${folder} COMPONENT Development)
endforeach()

# xovreg::n_func: the device library and its layers, the include folders,
# the code page of the texts, and a run path to the private folder so that
# a front end runs as built.
add_library(xov_n_func INTERFACE)
target_link_libraries(xov_n_func INTERFACE xov_pos xov_decl)
target_include_directories(xov_n_func INTERFACE
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/xovreg>)
target_compile_features(xov_n_func INTERFACE cxx_std_20)
target_compile_options(xov_n_func INTERFACE ${XOV_CHARSET_OPTIONS})
target_link_options(xov_n_func INTERFACE
  $<INSTALL_INTERFACE:LINKER:-rpath,$<INSTALL_PREFIX>/${XOV_PRIVATE_LIBDIR}>)
set_target_properties(xov_n_func PROPERTIES EXPORT_NAME n_func)
install(TARGETS xov_n_func EXPORT xovregTargets)

install(EXPORT xovregTargets NAMESPACE xovreg:: DESTINATION ${XOV_CMAKEDIR} COMPONENT Development)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/xovregConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/xovregConfig.cmake ${CMAKE_BINARY_DIR}/xovregConfigVersion.cmake
  DESTINATION ${XOV_CMAKEDIR} COMPONENT Development)

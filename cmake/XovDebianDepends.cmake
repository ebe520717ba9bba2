# Run by cpack once the components are staged (CPACK_PRE_BUILD_SCRIPTS): the
# Depends of the package xovreg, from dpkg-shlibdeps over its staged ELF
# files, and the packages the program only loads at run time.
#
# CPack's own scan (CPACK_DEBIAN_PACKAGE_SHLIBDEPS) is off because, whenever
# it finds a shared library below usr/lib, it writes postinst and postrm
# scripts that call ldconfig; the package uses dpkg's ldconfig trigger
# instead and has no maintainer scripts.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

set(staged ${CPACK_TEMPORARY_DIRECTORY}/Runtime)
file(GLOB_RECURSE files LIST_DIRECTORIES false ${staged}/*)
set(binaries)
set(library_dirs)
foreach(file ${files})
  if(IS_SYMLINK ${file})
    continue()
  endif()
  file(READ ${file} magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    list(APPEND binaries ${file})
    get_filename_component(dir ${file} DIRECTORY)
    list(APPEND library_dirs -l${dir})
  endif()
endforeach()
list(REMOVE_DUPLICATES library_dirs)
if(NOT binaries)
  message(FATAL_ERROR "XovDebianDepends: no binary staged in ${staged}")
endif()

# dpkg-shlibdeps wants a debian/control beside it. The private libraries are
# found through -l; they belong to no installed package, hence
# --ignore-missing-info.
find_program(XOV_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT XOV_DPKG_SHLIBDEPS)
  message(FATAL_ERROR "XovDebianDepends: dpkg-shlibdeps not found (Debian package dpkg-dev)")
endif()
set(work ${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps)
file(WRITE ${work}/debian/control "")
execute_process(
  COMMAND ${XOV_DPKG_SHLIBDEPS} --ignore-missing-info ${library_dirs} -O ${binaries}
  WORKING_DIRECTORY ${work}
  OUTPUT_VARIABLE shlibdeps RESULT_VARIABLE result ERROR_VARIABLE errors
  OUTPUT_STRIP_TRAILING_WHITESPACE)
file(REMOVE_RECURSE ${work})
if(NOT result EQUAL 0 OR NOT shlibdeps MATCHES "^shlibs:Depends=")
  message(FATAL_ERROR "XovDebianDepends: dpkg-shlibdeps failed: ${errors}")
endif()
string(REGEX REPLACE "^shlibs:Depends=" "" shlibdeps "${shlibdeps}")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "${shlibdeps}, ${CPACK_XOV_RUNTIME_LOADED_PACKAGES}")

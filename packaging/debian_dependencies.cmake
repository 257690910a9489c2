# Run by cpack (CPACK_PRE_BUILD_SCRIPTS) once it has staged the package's
# files: adds the packages of the shared libraries the staged programs and the
# web engine module link, as dpkg-shlibdeps finds them, to the Debian
# package's dependencies.
#
# CPack's own dpkg-shlibdeps run (CPACK_DEBIAN_PACKAGE_SHLIBDEPS) stays off:
# it also writes postinst and postrm scripts calling ldconfig whenever a shared
# object lies under /usr/lib, as the web engine module does in the program's
# own folder /usr/lib/lumivex, where the dynamic linker never looks.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

find_program(LUMIVEX_SHLIBDEPS dpkg-shlibdeps)
if(NOT LUMIVEX_SHLIBDEPS)
  message(FATAL_ERROR "dpkg-shlibdeps (package dpkg-dev) is needed to find the package's dependencies")
endif()

# The staged ELF files, by their first four bytes.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
set(binaries)
foreach(path IN LISTS staged)
  if(NOT IS_SYMLINK "${path}")
    file(READ "${path}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
      list(APPEND binaries "${path}")
    endif()
  endif()
endforeach()
if(NOT binaries)
  message(FATAL_ERROR "No program among the staged files in ${CPACK_TEMPORARY_DIRECTORY}")
endif()

# dpkg-shlibdeps wants a debian/control where it runs; it is made beside the
# staged tree, not in it.
set(work "${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps")
file(REMOVE_RECURSE "${work}")
file(WRITE "${work}/debian/control" "")
execute_process(
  COMMAND ${LUMIVEX_SHLIBDEPS} -O ${binaries}
  WORKING_DIRECTORY "${work}"
  OUTPUT_VARIABLE substvars
  ERROR_VARIABLE errors
  RESULT_VARIABLE result
  OUTPUT_STRIP_TRAILING_WHITESPACE)
file(REMOVE_RECURSE "${work}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-shlibdeps failed on ${binaries}:\n${errors}")
endif()
# "shlibs:Depends=libc6 (>= 2.34), libqt6core6 (>= 6.4.0), ..."
string(REGEX REPLACE "^.*Depends=" "" linked "${substvars}")
if(CPACK_DEBIAN_PACKAGE_DEPENDS)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${linked}, ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${linked}")
endif()

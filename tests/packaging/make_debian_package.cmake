# cmake -DCPACK=... -DCONFIG=.../CPackConfig.cmake -DPACKAGE_DIR=... -P make_debian_package.cmake
# Makes the Debian package of a build tree in PACKAGE_DIR, emptied first so
# that it holds this package alone.
file(REMOVE_RECURSE "${PACKAGE_DIR}")
execute_process(
  COMMAND "${CPACK}" -G DEB --config "${CONFIG}" -B "${PACKAGE_DIR}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack could not make the Debian package (exit ${result})")
endif()

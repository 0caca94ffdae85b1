# Install rules: the libraries with their public headers, the CMake package
# (OrvaneConfig.cmake, its version file, one export set per component and the
# find modules of the dependencies) and the pkg-config file orvane.pc of the
# library without Qt. The tool installs itself (tools/CMakeLists.txt).
include(CMakePackageConfigHelpers)

foreach(name IN LISTS ORVANE_LIBRARIES)
  if(name STREQUAL "authoring")
    orvane_install_library(${name} orvane_orvane)
  else()
    orvane_install_library(${name})
  endif()
endforeach()

get_target_property(ORVANE_LIBRARY_TYPE orvane_core TYPE)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/OrvaneConfig.cmake.in
  ${PROJECT_BINARY_DIR}/OrvaneConfig.cmake INSTALL_DESTINATION ${ORVANE_INSTALL_CMAKEDIR})
# Before 1.0 a minor version may change the API: 0.2 is met by 0.2.x only.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/OrvaneConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/OrvaneConfig.cmake ${PROJECT_BINARY_DIR}/OrvaneConfigVersion.cmake
  ${PROJECT_SOURCE_DIR}/cmake/FindFirebirdClient.cmake ${PROJECT_SOURCE_DIR}/cmake/FindFreeImage.cmake
  ${PROJECT_SOURCE_DIR}/cmake/OrvaneImportedLibrary.cmake
  DESTINATION ${ORVANE_INSTALL_CMAKEDIR})

# orvane.pc: core, db, platform and authoring with the Firebird client.
set(ORVANE_PC_CFLAGS "")
if(NOT FirebirdClient_INCLUDE_DIR MATCHES "^/usr/include/?$")
  set(ORVANE_PC_CFLAGS " -I${FirebirdClient_INCLUDE_DIR}")
endif()
get_filename_component(fbclient_dir ${FirebirdClient_LIBRARY} DIRECTORY)
set(ORVANE_PC_FBCLIENT "-L${fbclient_dir} -lfbclient")
if(ORVANE_LIBRARY_TYPE STREQUAL "SHARED_LIBRARY")
  set(ORVANE_PC_LIBS_PRIVATE "${ORVANE_PC_FBCLIENT}")
  set(ORVANE_PC_LIBS "")
else()
  set(ORVANE_PC_LIBS_PRIVATE "")
  set(ORVANE_PC_LIBS " ${ORVANE_PC_FBCLIENT}")
endif()
# The prefix relative to the file's own folder, so that an install with
# `cmake --install --prefix` elsewhere, or a moved prefix, still fits.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(ORVANE_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH up "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
  string(REGEX REPLACE "/$" "" up "${up}")
  set(ORVANE_PC_PREFIX "\${pcfiledir}/${up}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/orvane.pc.in ${PROJECT_BINARY_DIR}/orvane.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/orvane.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

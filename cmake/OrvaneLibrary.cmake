include(GenerateExportHeader)
include(GNUInstallDirs)

# orvane_add_library(NAME SOURCES...): one library of the project, built as
# the target orvane_NAME with the alias Orvane::NAME (exported as NAME in the
# Orvane:: namespace). Its public headers are the ones under
# NAME/include/orvane/NAME/, which a host includes as <orvane/NAME/header.h>,
# together with the generated <orvane/NAME/export.h> that defines
# ORVANE_NAME_EXPORT, the mark of the symbols the library exports. The headers
# beside the sources are internal and reached from inside the project only.
#
# The library is static unless BUILD_SHARED_LIBS is set. A shared library
# exports only the marked symbols (hidden visibility by default) and carries
# VERSION and SOVERSION; before 1.0 a minor version may change the ABI, so
# the SOVERSION is MAJOR.MINOR.
function(orvane_add_library name)
  set(target orvane_${name})
  add_library(${target} ${ARGN})
  add_library(Orvane::${name} ALIAS ${target})
  set_target_properties(${target} PROPERTIES
    EXPORT_NAME ${name}
    OUTPUT_NAME orvane_${name}
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_compile_features(${target} PUBLIC cxx_std_20)

  # The export header. In a static build it defines the static mark itself,
  # so that a host needs no compile definition to include the headers.
  string(TOUPPER ${name} upper)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/include)
  set(export_header ${generated}/orvane/${name}/export.h)
  generate_export_header(${target} BASE_NAME ORVANE_${upper}
    EXPORT_FILE_NAME ${CMAKE_CURRENT_BINARY_DIR}/export.h.in)
  file(READ ${CMAKE_CURRENT_BINARY_DIR}/export.h.in content)
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "SHARED_LIBRARY")
    set(content "// A static build of the library: nothing is imported or exported.\n#ifndef ORVANE_${upper}_STATIC_DEFINE\n#define ORVANE_${upper}_STATIC_DEFINE\n#endif\n${content}")
  endif()
  file(CONFIGURE OUTPUT ${export_header} CONTENT "${content}" @ONLY)

  file(GLOB_RECURSE public_headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/include/orvane/*.h)
  target_sources(${target} PUBLIC FILE_SET HEADERS BASE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/include ${generated}
                 FILES ${public_headers} ${export_header})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# orvane_install_library(NAME): installs orvane_NAME with its public headers
# and its export set OrvaneNAMETargets.cmake, which OrvaneConfig.cmake loads
# for the component NAME.
function(orvane_install_library name)
  install(TARGETS orvane_${name} ${ARGN} EXPORT Orvane${name}Targets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  install(EXPORT Orvane${name}Targets NAMESPACE Orvane:: DESTINATION ${ORVANE_INSTALL_CMAKEDIR})
endfunction()

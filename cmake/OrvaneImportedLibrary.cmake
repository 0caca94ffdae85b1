# orvane_imported_library(PACKAGE LIBRARY HEADER TARGET): the find logic of a
# dependency that ships neither a CMake nor a pkg-config file: finds the
# library and the folder of its header, sets PACKAGE_FOUND and defines the
# imported target TARGET. Used by the find modules beside it, which are
# installed with the library's CMake package.
macro(orvane_imported_library package library header target)
  find_path(${package}_INCLUDE_DIR ${header} PATH_SUFFIXES firebird)
  find_library(${package}_LIBRARY ${library})
  include(FindPackageHandleStandardArgs)
  find_package_handle_standard_args(${package} REQUIRED_VARS ${package}_LIBRARY ${package}_INCLUDE_DIR)
  if(${package}_FOUND AND NOT TARGET ${target})
    add_library(${target} UNKNOWN IMPORTED)
    set_target_properties(${target} PROPERTIES
      IMPORTED_LOCATION ${${package}_LIBRARY}
      INTERFACE_INCLUDE_DIRECTORIES ${${package}_INCLUDE_DIR})
  endif()
  mark_as_advanced(${package}_INCLUDE_DIR ${package}_LIBRARY)
endmacro()

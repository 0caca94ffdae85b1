# orvane_add_library(NAME SOURCES...): one library of the project, built as
# the target orvane_NAME with the alias Orvane::NAME (exported as NAME in the
# Orvane:: namespace). Its public headers are the ones under
# NAME/include/orvane/NAME/, which a host includes as <orvane/NAME/header.h>;
# the headers beside the sources are internal and reached from inside the
# project only.
function(orvane_add_library name)
  set(target orvane_${name})
  add_library(${target} ${ARGN})
  add_library(Orvane::${name} ALIAS ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name} OUTPUT_NAME orvane_${name})
  file(GLOB_RECURSE public_headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/include/orvane/*.h)
  target_sources(${target} PUBLIC FILE_SET HEADERS BASE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/include
                 FILES ${public_headers})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# Finds the Firebird client library (libfbclient and ibase.h) and defines the
# imported target FirebirdClient::fbclient.
include(${CMAKE_CURRENT_LIST_DIR}/OrvaneImportedLibrary.cmake)
orvane_imported_library(FirebirdClient fbclient ibase.h FirebirdClient::fbclient)

# Finds FreeImage (libfreeimage and FreeImage.h) and defines the imported
# target FreeImage::FreeImage.
include(${CMAKE_CURRENT_LIST_DIR}/OrvaneImportedLibrary.cmake)
orvane_imported_library(FreeImage freeimage FreeImage.h FreeImage::FreeImage)

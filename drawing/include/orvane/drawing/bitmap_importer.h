// The importer of image files into bitmaps.
#pragma once

#include <orvane/platform/string.h>

#include <QImage>

#include <optional>

namespace Orvane::Drawing {

// Loads image files from disk into bitmaps that own their pixels; nothing in
// a result refers to the file once the call has returned. Targa files are
// decoded by FreeImage, every other file by Qt's image reader first.
class BitmapImporter {
public:
    BitmapImporter() = default;

    // Decodes a targa file, top row of the picture first. Throws
    // Platform::FileNotFoundException when there is no file or FreeImage
    // cannot read it as a targa file, Platform::ApplicationException
    // "Image type not supported" for pixel types without a bitmap format,
    // Platform::ApplicationException "Image file is truncated" when the file
    // holds less pixel data than its header announces, and
    // Platform::ApplicationException "Image data is corrupt" for run-length
    // packets that run past the last pixel or a colour-mapped pixel that
    // names no entry of the file's colour map.
    static QImage LoadTGA(const Platform::String& Filename);

    // Decodes an image file of any format. No value (std::nullopt), and no
    // error, when no regular file exists at the path. A file that Qt's reader
    // decodes comes out as Format_ARGB32; targa files and files the reader
    // refuses go to LoadTGA, whose errors reach the caller.
    static std::optional<QImage> LoadImage(const Platform::String& Filename);

protected:
    // Decodes the file with FreeImage as the given FREE_IMAGE_FORMAT, with the
    // reader's default flags. The decoded rows come bottom row first; with
    // in_Flip the bitmap is mirrored top to bottom so that it stands upright.
    static QImage LoadInternal(const Platform::String& in_Filename, int in_ImageType, bool in_Flip);
};

}  // namespace Orvane::Drawing

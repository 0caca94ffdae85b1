// Image files into bitmaps that own their pixels: Qt's reader first, FreeImage for targa files and what Qt cannot read.
#include <orvane/drawing/bitmap_importer.h>

#include "drawing/decoded_image.h"
#include "drawing/file_system_path.h"
#include "drawing/free_image_bitmap.h"
#include "drawing/targa_check.h"
#include <orvane/platform/exceptions.h>

#include <QFile>
#include <QImageReader>

#include <filesystem>
#include <limits>
#include <system_error>

namespace Orvane::Drawing {

namespace {

// Qt's reader on the file, deciding the format by the content alone. No
// value when the file cannot be opened, the reader does not know the format,
// decoding fails, or the file is a targa file (those always go to FreeImage,
// whether or not Qt has a reader for them).
std::optional<QImage> DecodeWithQt(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }

    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead() || reader.format().compare("tga", Qt::CaseInsensitive) == 0) {
        return std::nullopt;
    }

    const QImage decoded = reader.read();
    if (decoded.isNull()) {
        return std::nullopt;
    }

    // A 32-bit ARGB bitmap of the decoded size holding the whole picture.
    // Converting (rather than painting over a transparent bitmap) keeps
    // half-transparent pixels exactly as decoded.
    QImage bitmap = decoded.convertToFormat(QImage::Format_ARGB32);
    if (bitmap.isNull()) {
        return std::nullopt;
    }
    return bitmap;
}

}  // namespace

QImage BitmapImporter::LoadTGA(const Platform::String& Filename) { return LoadInternal(Filename, FIF_TARGA, true); }

std::optional<QImage> BitmapImporter::LoadImage(const Platform::String& Filename) {
    const std::optional<std::string> path = FileSystemPath(Filename);
    std::error_code error;
    if (!path || !std::filesystem::is_regular_file(*path, error)) {
        return std::nullopt;
    }

    if (std::optional<QImage> bitmap = DecodeWithQt(*path)) {
        return bitmap;
    }
    return LoadTGA(Filename);
}

QImage BitmapImporter::LoadInternal(const Platform::String& in_Filename, int in_ImageType, bool in_Flip) {
    // A format number FreeImage does not know reads nothing, like a missing
    // file; checked here so that no such number is ever cast to the enum.
    const std::optional<std::string> path = FileSystemPath(in_Filename);
    if (!path || in_ImageType < 0 || in_ImageType >= FreeImage_GetFIFCount()) {
        throw Platform::FileNotFoundException();
    }

    // A targa file is checked against its header before FreeImage reads it:
    // FreeImage would allocate what a hostile header announces and read past
    // the end of a short file. A file that FreeImage would misread is handed
    // over rewritten, from memory: unpacked from run-length packets, since
    // its run-length decoder writes outside its buffers on some packet
    // streams, and with a colour map that it reads right.
    const auto format = static_cast<FREE_IMAGE_FORMAT>(in_ImageType);
    TargaCheck targa;
    if (in_ImageType == FIF_TARGA) {
        targa = CheckTargaFile(*path);
        switch (targa.verdict) {
            case TargaVerdict::Complete: break;
            case TargaVerdict::Truncated: throw Platform::ApplicationException(u"Image file is truncated");
            case TargaVerdict::Corrupt: throw Platform::ApplicationException(u"Image data is corrupt");
            case TargaVerdict::Unreadable: throw Platform::FileNotFoundException();
        }
    }
    // FreeImage takes the size of a file in memory as 32 bits: a larger
    // rewritten file would reach it cut short.
    if (targa.rewritten.size() > std::numeric_limits<DWORD>::max()) {
        throw Platform::ApplicationException(u"Image file is too large");
    }
    FreeImageBitmap dib;
    if (targa.rewritten.empty()) {
        dib.reset(FreeImage_Load(format, path->c_str(), 0));
    } else {
        const std::unique_ptr<FIMEMORY, decltype(&FreeImage_CloseMemory)> memory(
            FreeImage_OpenMemory(targa.rewritten.data(), static_cast<DWORD>(targa.rewritten.size())),
            &FreeImage_CloseMemory);
        if (memory) {
            dib.reset(FreeImage_LoadFromMemory(format, memory.get(), 0));
        }
    }
    if (!dib) {
        throw Platform::FileNotFoundException();
    }

    // Flipping while copying the decoded rows copies the pixels only once.
    return BitmapFromDecoded(dib.get(), in_Flip ? RowOrder::Flipped : RowOrder::AsStored);
}

}  // namespace Orvane::Drawing

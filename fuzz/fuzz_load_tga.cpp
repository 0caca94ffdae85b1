// Hands arbitrary bytes to the targa loader as the contents of a file. The
// loader must either return a bitmap that owns all its pixels or refuse the
// file with one of the platform's exceptions; anything else (a sanitizer
// report, another exception, a crash) is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <QImage>

#include <orvane/drawing/bitmap_importer.h>
#include <orvane/platform/exceptions.h>
#include <orvane/platform/string.h>

namespace Platform = Orvane::Platform;

namespace {

const std::string& InputPath() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("orvane-fuzz-" + std::to_string(::getpid()) + ".tga")).string();
    return path;
}

bool WriteInput(const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(InputPath().c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

// Reads every byte of the bitmap, so that a bitmap whose pixel buffer is
// smaller than its size claims shows up as an out-of-bounds read.
unsigned Checksum(const QImage& image) {
    unsigned sum = 0;
    const qsizetype rowBytes = image.bytesPerLine();
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (qsizetype x = 0; x < rowBytes; ++x) {
            sum += row[x];
        }
    }
    for (QRgb colour : image.colorTable()) {
        sum += colour;
    }
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!WriteInput(data, size)) {
        return 0;
    }
    try {
        const QImage image = Orvane::Drawing::BitmapImporter::LoadTGA(Platform::FromLatin1(InputPath()));
        volatile unsigned sink = Checksum(image);
        (void)sink;
    } catch (const Platform::Exception&) {
        // A refused file: the expected answer to most inputs.
    }
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::atexit([] { std::remove(InputPath().c_str()); });
    return 0;
}

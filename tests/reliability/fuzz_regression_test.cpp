// Inputs that fuzzing found, kept as regression tests. Each targa file below
// is tiny but announces far more pixel data than it holds; handed to the
// decoder as they are, they crashed the process, kept it busy for minutes or
// made it allocate gigabytes. The loader must refuse each with one of the
// platform's exceptions. (The announced sizes of the last three are cut down
// from the found ones, so that a regression costs memory, not the machine.)
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <orvane/drawing/bitmap_importer.h>
#include <orvane/platform/exceptions.h>
#include "temp_dir.h"

namespace Platform = Orvane::Platform;

namespace {

struct FoundInput {
    const char* name;
    std::vector<uint8_t> bytes;
};

const FoundInput kTargaInputs[] = {
    // Identification field longer than the file: the decoder's size sum goes negative.
    {"IdFieldPastTheEnd",
     {0x40, 0x00, 0x0a, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x02, 0x00, 0x18, 0x04,
      0x00, 0x83, 0x0a, 0x14, 0x1e, 0x03, 0x01, 0x01, 0x01, 0x02, 0x02, 0x02, 0x03, 0x02, 0x03, 0x04, 0x04, 0x04}},
    // A header alone, run-length encoded, with a colour map entry size and an id field it does not hold.
    {"HeaderOnly",
     {0x07, 0x00, 0x0a, 0x00, 0x00, 0x2f, 0x00, 0x00, 0x00, 0x0a, 0x00, 0x0a, 0x04, 0x00, 0x02, 0x00, 0x18, 0x18}},
    // Run-length encoded, 8192 x 8192 pixels announced, none present.
    {"RunLengthWithoutPackets",
     {0x00, 0x00, 0x0a, 0x00, 0x0a, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0a, 0x08, 0x00, 0x20, 0x00, 0x20, 0x18, 0x18}},
    // Colour-mapped, 8192 x 8192 pixels announced, no colour map and no pixels.
    {"ColourMappedWithoutPixels",
     {0x00, 0x01, 0x01, 0x00, 0x00, 0x03, 0x00, 0x18, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x00, 0x20, 0x08, 0x01}},
    // An image type that no targa decoder knows, 8192 x 8192 pixels announced.
    {"UnknownImageType", {0x00, 0x00, 0x19, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x00,
                          0x20, 0x18, 0x00, 0x18, 0x03, 0x00, 0x10, 0x00, 0x1f, 0x00, 0xe0, 0x03, 0x00, 0x7c}},
};

void PrintTo(const FoundInput& in_Input, std::ostream* out) { *out << in_Input.name; }

class FoundTarga : public testing::TestWithParam<FoundInput> {};

TEST_P(FoundTarga, IsRefusedWithAnError) {
    TestSupport::ScopedTempDir dir;
    const std::string path = (dir / "found.tga").string();
    {
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(GetParam().bytes.data()),
                   static_cast<std::streamsize>(GetParam().bytes.size()));
    }
    EXPECT_THROW(Orvane::Drawing::BitmapImporter::LoadTGA(Platform::FromUtf8(path)), Platform::Exception);
}

INSTANTIATE_TEST_SUITE_P(Fuzzing, FoundTarga, testing::ValuesIn(kTargaInputs),
                         [](const testing::TestParamInfo<FoundInput>& info) { return info.param.name; });

}  // namespace

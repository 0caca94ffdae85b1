#include <orvane/drawing/bitmap_importer.h>
#include "drawing/decoded_image.h"
#include "image_fixtures.h"
#include <orvane/platform/exceptions.h>
#include "temp_dir.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Platform = Orvane::Platform;

using Orvane::Drawing::BitmapImporter;
using namespace DrawingTests;

namespace {

// Opens the protected entry point, which names the format explicitly.
struct Importer : BitmapImporter {
    using BitmapImporter::LoadInternal;
};

Platform::String Path(const std::filesystem::path& path) { return path.u16string(); }

RGBQUAD Quad(uint8_t r, uint8_t g, uint8_t b) {
    RGBQUAD quad{};
    quad.rgbRed = r;
    quad.rgbGreen = g;
    quad.rgbBlue = b;
    return quad;
}

std::string MessageOf(const Platform::Exception& error) { return error.what(); }

// A 3 x 2 true-colour targa file, bottom row stored first: the picture's
// top row is red, green, blue; its bottom row black, grey, white.
Bytes Targa24() {
    Bytes bytes = TargaHeader(2, 3, 2, 24);
    const Bytes bottom = {0, 0, 0, 128, 128, 128, 255, 255, 255};
    const Bytes top = {0, 0, 255, 0, 255, 0, 255, 0, 0};  // blue, green, red bytes
    bytes.insert(bytes.end(), bottom.begin(), bottom.end());
    bytes.insert(bytes.end(), top.begin(), top.end());
    return bytes;
}

void ExpectTarga24Upright(const QImage& bitmap) {
    ASSERT_EQ(bitmap.size(), QSize(3, 2));
    EXPECT_EQ(bitmap.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(bitmap.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(bitmap.pixel(2, 0), qRgb(0, 0, 255));
    EXPECT_EQ(bitmap.pixel(0, 1), qRgb(0, 0, 0));
    EXPECT_EQ(bitmap.pixel(1, 1), qRgb(128, 128, 128));
    EXPECT_EQ(bitmap.pixel(2, 1), qRgb(255, 255, 255));
}

// A targa file of a picture: the header, made run-length (image type plus 8)
// when asked; the identification field; the colour map's bytes; then the
// picture's pixels, each given as its stored bytes, top row first, and stored
// bottom row first (as run-length packets when asked).
Bytes TargaFile(Bytes header, const Bytes& id, const Bytes& map, const std::vector<Bytes>& pixels, bool runLength) {
    const std::size_t width = header[12] | header[13] << 8;
    header[0] = static_cast<uint8_t>(id.size());
    if (runLength)
        header[2] += 8;
    Bytes stored;
    for (std::size_t row = pixels.size() / width; row-- > 0;)
        for (std::size_t x = 0; x < width; ++x)
            stored.insert(stored.end(), pixels[row * width + x].begin(), pixels[row * width + x].end());
    Bytes file = header;
    file.insert(file.end(), id.begin(), id.end());
    file.insert(file.end(), map.begin(), map.end());
    const Bytes data = runLength ? RunLengthPackets(stored, pixels.front().size(), width) : stored;
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

QRgb Opaque(QRgb colour) { return colour | 0xFF000000u; }

// Compares every pixel of the bitmap with the picture, top row first.
void ExpectPicture(const QImage& bitmap, const std::vector<QRgb>& picture, int width) {
    const int height = static_cast<int>(picture.size()) / width;
    ASSERT_EQ(bitmap.size(), QSize(width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            EXPECT_EQ(bitmap.pixel(x, y), picture[y * width + x]) << "pixel " << x << ", " << y;
}

// Eight colours of five bits a channel, which every size of colour map entry
// holds exactly, with the alphas that 32-bit entries give them; and a 5 x 2
// colour-mapped picture that uses each of them, top row first, with a run of
// three for the run-length files.
const std::vector<QRgb> MapColours = {qRgba(0, 0, 0, 255),   qRgba(255, 0, 0, 0),      qRgba(0, 255, 0, 128),
                                      qRgba(0, 0, 255, 255), qRgba(255, 255, 0, 77),   qRgba(0, 255, 255, 255),
                                      qRgba(255, 0, 255, 1), qRgba(255, 255, 255, 254)};
const std::vector<uint8_t> MappedPicture = {0, 0, 0, 1, 2, 3, 4, 5, 6, 7};
constexpr int MappedWidth = 5;

Bytes MapBytes(const std::vector<QRgb>& entries, unsigned bits) {
    Bytes map;
    for (QRgb entry : entries) {
        const Bytes stored = TargaColour(entry, bits);
        map.insert(map.end(), stored.begin(), stored.end());
    }
    return map;
}

// The colour-mapped picture with its map of MapColours stored from entry
// `first` on: pixel i holds the index first + MappedPicture[i], or, where
// `replace` names a pixel, the index `replacement`.
Bytes MappedTarga(uint16_t first, uint8_t entryBits, bool runLength, std::size_t replace = SIZE_MAX,
                  uint8_t replacement = 0) {
    std::vector<Bytes> pixels;
    for (std::size_t i = 0; i < MappedPicture.size(); ++i)
        pixels.push_back({static_cast<uint8_t>(i == replace ? replacement : first + MappedPicture[i])});
    const TargaMap map{first, static_cast<uint16_t>(MapColours.size()), entryBits};
    return TargaFile(TargaHeader(1, MappedWidth, 2, 8, 0, map), {}, MapBytes(MapColours, entryBits), pixels, runLength);
}

// Loads MappedTarga and compares it pixel by pixel with the picture it
// describes; the bitmap's pixel indices are the file's.
void ExpectMappedPicture(const std::filesystem::path& file, uint16_t first, uint8_t entryBits, bool runLength) {
    WriteFile(file, MappedTarga(first, entryBits, runLength));
    const QImage bitmap = BitmapImporter::LoadTGA(Path(file));
    ASSERT_EQ(bitmap.format(), QImage::Format_Indexed8);
    std::vector<QRgb> picture;
    for (uint8_t entry : MappedPicture)
        picture.push_back(entryBits == 32 ? MapColours[entry] : Opaque(MapColours[entry]));
    ExpectPicture(bitmap, picture, MappedWidth);
    for (int i = 0; i < static_cast<int>(MappedPicture.size()); ++i)
        EXPECT_EQ(bitmap.pixelIndex(i % MappedWidth, i / MappedWidth), first + MappedPicture[i]) << "pixel " << i;
}

class BitmapImporterTest : public ::testing::Test {
protected:
    TestSupport::ScopedTempDir dir;
};

TEST_F(BitmapImporterTest, TrueColourTargaComesOutUprightAndOwnsItsPixels) {
    const auto file = dir / "bild-\xC3\xA4\xE2\x82\xAC.tga";  // non-ASCII name, as UTF-8
    WriteFile(file, Targa24());

    const QImage bitmap = BitmapImporter::LoadTGA(Path(file));
    std::filesystem::remove(file);

    EXPECT_EQ(bitmap.format(), QImage::Format_BGR888);
    ExpectTarga24Upright(bitmap);
}

TEST_F(BitmapImporterTest, WithoutFlipTheStoredBottomRowIsOnTop) {
    WriteFile(dir / "a.tga", Targa24());
    const QImage bitmap = Importer::LoadInternal(Path(dir / "a.tga"), FIF_TARGA, false);
    EXPECT_EQ(bitmap, BitmapImporter::LoadTGA(Path(dir / "a.tga")).mirrored(false, true));
    EXPECT_EQ(bitmap.pixel(0, 0), qRgb(0, 0, 0));
}

TEST_F(BitmapImporterTest, TargaWithAlphaKeepsEveryAlphaByte) {
    // 2 x 2, top row stored first (descriptor bit 5); alpha 0, 1, 128, 255.
    Bytes bytes = TargaHeader(2, 2, 2, 32, 0x28);
    const Bytes pixels = {10, 20, 30, 0, 40, 50, 60, 1, 70, 80, 90, 128, 100, 110, 120, 255};
    bytes.insert(bytes.end(), pixels.begin(), pixels.end());
    WriteFile(dir / "alpha.tga", bytes);

    const QImage bitmap = BitmapImporter::LoadTGA(Path(dir / "alpha.tga"));
    ASSERT_EQ(bitmap.format(), QImage::Format_ARGB32);
    EXPECT_EQ(bitmap.pixel(0, 0), qRgba(30, 20, 10, 0));
    EXPECT_EQ(bitmap.pixel(1, 0), qRgba(60, 50, 40, 1));
    EXPECT_EQ(bitmap.pixel(0, 1), qRgba(90, 80, 70, 128));
    EXPECT_EQ(bitmap.pixel(1, 1), qRgba(120, 110, 100, 255));
}

TEST_F(BitmapImporterTest, MonochromeImagesKeepTheirBlackAndWhite) {
    struct Case {
        const char* name;
        RGBQUAD entry0;
        RGBQUAD entry1;
        QRgb colourOfZero;
    };
    const Case cases[] = {
        {"min-is-white", Quad(255, 255, 255), Quad(0, 0, 0), qRgb(255, 255, 255)},
        {"min-is-black", Quad(0, 0, 0), Quad(255, 255, 255), qRgb(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 9 pixels wide, so that a row spans two bytes; picture top row 0 1 0 ...
        Dib dib = AllocateDib(9, 2, 1, {c.entry0, c.entry1});
        SetIndices(dib.get(), 1, {0, 1, 0, 0, 0, 0, 0, 0, 1});
        SetIndices(dib.get(), 0, {1, 1, 1, 1, 1, 1, 1, 1, 0});
        const auto file = dir / (std::string(c.name) + ".bmp");
        ASSERT_TRUE(FreeImage_Save(FIF_BMP, dib.get(), file.c_str(), 0));

        const QImage bitmap = Importer::LoadInternal(Path(file), FIF_BMP, true);
        ASSERT_EQ(bitmap.format(), QImage::Format_Mono);
        EXPECT_EQ(bitmap.colorTable(), (QList<QRgb>{c.colourOfZero, ~c.colourOfZero | 0xFF000000}));
        EXPECT_EQ(bitmap.pixel(0, 0), c.colourOfZero);
        EXPECT_NE(bitmap.pixel(1, 0), c.colourOfZero);
        EXPECT_NE(bitmap.pixel(8, 0), c.colourOfZero);
        EXPECT_EQ(bitmap.pixel(8, 1), c.colourOfZero);
    }
}

TEST_F(BitmapImporterTest, PaletteAndGreyImagesBecomeIndexedWithTheirColourTable) {
    const std::vector<RGBQUAD> palette = {Quad(200, 10, 10), Quad(10, 200, 10), Quad(10, 10, 200), Quad(1, 2, 3)};
    std::vector<RGBQUAD> grey;
    for (int i = 0; i < 256; ++i)
        grey.push_back(Quad(i, i, i));

    struct Case {
        const char* name;
        FREE_IMAGE_FORMAT format;
        unsigned depth;
        std::vector<RGBQUAD> entries;
        int saveFlags;
    };
    const Case cases[] = {
        {"palette.tga", FIF_TARGA, 8, palette, 0},
        {"palette-rle.tga", FIF_TARGA, 8, palette, TARGA_SAVE_RLE},
        {"grey.tga", FIF_TARGA, 8, grey, 0},
        {"palette4.bmp", FIF_BMP, 4, palette, 0},
    };
    // Five pixels wide: a 4-bit row ends in half a byte.
    const std::vector<uint8_t> topRow = {0, 1, 2, 3, 3};
    const std::vector<uint8_t> bottomRow = {3, 3, 2, 1, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dib dib = AllocateDib(5, 2, c.depth, c.entries);
        SetIndices(dib.get(), 1, topRow);
        SetIndices(dib.get(), 0, bottomRow);
        const auto file = dir / c.name;
        ASSERT_TRUE(FreeImage_Save(c.format, dib.get(), file.c_str(), c.saveFlags));

        const QImage bitmap = Importer::LoadInternal(Path(file), c.format, true);
        ASSERT_EQ(bitmap.format(), QImage::Format_Indexed8);
        ASSERT_EQ(bitmap.size(), QSize(5, 2));
        ASSERT_GE(bitmap.colorCount(), 4);
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(bitmap.pixelIndex(x, 0), topRow[x]) << x;
            EXPECT_EQ(bitmap.pixelIndex(x, 1), bottomRow[x]) << x;
        }
        for (int i = 0; i < 4; ++i) {
            const RGBQUAD& e = c.entries[i];
            EXPECT_EQ(bitmap.color(i), qRgb(e.rgbRed, e.rgbGreen, e.rgbBlue)) << i;
        }
    }
}

TEST_F(BitmapImporterTest, SixteenBitTargaIsWidenedToTwentyFourBits) {
    // Channel values that survive five bits unchanged.
    Dib rgb = AllocateDib(2, 1, 24);
    RGBQUAD left = Quad(255, 0, 0), right = Quad(0, 255, 255);
    FreeImage_SetPixelColor(rgb.get(), 0, 0, &left);
    FreeImage_SetPixelColor(rgb.get(), 1, 0, &right);
    Dib packed(FreeImage_ConvertTo16Bits555(rgb.get()));
    ASSERT_TRUE(FreeImage_Save(FIF_TARGA, packed.get(), (dir / "16.tga").c_str(), 0));

    const QImage bitmap = BitmapImporter::LoadTGA(Path(dir / "16.tga"));
    ASSERT_EQ(bitmap.format(), QImage::Format_BGR888);
    EXPECT_EQ(bitmap.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(bitmap.pixel(1, 0), qRgb(0, 255, 255));
}

TEST_F(BitmapImporterTest, LoadImageDecodesOtherFormatsAsArgb32) {
    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 20, 30, 255));
    picture.setPixel(1, 2, qRgba(200, 100, 50, 255));

    QImage halfTransparent = picture;
    halfTransparent.setPixel(3, 0, qRgba(90, 60, 30, 77));
    ASSERT_TRUE(halfTransparent.save(QString::fromStdString((dir / "p.png").string()), "PNG"));
    ASSERT_TRUE(
        picture.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString((dir / "p.bmp").string()), "BMP"));

    for (const char* name : {"p.png", "p.bmp"}) {
        SCOPED_TRACE(name);
        const std::optional<QImage> bitmap = BitmapImporter::LoadImage(Path(dir / name));
        ASSERT_TRUE(bitmap.has_value());
        EXPECT_EQ(bitmap->format(), QImage::Format_ARGB32);
        EXPECT_EQ(bitmap->size(), QSize(4, 3));
        EXPECT_EQ(bitmap->pixel(1, 2), qRgba(200, 100, 50, 255));
    }
    EXPECT_EQ(BitmapImporter::LoadImage(Path(dir / "p.png"))->pixel(3, 0), qRgba(90, 60, 30, 77));
}

TEST_F(BitmapImporterTest, LoadImageGivesTargaFilesTheTargaResult) {
    WriteFile(dir / "a.tga", Targa24());
    const std::optional<QImage> bitmap = BitmapImporter::LoadImage(Path(dir / "a.tga"));
    ASSERT_TRUE(bitmap.has_value());
    EXPECT_EQ(bitmap->format(), QImage::Format_BGR888);
    ExpectTarga24Upright(*bitmap);
}

TEST_F(BitmapImporterTest, NoFileIsNoBitmapForLoadImageAndFileNotFoundForTheTargaPath) {
    std::filesystem::create_directory(dir / "folder");
    const Platform::String withNul = Path(dir / "a.tga") + Platform::String(1, u'\0') + u"x";
    WriteFile(dir / "a.tga", Targa24());
    for (const Platform::String& path : {Path(dir / "missing.tga"), Path(dir / "folder"), withNul}) {
        EXPECT_FALSE(BitmapImporter::LoadImage(path).has_value());
        try {
            BitmapImporter::LoadTGA(path);
            ADD_FAILURE() << "no error";
        } catch (const Platform::FileNotFoundException& error) {
            EXPECT_EQ(MessageOf(error), "Unable to find the specified file.");
        }
    }
}

TEST_F(BitmapImporterTest, UnreadableFilesAreFileNotFound) {
    WriteFile(dir / "text.txt", Bytes{'n', 'o', ' ', 'i', 'm', 'a', 'g', 'e', ' ', 'h', 'e', 'r', 'e', '\n'});
    WriteFile(dir / "a.tga", Targa24());

    EXPECT_THROW(BitmapImporter::LoadImage(Path(dir / "text.txt")), Platform::FileNotFoundException);
    EXPECT_THROW(BitmapImporter::LoadTGA(Path(dir / "text.txt")), Platform::FileNotFoundException);
    // A format number FreeImage does not have reads nothing.
    for (int format : {-1, 1000})
        EXPECT_THROW(Importer::LoadInternal(Path(dir / "a.tga"), format, true), Platform::FileNotFoundException);
}

TEST_F(BitmapImporterTest, TruncatedTargaIsAnErrorWhileCompleteOnesLoad) {
    // 4 x 2, run-length encoded: per row one run packet of 3 and one raw pixel.
    Bytes rle = TargaHeader(10, 4, 2, 24);
    const Bytes row = {0x82, 1, 2, 3, 0x00, 4, 5, 6};
    rle.insert(rle.end(), row.begin(), row.end());
    rle.insert(rle.end(), row.begin(), row.end());
    WriteFile(dir / "rle.tga", rle);
    const QImage complete = BitmapImporter::LoadTGA(Path(dir / "rle.tga"));
    EXPECT_EQ(complete.pixel(2, 1), qRgb(3, 2, 1));
    EXPECT_EQ(complete.pixel(3, 1), qRgb(6, 5, 4));

    const Bytes plain = Targa24();
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"plain-minus-1.tga", Bytes(plain.begin(), plain.end() - 1)},
        {"plain-one-row.tga", Bytes(plain.begin(), plain.begin() + 18 + 9)},
        {"rle-minus-1.tga", Bytes(rle.begin(), rle.end() - 1)},
        {"rle-one-row.tga", Bytes(rle.begin(), rle.begin() + 18 + 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(dir / c.name, c.bytes);
        try {
            BitmapImporter::LoadTGA(Path(dir / c.name));
            ADD_FAILURE() << "no error";
        } catch (const Platform::ApplicationException& error) {
            EXPECT_EQ(MessageOf(error), "Image file is truncated");
        }
    }
}

TEST_F(BitmapImporterTest, TargaHeadersThatTheFileContradictsAreRefusedBeforeDecoding) {
    // Each of these made FreeImage read or write outside its buffers, or
    // allocate what the header announces, when it was handed the file.
    Bytes overshoot = TargaHeader(11, 1, 4, 8);  // 4 grey pixels, one run of 128
    overshoot.insert(overshoot.end(), {0xFF, 0x40});
    Bytes bigMap = TargaHeader(1, 1, 1, 8);  // colour map of 300 entries
    bigMap[1] = 1;
    bigMap[5] = 300 & 0xFF;
    bigMap[6] = 300 >> 8;
    bigMap[7] = 24;
    bigMap.resize(bigMap.size() + 300 * 3 + 1);
    Bytes grey16 = TargaHeader(3, 2, 1, 16);
    grey16.resize(grey16.size() + 4);
    Bytes unknownType = TargaHeader(25, 2, 1, 24);
    unknownType.resize(unknownType.size() + 6);
    struct Case {
        const char* name;
        Bytes bytes;
        const char* message;  // null: FileNotFoundException
    };
    const Case cases[] = {
        {"overshoot.tga", overshoot, "Image data is corrupt"},
        {"big-map.tga", bigMap, nullptr},
        {"grey16.tga", grey16, nullptr},
        {"unknown-type.tga", unknownType, nullptr},
        {"header-only.tga", Bytes(overshoot.begin(), overshoot.begin() + 17), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(dir / c.name, c.bytes);
        if (c.message == nullptr) {
            EXPECT_THROW(BitmapImporter::LoadTGA(Path(dir / c.name)), Platform::FileNotFoundException);
            continue;
        }
        try {
            BitmapImporter::LoadTGA(Path(dir / c.name));
            ADD_FAILURE() << "no error";
        } catch (const Platform::ApplicationException& error) {
            EXPECT_EQ(MessageOf(error), c.message);
        }
    }
}

TEST_F(BitmapImporterTest, TargaThatDoesNotUseItsColourMapShowsItsOwnPixels) {
    // True-colour and grey images may carry a colour map that they do not
    // use. Its bytes here are none of the picture's colours.
    const std::vector<QRgb> colours = {qRgba(255, 0, 0, 255),  qRgba(255, 0, 0, 255),    qRgba(255, 0, 0, 255),
                                       qRgba(0, 255, 0, 128),  qRgba(0, 0, 255, 0),      qRgba(255, 255, 0, 255),
                                       qRgba(0, 255, 255, 77), qRgba(255, 255, 255, 255)};
    const std::vector<uint8_t> greys = {0, 0, 0, 77, 128, 200, 255, 13};
    struct Case {
        const char* name;
        uint8_t imageType;
        uint8_t depth;
        TargaMap map;
        Bytes id;
    };
    const Case cases[] = {
        {"24-bit, 3 entries of 24 bits", 2, 24, {0, 3, 24}, {}},
        {"32-bit, 5 entries of 16 bits from entry 7, id field", 2, 32, {7, 5, 16}, {'i', 'd', '!'}},
        {"32-bit, 2 entries of 32 bits", 2, 32, {0, 2, 32}, {}},
        {"16-bit, 2 entries of 32 bits", 2, 16, {0, 2, 32}, {}},
        {"grey, 3 entries of 24 bits", 3, 8, {0, 3, 24}, {}},
        {"grey, 3 entries of 15 bits", 3, 8, {0, 3, 15}, {}},
    };
    for (const Case& c : cases) {
        for (bool runLength : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (runLength ? ", run-length" : ""));
            Bytes map(c.map.length * ((c.map.entryBits + 7u) / 8u));
            for (std::size_t i = 0; i < map.size(); ++i)
                map[i] = static_cast<uint8_t>(0x31 + 7 * i);
            std::vector<Bytes> pixels;
            std::vector<QRgb> picture;
            for (std::size_t i = 0; i < colours.size(); ++i) {
                if (c.imageType == 3) {
                    pixels.push_back({greys[i]});
                    picture.push_back(qRgb(greys[i], greys[i], greys[i]));
                } else {
                    pixels.push_back(TargaColour(colours[i], c.depth));
                    picture.push_back(c.depth == 32 ? colours[i] : Opaque(colours[i]));
                }
            }
            const Bytes header = TargaHeader(c.imageType, 4, 2, c.depth, c.depth == 32 ? 8 : 0, c.map);
            WriteFile(dir / "mapped.tga", TargaFile(header, c.id, map, pixels, runLength));

            ExpectPicture(BitmapImporter::LoadTGA(Path(dir / "mapped.tga")), picture, 4);
        }
    }
}

TEST_F(BitmapImporterTest, ColourMapThatStartsAboveEntryZeroGivesEveryIndexItsEntry) {
    // From entry 248 on, the map's last entry is entry 255.
    for (uint8_t entryBits : {24, 16, 32}) {
        for (uint16_t first : {5, 248}) {
            for (bool runLength : {false, true}) {
                SCOPED_TRACE(std::to_string(entryBits) + "-bit entries from entry " + std::to_string(first) +
                             (runLength ? ", run-length" : ""));
                ExpectMappedPicture(dir / "mapped.tga", first, entryBits, runLength);
            }
        }
    }
}

TEST_F(BitmapImporterTest, FifteenBitColourMapEntriesHoldFiveBitsAChannel) {
    for (uint16_t first : {0, 5}) {
        for (bool runLength : {false, true}) {
            SCOPED_TRACE("from entry " + std::to_string(first) + (runLength ? ", run-length" : ""));
            ExpectMappedPicture(dir / "mapped.tga", first, 15, runLength);
        }
    }
}

TEST_F(BitmapImporterTest, ColourMappedPixelOutsideItsMapIsCorrupt) {
    // A pixel is an index into the colour map; the file gives no colour for
    // an index that none of its map entries has. The map holds 8 entries;
    // with every index in it, the same file loads.
    for (bool runLength : {false, true}) {
        SCOPED_TRACE(runLength ? "every index in the map, run-length" : "every index in the map");
        ExpectMappedPicture(dir / "inside.tga", 0, 24, runLength);
    }
    struct Case {
        uint16_t first;
        std::size_t pixel;
        uint8_t index;
    };
    const Case cases[] = {{5, 0, 4}, {5, 9, 13}, {5, 4, 255}, {0, 3, 8}, {0, 9, 255}};
    for (const Case& c : cases) {
        for (bool runLength : {false, true}) {
            SCOPED_TRACE("map from entry " + std::to_string(c.first) + ", index " + std::to_string(c.index) +
                         (runLength ? ", run-length" : ""));
            WriteFile(dir / "outside.tga", MappedTarga(c.first, 24, runLength, c.pixel, c.index));
            try {
                BitmapImporter::LoadTGA(Path(dir / "outside.tga"));
                ADD_FAILURE() << "no error";
            } catch (const Platform::ApplicationException& error) {
                EXPECT_EQ(MessageOf(error), "Image data is corrupt");
            }
        }
    }
}

TEST_F(BitmapImporterTest, PixelTypesWithoutABitmapFormatAreNotSupported) {
    // A 16-bit grey TIFF decodes to a non-bitmap image type.
    Dib grey(FreeImage_AllocateT(FIT_UINT16, 3, 2));
    ASSERT_TRUE(FreeImage_Save(FIF_TIFF, grey.get(), (dir / "grey16.tif").c_str(), 0));
    try {
        Importer::LoadInternal(Path(dir / "grey16.tif"), FIF_TIFF, true);
        ADD_FAILURE() << "no error";
    } catch (const Platform::ApplicationException& error) {
        EXPECT_EQ(MessageOf(error), "Image type not supported");
    }

    // FreeImage's readers turn CMYK files into RGB with the default flags,
    // so the CMYK colour type is made directly on a decoded image.
    Dib cmyk = AllocateDib(2, 2, 32);
    FreeImage_GetICCProfile(cmyk.get())->flags |= FIICC_COLOR_IS_CMYK;
    ASSERT_EQ(FreeImage_GetColorType(cmyk.get()), FIC_CMYK);
    EXPECT_THROW(Orvane::Drawing::BitmapFromDecoded(cmyk.get()), Platform::ApplicationException);
}

}  // namespace

#include <orvane/drawing/inline_bitmaps.h>
#include <orvane/platform/exceptions.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace Platform = Orvane::Platform;

using Orvane::Drawing::InlineBitmaps;

namespace {

struct GlyphCase {
    const char* name;
    InlineBitmaps::Bitmaps glyph;
    std::vector<std::string> rows;  // '0' arrow (opaque black), '1' background
};

const std::string Blank = "11111111111";

const GlyphCase UpArrow{"UpArrow",
                        InlineBitmaps::UpArrow,
                        {Blank, Blank, "11111011111", "11110001111", "11100000111", "11000000011", "10000000001",
                         "11110001111", "11110001111", "11110001111", "11110001111", Blank, Blank}};

const GlyphCase DownArrow{"DownArrow",
                          InlineBitmaps::DownArrow,
                          {Blank, Blank, "11110001111", "11110001111", "11110001111", "11110001111", "10000000001",
                           "11000000011", "11100000111", "11110001111", "11111011111", Blank, Blank}};

const GlyphCase DropArrow{"DropArrow",
                          InlineBitmaps::DropArrow,
                          {Blank, Blank, Blank, Blank, Blank, Blank, "11000001111", "11100011111", "11110111111", Blank,
                           Blank, Blank, Blank, Blank, Blank, Blank}};

void PrintTo(const GlyphCase& glyph, std::ostream* out) { *out << glyph.name; }

class GlyphPixels : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(GlyphPixels, ArrowIsOpaqueBlackAndBackgroundFullyTransparent) {
    const GlyphCase& expected = GetParam();
    const QImage bitmap = InlineBitmaps::InlineBitmap(expected.glyph);

    ASSERT_EQ(bitmap.format(), QImage::Format_ARGB32);
    ASSERT_EQ(bitmap.width(), 11);
    ASSERT_EQ(bitmap.height(), static_cast<int>(expected.rows.size()));
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            const QRgb pixel = bitmap.pixel(x, y);
            if (expected.rows[y][x] == '0')
                EXPECT_EQ(pixel, qRgba(0, 0, 0, 255)) << "x " << x << " y " << y;
            else
                EXPECT_EQ(qAlpha(pixel), 0) << "x " << x << " y " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllGlyphs, GlyphPixels, ::testing::Values(UpArrow, DownArrow, DropArrow),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InlineBitmaps, DownArrowIsTheUpArrowMirrored) {
    EXPECT_EQ(InlineBitmaps::InlineBitmap(InlineBitmaps::DownArrow),
              InlineBitmaps::InlineBitmap(InlineBitmaps::UpArrow).mirrored(false, true));
}

TEST(InlineBitmaps, DropArrowHasNineOpaquePixels) {
    const QImage bitmap = InlineBitmaps::InlineBitmap(InlineBitmaps::DropArrow);
    int opaque = 0;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            opaque += qAlpha(bitmap.pixel(x, y)) == 255 ? 1 : 0;
    EXPECT_EQ(opaque, 9);
}

TEST(InlineBitmaps, EveryCallBuildsItsOwnBitmap) {
    QImage first = InlineBitmaps::InlineBitmap(InlineBitmaps::UpArrow);
    const QImage second = InlineBitmaps::InlineBitmap(InlineBitmaps::UpArrow);
    EXPECT_EQ(first, second);
    EXPECT_NE(first.constBits(), second.constBits());

    // Painting on one leaves the next request untouched.
    first.fill(Qt::red);
    EXPECT_EQ(InlineBitmaps::InlineBitmap(InlineBitmaps::UpArrow), second);
}

TEST(InlineBitmaps, ValueOutsideTheEnumerationIsAnInvalidArgument) {
    for (int value : {3, -1}) {
        EXPECT_THROW(InlineBitmaps::InlineBitmap(static_cast<InlineBitmaps::Bitmaps>(value)),
                     Platform::ArgumentException)
            << value;
    }
}

}  // namespace

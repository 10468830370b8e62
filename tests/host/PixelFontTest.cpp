/*
 * Checks text wrapping by column count, painting of glyph pixels into an RGBA image, and the glyph
 * lookup by character. Wrapping counts characters, not bytes or pixels. The painted image is tiny,
 * so that clipping at its right edge shows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/PixelFont.h"

using host::PixelFont;

TEST(PixelFont, WrapsAtSpacesNewlinesAndInsideLongWords) {
    struct Case {
        const char* text;
        int columns;
        std::vector<std::string> lines;
    };
    // At 7 columns "one two" just fits and the space after it is dropped; at 4 "three" fits no
    // line and splits into "thre" and "e". Empty text still gives one empty line.
    const Case cases[] = {
        {"", 10, {""}},
        {"short", 10, {"short"}},
        {"exactly ten", 11, {"exactly ten"}},
        {"one two three", 7, {"one two", "three"}},
        {"one two three", 4, {"one", "two", "thre", "e"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"first\nsecond line", 20, {"first", "second line"}},
        {"a\n\nb", 5, {"a", "", "b"}},
        {"caf\xc3\xa9 au lait", 20, {"caf? au lait"}},  // one character, one mark
        {"tab\there", 20, {"tab?here"}},
    };
    for (const Case& c : cases) EXPECT_EQ(PixelFont::wrap(c.text, c.columns), c.lines) << '"' << c.text << '"';
}

TEST(PixelFont, DrawsGlyphPixelsScaledAndClipped) {
    engine::Image img;
    img.width = 14;
    img.height = 20;
    img.rgba.assign(14u * 20u * 4u, 0);
    const engine::Color4B ink{10, 20, 30, 255};
    // "I" at scale 2 from (2, 2): its top bar is glyph columns 1-3 of row 0.
    PixelFont::drawLine(img, 2, 2, "II", ink, 2);  // the second one is mostly off the image
    // Reads the alpha byte: the image starts at 0 and the ink has 255, so alpha alone tells
    // painted pixels.
    auto lit = [&](int x, int y) { return img.rgba[(static_cast<std::size_t>(y) * 14 + x) * 4 + 3] == 255; };
    EXPECT_FALSE(lit(2, 2));
    EXPECT_FALSE(lit(3, 3));
    // Columns 1-3 at scale 2 from x = 2 cover x 4 to 9, so 10 is already outside.
    EXPECT_TRUE(lit(4, 2));
    EXPECT_TRUE(lit(9, 3));
    EXPECT_FALSE(lit(10, 2));
    EXPECT_TRUE(lit(6, 6)) << "the stem";
    EXPECT_FALSE(lit(4, 6));
    EXPECT_EQ(img.rgba[(2u * 14 + 4) * 4], 10);
    // Rows lie end to end, so an unclipped write at x = 14 would land at x = 0 one row down.
    for (int y = 0; y < 20; ++y) EXPECT_FALSE(lit(0, y)) << "the second glyph starts past the edge, nothing wraps";
}

// The game's font has capitals only: a small letter draws as its capital; other marks keep
// their own glyphs.
TEST(PixelFont, SmallLettersDrawAsTheirCapitals) {
    for (char c = 'a'; c <= 'z'; ++c) {
        const uint8_t* small = PixelFont::glyph(c);
        const uint8_t* capital = PixelFont::glyph(static_cast<char>(c - 'a' + 'A'));
        EXPECT_TRUE(std::equal(small, small + PixelFont::kGlyphHeight, capital)) << c;
    }
    // wrap puts '?' for what it can't show; a mark borrowing that glyph would match it here.
    const char marks[] = {'{', '|', '}', '~', '`', '?'};
    for (std::size_t i = 0; i < sizeof marks; ++i)
        for (std::size_t j = i + 1; j < sizeof marks; ++j)
            EXPECT_FALSE(std::equal(PixelFont::glyph(marks[i]), PixelFont::glyph(marks[i]) + PixelFont::kGlyphHeight,
                                    PixelFont::glyph(marks[j])))
                << marks[i] << " and " << marks[j];
}

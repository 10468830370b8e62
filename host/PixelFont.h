#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Image.h"

namespace host {

// A 5x7 pixel font (descenders one row below) for the host's own overlays, the glyphs of the game's
// pictures: small letters draw as capitals. Printable ASCII only: any other character (a UTF-8
// sequence counts as one) draws as '?'.
class PixelFont {
public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 8;  // seven, and a row for descenders
    static constexpr int kAdvance = 6;      // glyph plus one column of space
    static constexpr int kLineHeight = 10;  // glyph plus two rows of space

    // kGlyphHeight rows, top first; bit 4 is the leftmost column.
    static const uint8_t* glyph(char c);
    // The text as one byte per shown character.
    static std::string printable(const std::string& utf8);
    // Lines of at most maxColumns characters: breaks at '\n' always, at the last space
    // that fits where there is one, else inside the word.
    static std::vector<std::string> wrap(const std::string& utf8, int maxColumns);
    // Draws one line with its top-left corner at (x, y) (image pixels, y down), each font
    // pixel as a scale x scale block; whatever falls outside the image is dropped.
    static void drawLine(engine::Image& image, int x, int y, const std::string& line, const engine::Color4B& color,
                         int scale);
};

}  // namespace host

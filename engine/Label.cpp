/*
 * Turns strings into textured quads in two ways. LabelAtlas cuts glyphs from a ready picture and,
 * on each text change, works out one quad for each character that has a cell in the grid.
 * LabelText paints its text into a new texture with the built-in font and draws that as a single
 * quad. In both, setString does the layout and draw reads its result, so a new colour or opacity
 * shows at the next draw without a rebuild. Each label holds a reference to its texture until it
 * is replaced or the label is destroyed.
 */
#include "engine/Label.h"

#include <cmath>

#include "engine/Image.h"
#include "engine/Texture.h"

namespace engine {

// ---------------------------------------------------------------------------
// LabelAtlas

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMap, int glyphWidth, int glyphHeight,
                               int firstChar) {
    auto* l = new LabelAtlas();
    // The texture and grid values must be in place before setString, because the rebuild it starts
    // reads them to find the glyphs.
    assignRetained(l->m_texture, TextureCache::shared().addImage(charMap));
    // A negative size becomes 0, which rebuild takes to mean that there is no grid to draw from.
    l->m_glyphW = glyphWidth > 0 ? glyphWidth : 0;
    l->m_glyphH = glyphHeight > 0 ? glyphHeight : 0;
    l->m_first = firstChar;
    l->setString(text);
    return autoreleased(l);
}

LabelAtlas::~LabelAtlas() { safeRelease(m_texture); }

void LabelAtlas::setString(const std::string& text) {
    m_string = text;
    rebuild();
}

void LabelAtlas::rebuild() {
    m_quads.clear();
    const float gw = static_cast<float>(m_glyphW), gh = static_cast<float>(m_glyphH);
    // Set before the early return, so the label has its size even with nothing to draw. size()
    // counts bytes, so a multi-byte UTF-8 character takes several cells.
    setContentSize({gw * static_cast<float>(m_string.size()), gh});
    // Also guards the divisions by glyph size below.
    if (!m_texture || m_glyphW == 0 || m_glyphH == 0) return;
    const int tw = m_texture->pixelsWide(), th = m_texture->pixelsHigh();
    // Whole glyphs only: a picture 100 pixels wide with 16-pixel glyphs has 6 columns, and its
    // last 4 pixels are ignored.
    const int columns = tw / m_glyphW, rows = th / m_glyphH;
    const int glyphs = columns * rows;
    for (std::size_t i = 0; i < m_string.size(); ++i) {
        // The cast keeps codes above 127 from turning negative where char is signed. With m_first
        // = 48, '3' (code 51) gives index 3.
        const int index = static_cast<unsigned char>(m_string[i]) - m_first;
        if (index < 0 || index >= glyphs) continue;  // no glyph: the cell stays blank
        // Cells are numbered along a row, then downwards: with 4 columns, index 6 is col 2, row 1.
        // columns cannot be 0 here, since glyphs would then be 0 and the test above would have
        // skipped the character.
        const int col = index % columns, row = index / columns;
        const float left = static_cast<float>(col * m_glyphW) / static_cast<float>(tw);
        const float right = static_cast<float>((col + 1) * m_glyphW) / static_cast<float>(tw);
        // v grows down the picture while y grows up the label, so the bottom corners take the
        // larger v. With 16-pixel glyphs in a picture 64 high, row 1 runs from 0.25 to 0.5.
        const float top = static_cast<float>(row * m_glyphH) / static_cast<float>(th);
        const float bottom = static_cast<float>((row + 1) * m_glyphH) / static_cast<float>(th);
        // Placed by position in the text, not by the number of quads so far, so a skipped
        // character leaves its gap.
        const float x = gw * static_cast<float>(i);
        Quad q;
        q.bl.pos = {x, 0};
        q.br.pos = {x + gw, 0};
        q.tl.pos = {x, gh};
        q.tr.pos = {x + gw, gh};
        q.bl.u = left;
        q.bl.v = bottom;
        q.br.u = right;
        q.br.v = bottom;
        q.tl.u = left;
        q.tl.v = top;
        q.tr.u = right;
        q.tr.v = top;
        m_quads.push_back(q);
    }
}

void LabelAtlas::draw(RenderContext& ctx) {
    const Color4B c{m_color.r, m_color.g, m_color.b, m_opacity};
    // Works on a copy, so the stored quads stay untouched and take the current colour at each
    // draw.
    for (Quad q : m_quads) {
        for (QuadVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) v->color = c;
        ctx.addQuad(this, m_texture, q, c, false, false);
    }
}

// ---------------------------------------------------------------------------
// LabelText and its pixel font

namespace {

// One character's picture, top row first, with '#' for a lit pixel. Each row needs at least
// kGlyphWidth characters, because rasterise reads that many without checking the length.
struct Glyph {
    char code;
    const char* rows[LabelText::kGlyphHeight];
};

// clang-format off
const Glyph kFont[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
    {'"', {" # # ", " # # ", "     ", "     ", "     ", "     ", "     "}},
    {'#', {" # # ", " # # ", "#####", " # # ", "#####", " # # ", " # # "}},
    {'$', {"  #  ", " ####", "# #  ", " ### ", "  # #", "#### ", "  #  "}},
    {'%', {"##   ", "##  #", "   # ", "  #  ", " #   ", "#  ##", "   ##"}},
    {'&', {" ##  ", "#  # ", "# #  ", " #   ", "# # #", "#  # ", " ## #"}},
    {'\'', {"  #  ", "  #  ", "     ", "     ", "     ", "     ", "     "}},
    {'(', {"   # ", "  #  ", " #   ", " #   ", " #   ", "  #  ", "   # "}},
    {')', {" #   ", "  #  ", "   # ", "   # ", "   # ", "  #  ", " #   "}},
    {'*', {"     ", "  #  ", "# # #", " ### ", "# # #", "  #  ", "     "}},
    {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
    {',', {"     ", "     ", "     ", "     ", "  ## ", "   # ", "  #  "}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    {'/', {"     ", "    #", "   # ", "  #  ", " #   ", "#    ", "     "}},
    {':', {"     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "}},
    {';', {"     ", " ##  ", " ##  ", "     ", " ##  ", "  #  ", " #   "}},
    {'<', {"   # ", "  #  ", " #   ", "#    ", " #   ", "  #  ", "   # "}},
    {'=', {"     ", "     ", "#####", "     ", "#####", "     ", "     "}},
    {'>', {" #   ", "  #  ", "   # ", "    #", "   # ", "  #  ", " #   "}},
    {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
    {'@', {" ### ", "#   #", "    #", " ## #", "# # #", "# # #", " ### "}},
    {'[', {" ### ", " #   ", " #   ", " #   ", " #   ", " #   ", " ### "}},
    {']', {" ### ", "   # ", "   # ", "   # ", "   # ", "   # ", " ### "}},
    {'_', {"     ", "     ", "     ", "     ", "     ", "     ", "#####"}},
};
// clang-format on

const Glyph* glyphFor(char c) {
    // The table holds capitals only, so 'g' becomes 103 - 97 + 65 = 71, which is 'G'.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const Glyph& g : kFont)
        if (g.code == c) return &g;
    return nullptr;  // drawn as a blank cell
}

}  // namespace

LabelText* LabelText::create(const std::string& text, const std::string& fontName, float fontSize,
                             const Color3B& color) {
    auto* l = new LabelText();
    l->m_anchor = {0.5f, 0.5f};
    l->m_fontName = fontName;
    // With size 0 the text is still rasterised, but the label's content size is zero.
    l->m_fontSize = fontSize > 0 ? fontSize : 0;
    l->m_color = color;
    // Comes after the font size is set, because rasterise derives the content size from it.
    l->setString(text);
    return autoreleased(l);
}

LabelText::~LabelText() { safeRelease(m_texture); }

void LabelText::setString(const std::string& text) {
    m_string = text;
    rasterise();
}

// Rebuilds the texture from m_string. Lit font pixels are written straight into an RGBA image,
// which then becomes the label's new texture.
void LabelText::rasterise() {
    safeRelease(m_texture);
    // Cleared at once, so that an empty text leaves draw nothing to use and the destructor cannot
    // release the old texture again.
    m_texture = nullptr;
    // Without this return the width below would be 0 * 6 - 1 = -1.
    if (m_string.empty()) {
        setContentSize({0, 0});
        return;
    }
    Image img;
    // Three characters give 3 * 6 - 1 = 17 pixels.
    img.width = static_cast<int>(m_string.size()) * kAdvance - 1;  // no blank column after the last glyph
    img.height = kGlyphHeight;
    // Starts fully transparent, so gaps, unlit pixels and unknown characters need no writing.
    img.rgba.assign(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4, 0);
    for (std::size_t i = 0; i < m_string.size(); ++i) {
        const Glyph* g = glyphFor(m_string[i]);
        if (!g) continue;
        for (int y = 0; y < kGlyphHeight; ++y)
            for (int x = 0; x < kGlyphWidth; ++x) {
                if (g->rows[y][x] != '#') continue;
                // Glyph rows and image rows both start at the top, so nothing is flipped. For i =
                // 1, x = 2, y = 1 in an image 17 wide, px is 8 and the byte offset is (17 + 8) * 4
                // = 100.
                const std::size_t px = static_cast<std::size_t>(i) * kAdvance + static_cast<std::size_t>(x);
                unsigned char* p =
                    &img.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) + px) * 4];
                p[0] = p[1] = p[2] = p[3] = 255;
            }
    }
    // Points per font pixel: at font size 14 the scale is 2, and a 17 x 7 image covers 34 x 14
    // points.
    const float scale = m_fontSize / static_cast<float>(kGlyphHeight);
    setContentSize({static_cast<float>(img.width) * scale, static_cast<float>(img.height) * scale});
    m_texture = Texture::createFromImage("text:" + m_string, std::move(img));
    // The label's own reference, given back by the next rasterise or by the destructor.
    m_texture->retain();
    m_texture->setAliasTexParameters();  // keep the pixels square when scaled up
}

void LabelText::draw(RenderContext& ctx) {
    if (!m_texture) return;
    const Color4B c{m_color.r, m_color.g, m_color.b, m_opacity};
    // Spans the content size that rasterise set, which is how the font size reaches the screen.
    Quad q = rectQuad(m_contentSize.width, m_contentSize.height, c);
    ctx.addQuad(this, m_texture, q, c, false, false);
}

}  // namespace engine

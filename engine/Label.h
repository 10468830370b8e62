#pragma once
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Render.h"

namespace engine {

class Texture;

// A node that shows a string; lets code change the text of a label it found by tag
// without knowing which kind of label it is.
class Label : public Node {
public:
    virtual void setString(const std::string& text) = 0;
    const std::string& string() const { return m_string; }

protected:
    std::string m_string;
};

// A number label drawn from a character map: a picture cut into a grid of equal
// glyphs, row by row, the first glyph standing for `firstChar` and the others for the
// following character codes. Each character takes one glyph width; a character that
// has no glyph in the map is left blank. Anchor (0, 0) by default.
class LabelAtlas : public Label {
public:
    // A picture that cannot be loaded is reported by the loader; the label then keeps
    // its text and size but draws nothing.
    static LabelAtlas* create(const std::string& text, const std::string& charMap, int glyphWidth, int glyphHeight,
                              int firstChar);
    ~LabelAtlas() override;

    void setString(const std::string& text) override;
    Texture* texture() const { return m_texture; }
    int glyphWidth() const { return m_glyphW; }
    int glyphHeight() const { return m_glyphH; }
    int firstChar() const { return m_first; }

    void draw(RenderContext& ctx) override;

private:
    void rebuild();

    Texture* m_texture = nullptr;
    int m_glyphW = 0, m_glyphH = 0, m_first = 0;
    std::vector<Quad> m_quads;  // in the label's space, colour applied when drawn
};

// A line of text drawn with the engine's built-in 5x7 pixel font (upper-case letters,
// lower case shown as upper case, digits and common punctuation; other characters
// are blank), scaled so that a glyph is `fontSize` points high. The font file name is
// only recorded. The glyphs are white and the label's colour tints them. Anchor
// (0.5, 0.5) by default.
class LabelText : public Label {
public:
    static LabelText* create(const std::string& text, const std::string& fontName, float fontSize,
                             const Color3B& color = Color3B(255, 255, 255));
    ~LabelText() override;

    void setString(const std::string& text) override;
    const std::string& fontName() const { return m_fontName; }
    float fontSize() const { return m_fontSize; }
    // The rasterised text (one texture pixel per font pixel), or nullptr for an empty text.
    Texture* texture() const { return m_texture; }

    void draw(RenderContext& ctx) override;

    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;
    static constexpr int kAdvance = 6;  // glyph plus one blank column

private:
    void rasterise();

    std::string m_fontName;
    float m_fontSize = 0;
    Texture* m_texture = nullptr;
};

}  // namespace engine

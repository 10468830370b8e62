/*
 * Checks labels drawn from a glyph picture and labels rasterised from the built-in pixel font. The
 * tests put labels in a scene, call draw() and inspect the resulting commands: their positions,
 * texture coordinates, colours and number. A number label yields one quad per visible character, a
 * text label a single quad showing its whole texture. The pixel font is also checked directly by
 * turning a label's texture into rows of text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "tests/engine/WidgetTestSupport.h"

using namespace engine;

namespace {

class Labels : public widgettest::WidgetTest {
protected:
    // Lit pixels of a text label's texture, one string per row.
    static std::vector<std::string> rows(LabelText* label) {
        std::vector<std::string> out;
        const Image* img = label->texture()->pixels();
        for (int y = 0; y < img->height; ++y) {
            std::string row;
            // The pixels are RGBA, so offset 3 is the alpha byte, and any alpha other than zero
            // counts as lit.
            for (int x = 0; x < img->width; ++x)
                row += img->rgba[(static_cast<std::size_t>(y) * img->width + x) * 4 + 3] ? '#' : ' ';
            out.push_back(row);
        }
        return out;
    }
};

}  // namespace

TEST_F(Labels, NumberLabelDrawsOneGlyphQuadPerCharacter) {
    // charmap_digits.png: '0'..'9' in one row of 18x26 cells, 180x26 in all.
    auto* label = LabelAtlas::create("0429", "engine/charmap_digits.png", 18, 26, '0');
    label->setPosition(100, 200);
    label->setColor({255, 0, 0});
    label->setOpacity(128);
    scene->addChild(label);
    EXPECT_EQ(label->contentSize(), Size(72, 26));
    EXPECT_EQ(label->string(), "0429");

    const auto& cmds = draw();
    ASSERT_EQ(cmds.size(), 4u);
    // These are glyph indices counted from '0'. The digit 4 covers u from 0.4 to 0.5, one tenth of
    // the picture's width.
    const int digits[] = {0, 4, 2, 9};
    for (int i = 0; i < 4; ++i) {
        const DrawCommand& c = cmds[static_cast<std::size_t>(i)];
        EXPECT_EQ(c.node, label);
        EXPECT_EQ(keyOf(c), "engine/charmap_digits.png");
        // The label's position is the lower left corner of its first glyph, and each further glyph
        // starts 18 to the right.
        EXPECT_EQ(c.quad.bl.pos, Vec2(100 + 18.f * i, 200));
        EXPECT_EQ(c.quad.tr.pos, Vec2(118 + 18.f * i, 226));
        EXPECT_FLOAT_EQ(c.quad.bl.u, digits[i] / 10.f);
        EXPECT_FLOAT_EQ(c.quad.tr.u, (digits[i] + 1) / 10.f);
        EXPECT_FLOAT_EQ(c.quad.tl.v, 0);
        EXPECT_FLOAT_EQ(c.quad.bl.v, 1);
        EXPECT_EQ(c.color, Color4B(255, 0, 0, 128));
    }
}

TEST_F(Labels, CharactersOutsideTheMapAreSkippedButKeepTheirPlace) {
    // In "1 - 2" the 2 is the fifth character, so its quad starts at 4 * 18 = 72 although three
    // characters before it draw nothing. The 0xE9 literal is split from the 5 because a hex escape
    // would otherwise take in that digit too.
    struct Case {
        const char* text;
        std::vector<float> quadX;  // left edges of the quads drawn
    };
    // '0' is the first glyph and '9' the last: space and '-' lie below, ':' above, 0xE9 far above.
    const Case cases[] = {
        {"1 - 2", {0, 72}},
        {"9:", {0}},
        {"-", {}},
        {"\xE9"
         "5",
         {18}},
        {"", {}},
    };
    for (const Case& c : cases) {
        auto* label = LabelAtlas::create(c.text, "engine/charmap_digits.png", 18, 26, '0');
        scene->addChild(label);
        const auto& cmds = draw();
        std::vector<float> xs;
        for (const auto& cmd : cmds) xs.push_back(cmd.quad.bl.pos.x);
        EXPECT_EQ(xs, c.quadX) << c.text;
        // The width counts skipped characters as well, so "9:" is 36 wide with just one quad.
        EXPECT_EQ(label->contentSize(), Size(18.f * std::string(c.text).size(), 26)) << c.text;
        // Each draw must see one label alone, or the quads of earlier cases would be counted
        // again.
        label->removeFromParent();
    }
}

TEST_F(Labels, GlyphGridRunsAlongRowsThenDown) {
    // 64x32 picture as 16x16 glyphs: four per row, two rows, first glyph 'A'.
    auto* label = LabelAtlas::create("AFH", "engine/test_picture.png", 16, 16, 'A');
    scene->addChild(label);
    const auto& cmds = draw();
    ASSERT_EQ(cmds.size(), 3u);
    struct Uv {
        float left, top;
    };
    // With four glyphs per row, 'F' is glyph 5, in column 1 of row 1, which gives u 0.25 and v
    // 0.5. A cell is 16/64 = 0.25 wide and 16/32 = 0.5 high.
    const Uv expected[] = {{0, 0}, {0.25f, 0.5f}, {0.75f, 0.5f}};  // glyphs 0, 5 and 7
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(cmds[i].quad.tl.u, expected[i].left) << i;
        EXPECT_FLOAT_EQ(cmds[i].quad.tl.v, expected[i].top) << i;
        EXPECT_FLOAT_EQ(cmds[i].quad.br.u, expected[i].left + 0.25f) << i;
        EXPECT_FLOAT_EQ(cmds[i].quad.br.v, expected[i].top + 0.5f) << i;
    }
    label->setString("I");  // glyph 8: past the last of the eight
    EXPECT_TRUE(draw().empty());
}

TEST_F(Labels, NumberLabelWithoutItsPictureOrGlyphSizeDrawsNothing) {
    auto* missing = LabelAtlas::create("12", "engine/no_such_digits.png", 18, 26, '0');
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(errorCount(), 1);
    // The size comes from the text and the glyph size, 2 * 18 by 26, so it does not depend on the
    // picture.
    EXPECT_EQ(missing->contentSize(), Size(36, 26));
    auto* flat = LabelAtlas::create("12", "engine/charmap_digits.png", 0, 26, '0');
    auto* low = LabelAtlas::create("12", "engine/charmap_digits.png", 18, 0, '0');
    scene->addChild(missing);
    scene->addChild(flat);
    scene->addChild(low);
    // Changing the text must also work when there is no picture to cut glyphs from.
    missing->setString("3");
    EXPECT_EQ(missing->string(), "3");
    EXPECT_TRUE(draw().empty());
    // The smallest glyph there is still draws.
    scene->addChild(LabelAtlas::create("12", "engine/charmap_digits.png", 1, 1, '0'));
    // Both quads belong to the new label, since the three others are still in the scene and add
    // nothing.
    EXPECT_EQ(draw().size(), 2u);
}

TEST_F(Labels, TextLabelRasterisesThePixelFont) {
    auto* label = LabelText::create("Hi!", "fonts/none.ttf", 7);
    EXPECT_EQ(label->fontName(), "fonts/none.ttf");
    EXPECT_EQ(errorCount(), 0) << "a missing font file is no error";
    ASSERT_NE(label->texture(), nullptr);
    // Three characters take 3 * 6 - 1 = 17 columns: five for each glyph and one blank column
    // between neighbours.
    const std::vector<std::string> expected = {
        "#   #  ###    #  ", "#   #   #     #  ", "#   #   #     #  ", "#####   #     #  ",
        "#   #   #     #  ", "#   #   #        ", "#   #  ###    #  ",
    };
    EXPECT_EQ(rows(label), expected) << "lower case is shown as upper case";

    label->setString("a~b");  // no glyph for '~': a blank cell
    const std::vector<std::string> blank = rows(label);
    ASSERT_EQ(blank.size(), 7u);
    // The middle character owns columns 6 to 11, its five glyph columns and the gap after them.
    for (const std::string& r : blank) EXPECT_EQ(r.substr(6, 6), "      ");
    EXPECT_EQ(rows(LabelText::create("A B", "", 7)), rows(LabelText::create("a~B", "", 7)));
}

TEST_F(Labels, TextLabelIsScaledToItsSizeAndTintedByItsColour) {
    auto* label = LabelText::create("Stage", "Arial", 45, {255, 0, 0});
    label->setPosition(320, 720);
    scene->addChild(label);
    // 5 glyphs of 6 font columns less the last blank one, each column 45/7 points.
    const float w = 29 * 45.f / 7;
    // That is about 186.43 points. The last glyph's blank column is left out, which makes 5 * 6 -
    // 1 = 29 columns.
    EXPECT_FLOAT_EQ(label->contentSize().width, w);
    EXPECT_FLOAT_EQ(label->contentSize().height, 45);
    const auto& cmds = draw();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].texture, label->texture());
    EXPECT_TRUE(label->texture()->isAliased());
    EXPECT_EQ(cmds[0].color, Color4B(255, 0, 0, 255));
    // Unlike a number label, a text label is anchored at its centre, so half its width lies to
    // each side of x 320 and its top is at 742.5.
    EXPECT_FLOAT_EQ(cmds[0].quad.bl.pos.x, 320 - w / 2);  // centred on its position
    EXPECT_FLOAT_EQ(cmds[0].quad.tr.pos.y, 720 + 22.5f);

    label->setString("");
    EXPECT_EQ(label->contentSize(), Size(0, 0));
    EXPECT_TRUE(draw().empty());
    EXPECT_FLOAT_EQ(LabelText::create("A", "", 1)->contentSize().height, 1);  // the smallest size shows
    // A negative size gives an empty label instead of a mirrored or failing one.
    EXPECT_FLOAT_EQ(LabelText::create("A", "", -3)->contentSize().height, 0);
}

TEST_F(Labels, BothKindsTakeTextThroughTheCommonBase) {
    Label* labels[] = {LabelAtlas::create("", "engine/charmap_digits.png", 18, 26, '0'), LabelText::create("", "", 10)};
    for (Label* l : labels) {
        l->setString("-5");
        // The text is kept as given even where a character has no glyph, like '-' in the digit
        // picture.
        EXPECT_EQ(l->string(), "-5");
    }
}

TEST_F(Labels, TextLabelMapsItsWholePictureUprightOntoItsQuad) {
    auto* label = LabelText::create("Go", "Arial", 21, {255, 255, 255});
    scene->addChild(label);
    const auto& cmds = draw();
    ASSERT_EQ(cmds.size(), 1u);
    const Quad& q = cmds[0].quad;
    // The picture's first row is its top: v 0 at the top corners, 1 at the bottom ones.
    const struct {
        const QuadVertex& corner;
        float u, v;
    } corners[] = {{q.bl, 0, 1}, {q.br, 1, 1}, {q.tl, 0, 0}, {q.tr, 1, 0}};
    for (const auto& c : corners) {
        EXPECT_FLOAT_EQ(c.corner.u, c.u);
        EXPECT_FLOAT_EQ(c.corner.v, c.v);
    }
}

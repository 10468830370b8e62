/*
 * Draws a message box or a two-button question over the game's frame and finds which button a
 * point falls on. The oldest pending engine message box comes first, and the question follows once
 * none is left. layout() turns the content into wrapped lines and rectangles, build() paints them
 * into one texture, and commands() returns a shade and that texture as draw commands. Both
 * commands() and answerAt() go through layout() first, so a click is tested against the same
 * rectangles that are painted. The layout is kept until the content, the surface size or the count
 * of dismissed boxes changes.
 */
#include "host/MessageOverlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/Texture.h"
#include "host/PixelFont.h"

namespace host {
namespace {

const engine::Color4B kShade{0, 0, 0, 128};
const engine::Color4B kBox{28, 36, 60, 240};
const engine::Color4B kBorder{210, 214, 230, 255};
const engine::Color4B kTitle{255, 216, 96, 255};
const engine::Color4B kText{255, 255, 255, 255};
const engine::Color4B kButton{52, 84, 150, 255};

// Corners are in draw points with y up, while texture v runs from 0 at the top edge to 1 at the
// bottom, so the image's first row lands at the top. A null texture gives a plain coloured quad.
// The command holds the texture without taking a reference.
engine::DrawCommand quad(const engine::Texture* tex, float x0, float y0, float x1, float y1,
                         const engine::Color4B& color) {
    engine::DrawCommand c;
    c.kind = tex ? engine::DrawKind::TexturedQuad : engine::DrawKind::ColorQuad;
    c.texture = tex;
    c.color = color;
    c.quad.bl = {{x0, y0}, 0, 1, color};
    c.quad.br = {{x1, y0}, 1, 1, color};
    c.quad.tl = {{x0, y1}, 0, 0, color};
    c.quad.tr = {{x1, y1}, 1, 0, color};
    return c;
}

// Overwrites pixels, alpha included, with no blending. The rectangle is clipped to the image, and
// a width or height of zero or less paints nothing.
void fill(engine::Image& img, int x, int y, int w, int h, const engine::Color4B& c) {
    for (int py = std::max(0, y); py < std::min(img.height, y + h); ++py)
        for (int px = std::max(0, x); px < std::min(img.width, x + w); ++px) {
            unsigned char* p = &img.rgba[(static_cast<std::size_t>(py) * img.width + px) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
}

}  // namespace

MessageOverlay::MessageOverlay() {
    // The handler only logs and captures nothing; what is drawn comes from the engine's pending
    // list, read afresh in current().
    engine::setMessageBoxHandler([](const std::string& title, const std::string& text) {
        engine::engineLog("message box: %s: %s", title.c_str(), text.c_str());
    });
}

MessageOverlay::~MessageOverlay() {
    engine::setMessageBoxHandler({});
    engine::safeRelease(m_texture);
}

// Integer division rounds down: 640 gives 3, 480 gives 2 (1440 / 640), and 200 would give 0, which
// is raised to 1 so that text keeps a size.
int MessageOverlay::textScale(int width) { return std::max(1, width * 3 / 640); }

bool MessageOverlay::showing() const { return m_hasQuestion || !engine::pendingMessageBoxes().empty(); }

bool MessageOverlay::asking() const { return m_hasQuestion && engine::pendingMessageBoxes().empty(); }

void MessageOverlay::dismiss() {
    engine::MessageBoxRecord gone;
    // The count goes up only when a box was really taken off; layout() compares it to tell a new
    // box from the last one even when both say the same.
    if (engine::popMessageBox(gone)) ++m_dismissed;
}

void MessageOverlay::setQuestion(const Question* question) {
    // No layout is thrown away here: layout() compares the texts themselves and notices a changed
    // question.
    m_hasQuestion = question != nullptr;
    m_question = question ? *question : Question();
}

bool MessageOverlay::current(Shown& out) const {
    const auto& pending = engine::pendingMessageBoxes();
    if (!pending.empty()) {
        // Empty answers are what mark a message box; layout() gives it no button row.
        out = {pending.front().title, pending.front().text, {}, {}};
        return true;
    }
    if (!m_hasQuestion) return false;
    out = {m_question.title, m_question.text, m_question.yes, m_question.no};
    return true;
}

MessageOverlay::Answer MessageOverlay::answerAt(int width, int height, float x, float y) {
    Shown shown;
    if (!asking() || !current(shown)) return Answer::None;
    layout(shown, width, height);
    // Floor, not a plain cast, keeps points just outside the surface outside: -0.5 becomes -1,
    // where a cast would give 0. Subtracting the box corner gives the box pixels in which the
    // button rectangles are kept.
    const int px = static_cast<int>(std::floor(x)) - m_boxX, py = static_cast<int>(std::floor(y)) - m_boxY;
    if (m_yesRect.holds(px, py)) return Answer::Yes;
    if (m_noRect.holds(px, py)) return Answer::No;
    return Answer::None;
}

std::vector<engine::DrawCommand> MessageOverlay::commands(int width, int height) {
    Shown shown;
    if (!current(shown)) return {};
    layout(shown, width, height);
    // Painting is left until drawing needs it, since answerAt() may have renewed the layout
    // without a picture.
    if (!m_built) build();
    std::vector<engine::DrawCommand> out;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    out.push_back(quad(nullptr, 0, 0, w, h, kShade));
    if (m_texture) {
        // Draw points have y up.
        const float x0 = static_cast<float>(m_boxX);
        const float y0 = static_cast<float>(height - m_boxY - m_boxHeight);
        out.push_back(quad(m_texture, x0, y0, x0 + static_cast<float>(m_boxWidth), y0 + static_cast<float>(m_boxHeight),
                           {255, 255, 255, 255}));
    }
    return out;
}

void MessageOverlay::layout(const Shown& shown, int width, int height) {
    // m_laidAt starts at the largest value and m_dismissed at 0, so the first call does not match
    // and lays out.
    if (m_laidAt == m_dismissed && shown == m_laidOut && width == m_laidWidth && height == m_laidHeight) return;
    m_laidOut = shown;
    m_laidWidth = width;
    m_laidHeight = height;
    m_laidAt = m_dismissed;
    m_built = false;

    const bool question = !shown.yes.empty() || !shown.no.empty();
    const int scale = textScale(width);
    const int pad = 6 * scale, advance = PixelFont::kAdvance * scale, lineHeight = PixelFont::kLineHeight * scale;
    // A tenth of the width stays free on either side: 640 gives a box of 512. The lower bound
    // keeps room for one glyph between the pads on a very narrow surface.
    const int boxW = std::max(advance + 2 * pad, width - 2 * (width / 10));
    const int columns = std::max(1, (boxW - 2 * pad) / advance);
    // The answers sit in a row under the text, each two lines high.
    const int buttonH = question ? 2 * lineHeight : 0;
    const int buttonRow = question ? buttonH + pad : 0;
    m_titleLines.clear();
    m_textLines.clear();
    if (!shown.title.empty()) m_titleLines = PixelFont::wrap(shown.title, columns);
    if (!shown.text.empty()) m_textLines = PixelFont::wrap(shown.text, columns);
    // What does not fit on the surface is cut off at the bottom; the answers always show.
    const int gap = !m_titleLines.empty() && !m_textLines.empty() ? lineHeight / 2 : 0;
    // The title has first claim on the lines: if 10 fit and the title takes 3, the text keeps at
    // most 7. At least one line is allowed even when the height has no room for it.
    const int maxLines = std::max(1, (height - 2 * pad - gap - buttonRow) / lineHeight);
    if (static_cast<int>(m_titleLines.size()) > maxLines) m_titleLines.resize(static_cast<std::size_t>(maxLines));
    const int room = maxLines - static_cast<int>(m_titleLines.size());
    if (static_cast<int>(m_textLines.size()) > room) m_textLines.resize(static_cast<std::size_t>(std::max(0, room)));
    const int lines = static_cast<int>(m_titleLines.size() + m_textLines.size());
    const int textH = std::max(1, lines) * lineHeight + gap;
    const int boxH = std::min(height, 2 * pad + textH + buttonRow);

    m_scale = scale;
    m_gap = gap;
    m_boxWidth = boxW;
    m_boxHeight = boxH;
    m_boxX = (width - boxW) / 2;
    // The halving rounds down below the box, so an odd spare point goes above it: height 101 and
    // box height 50 leave 25 below and 26 above.
    m_boxY = height - (height - boxH) / 2 - boxH;
    m_yesRect = m_noRect = Rect();
    if (question) {
        // Three pads are taken off, for left, middle and right. With a 512 box and a pad of 18,
        // the buttons are 229 wide, at 18 and at 265, with 18 between them.
        const int buttonW = (boxW - 3 * pad) / 2;
        const int y = std::max(0, boxH - pad - buttonH);
        m_yesRect = {pad, y, buttonW, buttonH};
        m_noRect = {boxW - pad - buttonW, y, buttonW, buttonH};
    }
}

void MessageOverlay::build() {
    m_built = true;
    // The pad, advance and line height must be worked out as in layout(), which sized the box and
    // cut the lines by them.
    const int scale = m_scale, pad = 6 * scale, advance = PixelFont::kAdvance * scale;
    const int lineHeight = PixelFont::kLineHeight * scale;
    const int boxW = m_boxWidth, boxH = m_boxHeight;

    engine::Image img;
    img.width = boxW;
    img.height = boxH;
    img.rgba.assign(static_cast<std::size_t>(boxW) * boxH * 4, 0);
    fill(img, 0, 0, boxW, boxH, kBorder);
    // Insetting the second fill by one font pixel leaves the first one showing as the border; the
    // buttons below are made the same way.
    fill(img, scale, scale, boxW - 2 * scale, boxH - 2 * scale, kBox);
    int y = pad;
    for (const std::string& line : m_titleLines) {
        // Adding scale centres the line as if it were one font pixel narrower than its glyph
        // advances. One byte counts as one glyph.
        const int x = (boxW - static_cast<int>(line.size()) * advance + scale) / 2;
        PixelFont::drawLine(img, x, y, line, kTitle, scale);
        y += lineHeight;
    }
    y += m_gap;
    for (const std::string& line : m_textLines) {
        const int x = (boxW - static_cast<int>(line.size()) * advance + scale) / 2;
        PixelFont::drawLine(img, x, y, line, kText, scale);
        y += lineHeight;
    }
    const std::pair<const Rect*, const std::string*> answers[] = {{&m_yesRect, &m_laidOut.yes},
                                                                  {&m_noRect, &m_laidOut.no}};
    for (const auto& [rect, label] : answers) {
        // A message box has empty rectangles, so no buttons are painted.
        if (rect->w <= 0) continue;
        fill(img, rect->x, rect->y, rect->w, rect->h, kBorder);
        fill(img, rect->x + scale, rect->y + scale, rect->w - 2 * scale, rect->h - 2 * scale, kButton);
        const std::string shown = PixelFont::printable(*label);
        // Labels are not wrapped: what does not fit inside the button's border is cut off at the
        // end.
        const int columns = std::max(1, (rect->w - 2 * scale) / advance);
        const std::string fitted = shown.substr(0, static_cast<std::size_t>(columns));
        const int x = rect->x + (rect->w - static_cast<int>(fitted.size()) * advance + scale) / 2;
        PixelFont::drawLine(img, x, rect->y + (rect->h - PixelFont::kGlyphHeight * scale) / 2, fitted, kText, scale);
    }

    // The overlay keeps one reference to the current picture and gives up the old one here. A draw
    // list that outlives the next build therefore needs its own reference. If no texture comes
    // back, commands() draws the shade alone.
    engine::safeRelease(m_texture);
    m_texture = engine::Texture::createFromImage("host/message-box-" + std::to_string(++m_builds), std::move(img));
    if (m_texture) {
        m_texture->retain();
        m_texture->setAliasTexParameters();
    }
}

}  // namespace host

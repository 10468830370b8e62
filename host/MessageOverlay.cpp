#include "host/MessageOverlay.h"

#include <algorithm>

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
    engine::setMessageBoxHandler([](const std::string& title, const std::string& text) {
        engine::engineLog("message box: %s: %s", title.c_str(), text.c_str());
    });
}

MessageOverlay::~MessageOverlay() {
    engine::setMessageBoxHandler({});
    engine::safeRelease(m_texture);
}

bool MessageOverlay::showing() const { return !engine::pendingMessageBoxes().empty(); }

void MessageOverlay::dismiss() {
    engine::MessageBoxRecord gone;
    if (engine::popMessageBox(gone)) ++m_dismissed;
}

std::vector<engine::DrawCommand> MessageOverlay::commands(int width, int height) {
    const auto& pending = engine::pendingMessageBoxes();
    if (pending.empty()) return {};
    const engine::MessageBoxRecord& box = pending.front();
    if (!m_texture || m_builtAt != m_dismissed || box.title != m_title || box.text != m_text ||
        width != m_builtWidth || height != m_builtHeight)
        build(box.title, box.text, width, height);
    std::vector<engine::DrawCommand> out;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    out.push_back(quad(nullptr, 0, 0, w, h, kShade));
    if (m_texture) {
        const float x0 = static_cast<float>((width - m_boxWidth) / 2);
        const float y0 = static_cast<float>((height - m_boxHeight) / 2);
        out.push_back(quad(m_texture, x0, y0, x0 + static_cast<float>(m_boxWidth),
                           y0 + static_cast<float>(m_boxHeight), {255, 255, 255, 255}));
    }
    return out;
}

void MessageOverlay::build(const std::string& title, const std::string& text, int width, int height) {
    m_title = title;
    m_text = text;
    m_builtWidth = width;
    m_builtHeight = height;
    m_builtAt = m_dismissed;

    const int scale = std::max(1, width / 320);
    const int pad = 6 * scale, advance = PixelFont::kAdvance * scale, lineHeight = PixelFont::kLineHeight * scale;
    const int boxW = std::max(advance + 2 * pad, width - 2 * (width / 10));
    const int columns = std::max(1, (boxW - 2 * pad) / advance);
    std::vector<std::string> titleLines, textLines;
    if (!title.empty()) titleLines = PixelFont::wrap(title, columns);
    if (!text.empty()) textLines = PixelFont::wrap(text, columns);
    // What does not fit on the surface is cut off at the bottom.
    const int gap = !titleLines.empty() && !textLines.empty() ? lineHeight / 2 : 0;
    const int maxLines = std::max(1, (height - 2 * pad - gap) / lineHeight);
    if (static_cast<int>(titleLines.size()) > maxLines) titleLines.resize(static_cast<std::size_t>(maxLines));
    const int room = maxLines - static_cast<int>(titleLines.size());
    if (static_cast<int>(textLines.size()) > room) textLines.resize(static_cast<std::size_t>(std::max(0, room)));
    const int lines = static_cast<int>(titleLines.size() + textLines.size());
    const int boxH = std::min(height, 2 * pad + std::max(1, lines) * lineHeight + gap);

    engine::Image img;
    img.width = boxW;
    img.height = boxH;
    img.rgba.assign(static_cast<std::size_t>(boxW) * boxH * 4, 0);
    fill(img, 0, 0, boxW, boxH, kBorder);
    fill(img, scale, scale, boxW - 2 * scale, boxH - 2 * scale, kBox);
    int y = pad;
    for (const std::string& line : titleLines) {
        const int x = (boxW - static_cast<int>(line.size()) * advance + scale) / 2;
        PixelFont::drawLine(img, x, y, line, kTitle, scale);
        y += lineHeight;
    }
    y += gap;
    for (const std::string& line : textLines) {
        PixelFont::drawLine(img, pad, y, line, kText, scale);
        y += lineHeight;
    }

    engine::safeRelease(m_texture);
    m_texture = engine::Texture::createFromImage("host/message-box-" + std::to_string(++m_builds), std::move(img));
    if (m_texture) {
        m_texture->retain();
        m_texture->setAliasTexParameters();
    }
    m_boxWidth = boxW;
    m_boxHeight = boxH;
}

}  // namespace host

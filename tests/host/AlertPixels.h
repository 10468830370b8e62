#pragma once
#include <algorithm>
#include <string>

#include "engine/Image.h"
#include "host/PixelFont.h"

namespace hosttest {

// An answer button of an alert box in a screenshot: the rectangle its fill covers
// (screenshot pixels, y down) and how many label pixels lie in it.
struct AnswerButton {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int labelPixels = 0;
    bool found() const { return right >= left; }
    int centreX() const { return (left + right) / 2; }
    int centreY() const { return (top + bottom) / 2; }
};

// The alert's two buttons, found by their fill colour left and right of the middle;
// their labels are the white pixels inside.
inline void findAnswerButtons(const engine::Image& img, AnswerButton& left, AnswerButton& right) {
    auto px = [&img](int x, int y) { return &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4]; };
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const unsigned char* p = px(x, y);
            if (p[0] != 52 || p[1] != 84 || p[2] != 150) continue;
            AnswerButton& b = x < img.width / 2 ? left : right;
            b.left = std::min(b.left, x);
            b.right = std::max(b.right, x);
            b.top = std::min(b.top, y);
            b.bottom = std::max(b.bottom, y);
        }
    for (AnswerButton* b : {&left, &right}) {
        if (!b->found()) continue;
        for (int y = b->top; y <= b->bottom; ++y)
            for (int x = b->left; x <= b->right; ++x) {
                const unsigned char* p = px(x, y);
                b->labelPixels += p[0] == 255 && p[1] == 255 && p[2] == 255;
            }
    }
}

// The pixels the host's font lights for a label drawn at a scale.
inline int labelPixels(const std::string& label, int scale) {
    engine::Image img;
    img.width = static_cast<int>(label.size()) * host::PixelFont::kAdvance * scale;
    img.height = host::PixelFont::kGlyphHeight * scale;
    img.rgba.assign(static_cast<std::size_t>(img.width) * img.height * 4, 0);
    host::PixelFont::drawLine(img, 0, 0, label, {255, 255, 255, 255}, scale);
    int lit = 0;
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) lit += img.rgba[i] != 0;
    return lit;
}

}  // namespace hosttest

#pragma once
#include <string>
#include <vector>

#include "engine/Render.h"

namespace engine {
class Texture;
}

namespace host {

// The engine's message boxes, shown one at a time over the frame, oldest first, until
// the player dismisses them (the host sends it the clicks and keys meanwhile).
class MessageOverlay {
public:
    MessageOverlay();
    ~MessageOverlay();
    MessageOverlay(const MessageOverlay&) = delete;
    MessageOverlay& operator=(const MessageOverlay&) = delete;

    bool showing() const;
    // Takes the box shown off the screen.
    void dismiss();
    // What to draw over a surface of width x height points; nothing without a box.
    std::vector<engine::DrawCommand> commands(int width, int height);

private:
    void build(const std::string& title, const std::string& text, int width, int height);

    engine::Texture* m_texture = nullptr;  // the box shown, title and text drawn in
    std::string m_title, m_text;
    int m_builtWidth = 0, m_builtHeight = 0;
    unsigned long m_dismissed = 0, m_builtAt = ~0ul;
    unsigned long m_builds = 0;  // a fresh texture key for each picture
    int m_boxWidth = 0, m_boxHeight = 0;
};

}  // namespace host

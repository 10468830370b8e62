#pragma once
#include <string>
#include <vector>

#include "engine/Render.h"

namespace engine {
class Texture;
}

namespace host {

// The engine's message boxes, shown one at a time over the frame, oldest first, until
// the player dismisses them (the host sends it the clicks and keys meanwhile); after
// them, the question the host has been asked to put, with its two answer buttons.
class MessageOverlay {
public:
    enum class Answer { None, Yes, No };
    // A question with two answers, as the activity's alerts put them.
    struct Question {
        std::string title, text, yes, no;
    };

    MessageOverlay();
    ~MessageOverlay();
    MessageOverlay(const MessageOverlay&) = delete;
    MessageOverlay& operator=(const MessageOverlay&) = delete;

    // A message box or the question is shown.
    bool showing() const;
    // The question is shown: no message box stands before it.
    bool asking() const;
    // Takes the message box shown off the screen; nothing while the question is shown.
    void dismiss();
    // The question to show once no message box is left (a copy is kept); null for none.
    void setQuestion(const Question* question);
    // The answer whose button holds the point (surface points, origin top-left, y down)
    // of a width x height surface while the question is shown; else None.
    Answer answerAt(int width, int height, float x, float y);
    // Font pixels per glyph pixel on a surface `width` points wide: three on the 640-wide
    // design surface, the size of the game's own texts; every line is centred.
    static int textScale(int width);
    // What to draw over a surface of width x height points; nothing when nothing is shown.
    std::vector<engine::DrawCommand> commands(int width, int height);

private:
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;  // box pixels, y down
        bool holds(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    };
    // What is shown: a message box has no answers.
    struct Shown {
        std::string title, text, yes, no;
        bool operator==(const Shown& o) const {
            return title == o.title && text == o.text && yes == o.yes && no == o.no;
        }
    };
    bool current(Shown& out) const;
    // Lays out what is shown for the surface size, when it or the size has changed.
    void layout(const Shown& shown, int width, int height);
    void build();

    engine::Texture* m_texture = nullptr;  // the box shown, title, text and answers drawn in
    bool m_hasQuestion = false;
    Question m_question;
    // The layout of the box shown.
    Shown m_laidOut;
    int m_laidWidth = 0, m_laidHeight = 0;
    unsigned long m_dismissed = 0, m_laidAt = ~0ul;
    bool m_built = false;
    int m_scale = 1;
    std::vector<std::string> m_titleLines, m_textLines;
    int m_gap = 0;
    int m_boxWidth = 0, m_boxHeight = 0;
    int m_boxX = 0, m_boxY = 0;  // top-left corner on the surface, y down
    Rect m_yesRect, m_noRect;    // empty for a message box
    unsigned long m_builds = 0;  // a fresh texture key for each picture
};

}  // namespace host

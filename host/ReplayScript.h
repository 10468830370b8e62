#pragma once
#include <string>
#include <vector>

namespace host {

// The on-screen controls the keyboard holds: the pad in one direction, or a button.
enum class ControlKey { Left, Right, Up, Down, A, B };
constexpr int kControlKeyCount = 6;

// One scripted input: a touch at surface points (origin top-left, y down, as a device
// reports touches), a key, an answer to the activity's alert, or the word that the next
// purchase is cancelled in the platform store, given before frame
// `frame` (counted from 1) is run.
struct ReplayEvent {
    enum class Kind { Down, Move, Up, Back, Menu, Control, Yes, No, StoreCancel };
    unsigned long frame = 0;
    Kind kind = Kind::Down;
    float x = 0, y = 0;
    int finger = 0;
    ControlKey key = ControlKey::Left;  // a control key, pressed or released
    bool pressed = false;
};

// A replay script: one event a line,
//   <frame> down|move|up <x> <y> [<finger 0-9>]
//   <frame> key back|menu
//   <frame> key left|right|up|down|a|b down|up
//   <frame> answer yes|no
//   <frame> store cancel
// with blank lines and lines starting with '#' ignored.
class ReplayScript {
public:
    enum class LineKind { Event, Blank, Bad };
    // Reads one line; for a bad one, `error` says what is wrong with it.
    static LineKind parseLine(const std::string& line, ReplayEvent& out, std::string& error);

    // Reads a whole script; on a bad line nothing is kept and `error` is "line N: why".
    bool parse(const std::string& text, std::string& error);
    // Same, from a file; `error` then starts with the file name.
    bool load(const std::string& path, std::string& error);

    // In frame order; events of one frame in script order.
    const std::vector<ReplayEvent>& events() const { return m_events; }

private:
    std::vector<ReplayEvent> m_events;
};

}  // namespace host

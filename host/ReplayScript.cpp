/*
 * Turns replay text into a list of input events ordered by frame. Loading a file reads it whole
 * and hands the text to the parser, which cuts it into lines, splits each into words and checks
 * them by position. Events gather in a local list that replaces the stored one only once the last
 * line has passed. A failure message grows on its way up: the reason first, then the line number,
 * then the path.
 */
#include "host/ReplayScript.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace host {
namespace {

std::vector<std::string> tokens(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string t;
    while (in >> t) out.push_back(t);
    return out;
}

// Wants a digit first because strtoll would also take leading spaces or a sign: "-3" and "+3" both
// fail. "12x" fails as `end` stops at the x, and a number too large sets errno. `out` may be
// overwritten even when the result is false.
bool wholeNumber(const std::string& s, long long& out) {
    if (s.empty() || !std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

bool coordinate(const std::string& s, float& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // strtod reads "inf" and "nan" without an error, hence the isfinite test. "12px" stops at the
    // p and is refused, as is anything outside 0 to 1e6; `out` is then left as it was.
    if (errno != 0 || *end != '\0' || !std::isfinite(v) || v < 0 || v > 1e6) return false;
    out = static_cast<float>(v);
    return true;
}

// Must stay in the order of ControlKey: parseKey casts the index found here straight to the enum,
// so "down" at 3 becomes ControlKey::Down.
const char* const kControlKeyNames[kControlKeyCount] = {"left", "right", "up", "down", "a", "b"};

// "key back", "key menu", or a control key going down or up: "key left down".
ReplayScript::LineKind parseKey(const std::vector<std::string>& t, ReplayEvent& out, std::string& error) {
    if (t.size() == 3 && (t[2] == "back" || t[2] == "menu")) {
        out.kind = t[2] == "back" ? ReplayEvent::Kind::Back : ReplayEvent::Kind::Menu;
        return ReplayScript::LineKind::Event;
    }
    // The key name is t[2] and its state t[3], after the frame and "key". In "5 key up down" the
    // up key is pressed, since "down" is read as the state.
    if (t.size() == 4 && (t[3] == "down" || t[3] == "up")) {
        for (int k = 0; k < kControlKeyCount; ++k) {
            if (t[2] != kControlKeyNames[k]) continue;
            out.kind = ReplayEvent::Kind::Control;
            out.key = static_cast<ControlKey>(k);
            out.pressed = t[3] == "down";
            return ReplayScript::LineKind::Event;
        }
    }
    error = "expected \"key back\", \"key menu\" or \"key left|right|up|down|a|b down|up\"";
    return ReplayScript::LineKind::Bad;
}

}  // namespace

ReplayScript::LineKind ReplayScript::parseLine(const std::string& line, ReplayEvent& out, std::string& error) {
    const std::vector<std::string> t = tokens(line);
    // Tokens are never empty, so t[0][0] exists. Indented '#' lines count as comments too, as
    // leading spaces are gone by now.
    if (t.empty() || t[0][0] == '#') return LineKind::Blank;
    // Clears whatever a reused `out` held, so an omitted finger means 0.
    out = ReplayEvent();
    long long frame = 0;
    if (!wholeNumber(t[0], frame) || frame < 1) {
        error = "expected a frame number (1 or more), found \"" + t[0] + "\"";
        return LineKind::Bad;
    }
    out.frame = static_cast<unsigned long>(frame);
    if (t.size() < 2) {
        error = "expected an event after the frame number";
        return LineKind::Bad;
    }
    const std::string& what = t[1];
    if (what == "key") return parseKey(t, out, error);
    if (what == "answer") {
        if (t.size() != 3 || (t[2] != "yes" && t[2] != "no")) {
            error = "expected \"answer yes\" or \"answer no\"";
            return LineKind::Bad;
        }
        out.kind = t[2] == "yes" ? ReplayEvent::Kind::Yes : ReplayEvent::Kind::No;
        return LineKind::Event;
    }
    if (what == "store") {
        if (t.size() != 3 || t[2] != "cancel") {
            error = "expected \"store cancel\"";
            return LineKind::Bad;
        }
        out.kind = ReplayEvent::Kind::StoreCancel;
        return LineKind::Event;
    }
    // Unknown words have to be turned away here, because the choice below takes whatever is
    // neither "down" nor "move" as Up.
    if (what != "down" && what != "move" && what != "up") {
        error = "unknown event \"" + what + "\" (down, move, up, key, answer or store)";
        return LineKind::Bad;
    }
    out.kind = what == "down"   ? ReplayEvent::Kind::Down
               : what == "move" ? ReplayEvent::Kind::Move
                                : ReplayEvent::Kind::Up;
    if (t.size() < 4 || t.size() > 5) {
        error = "expected \"" + what + " X Y\" with an optional finger number";
        return LineKind::Bad;
    }
    if (!coordinate(t[2], out.x) || !coordinate(t[3], out.y)) {
        error = "bad position \"" + t[2] + " " + t[3] + "\" (two numbers, 0 or more)";
        return LineKind::Bad;
    }
    if (t.size() == 5) {
        long long finger = 0;
        // Only the upper bound needs testing: wholeNumber has already refused a minus sign.
        if (!wholeNumber(t[4], finger) || finger > 9) {
            error = "bad finger \"" + t[4] + "\" (0 to 9)";
            return LineKind::Bad;
        }
        out.finger = static_cast<int>(finger);
    }
    return LineKind::Event;
}

bool ReplayScript::parse(const std::string& text, std::string& error) {
    std::vector<ReplayEvent> events;
    std::istringstream in(text);
    std::string line;
    // Blank and comment lines are counted as well, so the number in an error matches the line in
    // the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ReplayEvent e;
        std::string why;
        switch (parseLine(line, e, why)) {
            case LineKind::Event: events.push_back(e); break;
            case LineKind::Blank: break;
            case LineKind::Bad: error = "line " + std::to_string(number) + ": " + why; return false;
        }
    }
    // The sort has to be stable: a down and an up both written for frame 10 must keep their script
    // order, which std::sort does not promise.
    std::stable_sort(events.begin(), events.end(),
                     [](const ReplayEvent& a, const ReplayEvent& b) { return a.frame < b.frame; });
    m_events = std::move(events);
    return true;
}

bool ReplayScript::load(const std::string& path, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::string text;
    bool readable = f != nullptr;
    if (f) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
        // Asked before fclose, after which the stream may no longer be used.
        readable = !std::ferror(f);  // a folder opens, then fails to read
        std::fclose(f);
    }
    if (!readable) {
        error = path + ": cannot read the script";
        return false;
    }
    if (!parse(text, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace host

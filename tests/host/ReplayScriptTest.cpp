/*
 * Feeds text to the replay script reader at two levels: parseLine on single lines, then parse and
 * load on whole texts and files. The single-line tests walk tables of rows, give each row a fresh
 * event and error string, and compare the returned LineKind first, then the event's fields or the
 * message. The whole-script tests keep one ReplayScript over several calls, so they also see what
 * a failed read leaves behind in it.
 */
#include <gtest/gtest.h>

#include "host/ReplayScript.h"
#include "tests/engine/TempDir.h"

using host::ReplayEvent;
using host::ReplayScript;
using Kind = ReplayEvent::Kind;
using LineKind = ReplayScript::LineKind;

namespace {

struct GoodLine {
    const char* text;
    unsigned long frame;
    Kind kind;
    float x, y;
    // Also 0 when a touch line has no fourth value, so "120 down 320 480" means finger 0. Rows
    // without a position have 0 in x, y and finger.
    int finger;
};

struct BadLine {
    const char* text;
    // Looked up as a substring, so a row fixes just the telling words and the rest of the message
    // is free to change.
    const char* why;  // part of the message
};

}  // namespace

TEST(ReplayScript, GoodLines) {
    const GoodLine cases[] = {
        {"120 down 320 480", 120, Kind::Down, 320, 480, 0},
        {"121 up 320 480", 121, Kind::Up, 320, 480, 0},
        {"5 move 10.5 0", 5, Kind::Move, 10.5f, 0, 0},
        {"  7\tdown  1 2   3 ", 7, Kind::Down, 1, 2, 3},
        {"8 up 1 2 9", 8, Kind::Up, 1, 2, 9},
        {"200 key back", 200, Kind::Back, 0, 0, 0},
        {"1 key menu", 1, Kind::Menu, 0, 0, 0},
        {"90 answer yes", 90, Kind::Yes, 0, 0, 0},
        {" 91  answer\tno ", 91, Kind::No, 0, 0, 0},
        {"92 store cancel", 92, Kind::StoreCancel, 0, 0, 0},
    };
    for (const GoodLine& c : cases) {
        ReplayEvent e;
        std::string error;
        // Stops at the first row that fails to parse, since the fields of such an event would mean
        // nothing.
        ASSERT_EQ(ReplayScript::parseLine(c.text, e, error), LineKind::Event) << c.text << ": " << error;
        EXPECT_EQ(e.frame, c.frame) << c.text;
        EXPECT_EQ(e.kind, c.kind) << c.text;
        EXPECT_FLOAT_EQ(e.x, c.x) << c.text;
        EXPECT_FLOAT_EQ(e.y, c.y) << c.text;
        EXPECT_EQ(e.finger, c.finger) << c.text;
    }
}

TEST(ReplayScript, ControlKeyLines) {
    // The word after "key" names the key and the last word its state, so "12 key up down" presses
    // Up and "13 key down up" releases Down.
    const struct {
        const char* text;
        host::ControlKey key;
        bool pressed;
    } cases[] = {
        {"10 key left down", host::ControlKey::Left, true}, {"11 key right up", host::ControlKey::Right, false},
        {"12 key up down", host::ControlKey::Up, true},     {"13 key down up", host::ControlKey::Down, false},
        {"14  key a\tdown", host::ControlKey::A, true},     {"15 key b up", host::ControlKey::B, false},
    };
    for (const auto& c : cases) {
        ReplayEvent e;
        std::string error;
        ASSERT_EQ(ReplayScript::parseLine(c.text, e, error), LineKind::Event) << c.text << ": " << error;
        EXPECT_EQ(e.kind, Kind::Control) << c.text;
        EXPECT_EQ(e.key, c.key) << c.text;
        EXPECT_EQ(e.pressed, c.pressed) << c.text;
    }
}

TEST(ReplayScript, BlankLinesAndComments) {
    // The last text holds what looks like an event after the mark; leading spaces must not keep
    // the # from blanking the whole line.
    for (const char* text : {"", "   ", "\t", "# a comment", "   # indented comment 1 down 2 3"}) {
        ReplayEvent e;
        std::string error;
        EXPECT_EQ(ReplayScript::parseLine(text, e, error), LineKind::Blank) << '"' << text << '"';
    }
}

TEST(ReplayScript, BadLines) {
    // The frame number is checked first, so "answer yes" complains about the frame although its
    // event is sound. Frames start at 1, and a number too large for the type is refused instead of
    // wrapping. Words are case-sensitive, nan and inf are no positions, and fingers run from 0 to
    // 9: GoodLines accepts 9, while 10 is refused here.
    const BadLine cases[] = {
        {"down 1 2", "frame number"},
        {"0 down 1 2", "frame number"},
        {"-3 down 1 2", "frame number"},
        {"12x down 1 2", "frame number"},
        {"99999999999999999999999 down 1 2", "frame number"},
        {"4", "expected an event"},
        {"4 tap 1 2", "unknown event \"tap\""},
        {"4 DOWN 1 2", "unknown event"},
        {"4 down 1", "down X Y"},
        {"4 down", "down X Y"},
        {"4 down 1 2 3 4", "down X Y"},
        {"4 down a 2", "bad position"},
        {"4 down 1 2y", "bad position"},
        {"4 move -1 2", "bad position"},
        {"4 move nan 2", "bad position"},
        {"4 move inf 2", "bad position"},
        {"4 up 1 2 10", "bad finger"},
        {"4 up 1 2 -1", "bad finger"},
        {"4 up 1 2 one", "bad finger"},
        {"4 key", "key back"},
        {"4 key home", "key back"},
        {"4 key back now", "key back"},
        {"4 key left", "key left|right|up|down|a|b down|up"},
        {"4 key left press", "key left"},
        {"4 key c down", "key left"},
        {"4 key A down", "key left"},
        {"4 key b down now", "key left"},
        {"4 answer", "answer yes"},
        {"4 answer maybe", "answer yes"},
        {"4 answer YES", "answer yes"},
        {"4 answer yes no", "answer yes"},
        {"4 answer 1", "answer yes"},
        {"answer yes", "frame number"},
        {"4 answers yes", "unknown event \"answers\" (down, move, up, key, answer or store)"},
        {"4 store", "store cancel"},
        {"4 store buy", "store cancel"},
    };
    for (const BadLine& c : cases) {
        ReplayEvent e;
        std::string error;
        ASSERT_EQ(ReplayScript::parseLine(c.text, e, error), LineKind::Bad) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(ReplayScript, WholeScriptInFrameOrderKeepingTheOrderWithinAFrame) {
    ReplayScript s;
    std::string error;
    // The frames 30, 10, 30, 20, 20 must come out as 10, 20, 20, 30, 30, with back before yes and
    // up before down as written. A sort that is not stable could swap events of one frame and so
    // change the replay. Both line endings and an empty line are mixed in.
    ASSERT_TRUE(s.parse("# start\n30 up 1 1\r\n10 down 1 1\n30 down 2 2 1\n\n20 key back\n20 answer yes\r\n", error))
        << error;
    ASSERT_EQ(s.events().size(), 5u);
    EXPECT_EQ(s.events()[0].frame, 10u);
    EXPECT_EQ(s.events()[1].kind, Kind::Back);
    EXPECT_EQ(s.events()[2].kind, Kind::Yes);
    EXPECT_EQ(s.events()[3].kind, Kind::Up);
    EXPECT_EQ(s.events()[4].kind, Kind::Down);
    EXPECT_EQ(s.events()[4].finger, 1);
}

TEST(ReplayScript, BadLineNamesItsLine) {
    ReplayScript s;
    std::string error;
    ASSERT_TRUE(s.parse("1 key back\n", error));
    EXPECT_FALSE(s.parse("1 down 2 3\n\n# fine so far\n4 jump\n5 up 2 3\n", error));
    EXPECT_EQ(error.rfind("line 4: ", 0), 0u) << error;
    EXPECT_EQ(s.events().size(), 1u);  // the script read before is kept

    TempDir dir;
    const std::string path = dir.write("script.txt", "1 down 2 3\n2 up 2\n");
    EXPECT_FALSE(s.load(path, error));
    // A script read from a file puts its path before the line number.
    EXPECT_EQ(error.rfind(path + ": line 2: ", 0), 0u) << error;
    EXPECT_FALSE(s.load(dir.file("missing.txt"), error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
    // On some systems a folder can be opened for reading and fails only at the first read, so
    // checking the open alone would not catch it.
    EXPECT_FALSE(s.load(dir.path(), error)) << "a folder is no script";
}

// The game on copies of the generated content, each with one small damage: the built
// program runs from the title into the first stage and on, says what is wrong in exactly
// one error line naming the file, and ends its run as usual.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "tests/host/ProgramRun.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// The gift's box tapped away, NEW GAME, the first play's control help tapped away.
const char* const kIntoTheFirstStage =
    "30 down 10 10\n31 up 10 10\n60 down 320 405\n62 up 320 405\n100 down 320 300\n101 up 320 300\n";

enum class Put { Edited, Folder, Fifo, LinkLoop };

struct Damage {
    const char* name;
    const char* file;  // relative to the content
    Put put;
    std::function<std::string(std::string)> edit;  // for Put::Edited
    std::vector<std::string> said;                 // in the line besides the file's name
};

// The text with every match of pattern replaced (the pattern must match).
std::string Replaced(const std::string& text, const std::string& pattern, const std::string& with) {
    const std::regex re(pattern);
    EXPECT_TRUE(std::regex_search(text, re)) << pattern;
    return std::regex_replace(text, re, with);
}

// A database record's value of key at the three difficulties.
std::function<std::string(std::string)> RecordValue(const std::string& record, const std::string& key,
                                                    const std::string& value) {
    return [=](std::string text) {
        const std::size_t at = text.find("<desc_>" + record + "</desc_>");
        EXPECT_NE(at, std::string::npos) << record;
        const std::size_t end = text.find("</Data>", at);
        std::string body = text.substr(at, end - at);
        body = Replaced(body, "<([neh]_)?" + key + ">[^<]*</", "<$1" + key + ">" + value + "</");
        return text.replace(at, end - at, body);
    };
}

std::function<std::string(std::string)> Pattern(const std::string& pattern, const std::string& with) {
    return [=](std::string text) { return Replaced(text, pattern, with); };
}

const Damage kDamages[] = {
    {"HitPointsThatAreNoNumber",
     "sbdb.xml",
     Put::Edited,
     RecordValue("chr_1up", "nHP", "abc"),
     {"'chr_1up'", "'nHP'", "no number"}},
    {"ASpeedOutOfRange",
     "sbdb.xml",
     Put::Edited,
     RecordValue("chr_1up", "nMvSpd", "1e39"),
     {"'chr_1up'", "'nMvSpd'", "out of range"}},
    {"AJumpOfNan",
     "sbdb.xml",
     Put::Edited,
     RecordValue("chr_1up", "nJump", "nan"),
     {"'chr_1up'", "'nJump'", "no number"}},
    {"AFrameDelayOfZero", "animationdb.xml", Put::Edited, RecordValue("chr_1up", "idle", "0"), {"'chr_1up'", "'idle'"}},
    {"AFrameDelayBelowZero",
     "animationdb.xml",
     Put::Edited,
     RecordValue("chr_1up", "mov_def", "-0.5"),
     {"'chr_1up'", "'mov_def'"}},
    {"AMapWithoutFloors",
     "TileMaps/st1_1.tmx",
     Put::Edited,
     Pattern(R"(<object [^>]*top="1"[^>]*/>)", ""),
     {"no floors"}},
    {"AMapWithNoFloorUnderThePlayerStart",
     "TileMaps/st1_1.tmx",
     Put::Edited,
     Pattern(R"(x="0" y="624" width="672")", R"(x="336" y="624" width="336")"),
     {"no floor under the player start (240, 48)"}},
    {"ATileSizeOfAThousandMillion",
     "TileMaps/st1_1.tmx",
     Put::Edited,
     Pattern(R"((<map [^>]*)tilewidth="48")", R"($1tilewidth="1e9")"),
     {"tile size"}},
    {"ASheetWithoutThePlayersIdleFrames",
     "zwoptex/chr_1up.plist",
     Put::Edited,
     Pattern(R"(<key>chr_1up_idle_\d+\.png</key>\s*<dict>[\s\S]*?</dict>)", ""),
     {"no frames of sprite type 1"}},
    {"AFrameRectangleOutsideThePicture",
     "zwoptex/chr_1up.plist",
     Put::Edited,
     Pattern(R"((<key>chr_1up_idle_01\.png</key>\s*<dict>\s*<key>frame</key>\s*<string>)[^<]*)",
             "$1{{5000,0},{44,52}}"),
     {"1 frame rectangle(s) outside its", "picture"}},
    {"AFolderWhereTheMapShouldBe", "TileMaps/st1_1.tmx", Put::Folder, nullptr, {"a directory, not a file"}},
    {"AFifoWhereTheMapShouldBe", "TileMaps/st1_1.tmx", Put::Fifo, nullptr, {"a FIFO, not a file"}},
    {"ALoopOfLinksWhereTheMapShouldBe", "TileMaps/st1_1.tmx", Put::LinkLoop, nullptr, {"a loop of symbolic links"}},
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// `to` links every entry of `from`, except the folders on the way to `damaged`, which are
// made anew, so that only the damaged file differs from the generated content.
void Mirror(const fs::path& from, const fs::path& to, const fs::path& damaged) {
    fs::create_directories(to);
    const std::string first = damaged.begin()->string();
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const std::string name = entry.path().filename().string();
        if (name == first && std::next(damaged.begin()) != damaged.end())
            Mirror(entry.path(), to / name, damaged.lexically_relative(first));
        else if (name != first) fs::create_symlink(entry.path(), to / name);
    }
}

class BrokenContent : public ::testing::TestWithParam<Damage> {};

TEST_P(BrokenContent, IsToldInOneLineNamingTheFileAndTheGameGoesOn) {
    const Damage& d = GetParam();
    TempDir folder;
    const fs::path content = testsupport::contentDir();
    const fs::path copy = fs::path(folder.path()) / "content";
    Mirror(content, copy, d.file);
    const fs::path file = copy / d.file;
    switch (d.put) {
        case Put::Edited: {
            const std::string original = ReadAll(content / d.file);
            const std::string damaged = d.edit(original);
            ASSERT_NE(damaged, original);
            std::ofstream(file, std::ios::binary) << damaged;
            break;
        }
        case Put::Folder: fs::create_directory(file); break;
        case Put::Fifo: ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); break;
        case Put::LinkLoop: fs::create_symlink(file.filename(), file); break;
    }
    folder.write("script.txt", kIntoTheFirstStage);

    std::string err;
    const int status = hosttest::runProgram(
        folder,
        "--headless --frames 400 --seed 1 --input script.txt --screenshot shot.png --data '" + copy.string() + "'",
        err);
    EXPECT_EQ(status, 0) << err;
    EXPECT_TRUE(folder.exists("shot.png")) << "the run drew its last frame";
    // One line, and nothing else on stderr (no second line, no sanitizer report).
    ASSERT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.rfind("error: ", 0), 0u) << err;
    EXPECT_NE(err.find(fs::path(d.file).filename().string()), std::string::npos) << err;
    for (const std::string& part : d.said) EXPECT_NE(err.find(part), std::string::npos) << part << " in: " << err;
}

INSTANTIATE_TEST_SUITE_P(Damages, BrokenContent, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& row) { return std::string(row.param.name); });

}  // namespace

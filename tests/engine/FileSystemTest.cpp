/*
 * Checks how paths given by the program become files under a data root, and what is logged when
 * they do not. Each test fills a temporary folder, points the shared FileSystem at a root inside
 * it, and then compares results with the count and text of logged errors. Three outcomes are kept
 * apart: a missing file, which exists() reports silently, something that is not a regular file,
 * and a path refused because it would leave the root. The last two are logged by each call, and a
 * failed read empties the caller's string.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "tests/engine/TempDir.h"

using namespace engine;

namespace {

// The data root is a folder inside the temporary folder, with a file beside it that no
// data path may reach.
class FileSystemTest : public testing::Test {
protected:
    // The FileSystem is shared by all tests, so the root is set again for each new temporary
    // folder. The error count is reset last, so that nothing logged during setup is counted in a
    // test.
    void SetUp() override {
        tmp.write("secret.txt", "outside");
        tmp.write("root/a.txt", "alpha");
        tmp.write("root/sub/b.txt", "beta");
        ::mkdir(tmp.file("root/folder").c_str(), 0755);
        root = tmp.file("root");
        fs().setDataRoot(root);
        resetErrorCount();
    }
    static FileSystem& fs() { return FileSystem::shared(); }

    TempDir tmp;
    std::string root;
};

TEST_F(FileSystemTest, FindsAndReadsFilesUnderTheRoot) {
    EXPECT_EQ(fs().fullPath("a.txt"), root + "/a.txt");
    EXPECT_EQ(fs().fullPath("sub/b.txt"), root + "/sub/b.txt");
    EXPECT_EQ(fs().fullPath("./sub/b.txt"), root + "/sub/b.txt");  // folded
    EXPECT_TRUE(fs().exists("sub/b.txt"));
    std::string text;
    ASSERT_TRUE(fs().readFile("sub/b.txt", text));
    EXPECT_EQ(text, "beta");
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(FileSystemTest, TrailingSlashOfTheRootIsIgnored) {
    // Only trailing slashes go, with two exceptions: "/" must stay, as cutting it would leave
    // nothing, and an empty root becomes the current folder. The folder "d" is not created here,
    // so a root is accepted without having to exist.
    const struct {
        std::string given, kept;
    } cases[] = {{root + "/", root}, {root + "///", root}, {"d/", "d"}, {"/", "/"}, {"", "."}};
    for (const auto& c : cases) {
        fs().setDataRoot(c.given);
        EXPECT_EQ(fs().dataRoot(), c.kept) << c.given;
    }
    fs().setDataRoot(root + "/");
    EXPECT_EQ(fs().fullPath("a.txt"), root + "/a.txt");
}

TEST_F(FileSystemTest, ReadsBinaryAndLargeFilesWhole) {
    std::string data;
    // As 7 is odd, i * 7 % 256 runs through all 256 byte values before it repeats, so a read that
    // stops at a NUL or alters some byte is caught.
    for (int i = 0; i < 200000; ++i) data += static_cast<char>(i * 7 % 256);  // NULs included
    tmp.write("root/big.bin", data);
    std::string text;
    ASSERT_TRUE(fs().readFile("big.bin", text));
    EXPECT_EQ(text, data);
    tmp.write("root/empty.txt", "");
    // The string still holds the 200000 bytes of the previous read, so this also shows that an
    // empty file is a success that replaces them.
    ASSERT_TRUE(fs().readFile("empty.txt", text));
    EXPECT_EQ(text, "");
    // A last piece of one byte, alone or after whole pieces of the reading buffer.
    for (const std::size_t size : {std::size_t{1}, std::size_t{65537}}) {
        tmp.write("root/odd.bin", data.substr(0, size));
        ASSERT_TRUE(fs().readFile("odd.bin", text));
        EXPECT_EQ(text, data.substr(0, size)) << size;
    }
}

TEST_F(FileSystemTest, MissingFileIsAbsentWithOneLineNamingIt) {
    std::string text = "stale";
    EXPECT_FALSE(fs().readFile("sub/none.xml", text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(errorCount(), 1);
    EXPECT_NE(lastError().find("sub/none.xml"), std::string::npos) << lastError();

    // Reset between the calls, so that each one's own line is counted: one for readFile, one for
    // fullPath, none for exists.
    resetErrorCount();
    EXPECT_EQ(fs().fullPath("sub/none.xml"), "");
    EXPECT_EQ(errorCount(), 1);

    resetErrorCount();
    EXPECT_FALSE(fs().exists("sub/none.xml"));  // a quiet question
    EXPECT_EQ(errorCount(), 0);
}

// Something else standing where a data file should be is no data file, and each look
// says what it is, not that the file is missing.
TEST_F(FileSystemTest, WhatStandsWhereAFileShouldBeIsNamed) {
    // A plain blocking open of a FIFO for reading waits until a writer comes, and none does here,
    // so the calls must recognize it without waiting.
    ASSERT_EQ(::mkfifo(tmp.file("root/pipe").c_str(), 0644), 0);
    // A symbolic link may name a target that does not exist yet, so the first can be made before
    // the second. Following either never reaches a file.
    ASSERT_EQ(::symlink("loop2", tmp.file("root/loop1").c_str()), 0);
    ASSERT_EQ(::symlink("loop1", tmp.file("root/loop2").c_str()), 0);
    const struct {
        const char* path;
        const char* said;
    } cases[] = {
        {"folder", "is a directory"},
        {"sub", "is a directory"},
        {"pipe", "is a FIFO"},
        {"loop1", "loop of symbolic links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        resetErrorCount();
        std::string text = "stale";
        EXPECT_FALSE(fs().readFile(c.path, text));
        EXPECT_EQ(text, "");
        EXPECT_EQ(fs().fullPath(c.path), "");
        EXPECT_FALSE(fs().exists(c.path));  // not missing: said even to a quiet question
        // One line each from readFile, fullPath and exists. The checks below see only the latest,
        // the one from exists.
        EXPECT_EQ(errorCount(), 3);
        EXPECT_NE(lastError().find(c.said), std::string::npos) << lastError();
        EXPECT_NE(lastError().find(c.path), std::string::npos) << lastError();
        EXPECT_EQ(lastError().find("missing"), std::string::npos) << lastError();
    }
}

TEST_F(FileSystemTest, PathsThatWouldLeaveTheRootAreRefused) {
    const std::string refused[] = {
        "../secret.txt",
        "sub/../../secret.txt",
        "sub/../sub/../../secret.txt",
        "..",
        "sub/..",
        "/etc/passwd",
        root + "/a.txt",  // absolute, even into the root
        "",
        std::string("a.txt\0../secret.txt", 20),
    };
    // What counts is the depth while walking: "sub/../../secret.txt" goes 1, 0, then above the
    // root. "sub/.." ends on the root itself, which is no file. The entry with a NUL is built with
    // its length, since a C string would end at "a.txt", a file that exists.
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        resetErrorCount();
        std::string text = "stale";
        EXPECT_EQ(fs().fullPath(path), "");
        EXPECT_FALSE(fs().readFile(path, text));
        EXPECT_EQ(text, "");
        EXPECT_FALSE(fs().exists(path));
        // Unlike for a missing file, exists is not quiet about a refused path.
        EXPECT_EQ(errorCount(), 3);  // one line per refused call
        EXPECT_NE(lastError().find("refused"), std::string::npos) << lastError();
    }
}

// A ".." that comes back down inside the root (a sibling folder) is an ordinary path.
TEST_F(FileSystemTest, DotDotThatStaysUnderTheRootIsAccepted) {
    const struct {
        const char* path;
        const char* text;
    } cases[] = {
        {"sub/../a.txt", "alpha"},
        {"folder/../sub/b.txt", "beta"},
        {"sub/../sub/./b.txt", "beta"},
        {"./sub//b.txt", "beta"},
    };
    // "folder/../sub/b.txt" has depths 1, 0, 1, 2 and never goes below 0. Empty and "." parts are
    // dropped. The error count is not reset in the loop, so the final check covers every case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string text;
        EXPECT_TRUE(fs().readFile(c.path, text));
        EXPECT_EQ(text, c.text);
        EXPECT_TRUE(fs().exists(c.path));
        EXPECT_NE(fs().fullPath(c.path), "");
    }
    EXPECT_EQ(fs().fullPath("sub/../a.txt"), root + "/a.txt");
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(FileSystemTest, ResolvesPathsRelativeToAnotherDataFile) {
    struct Case {
        const char* base;
        const char* relative;
        const char* expected;  // "" when refused
    } cases[] = {
        {"TileMaps/st1_1.tmx", "tiles.tsx", "TileMaps/tiles.tsx"},
        {"TileMaps/st1_1.tmx", "../Ui/pad.png", "Ui/pad.png"},
        {"TileMaps/st1_1.tmx", "./img/../1_1.png", "TileMaps/1_1.png"},
        {"TileMaps/deep/st.tmx", "../../a.txt", "a.txt"},
        {"st.tmx", "a.png", "a.png"},
        {"", "sub/b.txt", "sub/b.txt"},
        {"TileMaps/st1_1.tmx", "../../secret.txt", ""},
        {"st.tmx", "../secret.txt", ""},
        {"TileMaps/st1_1.tmx", "/etc/passwd", ""},
        {"/abs/map.tmx", "a.png", ""},
        {"../x/map.tmx", "a.png", ""},
        {"TileMaps/st1_1.tmx", "", ""},
        {"TileMaps/st1_1.tmx", "..", ""},
    };
    // The base loses its file name and the rest is joined and folded: "TileMaps/deep/st.tmx" with
    // "../../a.txt" climbs two folders to "a.txt". The result is relative to the root, and the
    // file need not exist. An empty base means the root, while a base that is absolute or outside
    // it is refused whatever follows.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.relative);
        resetErrorCount();
        EXPECT_EQ(fs().resolveRelative(c.base, c.relative), c.expected);
        // The first character of an empty expected text is NUL, so a refused case must log one
        // line and the others none.
        EXPECT_EQ(errorCount(), *c.expected ? 0 : 1);
    }
}

}  // namespace

/*
 * Checks the engine's log functions by capturing standard error and comparing it exactly, newlines
 * included. The device log and the engine log stay silent until setAndroidLogToStderr(true), while
 * reported errors are written even with that switch off. Errors and failed assertions have
 * separate counts and last messages that outlast a single call, so the fixture puts the switch and
 * both counters back before a test reads them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"

using namespace engine;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {

class LogTest : public testing::Test {
protected:
    void SetUp() override {
        setAndroidLogToStderr(false);
        resetErrorCount();
        resetAssertionCount();
    }
    // Left on, the switch would make later tests in the same program write device and engine log
    // lines.
    void TearDown() override { setAndroidLogToStderr(false); }
};

TEST_F(LogTest, DeviceAndEngineLogWriteOnlyWhenSwitchedOn) {
    CaptureStderr();
    androidLog(kLogDebug, "bridge", "dropped %d", 1);
    engineLog("dropped %s", "too");
    EXPECT_EQ(GetCapturedStderr(), "");

    setAndroidLogToStderr(true);
    CaptureStderr();
    androidLog(kLogDebug, "bridge", "submitScore : %s %d", "board", 120);
    androidLog(kLogError, "bridge", "bad");
    engineLog("map %d", 7);
    EXPECT_EQ(GetCapturedStderr(), "D/bridge: submitScore : board 120\nE/bridge: bad\nengine: map 7\n");
}

TEST_F(LogTest, ErrorsAreAlwaysOneCountedLine) {
    CaptureStderr();
    // Text from a data file may hold line breaks and percent signs; it stays one literal line.
    reportError("data file missing: '%s'", "odd\nname %s%n.xml");
    reportError("second");
    EXPECT_EQ(GetCapturedStderr(), "error: data file missing: 'odd name %s%n.xml'\nerror: second\n");
    EXPECT_EQ(errorCount(), 2);
    EXPECT_EQ(lastError(), "second");
    resetErrorCount();
    EXPECT_EQ(errorCount(), 0);
    EXPECT_EQ(lastError(), "");
}

TEST_F(LogTest, LongMessagesAreNotCut) {
    std::string name(3000, 'x');
    CaptureStderr();
    reportError("missing '%s' end", name.c_str());
    // The text itself is dropped, but the call is needed to end the capture, as googletest allows
    // one stderr capture at a time.
    GetCapturedStderr();
    EXPECT_EQ(lastError(), "missing '" + name + "' end");
}

TEST_F(LogTest, FailedAssertionLogsMessageThenPlaceAndGoesOn) {
    setAndroidLogToStderr(true);
    CaptureStderr();
    // A condition that holds leaves no line and no count, so two calls give an assertion count of
    // 1 below.
    assertReport(true, "TMXLayer", "setupTiles", 10, "not reported");
    assertReport(false, "TMXXMLParser", "startElement", 42, "TMX: unsupported compression method");
    EXPECT_EQ(GetCapturedStderr(),
              "engine: Assert failed: TMX: unsupported compression method\n"
              "E/engine: TMXXMLParser function:startElement line:42\n");
    EXPECT_EQ(assertionCount(), 1);
    EXPECT_EQ(lastAssertion(), "TMX: unsupported compression method");
    resetAssertionCount();
    EXPECT_EQ(lastAssertion(), "");
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(LogTest, FailedAssertionIsCountedEvenWhenTheLogIsOff) {
    CaptureStderr();
    // The message is plain text, not a format: the %s has no argument and must come back
    // unchanged.
    assertReport(false, "f", "g", 1, "quiet %s");
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_EQ(assertionCount(), 1);
    EXPECT_EQ(lastAssertion(), "quiet %s");
}

}  // namespace

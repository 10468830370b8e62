/*
 * Checks the C++ side of the Java bridge against FakeActivity, which takes the place of the Java
 * VM while it is alive and records the calls that reach it. The cases go from plain forwarding,
 * through having no VM or only a desktop handler, to failing lookups, strings and Java methods.
 * Throughout, a call that cannot be made must be skipped, give 0 where a number is returned, and
 * leave no Java reference behind. The fixture resets the shared director around each test because
 * alerts can pause it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Entry.h"
#include "core/JavaBridge.h"
#include "engine/Director.h"
#include "tests/core/FakeActivity.h"

namespace {

class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::shared().reset(); }
    void TearDown() override { engine::Director::shared().reset(); }
};

// One bridge call and the record it must leave: method name, JNI signature, then the arguments
// with strings in quotes. In the signature (Ljava/lang/String;I)V, the method takes a string and
// an int and returns nothing.
struct OutwardCase {
    const char* name;
    std::function<void()> call;
    const char* expected;
};

TEST_F(JavaBridgeTest, EachFunctionCallsItsStaticMethodWithItsArguments) {
    // A null score id must still reach Java, as an empty string, so that row expects a complete
    // call rather than a skipped one.
    const OutwardCase cases[] = {
        {"OpenFeint", [] { OpenFeint(); }, "OpenFeint ()V"},
        {"AppEnd", [] { AppEnd(); }, "AppEnd ()V"},
        {"onLaunchDashBoard", [] { onLaunchDashBoard(); }, "onLaunchDashBoard ()V"},
        {"addOpenFeint", [] { addOpenFeint(); }, "addOpenFeint ()V"},
        {"submitScore", [] { submitScore("1151447", 123456); },
         "submitScore (Ljava/lang/String;I)V \"1151447\" 123456"},
        {"submitScore null", [] { submitScore(nullptr, 7); }, "submitScore (Ljava/lang/String;I)V \"\" 7"},
        {"submitAchievement", [] { submitAchievement("1635382", 50); },
         "submitAchievement (Ljava/lang/String;I)V \"1635382\" 50"},
        {"updateDashboardOrientation", [] { updateDashboardOrientation(2); }, "updateDashboardOrientation (I)V 2"},
        {"showProgressDlg", [] { showProgressDlg(1); }, "showProgressDlg (I)V 1"},
        {"kakaotalk", [] { kakaotalk(); }, "kakaotalk ()V"},
        {"facebook", [] { facebook(); }, "facebook ()V"},
        {"tweeter", [] { tweeter(); }, "tweeter ()V"},
        {"setScreenOrientation", [] { setScreenOrientation(3); }, "setScreenOrientation (I)V 3"},
        {"getScreenOrientation", [] { getScreenOrientation(); }, "getScreenOrientation ()I"},
        {"openShortageCoinAlert", [] { openShortageCoinAlert(); }, "openShortageCoinAlert ()V"},
        {"openCautionAlert", [] { openCautionAlert(); }, "openCautionAlert ()V"},
        {"openGameOverShortageCoinAlert", [] { openGameOverShortageCoinAlert(); }, "openGameOverShortageCoinAlert ()V"},
        {"buyCoins", [] { buyCoins(6); }, "buyCoins (I)V 6"},
        {"showInterstitial", [] { showInterstitial(); }, "showInterstitial ()V"},
        {"showBannerAD", [] { showBannerAD(); }, "showBannerAD ()V"},
    };
    for (const OutwardCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fake for each row starts with an empty record and zero reference counts, so a leak
        // is blamed on the right function.
        FakeActivity java;
        c.call();
        // Comparing with a one-element list also catches a function that calls Java twice.
        EXPECT_EQ(java.calls, std::vector<std::string>{c.expected});
        // JNI frees local references by itself only when a native method returns to Java. Code
        // running in a long native loop has to release them itself, or the reference table fills
        // up.
        EXPECT_EQ(java.liveClassRefs, 0) << "class reference released";
        EXPECT_EQ(java.liveStrings, 0) << "Java string released";
    }
}

TEST_F(JavaBridgeTest, WithoutAVmNothingIsCalled) {
    // With neither VM nor handler, the calls have to return quietly. Apart from the orientation
    // default of 0, the test passes simply by not crashing, including with a null first argument
    // to loglog.
    engine::setJavaVM(nullptr);
    OpenFeint();
    submitScore("1151387", 1);
    submitAchievement("1635682", 100);
    setScreenOrientation(1);
    EXPECT_EQ(getScreenOrientation(), 0);
    loglog("winwin", 0, 640, 960);
    loglog(nullptr, 1, 2, 3);
}

// Kept at namespace scope so the handler lambda can reach it without capturing anything.
std::vector<std::string> g_standInCalls;

TEST_F(JavaBridgeTest, WithoutAVmADesktopStandInHearsEveryCallAndAlertsDoNotPause) {
    engine::setJavaVM(nullptr);
    g_standInCalls.clear();
    // The handler gets the method name and a single integer. Calls with a string report 0 and lose
    // their score, so submitScore("1151387", 1) is recorded as "submitScore 0", while buyCoins(60)
    // keeps its 60.
    tandrel_set_activity_handler([](const char* method, int32_t argument) {
        g_standInCalls.push_back(std::string(method) + " " + std::to_string(argument));
        return std::string(method) == "getScreenOrientation" ? 3 : 0;
    });
    showInterstitial();
    AppEnd();
    openCautionAlert();
    submitScore("1151387", 1);
    setScreenOrientation(3);
    buyCoins(60);
    EXPECT_EQ(getScreenOrientation(), 3);  // the stand-in answers the query
    // The handler is global state, so it has to be taken out before other tests run without a VM.
    tandrel_set_activity_handler(nullptr);
    OpenFeint();  // no handler: silently skipped
    EXPECT_EQ(g_standInCalls,
              (std::vector<std::string>{"showInterstitial 0", "AppEnd 0", "openCautionAlert 0", "submitScore 0",
                                        "setScreenOrientation 3", "buyCoins 60", "getScreenOrientation 0"}));
    // openCautionAlert reached the handler, but no dialog was shown that could later resume the
    // game, so the director must keep running.
    EXPECT_FALSE(engine::Director::shared().isPaused());
}

TEST_F(JavaBridgeTest, MissingClassOrMethodSkipsTheCall) {
    FakeActivity java;
    java.missingMethods = {"submitScore", "getScreenOrientation"};
    // A non-zero answer makes the 0 expected below meaningful: it can only be the fallback, not a
    // value read from the activity.
    java.intAnswer = 4;
    submitScore("1151387", 10);
    EXPECT_EQ(getScreenOrientation(), 0);
    // First only two methods are missing, now the whole class is, so the lookup of buyCoins fails
    // one step earlier.
    java.classPresent = false;
    buyCoins(4);
    EXPECT_TRUE(java.calls.empty());
    EXPECT_EQ(java.liveClassRefs, 0);
    // submitScore takes a string argument, so its skipped call must not leave a Java string alive
    // either.
    EXPECT_EQ(java.liveStrings, 0);
}

TEST_F(JavaBridgeTest, ScreenOrientationQueryReturnsTheActivitysAnswer) {
    FakeActivity java;
    java.intAnswer = 3;
    EXPECT_EQ(getScreenOrientation(), 3);
}

TEST_F(JavaBridgeTest, AlertsPauseTheDirectorOnlyWhenShown) {
    using Alert = void (*)();
    // Each alert goes through three states in turn: method missing, method present, and no VM.
    // Only the second may leave the director paused.
    const struct {
        const char* name;
        Alert alert;
    } alerts[] = {{"openShortageCoinAlert", &openShortageCoinAlert},
                  {"openCautionAlert", &openCautionAlert},
                  {"openGameOverShortageCoinAlert", &openGameOverShortageCoinAlert}};
    auto& director = engine::Director::shared();
    for (const auto& a : alerts) {
        SCOPED_TRACE(a.name);
        {
            // The inner block ends the fake's life, which takes the VM away for the last check
            // below.
            FakeActivity java;
            java.missingMethods = {a.name};
            director.resume();
            a.alert();
            EXPECT_FALSE(director.isPaused()) << "no alert shown, nothing would resume the game";
            java.missingMethods.clear();
            a.alert();
            EXPECT_TRUE(director.isPaused());
            EXPECT_EQ(java.calls.size(), 1u);
        }
        // The successful alert left the director paused. Without this resume, the check after the
        // next call would fail even if that call did nothing.
        director.resume();
        a.alert();  // no VM at all
        EXPECT_FALSE(director.isPaused());
    }
}

TEST_F(JavaBridgeTest, StringThatCannotBeMadeSkipsTheCallAndClearsTheError) {
    FakeActivity java;
    // Creating a Java string can fail and leave an exception pending. Most JNI functions must not
    // be called in that state, so the bridge has to clear it before going on.
    java.stringsFail = true;
    submitAchievement("1635682", 100);
    EXPECT_TRUE(java.calls.empty());
    java.stringsFail = false;
    // Repeating the same call shows that the earlier failure was cleared and does not block or
    // taint later calls.
    submitAchievement("1635682", 100);
    EXPECT_EQ(java.calls.size(), 1u);
    EXPECT_FALSE(java.callsMadeWithPendingException);
    EXPECT_EQ(java.liveClassRefs, 0);
}

TEST_F(JavaBridgeTest, ExceptionThrownByTheActivityIsReportedAndCleared) {
    FakeActivity java;
    // Three of the four calls below throw. showBannerAD does not, and comes last to show that the
    // bridge still works after the exceptions.
    java.throwingMethods = {"submitScore", "getScreenOrientation", "buyCoins"};
    java.intAnswer = 3;
    submitScore("1151387", 1);
    // The activity is set to answer 3, but a call that threw has no valid result, so the query
    // falls back to 0.
    EXPECT_EQ(getScreenOrientation(), 0);
    buyCoins(4);
    showBannerAD();
    // A throwing method was still entered, so it counts: three throwing calls plus the banner make
    // 4, with one description for each of the three exceptions.
    EXPECT_EQ(java.calls.size(), 4u);
    EXPECT_FALSE(java.callsMadeWithPendingException);
    EXPECT_EQ(java.describedExceptions, 3);
    EXPECT_EQ(java.liveClassRefs, 0);
    EXPECT_EQ(java.liveStrings, 0);
}

}  // namespace

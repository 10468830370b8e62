/*
 * Checks that a CSingleton holder builds its object on first use, hands out the same one until it
 * is destroyed, and builds anew afterwards. Static counters in the probe types record
 * constructions and destructions, and the fixture resets those of CProbeManager and empties its
 * holder around each test. The last test covers CLog, whose lines must vanish unread.
 */
#include <gtest/gtest.h>

#include "core/Log.h"
#include "core/Singleton.h"

namespace {

struct CProbeManager : CSingleton<CProbeManager> {
    CProbeManager() { ++s_nBuilt; }
    ~CProbeManager() { ++s_nDestroyed; }
    int m_nValue = 0;
    static int s_nBuilt;
    static int s_nDestroyed;
};
int CProbeManager::s_nBuilt = 0;
int CProbeManager::s_nDestroyed = 0;

// A type of its own, so that its holder has never been filled when the test destroys it, whatever
// the other tests did.
struct CNeverHeld : CSingleton<CNeverHeld> {
    CNeverHeld() { ++s_nBuilt; }
    static int s_nBuilt;
};
int CNeverHeld::s_nBuilt = 0;

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { CProbeManager::s_nBuilt = CProbeManager::s_nDestroyed = 0; }
    // Leaves the holder empty, so the next test's first GetSingleton builds again and its counts
    // start from nothing.
    void TearDown() override { CProbeManager::DestroySingleton(); }
};

TEST_F(SingletonTest, BuildsOnceAndReturnsTheSameInstance) {
    // Asked once through the base template and once through the derived type: both must reach the
    // same holder.
    CProbeManager* first = CSingleton<CProbeManager>::GetSingleton();
    first->m_nValue = 7;
    CProbeManager* second = CProbeManager::GetSingleton();
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->m_nValue, 7);
    EXPECT_EQ(CProbeManager::s_nBuilt, 1);
}

TEST_F(SingletonTest, DestroyOnEmptyHolderDoesNothing) {
    CNeverHeld::DestroySingleton();
    CNeverHeld::DestroySingleton();
    EXPECT_EQ(CNeverHeld::s_nBuilt, 0);
}

TEST_F(SingletonTest, DestroyEmptiesTheHolderSoTheNextUseBuildsAFreshOne) {
    CProbeManager::GetSingleton()->m_nValue = 7;
    CProbeManager::DestroySingleton();
    EXPECT_EQ(CProbeManager::s_nDestroyed, 1);
    CProbeManager::DestroySingleton();  // already empty: no second delete
    EXPECT_EQ(CProbeManager::s_nDestroyed, 1);

    CProbeManager* fresh = CProbeManager::GetSingleton();
    EXPECT_EQ(CProbeManager::s_nBuilt, 2);
    // The 7 went with the old object; the new one starts from its initializer.
    EXPECT_EQ(fresh->m_nValue, 0);
}

TEST(LogTest, DropsEveryLineWithoutReadingItsArguments) {
    CLog* log = CSingleton<CLog>::GetSingleton();
    EXPECT_EQ(log, CLog::GetSingleton());
    // Even with this switch on, no line may come out.
    log->SetShowDlg(true);

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    log->Log("plain line\n");
    log->Log("%s %d %f %n", 1);  // arguments missing
    log->Log("%s %s", 42, 3.5);  // arguments of other types
    log->Log("%*.*s%n%n%n");     // would read and write through garbage if interpreted
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    CLog::DestroySingleton();
}

}  // namespace

/*
 * Runs the coin manager against a settings database in a temporary directory, with the date taken
 * from a clock variable that the tests set. Each test starts on 31 March 2024 without a manager
 * instance, calls the manager, then compares its answer with the keys left in the store. The
 * stored number runs one above the credits shown, so 1 is an empty purse and 0 or a missing key
 * means a new player. Further tests cover a store locked by a second connection, the daily check
 * and the saved stage.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "core/CoinManager.h"
#include "core/LocalDate.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "tests/engine/TempDir.h"

namespace {

// File-wide so that the plain function FixedClock can reach it; SetUp resets it through Today, so
// no date leaks from one test into the next.
std::time_t g_now = 0;
std::time_t FixedClock() { return g_now; }

// Local noon of the given date, so the reading's local date is that date in any time zone.
std::time_t LocalNoon(int year, int month, int day) {
    std::tm tm{};
    // tm counts years from 1900 and months from 0, so 2024, 3, 31 goes in as 124, 2, 31.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 12;
    // -1 lets mktime decide whether daylight saving applies on that date; a fixed 0 could move
    // noon by an hour.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

class CoinManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings object is shared by the whole process, so each test opens its own file here
        // and TearDown closes it again.
        ASSERT_TRUE(store().open(tmp.file("settings.db")));
        CLocalDate::SetClock(&FixedClock);
        Today(2024, 3, 31);
        // With the old instance gone, the first coins() call of the test builds a new one, and
        // nothing held in memory by an earlier test survives.
        CCoinManager::DestroySingleton();
    }
    void TearDown() override {
        CLocalDate::SetClock(nullptr);
        CCoinManager::DestroySingleton();
        store().close();
    }
    static engine::Settings& store() { return engine::Settings::shared(); }
    static CCoinManager* coins() { return CCoinManager::GetSingleton(); }
    static void Today(int year, int month, int day) { g_now = LocalNoon(year, month, day); }

    TempDir tmp;
};

TEST_F(CoinManagerTest, NewPlayerStartsWithTwoCreditsStoredAsThree) {
    // Reading a missing key gives 0 and writes nothing; it is getCoin that finds the 0, stores 3
    // and returns it.
    EXPECT_EQ(store().getInt("tandrelCoinNumber"), 0);
    EXPECT_EQ(coins()->getCoin(), 3);
    EXPECT_EQ(store().getInt("tandrelCoinNumber"), 3);
}

TEST_F(CoinManagerTest, EveryOperationStartsANewPlayerFromThree) {
    coins()->addCoin(20);
    EXPECT_EQ(store().getInt("tandrelCoinNumber"), 23);
    // Back to a new player: the spend must first count from 3 and leave 2, not fail on the 0 it
    // finds.
    store().setInt("tandrelCoinNumber", 0);
    EXPECT_TRUE(coins()->subCoin());
    EXPECT_EQ(store().getInt("tandrelCoinNumber"), 2);
}

TEST_F(CoinManagerTest, SpendingStopsAtAnEmptyPurseStoredAsOne) {
    store().setInt("tandrelCoinNumber", 2);
    EXPECT_TRUE(coins()->subCoin());
    EXPECT_EQ(store().getInt("tandrelCoinNumber"), 1);
    EXPECT_FALSE(coins()->subCoin());
    EXPECT_EQ(store().getInt("tandrelCoinNumber"), 1);
    EXPECT_EQ(coins()->getCoin(), 1);  // an empty purse is not taken for a new player
}

TEST_F(CoinManagerTest, PurchaseAddsToTheStoredValue) {
    store().setInt("tandrelCoinNumber", 1);
    coins()->addCoin(20);
    EXPECT_EQ(store().getInt("tandrelCoinNumber"), 21);  // 20 shown
}

TEST_F(CoinManagerTest, PurchasesStopAtTheIntLimitInsteadOfWrapping) {
    // Ten below the limit, so adding 20 would overshoot by 10 and must clamp; the later addCoin(1)
    // starts from the limit itself.
    store().setInt("tandrelCoinNumber", INT32_MAX - 10);
    coins()->addCoin(20);
    EXPECT_EQ(store().getInt("tandrelCoinNumber"), INT32_MAX);
    coins()->addCoin(1);
    EXPECT_EQ(coins()->getCoin(), INT32_MAX);
}

TEST_F(CoinManagerTest, FirstTitleOfANewPlayerShowsThreeCredits) {
    // What the title screen does on entry: the gift comes before the counter is built.
    if (coins()->addOneDayCoin()) coins()->addCoin(1);
    // addCoin turns the missing value into 3 and adds the gift of 1, so 4 is stored and the
    // counter shows 4 - 1 = 3.
    EXPECT_EQ(store().getInt("tandrelCoinNumber"), 4);
    EXPECT_EQ(coins()->getCoin() - 1, 3);
}

TEST_F(CoinManagerTest, ValuesAreReadFromTheStoreNotCached) {
    EXPECT_EQ(coins()->getCoin(), 3);
    store().setInt("tandrelCoinNumber", 50);  // another writer, or a restart
    EXPECT_EQ(coins()->getCoin(), 50);
    CCoinManager::DestroySingleton();  // a new process reads the same store
    EXPECT_EQ(coins()->getCoin(), 50);
}

// Another connection holds the store's lock past the read's wait and lets go while the
// write after it still waits: a read that failed must not turn into a new player's
// credits (or a spend or purchase counted from them) written over the stored ones.
TEST_F(CoinManagerTest, AnUnreadableStoreIsNeverWrittenOverWithDefaults) {
    store().setInt("tandrelCoinNumber", 50);
    const std::string path = store().path();
    using Operation = void (*)();
    const struct {
        const char* what;
        Operation run;
    } cases[] = {
        {"getCoin", [] { EXPECT_EQ(coins()->getCoin(), 3); }},  // a new player's shown, not stored
        {"subCoin", [] { EXPECT_FALSE(coins()->subCoin()); }},
        {"addCoin", [] { coins()->addCoin(20); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
        // An exclusive transaction takes the lock at once; a plain BEGIN would hold no lock until
        // its first statement.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        std::thread release([other] {
            // With a timeout T the read gives up at T and a write begun then waits until 2T, so
            // letting go at 1.5T allows that write to succeed. A wrong write therefore reaches the
            // file and shows up in the check for 50.
            std::this_thread::sleep_for(std::chrono::milliseconds(engine::Settings::kBusyTimeoutMs * 3 / 2));
            sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        });
        engine::resetErrorCount();
        c.run();
        // The thread still uses the connection, so it must finish before the close; joining also
        // ensures that the lock is gone before the store is read back below.
        release.join();
        sqlite3_close(other);
        EXPECT_GE(engine::errorCount(), 1);  // the failed read says so
        EXPECT_EQ(store().getInt("tandrelCoinNumber"), 50);
    }
}

struct DayCase {
    // Becomes the suffix of the generated test name, where only letters, digits and underscores
    // are allowed.
    const char* name;
    int storedMonth, storedDay;  // 0, 0: never checked
    int year, month, day;        // today
    bool gift;
};

class DailyGiftTest : public CoinManagerTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(DailyGiftTest, GiftOnlyWhenMonthOrDayChangedAndTodayIsStored) {
    const DayCase& c = GetParam();
    // Without this write both keys stay missing, which is how a first check ever looks to the
    // manager.
    if (c.storedMonth != 0) {
        store().setInt("tandrelMonth", c.storedMonth);
        store().setInt("tandrelDay", c.storedDay);
    }
    Today(c.year, c.month, c.day);
    EXPECT_EQ(coins()->addOneDayCoin(), c.gift);
    // Today's month and day must be in the store after the check whether or not a gift was due.
    EXPECT_EQ(store().getInt("tandrelMonth"), c.month);
    EXPECT_EQ(store().getInt("tandrelDay"), c.day);
    EXPECT_FALSE(coins()->addOneDayCoin()) << "second check on the same day";
    EXPECT_EQ(store().getInt("tandrelCoinNumber"), 0) << "the check itself adds nothing";
}

// Only month and day count, not the year or the direction: 3/31 a year later is the same date and
// gives nothing, while 3/15 to 4/15 differs in the month and 4/1 back to 3/31 differs in both, so
// each gives a gift.
INSTANTIATE_TEST_SUITE_P(Dates, DailyGiftTest,
                         ::testing::Values(DayCase{"FirstCheckEver", 0, 0, 2024, 3, 31, true},
                                           DayCase{"SameDay", 3, 31, 2024, 3, 31, false},
                                           DayCase{"SameDateAYearLater", 3, 31, 2025, 3, 31, false},
                                           DayCase{"EndOfMonth", 3, 31, 2024, 4, 1, true},
                                           DayCase{"SameDayOtherMonth", 3, 15, 2024, 4, 15, true},
                                           DayCase{"ClockTurnedBack", 4, 1, 2024, 3, 31, true},
                                           DayCase{"NewYear", 12, 31, 2025, 1, 1, true}),
                         [](const ::testing::TestParamInfo<DayCase>& row) { return row.param.name; });

TEST_F(CoinManagerTest, DayChangeBetweenTwoChecks) {
    Today(2024, 3, 31);
    coins()->addOneDayCoin();
    EXPECT_FALSE(coins()->addOneDayCoin());
    Today(2024, 4, 1);
    EXPECT_TRUE(coins()->addOneDayCoin());
    EXPECT_FALSE(coins()->addOneDayCoin());
    EXPECT_EQ(store().getInt("tandrelMonth"), 4);
    EXPECT_EQ(store().getInt("tandrelDay"), 1);
}

TEST_F(CoinManagerTest, ContinueLevelAndStoreRequest) {
    EXPECT_EQ(coins()->getCurrentStage(), 0);
    coins()->setCurrentStage(37);
    EXPECT_EQ(coins()->getCurrentStage(), 37);
    EXPECT_EQ(store().getInt("current_stage"), 37);

    // Unlike the stage, which goes straight to the store, this value lives in the instance, so it
    // falls back to 0 when the singleton is rebuilt.
    EXPECT_EQ(coins()->getIStore(), 0);
    coins()->setIStore(1);
    EXPECT_EQ(coins()->getIStore(), 1);
    CCoinManager::DestroySingleton();  // the request is not stored
    EXPECT_EQ(coins()->getIStore(), 0);
}

}  // namespace

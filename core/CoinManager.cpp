#include "core/CoinManager.h"

#include "core/GameHelper.h"
#include "core/LocalDate.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace {

constexpr const char* kCoinKey = "tandrelCoinNumber";
constexpr const char* kMonthKey = "tandrelMonth";
constexpr const char* kDayKey = "tandrelDay";
constexpr const char* kStageKey = "current_stage";

// Two credits for a new player, stored with the +1 offset.
constexpr int32_t kNewPlayerCoin = 3;

engine::Settings& Store() { return engine::Settings::shared(); }

}  // namespace

int32_t CCoinManager::getCoin() {
    const int32_t stored = Store().getInt(kCoinKey);
    if (stored != 0) return stored;
    Store().setInt(kCoinKey, kNewPlayerCoin);
    return kNewPlayerCoin;
}

void CCoinManager::addCoin(int32_t count) { Store().setInt(kCoinKey, SaturatingAdd(getCoin(), count)); }

bool CCoinManager::subCoin() {
    const int32_t coin = getCoin();
    if (coin <= 1) return false;
    Store().setInt(kCoinKey, coin - 1);
    return true;
}

bool CCoinManager::addOneDayCoin() {
    const CLocalDate today;
    const int32_t month = today.month();
    const int32_t day = today.mday();
    const int32_t lastMonth = Store().getInt(kMonthKey);
    const int32_t lastDay = Store().getInt(kDayKey);
    {
        const engine::Settings::Batch together;  // the date is stored whole, with one wait for the disk
        Store().setInt(kMonthKey, month);
        Store().setInt(kDayKey, day);
    }
    engine::engineLog("이전 날짜 : %d월 %d일 오늘 날짜 %d월 %d일", lastMonth, lastDay, month, day);
    return month != lastMonth || day != lastDay;
}

void CCoinManager::setCurrentStage(int32_t level) { Store().setInt(kStageKey, level); }

int32_t CCoinManager::getCurrentStage() { return Store().getInt(kStageKey); }

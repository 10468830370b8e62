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

std::optional<int32_t> CCoinManager::readCoin() {
    const std::optional<int> stored = Store().readInt(kCoinKey);
    // A read that failed (the store locked past its wait) says nothing of a new player:
    // nothing is written over what the store holds.
    if (!stored) return std::nullopt;
    if (*stored != 0) return *stored;
    Store().setInt(kCoinKey, kNewPlayerCoin);
    return kNewPlayerCoin;
}

int32_t CCoinManager::getCoin() { return readCoin().value_or(kNewPlayerCoin); }

void CCoinManager::addCoin(int32_t count) {
    const std::optional<int32_t> coin = readCoin();
    if (!coin) {
        engine::reportError("credits: %d not added, the stored credits could not be read", count);
        return;
    }
    Store().setInt(kCoinKey, SaturatingAdd(*coin, count));
}

bool CCoinManager::subCoin() {
    const std::optional<int32_t> coin = readCoin();
    if (!coin || *coin <= 1) return false;
    Store().setInt(kCoinKey, *coin - 1);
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

#pragma once

#include <cstddef>
#include <cstdint>

#include "core/Singleton.h"

// The game's one door to the online leaderboard and achievement service, which the Java
// activity runs: each operation forwards to one outward call of the Java bridge.
class COFManager : public CSingleton<COFManager> {
public:
    COFManager() = default;
    ~COFManager() = default;

    void CallAddOpenFeint();
    // Opens the service's dashboard, then drops every texture and the director's caches.
    void CallOnLaunchDashBoard();
    // An empty or null identifier (an index outside the tables) sends nothing.
    void CallSubmitScore(const char* identifier, int32_t score);
    // progress is a fraction, 1.0 complete; sent as a whole percent within 0-100.
    // bUnlock changes nothing.
    void CallSubmitAchievement(const char* identifier, float progress, bool bUnlock);
    // Only ORIENTATION_LANDSCAPE_LEFT (2) is reported as landscape (2); all else as 1.
    void CallUpdateDashboardOrientation(int32_t orientation);
    void CallShowProgressDlg(bool show);
    void CallKakaotalk();
    void CallFacebook();
    void CallTweeter();
};

// ---------------------------------------------------------------------------
// The service's tables: six leaderboards and thirty-one achievements with their ids.
// Each lookup gives "" for an index outside its table. Static inline, like the other
// shared helper routines, so every source file carries its own copy.

namespace oftables_detail {

struct OFEntry {
    const char* name;
    const char* id;
};

// Row = game mode (0 stage, 1 one coin) x 3 + difficulty column (0 easy, 1 normal, 2 hard).
inline constexpr OFEntry kLeaderboards[] = {
    {"Stage Mode - Easy", "1151387"},    {"Stage Mode - Normal", "1151397"},    {"Stage Mode - Hard", "1151407"},
    {"One Coin Mode - Easy", "1151417"}, {"One Coin Mode - Normal", "1151437"}, {"One Coin Mode - Hard", "1151447"},
};

// Items 0-3, letters 4-7, worlds 8-12, snow ranks 13-18, all-kill ranks 19-24, stage
// mode by difficulty column 25-27, one-coin mode 28-30.
inline constexpr OFEntry kAchievements[] = {
    {"All Item", "1635682"},        {"Sumo Item", "1635672"},      {"Power-Up Item", "1635662"},
    {"Super Snowman", "1635652"},   {"Letter 'S'", "1635642"},     {"Letter 'N'", "1635632"},
    {"Letter 'O'", "1635622"},      {"Letter 'W'", "1635612"},     {"World 1", "1635602"},
    {"World 2", "1635592"},         {"World 3", "1635582"},        {"World 4", "1635572"},
    {"World 5", "1635562"},         {"Snow_Baby", "1635552"},      {"Snow_Rookie", "1635542"},
    {"Snow_Expert", "1635532"},     {"Snow_Champ", "1635522"},     {"Snow_Hero", "1635512"},
    {"Snow_Legend", "1635502"},     {"All Kill_Baby", "1635492"},  {"All Kill_Rookie", "1635482"},
    {"All Kill_Expert", "1635472"}, {"All Kill_Champ", "1635462"}, {"All Kill_Hero", "1635452"},
    {"All Kill_Legend", "1635442"}, {"Stage_Easy", "1635432"},     {"Stage_Normal", "1635422"},
    {"Stage_Hard", "1635412"},      {"One Coin_Easy", "1635402"},  {"One Coin_Normal", "1635392"},
    {"One Coin_Hard", "1635382"},
};

template <std::size_t N>
inline const OFEntry* Row(const OFEntry (&table)[N], int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= N) return nullptr;
    return &table[index];
}

}  // namespace oftables_detail

static inline const char* GetLeaderboardName(const int32_t& index) {
    const auto* row = oftables_detail::Row(oftables_detail::kLeaderboards, index);
    return row ? row->name : "";
}

static inline const char* GetLeaderboardId(const int32_t& index) {
    const auto* row = oftables_detail::Row(oftables_detail::kLeaderboards, index);
    return row ? row->id : "";
}

static inline const char* GetAchievementName(const int32_t& index) {
    const auto* row = oftables_detail::Row(oftables_detail::kAchievements, index);
    return row ? row->name : "";
}

static inline const char* GetAchievementId(const int32_t& index) {
    const auto* row = oftables_detail::Row(oftables_detail::kAchievements, index);
    return row ? row->id : "";
}

/*
 * Serves the game's data from three sources: XML databases kept as dictionaries of records,
 * file-name tables filled at construction, and integer save slots mirrored from the settings
 * store. Typed getters find a record and copy its fields into the caller's struct through layout
 * tables, leaving members without a value as they were. At the end of a stage the manager rates
 * the result, stores improvements in the slots and submits totals worked out from them. Databases
 * and slots have to be loaded before their getters give real values.
 */
#include "data/DBManager.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <variant>

#include "core/BasicLayer.h"
#include "core/BasicScene.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "core/Log.h"
#include "core/OFManager.h"
#include "data/DBXMLParser.h"
#include "data/SoundFiles.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Settings.h"

namespace {

// (296, 222) is listed twice, so it comes up twice as often.
const engine::Vec2 kPumpkinPoints[CDBManager::kPumpkinPointCount] = {
    {296, 368}, {296, 222}, {296, 454}, {210, 70},  {462, 70},  {42, 222},  {380, 222},
    {380, 264}, {42, 368},  {180, 368}, {380, 368}, {210, 454}, {210, 530}, {462, 530},
    {170, 264}, {462, 264}, {454, 380}, {42, 550},  {126, 550}, {564, 550}, {296, 222},
};

// Seconds per frame when an animation or effect has no record or no delay of its own.
const float kDefaultDelay = 0.1f;

// Record names of the trajectory kinds 1-52, in kind order.
const char* const kTransTypeNames[TRANS_TYPE_LAST + 1] = {
    "",
    "snowbulletdef",
    "snowbulletpow",
    "firebulletfront",
    "firebulletdown",
    "surikenbullet",
    "sumofirebullet_01",
    "sumofirebullet_02",
    "sumofirebullet_03",
    "sumofirebullet_04",
    "fireballbullet",
    "owl_01",
    "owl_02",
    "owl_03",
    "boss10_01",
    "boss10_02",
    "boss10_03",
    "boss10_04",
    "boss10_05",
    "boss10_06",
    "boss20_01",
    "boss20_02",
    "boss20_03",
    "boss20_04",
    "boss20_05",
    "boss20_06",
    "boss30_01",
    "boss30_02",
    "boss30_03",
    "boss30_04",
    "boss30_05",
    "boss30_06",
    "boss40_01",
    "boss50_01",
    "boss50_02",
    "boss50_03",
    "boss50_04",
    "boss50_05",
    "boss50_06",
    "boss50_07",
    "boss50_08",
    "boss50_09",
    "boss50_10",
    "boss50_11",
    "boss50_12",
    "dying01_01",
    "dying01_02",
    "dying01_03",
    "dying02_01",
    "dying02_02",
    "dying02_03",
    "dying02_04",
    "dying03_01",
};

// Both the array size and the bound GetPatternName checks, so a new pattern name needs this raised
// too.
const int kPatternCount = 10;
const char* const kPatternNames[kPatternCount] = {
    "boss10_pattern01", "boss10_pattern02", "boss10_pattern03", "boss10_pattern04", "boss10_pattern05",
    "boss10_pattern06", "boss10_pattern07", "boss10_pattern08", "boss10_pattern09", "boss10_pattern10",
};

// What a stage result is kept and submitted under, per difficulty.
struct sDifficultyEntry {
    // Matched by FindDifficulty and later used to pick the save slots, so one row ties a
    // difficulty to both its stored and its submitted results.
    enLevelDifficulty difficulty;
    int stageLeaderboard;  // stage mode: the sum of best scores
    int stageAchievement;  // stage mode: levels cleared
    int runLeaderboard;    // one-coin run: the run score
    int runAchievement;    // one-coin run: levels reached
};

// The numbers are row indexes into the leaderboard and achievement tables of OFManager.h and must
// follow their order. One-coin normal, for instance, is leaderboard 1 x 3 + 1 = 4 and achievement
// 29.
const sDifficultyEntry kDifficultyEntries[] = {
    {DIFFICULTY_EASY, 0, 25, 3, 28},
    {DIFFICULTY_NORMAL, 1, 26, 4, 29},
    {DIFFICULTY_HARD, 2, 27, 5, 30},
};

// Null for a value that is none of the three difficulties. SaveStageEnd tests for that;
// SaveStageResult and SubmitStageTotals dereference the result directly and rely on having been
// given a difficulty that was found.
const sDifficultyEntry* FindDifficulty(int difficulty) {
    for (const sDifficultyEntry& entry : kDifficultyEntries)
        if (entry.difficulty == difficulty) return &entry;
    return nullptr;
}

// Score achievements 13-18 ("Snow_Baby" to "Snow_Legend"): the score total each one needs.
const float kScoreGoals[] = {100000.0f, 500000.0f, 1000000.0f, 2500000.0f, 5000000.0f, 7500000.0f};
// Goal i belongs to achievement 13 + i, so the goals must stay in the order of the achievement
// table.
const int kFirstScoreAchievement = 13;
// One-kill achievements 19-24 ("All Kill_Baby" to "All Kill_Legend"): one-kill clears needed.
const float kOneKillGoals[] = {5.0f, 10.0f, 20.0f, 30.0f, 40.0f, 45.0f};
// Paired with the goals in the same way: goal 2, twenty clears, is achievement 21.
const int kFirstOneKillAchievement = 19;
// World achievements 8-12 ("World 1" to "World 5"): the world's boss level rated.
const int kFirstWorldAchievement = 8;
// The rating GetStarPoint gives a one-kill clear. It lies above every score rating, so a kept best
// rating of 7 is never replaced by a later ordinary clear.
const int kOneKillRating = 7;

// Progress as the service takes it: a fraction within 0-1.
float Fraction(float part, float whole) { return std::clamp(part / whole, 0.0f, 1.0f); }

// Takes a fraction, not a percent: 0.5 here leaves COFManager as 50. An index outside the table
// yields an empty id, which is not sent.
void SubmitAchievement(int index, float fraction) {
    COFManager::GetSingleton()->CallSubmitAchievement(GetAchievementId(index), std::clamp(fraction, 0.0f, 1.0f), true);
}

void SubmitScore(int index, long long score) {
    // The service call takes 32 bits while the total is summed in 64. A total of 3000000000 is
    // sent as 2147483647 instead of wrapping to a negative score.
    const int32_t sent = static_cast<int32_t>(std::clamp<long long>(score, INT32_MIN, INT32_MAX));
    COFManager::GetSingleton()->CallSubmitScore(GetLeaderboardId(index), sent);
}

// Database text to numbers, as atoi and atof read them but without their undefined
// cases: out-of-range values are clamped and a value that is not a number reads 0.
int WholeNumber(const std::string& text) {
    // Parsing stops at the first character that is no digit, so "12.7" reads 12, and text without
    // a leading number reads 0. strtoll itself saturates, which leaves the clamp a defined value
    // to work on.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

float Decimal(const std::string& text) {
    const double value = std::strtod(text.c_str(), nullptr);
    // Has to come before the clamp: a NaN compares false with both limits and would pass through
    // it unchanged.
    if (std::isnan(value)) return 0.0f;
    return static_cast<float>(std::clamp(value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

// What is wrong with a record's text as a number of a field, or null when nothing is.
const char* NumberFault(const std::string& text, double lowest, double highest) {
    const char* start = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    // end stays at start when nothing could be parsed. Text after a valid number is no fault, so
    // "5abc" passes as 5.
    if (end == start || std::isnan(value)) return "no number (read as 0)";
    if (value < lowest || value > highest) return "out of range for its field";
    return nullptr;
}

// The fraction cut off, toward zero.
int CutToWhole(float value) {
    // A float outside the range of int, or a NaN, has no defined cast, so those cases are answered
    // first. The limits are written as 2 to the 31st because a float cannot hold INT_MAX exactly.
    // For the rest, 3.7 gives 3 and -3.7 gives -3.
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}

// The format must consume exactly two ints. A result longer than 63 characters is cut, not written
// past the buffer.
std::string Format(const char* format, int a, int b) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// Slot 12 is stored under "S12S". Players' saved values sit under these keys, so changing the
// format would leave them unfound.
std::string SlotKey(int slot) {
    char key[16];
    std::snprintf(key, sizeof key, "S%dS", slot);
    return key;
}

bool IsSlot(int key) { return key >= 0 && key < CDBManager::kSaveSlotCount; }

// ---------------------------------------------------------------------------
// Record layouts: each field's key and the member it fills, in the order read.

const sDBField<sCharacterData> kCharacterFields[] = {
    {"nHP", &sCharacterData::nHP, true},           {"nMvSpd", &sCharacterData::nMvSpd, true},
    {"nMvSpd2", &sCharacterData::nMvSpd2, true},   {"nJump", &sCharacterData::nJump, true},
    {"nJpSpd", &sCharacterData::nJpSpd, true},     {"nJpSpd2", &sCharacterData::nJpSpd2, true},
    {"nSwPwr", &sCharacterData::nSwPwr, true},     {"nAtPwr", &sCharacterData::nAtPwr, true},
    {"nAtPwr2", &sCharacterData::nAtPwr2, true},   {"fAtDly", &sCharacterData::fAtDly, true},
    {"nAtRan", &sCharacterData::nAtRan, true},     {"nLife", &sCharacterData::nLife, true},
    {"nSwRcv", &sCharacterData::nSwRcv, true},     {"nAtkType", &sCharacterData::nAtkType},
    {"nMelSpeed", &sCharacterData::nMelSpeed},     {"fMelTime", &sCharacterData::fMelTime},
    {"fBomTime", &sCharacterData::fBomTime},       {"nBulSpeed", &sCharacterData::nBulSpeed},
    {"fBulAngle", &sCharacterData::fBulAngle},     {"fBulPower", &sCharacterData::fBulPower},
    {"fTimeWarp", &sCharacterData::fTimeWarp},     {"nSlope", &sCharacterData::nSlope},
    {"sSpawnSound", &sCharacterData::sSpawnSound}, {"sDeadSound", &sCharacterData::sDeadSound},
    {"sJumpSound", &sCharacterData::sJumpSound},   {"sItemSound", &sCharacterData::sItemSound},
    {"sAtkSound", &sCharacterData::sAtkSound},     {"sNextSound", &sCharacterData::sNextSound},
};

// No field here is marked per difficulty, so the keys are looked up without a prefix.
const sDBField<sEffectData> kEffectFields[] = {
    {"delay", &sEffectData::delay},
    {"sStartSound", &sEffectData::sStartSound},
    {"sEventSound", &sEffectData::sEventSound},
    {"sEndSound", &sEffectData::sEndSound},
};

// Per difficulty only where the kind's reading asks for it (GetEtcDB).
const sDBField<sTransObjectInfo> kTransFields[] = {
    {"fPower", &sTransObjectInfo::fPower, true},       {"fAngle", &sTransObjectInfo::fAngle, true},
    {"fAngleSec", &sTransObjectInfo::fAngleSec, true}, {"fXTrans", &sTransObjectInfo::fXTrans, true},
    {"fXResi1", &sTransObjectInfo::fXResi1, true},     {"fXResi2", &sTransObjectInfo::fXResi2, true},
    {"fYResi1", &sTransObjectInfo::fYResi1, true},     {"fYResi2", &sTransObjectInfo::fYResi2, true},
    {"fXEnd", &sTransObjectInfo::fXEnd, true},         {"fYEnd", &sTransObjectInfo::fYEnd, true},
    {"fTimeX", &sTransObjectInfo::fTimeX, true},       {"fTargetX", &sTransObjectInfo::fTargetX, true},
    {"fTargetY", &sTransObjectInfo::fTargetY, true},
};

// The bosses' hit points are read apart (ReadBossHP), per difficulty.
const sDBField<sBoss10Info> kBoss10Fields[] = {
    {"MvSpd", &sBoss10Info::MvSpd},     {"MvSpd2", &sBoss10Info::MvSpd2}, {"Jump01", &sBoss10Info::Jump01},
    {"Jump02", &sBoss10Info::Jump02},   {"XMove", &sBoss10Info::XMove},   {"idle", &sBoss10Info::idle},
    {"provoke", &sBoss10Info::provoke}, {"out", &sBoss10Info::out},       {"FireX01", &sBoss10Info::FireX01},
    {"FireY01", &sBoss10Info::FireY01},
};

const sDBField<sBoss20Info> kBoss20Fields[] = {
    {"MvSpd", &sBoss20Info::MvSpd},     {"MvSpd2", &sBoss20Info::MvSpd2},   {"delay01", &sBoss20Info::delay01},
    {"delay02", &sBoss20Info::delay02}, {"delay03", &sBoss20Info::delay03}, {"delay04", &sBoss20Info::delay04},
    {"delay05", &sBoss20Info::delay05}, {"FireX01", &sBoss20Info::FireX01}, {"FireY01", &sBoss20Info::FireY01},
    {"FireX02", &sBoss20Info::FireX02}, {"FireY02", &sBoss20Info::FireY02}, {"FireX03", &sBoss20Info::FireX03},
    {"FireY03", &sBoss20Info::FireY03}, {"FireX04", &sBoss20Info::FireX04}, {"FireY04", &sBoss20Info::FireY04},
    {"FireX05", &sBoss20Info::FireX05}, {"FireY05", &sBoss20Info::FireY05}, {"FireX06", &sBoss20Info::FireX06},
    {"FireY06", &sBoss20Info::FireY06},
};

const sDBField<sBoss30Info> kBoss30Fields[] = {
    {"YEnd", &sBoss30Info::YEnd},       {"YDead", &sBoss30Info::YDead},     {"YSSpd", &sBoss30Info::YSSpd},
    {"YUpSpd", &sBoss30Info::YUpSpd},   {"XMvSpd1", &sBoss30Info::XMvSpd1}, {"YMvSpd1", &sBoss30Info::YMvSpd1},
    {"XMvSpd2", &sBoss30Info::XMvSpd2}, {"YMvSpd2", &sBoss30Info::YMvSpd2}, {"XMvSpd3", &sBoss30Info::XMvSpd3},
    {"YMvSpd3", &sBoss30Info::YMvSpd3}, {"XMvSpd4", &sBoss30Info::XMvSpd4}, {"YMvSpd4", &sBoss30Info::YMvSpd4},
    {"delay01", &sBoss30Info::delay01}, {"delay02", &sBoss30Info::delay02}, {"FireX01", &sBoss30Info::FireX01},
    {"FireY01", &sBoss30Info::FireY01},
};

// XMove, a whole number, is read apart (GetBoss40DB).
const sDBField<sBoss40Info> kBoss40Fields[] = {
    {"MvSpd", &sBoss40Info::MvSpd},     {"JpSpd", &sBoss40Info::JpSpd},     {"JpSpd2", &sBoss40Info::JpSpd2},
    {"delay01", &sBoss40Info::delay01}, {"delay04", &sBoss40Info::delay04}, {"delay05", &sBoss40Info::delay05},
    {"delay06", &sBoss40Info::delay06}, {"delay07", &sBoss40Info::delay07}, {"delay08", &sBoss40Info::delay08},
    {"FireX01", &sBoss40Info::FireX01}, {"FireY01", &sBoss40Info::FireY01},
};

// MvSpd2, read as a whole number, is read apart (GetBoss50DB).
const sDBField<sBoss50Info> kBoss50Fields[] = {
    {"MvSpd", &sBoss50Info::MvSpd},     {"UpY", &sBoss50Info::UpY},         {"UpY2", &sBoss50Info::UpY2},
    {"DownY", &sBoss50Info::DownY},     {"delay01", &sBoss50Info::delay01}, {"delay02", &sBoss50Info::delay02},
    {"delay03", &sBoss50Info::delay03}, {"FireX01", &sBoss50Info::FireX01}, {"FireY01", &sBoss50Info::FireY01},
};

}  // namespace

// Fills the tables that need no file: key prefixes, map, sound and spawn-point tables. Databases
// and save slots are not read here; that takes LoadGameDatabases and LoadData.
CDBManager::CDBManager() {
    // Indexed by difficulty number: GetObjectForKey puts entries 1 to 3 in front of a field's key.
    m_sKeyPrefix[0] = "";
    m_sKeyPrefix[1] = "n_";
    m_sKeyPrefix[2] = "e_";
    m_sKeyPrefix[3] = "h_";

    for (int level = 0; level < kLevelCount; ++level) {
        const int world = GetLevelWorld(level);
        const int stage = GetLevelStage(level);
        // World 2, stage 3 gives TileMaps/st2_3.tmx for the map and TileMaps/2_3.png for its
        // texture.
        m_sMapName[level] = Format("TileMaps/st%d_%d.tmx", world, stage);
        m_sMapTextureName[level] = Format("TileMaps/%d_%d.png", world, stage);
    }
    // Only the listed levels get a colour texture name; for the others GetMapTextureName returns
    // an empty name when asked for colour.
    for (int level : kColorMapLevels)
        m_sColorMapTextureName[level] = Format("TileMaps/%d_%d_c.png", GetLevelWorld(level), GetLevelStage(level));
    // The loops below copy by id count, so a shorter file table would be read past its end; the
    // build stops instead.
    static_assert(std::size(sound_files::kBgmFiles) == kBgmCount, "one music file per id");
    static_assert(std::size(sound_files::kEffectFiles) == kEffectCount, "one effect file per id");
    for (int i = 0; i < kBgmCount; ++i) m_sBgmName[i] = sound_files::kBgmFiles[i];
    for (int i = 0; i < kEffectCount; ++i) m_sEffectName[i] = sound_files::kEffectFiles[i];
    for (int i = 0; i < kPumpkinPointCount; ++i) m_ptPumpkinSpawn[i] = kPumpkinPoints[i];
    for (int& slot : m_nSaveData) slot = 0;
    // A slot counts as readable until a read of it fails, because only a failed read may block
    // writing.
    for (bool& unread : m_bSlotUnread) unread = false;
}

// Gives back the reference LoadDatabase retained for each database. Record pointers handed out
// earlier must not be used after this.
CDBManager::~CDBManager() {
    engine::safeRelease(m_pCharacterDB);
    engine::safeRelease(m_pAnimationDB);
    engine::safeRelease(m_pEffectDB);
    engine::safeRelease(m_pEtcDB);
    engine::safeRelease(m_pBossDB);
}

// ---------------------------------------------------------------------------
// Databases

void CDBManager::LoadDatabase(engine::Dictionary*& slot, const char* fileName) {
    // The origins are keyed by record address, so the old records are removed while their
    // dictionary still exists. Left in, an entry could later describe a new record allocated at
    // the same address.
    if (slot != nullptr)
        for (const auto& entry : *slot) m_RecordWhere.erase(dynamic_cast<const engine::Dictionary*>(entry.second));
    // The reader resolves the name under the data root and reports a failure itself.
    engine::assignRetained(slot, CDBInfo::formatWithDBXMLFile(fileName));
    if (slot == nullptr) return;
    // Where each record came from, for the lines about its values.
    for (const auto& entry : *slot)
        if (const auto* record = dynamic_cast<const engine::Dictionary*>(entry.second))
            m_RecordWhere[record] = std::string(fileName) + " record '" + entry.first + "'";
    // A newly loaded file may hold new faults under the same record and key, so reporting starts
    // afresh. This applies to the values of all five databases.
    m_ReportedValues.clear();
}

void CDBManager::LoadDBXML(const char* fileName) { LoadDatabase(m_pCharacterDB, fileName); }
void CDBManager::LoadAnimationDBXML(const char* fileName) { LoadDatabase(m_pAnimationDB, fileName); }
void CDBManager::LoadEffectDBXML(const char* fileName) { LoadDatabase(m_pEffectDB, fileName); }
void CDBManager::LoadEtcDBXML(const char* fileName) { LoadDatabase(m_pEtcDB, fileName); }
void CDBManager::LoadBossDBXML(const char* fileName) { LoadDatabase(m_pBossDB, fileName); }

// Null when the database is not loaded, the name is null, or the entry is missing or not itself a
// dictionary. The record belongs to the database and goes away with it on a reload.
engine::Dictionary* CDBManager::GetDB(const engine::Dictionary* database, const char* recordName) const {
    if (database == nullptr || recordName == nullptr) return nullptr;
    return dynamic_cast<engine::Dictionary*>(database->objectForKey(recordName));
}

const engine::String* CDBManager::GetObjectForKey(const engine::Dictionary* record, const char* key,
                                                  int difficulty) const {
    if (record == nullptr || key == nullptr) return nullptr;
    if (difficulty < 1 || difficulty > 3) return engine::stringForKey(record, key);
    // Falls back towards difficulty 1: for difficulty 3 and key nHP it tries h_nHP, e_nHP and
    // n_nHP, and the first one present wins. The bare key is not tried, so a per-difficulty field
    // needs at least its n_ entry to be found at every difficulty.
    for (int d = difficulty; d >= 1; --d) {
        if (const engine::String* value = engine::stringForKey(record, m_sKeyPrefix[d] + key)) return value;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// File-name tables

const char* CDBManager::GetMapName(int level) const {
    if (level < 0 || level >= kLevelCount) {
        CLog::GetSingleton()->Log("### %s -- Fail [ Map Index %d ]", "GetMapName", level);
        return "";
    }
    return m_sMapName[level].c_str();
}

// The pointer leads into the manager's own string and stays valid as long as the manager does.
const char* CDBManager::GetMapTextureName(int level, bool colour) const {
    if (level < 0 || level >= kLevelCount) return "";
    return colour ? m_sColorMapTextureName[level].c_str() : m_sMapTextureName[level].c_str();
}

// BGM_NONE is 8, one past the table, and so gets the empty name.
const char* CDBManager::GetBgmName(int bgm) const { return bgm >= 0 && bgm < kBgmCount ? m_sBgmName[bgm].c_str() : ""; }

const char* CDBManager::GetEffectName(int effect) const {
    return effect >= 0 && effect < kEffectCount ? m_sEffectName[effect].c_str() : "";
}

engine::Vec2 CDBManager::GetPumpkinSpawnPostionRand() const {
    return m_ptPumpkinSpawn[std::rand() % kPumpkinPointCount];
}

// ---------------------------------------------------------------------------
// Save slots

void CDBManager::ReadSlot(int slot) {
    // An empty result means the read itself failed. The slot then shows 0 and is marked unread,
    // which makes WriteSlot refuse it until a later read succeeds.
    const std::optional<int> value = engine::Settings::shared().readInt(SlotKey(slot), 0);
    m_nSaveData[slot] = value.value_or(0);
    m_bSlotUnread[slot] = !value.has_value();
}

void CDBManager::WriteSlot(int slot) {
    // What the store holds for a slot it could not give us is still there: the 0 read in
    // its place, or anything worked out from it, must not overwrite it.
    if (m_bSlotUnread[slot]) {
        engine::reportError("save slot %d not stored: it could not be read from the settings store", slot);
        return;
    }
    engine::Settings::shared().setInt(SlotKey(slot), m_nSaveData[slot]);
}

// Takes one slot number or DATA_KEY_ALL; other keys do nothing. The value in memory is replaced by
// what the store gives.
void CDBManager::LoadData(int key) {
    if (key == DATA_KEY_ALL) {
        const engine::Settings::Batch together;  // one look at the file for every slot
        for (int slot = 0; slot < kSaveSlotCount; ++slot) ReadSlot(slot);
    } else if (IsSlot(key)) {
        ReadSlot(key);
    }
}

void CDBManager::SaveData(int key) {
    if (key == DATA_KEY_ALL) {
        const engine::Settings::Batch together;  // one wait for the disk for every slot
        int unread = 0;
        for (int slot = 0; slot < kSaveSlotCount; ++slot) {
            // Unread slots are counted instead of passed to WriteSlot, which would report each one
            // separately; a single line with the total follows.
            if (m_bSlotUnread[slot]) ++unread;
            else WriteSlot(slot);
        }
        if (unread > 0)
            engine::reportError("%d save slots not stored: they could not be read from the settings store", unread);
    } else if (IsSlot(key)) {
        WriteSlot(key);
    }
}

int CDBManager::GetSaveData(int key) const { return IsSlot(key) ? m_nSaveData[key] : 0; }

void CDBManager::SetSaveData(int key, int value) {
    if (!IsSlot(key)) return;
    // Memory changes even when WriteSlot then refuses to store the slot, so the new value holds
    // for the rest of the session.
    m_nSaveData[key] = value;
    WriteSlot(key);
}

// ---------------------------------------------------------------------------
// Star ratings

int CDBManager::GetStarPoint(int score, bool oneKill) const {
    // A one-kill clear outranks any score, even a score of 0. Otherwise the rating rises by one
    // every 5000 points: 4999 gives 1, 12000 gives 3, and 25000 or more gives 6.
    if (oneKill) return 7;
    if (score <= 0) return 0;
    if (score < 5000) return 1;
    if (score < 10000) return 2;
    if (score < 15000) return 3;
    if (score < 20000) return 4;
    if (score < 25000) return 5;
    return 6;
}

int CDBManager::GetStarPointBoss(int score, int deaths) const {
    // The last stage's scores run ten times higher.
    const bool last = IsLastLevel(CGameManager::GetSingleton()->GetCurrentLevel());
    // Compared with "greater than", so the steps lie at round numbers. On an ordinary boss without
    // deaths 20000 earns 6 and 19999 earns 5; on the last level 6 takes 200000.
    const int upper = last ? 199999 : 19999;
    const int lower = last ? 99999 : 9999;
    // The only way to a rating of 0, which the totals count as not cleared; a boss beaten with any
    // number of deaths earns at least 1.
    if (deaths < 0) return 0;
    if (deaths == 0) return score > upper ? 6 : 5;
    if (deaths == 1) return score > upper ? 4 : 3;
    // More deaths: the higher score still earns the better rating.
    return score > lower ? 2 : 1;
}

// ---------------------------------------------------------------------------
// Typed records

const engine::Dictionary* CDBManager::FindRecord(const engine::Dictionary* database, const char* databaseName,
                                                 const char* recordName) const {
    // Adds an error line to GetDB's null, naming the database, so the typed getters can simply
    // return and leave the caller's defaults in place.
    const engine::Dictionary* record = GetDB(database, recordName);
    if (record == nullptr)
        engine::reportError("%s has no record '%s'", databaseName, recordName ? recordName : "(none)");
    return record;
}

bool CDBManager::ReadInt(const engine::Dictionary* record, const char* key, int difficulty, int& field) const {
    const engine::String* value = GetObjectForKey(record, key, difficulty);
    // A missing key is not reported and leaves the field as it was, which is how struct defaults
    // survive. Text that is present but faulty is reported and still stored, as 0 or clamped.
    if (value == nullptr) return false;
    ReportBadValue(record, key, value->text(), NumberFault(value->text(), INT_MIN, INT_MAX));
    field = WholeNumber(value->text());
    return true;
}

bool CDBManager::ReadFloat(const engine::Dictionary* record, const char* key, int difficulty, float& field) const {
    const engine::String* value = GetObjectForKey(record, key, difficulty);
    if (value == nullptr) return false;
    // The limits are compared as doubles, so a value too large for a float is noticed before
    // Decimal clamps it.
    ReportBadValue(record, key, value->text(), NumberFault(value->text(), -FLT_MAX, FLT_MAX));
    field = Decimal(value->text());
    return true;
}

void CDBManager::ReportBadValue(const engine::Dictionary* record, const char* key, const std::string& text,
                                const char* fault) const {
    if (fault == nullptr) return;
    // Only records loaded through LoadDatabase are known here; for any other the line names no
    // file.
    const auto where = m_RecordWhere.find(record);
    const std::string place = where != m_RecordWhere.end() ? where->second : "a database record";
    // Records are read again at every spawn: each bad value is told once.
    if (!m_ReportedValues.insert(place + "\n" + key).second) return;
    engine::reportError("%s: '%s' is \"%s\", %s", place.c_str(), key, text.c_str(), fault);
}

// Text fields are the same for all difficulties, so the bare key is used.
bool CDBManager::ReadString(const engine::Dictionary* record, const char* key, std::string& field) const {
    const engine::String* value = GetObjectForKey(record, key, 0);
    if (value == nullptr) return false;
    field = value->text();
    return true;
}

// The three overloads differ in the type of the field, which lets ReadFields choose the reader
// from the member a layout entry points to.
bool CDBManager::ReadField(const engine::Dictionary* record, const char* key, int difficulty, int& field) const {
    return ReadInt(record, key, difficulty, field);
}

bool CDBManager::ReadField(const engine::Dictionary* record, const char* key, int difficulty, float& field) const {
    return ReadFloat(record, key, difficulty, field);
}

bool CDBManager::ReadField(const engine::Dictionary* record, const char* key, int /*difficulty*/,
                           std::string& field) const {
    return ReadString(record, key, field);
}

template <class Record, std::size_t N>
void CDBManager::ReadFields(const engine::Dictionary* record, const sDBField<Record> (&fields)[N], int difficulty,
                            Record& data) const {
    for (const sDBField<Record>& field : fields) {
        // Difficulty 0 makes GetObjectForKey use the bare key. A layout's mark therefore matters
        // only when the caller passes 1 to 3; passing 0 switches prefixes off for the whole
        // record.
        const int keyDifficulty = field.perDifficulty ? difficulty : 0;
        // The visit unpacks the member pointer with its real type, so the matching ReadField
        // overload is picked at compile time. A new kind of member in the layouts needs its own
        // overload.
        std::visit([&](auto member) { ReadField(record, field.key, keyDifficulty, data.*member); }, field.member);
    }
}

void CDBManager::GetCharacterDB(const char* name, sCharacterData& data, int difficulty) const {
    const engine::Dictionary* record = FindRecord(m_pCharacterDB, "the character database", name);
    if (record == nullptr) {
        CLog::GetSingleton()->Log("### Not Find %s : %s", "GetCharacterDB", name);
        return;
    }
    UpdateCharacterDB(record, data, difficulty);
}

// Also works on a record the caller already holds. Keys it lacks leave data alone, so values from
// an earlier read stay in place.
void CDBManager::UpdateCharacterDB(const engine::Dictionary* record, sCharacterData& data, int difficulty) const {
    if (record == nullptr) return;
    ReadFields(record, kCharacterFields, difficulty, data);
    // The normal jump height is the game's, whatever the record holds.
    data.nJumpHeight = 97;
}

void CDBManager::CheckDelay(const engine::Dictionary* record, const char* key, float delay) const {
    // A frame shown for no time at all (or less) never lets the next one come.
    if (delay <= 0.0f) ReportBadValue(record, key, std::to_string(delay), "not above 0");
}

// Here the sheet names the record and dbName the field within it. GetEffectDelay differs: dbName
// names the record, the field is fixed as "delay", and the sheet name serves only the log.
float CDBManager::GetAnimationDelay(const char* sheetName, const char* dbName) const {
    const engine::Dictionary* record = FindRecord(m_pAnimationDB, "the animation database", sheetName);
    if (record == nullptr) return kDefaultDelay;
    float delay = kDefaultDelay;
    if (!ReadFloat(record, dbName, 0, delay)) {
        CLog::GetSingleton()->Log("### Not Find Animation Delay : %s    %s", sheetName, dbName);
        return kDefaultDelay;
    }
    CheckDelay(record, dbName, delay);
    CLog::GetSingleton()->Log("### Animation Delay : %s    %s   %f", sheetName, dbName, static_cast<double>(delay));
    return delay;
}

float CDBManager::GetEffectDelay(const char* sheetName, const char* dbName) const {
    const engine::Dictionary* record = FindRecord(m_pEffectDB, "the effect database", dbName);
    if (record == nullptr) {
        CLog::GetSingleton()->Log("### Not Find Effect Delay : %s    %s", sheetName, dbName);
        return kDefaultDelay;
    }
    float delay = kDefaultDelay;
    if (!ReadFloat(record, "delay", 0, delay)) return kDefaultDelay;
    CheckDelay(record, "delay", delay);
    engine::engineLog("### Effect Delay : %s    %s   %f", sheetName ? sheetName : "", dbName,
                      static_cast<double>(delay));
    return delay;
}

void CDBManager::GetEffectDB(const char* /*sheetPath*/, const char* dbName, sEffectData& data) const {
    const engine::Dictionary* record = FindRecord(m_pEffectDB, "the effect database", dbName);
    if (record == nullptr) return;
    // Reads without difficulty. A field the record lacks keeps the value the caller put in, and
    // that is also the delay checked next.
    ReadFields(record, kEffectFields, 0, data);
    CheckDelay(record, "delay", data.delay);
}

// Kind 0 and kinds past the last one give an empty name, which GetEtcDB takes as unknown.
const char* CDBManager::GetTransTypeName(int kind) const {
    return kind >= 1 && kind <= TRANS_TYPE_LAST ? kTransTypeNames[kind] : "";
}

void CDBManager::GetEtcDB(int kind, sTransObjectInfo& info) const {
    // Having no trajectory is a normal case and passes silently, whereas an unknown kind is
    // reported below.
    if (kind == TRANS_NONE) return;
    const char* name = GetTransTypeName(kind);
    if (*name == '\0') {
        engine::reportError("no trajectory of kind %d", kind);
        return;
    }
    const engine::Dictionary* record = FindRecord(m_pEtcDB, "the etc database", name);
    if (record == nullptr) return;
    // Only the enemies' straight shots differ by difficulty.
    const bool prefixed = kind == TRANS_FIREBULLETFRONT || kind == TRANS_FIREBULLETDOWN || kind == TRANS_SURIKENBULLET;
    // For the other kinds 0 overrides the marks in kTransFields, so their records use bare keys
    // such as fPower instead of n_fPower.
    const int difficulty = prefixed ? static_cast<int>(CGameManager::GetSingleton()->GetLeveLDifficulty()) : 0;
    ReadFields(record, kTransFields, difficulty, info);
}

template <class Info>
void CDBManager::ReadBossHP(const engine::Dictionary* record, int difficulty, Info& info) const {
    // Current and full hit points are set together. Without an nHP entry both stay as they were,
    // so hp is not reset on its own.
    if (ReadInt(record, "nHP", difficulty, info.nHP)) info.hp = info.nHP;
}

void CDBManager::GetBoss10DB(sBoss10Info& info, int difficulty) const {
    const engine::Dictionary* record = FindRecord(m_pBossDB, "the boss database", "boss10");
    if (record == nullptr) return;
    // Only the hit points depend on the difficulty; the 0 passed for the remaining fields gives
    // every difficulty the same movement, delays and firing points.
    ReadBossHP(record, difficulty, info);
    ReadFields(record, kBoss10Fields, 0, info);
}

void CDBManager::GetBoss20DB(sBoss20Info& info, int difficulty) const {
    const engine::Dictionary* record = FindRecord(m_pBossDB, "the boss database", "boss20");
    if (record == nullptr) return;
    ReadBossHP(record, difficulty, info);
    ReadFields(record, kBoss20Fields, 0, info);
}

void CDBManager::GetBoss30DB(sBoss30Info& info, int difficulty) const {
    const engine::Dictionary* record = FindRecord(m_pBossDB, "the boss database", "boss30");
    if (record == nullptr) return;
    ReadBossHP(record, difficulty, info);
    ReadFields(record, kBoss30Fields, 0, info);
}

void CDBManager::GetBoss40DB(sBoss40Info& info, int difficulty) const {
    const engine::Dictionary* record = FindRecord(m_pBossDB, "the boss database", "boss40");
    if (record == nullptr) return;
    ReadBossHP(record, difficulty, info);
    ReadFields(record, kBoss40Fields, 0, info);
    float xMove = 0.0f;
    // The member is an int, so the decimal is read into a local first: 150.9 becomes 150. Without
    // the key, XMove keeps its value.
    if (ReadFloat(record, "XMove", 0, xMove)) info.XMove = CutToWhole(xMove);
}

void CDBManager::GetBoss50DB(sBoss50Info& info, int difficulty) const {
    const engine::Dictionary* record = FindRecord(m_pBossDB, "the boss database", "boss50");
    if (record == nullptr) return;
    ReadBossHP(record, difficulty, info);
    ReadFields(record, kBoss50Fields, 0, info);
    int mvSpd2 = 0;
    // The other way round from boss40's XMove: the member is a float but the text is read as a
    // whole number, so 2.5 gives 2.0.
    if (ReadInt(record, "MvSpd2", 0, mvSpd2)) info.MvSpd2 = static_cast<float>(mvSpd2);
}

const char* CDBManager::GetPatternName(int index) const {
    // Index 0 is boss10_pattern01 and index 9 boss10_pattern10; outside that range the name is
    // empty and GetBossPattern reports it.
    return index >= 0 && index < kPatternCount ? kPatternNames[index] : "";
}

void CDBManager::GetBossPattern(int index, sBossPattern& pattern) const {
    const char* name = GetPatternName(index);
    if (*name == '\0') {
        engine::reportError("no boss pattern %d", index);
        return;
    }
    const engine::Dictionary* record = FindRecord(m_pBossDB, "the boss database", name);
    if (record == nullptr) return;
    static const char* const kX[] = {"pX01", "pX02", "pX03"};
    static const char* const kY[] = {"pY01", "pY02", "pY03"};
    static const char* const kFloor[] = {"floor01", "floor02", "floor03"};
    static const char* const kType[] = {"type01", "type02", "type03"};
    int entries = 0;
    for (int i = 0; i < sBossPattern::kMaxEntries; ++i) {
        // The x position alone decides whether an entry counts. Users take the entries below
        // count, so a record has to fill them from 01 on without gaps.
        if (ReadFloat(record, kX[i], 0, pattern.pX[i])) ++entries;
        // The record gives the spawn height 50 above where the guard appears.
        if (ReadFloat(record, kY[i], 0, pattern.pY[i])) pattern.pY[i] -= 50.0f;
        ReadInt(record, kFloor[i], 0, pattern.floor[i]);
        ReadInt(record, kType[i], 0, pattern.type[i]);
    }
    // Assigned rather than added to, so a pattern struct that is filled again does not keep its
    // old count.
    pattern.count = entries;
}

// ---------------------------------------------------------------------------
// Stage end

void CDBManager::SaveStageEnd(bool show, bool playerOutOfLives) {
    CGameManager* game = CGameManager::GetSingleton();
    const sDifficultyEntry* entry = FindDifficulty(game->GetLeveLDifficulty());
    // A lost game, a player without lives or an unknown difficulty stores and submits nothing, but
    // the stage score is still reset at the end.
    if (!game->GetGameOver() && !playerOutOfLives && entry != nullptr) {
        const int level = game->GetCurrentLevel();
        if (game->GetGameMode() == GAME_MODE_ONE_COIN) {
            // A one-coin run leaves the save slots untouched and submits the score of the whole
            // run. Progress counts levels reached: index 24 is the 25th of 50, sent as 0.5.
            SubmitScore(entry->runLeaderboard, game->GetScore());
            SubmitAchievement(entry->runAchievement,
                              Fraction(static_cast<float>(level + 1), static_cast<float>(kLevelCount)));
        } else if (game->GetGameMode() == GAME_MODE_STAGE) {
            SaveStageResult(entry->difficulty, level, show);
            // Must follow the saving, because the totals are read back from the slots and would
            // otherwise miss this stage.
            SubmitStageTotals(entry->difficulty);
        }
    }
    // Comes last because SaveStageResult still reads the stage's score, pushes and deaths from the
    // game manager.
    game->StageScoreReset();
}

void CDBManager::SaveStageResult(int difficulty, int level, bool show) {
    // A level outside the table would land in another difficulty's slots.
    if (level < 0 || level >= kLevelCount) return;
    const sDifficultyEntry& entry = *FindDifficulty(difficulty);
    CGameManager* game = CGameManager::GetSingleton();

    const int score = game->GetStageScore();
    bool oneKill = false;
    int rating = 0;
    if (game->GetStageMode() == STAGE_MODE_NORMAL) {
        // Zero or one push counts as a one-kill clear, rated 7 whatever the score. Stages in any
        // other mode are rated by score and deaths and cannot earn a 7.
        oneKill = game->GetPushCount() < 2;
        rating = GetStarPoint(score, oneKill);
    } else {
        rating = GetStarPointBoss(score, game->GetStageDead());
    }

    // Best score and best rating are kept apart: either may improve alone.
    const int scoreSlot = GetBestScoreSlot(entry.difficulty, level);
    const int ratingSlot = GetStarRatingSlot(entry.difficulty, level);
    // Slots only ever rise here, and an equal result writes nothing. With 12000 points and rating
    // 7 stored, a clear with 18000 points and rating 4 raises the score and keeps the 7.
    if (GetSaveData(scoreSlot) < score) SetSaveData(scoreSlot, score);
    if (GetSaveData(ratingSlot) < rating) SetSaveData(ratingSlot, rating);

    if (show) {
        // The result is already saved at this point, so a running scene without a view layer only
        // means that nothing is shown.
        auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene());
        if (CBasicLayer* view = scene ? scene->GetViewLayer() : nullptr) view->ShowResult(score, rating, oneKill);
    }
    CLog::GetSingleton()->Log("### %s : difficulty %d level %d score %d rating %d", "SaveStageEnd", difficulty, level,
                              score, rating);
}

void CDBManager::SubmitStageTotals(int difficulty) {
    const sDifficultyEntry& entry = *FindDifficulty(difficulty);

    // Fifty best scores may pass what an int holds.
    long long total = 0;
    for (int level = 0; level < kLevelCount; ++level) total += GetSaveData(GetBestScoreSlot(entry.difficulty, level));
    // All six are sent after each saved stage, finished ones as 1.0. A total of 750000 gives 1.0,
    // 1.0, 0.75, 0.3, 0.15 and 0.1.
    for (int i = 0; i < 6; ++i)
        SubmitAchievement(kFirstScoreAchievement + i, Fraction(static_cast<float>(total), kScoreGoals[i]));
    SubmitScore(entry.stageLeaderboard, total);

    // The one-kill and world achievements are earned on normal difficulty only; the score and
    // cleared-level ones are sent for all three.
    if (difficulty == DIFFICULTY_NORMAL) {
        int oneKills = 0;
        for (int level = 0; level < kLevelCount; ++level)
            if (GetSaveData(GetStarRatingSlot(entry.difficulty, level)) == kOneKillRating) ++oneKills;
        // Twelve one-kill clears complete the goals of 5 and 10 and give 0.6 for the goal of 20.
        for (int i = 0; i < 6; ++i)
            SubmitAchievement(kFirstOneKillAchievement + i, Fraction(static_cast<float>(oneKills), kOneKillGoals[i]));
        // The world counts from 0 here, so the fifth world is achievement 8 + 4 = 12. There is no
        // partial progress: a boss level without a rating sends nothing.
        for (int world = 0; world < kWorldCount; ++world)
            if (GetSaveData(GetStarRatingSlot(entry.difficulty, GetWorldBossLevel(world))) != 0)
                SubmitAchievement(kFirstWorldAchievement + world, 1.0f);
    }

    // A level counts as cleared once its kept rating is not 0, so 25 rated levels of 50 submit
    // 0.5.
    int cleared = 0;
    for (int level = 0; level < kLevelCount; ++level)
        if (GetSaveData(GetStarRatingSlot(entry.difficulty, level)) != 0) ++cleared;
    SubmitAchievement(entry.stageAchievement, Fraction(static_cast<float>(cleared), static_cast<float>(kLevelCount)));
}

// Each file fills its own slot, so the order is free and one that fails to load does not hold back
// the others. Calling this again replaces all five databases, and record pointers kept from before
// must then be dropped.
void CDBManager::LoadGameDatabases() {
    LoadDBXML("sbdb.xml");
    LoadAnimationDBXML("animationdb.xml");
    LoadEffectDBXML("effectdb.xml");
    LoadEtcDBXML("etcdb.xml");
    LoadBossDBXML("bossdb.xml");
}

#include "data/DBManager.h"

#include <cstdio>
#include <cstdlib>

#include "core/GameManager.h"
#include "core/Log.h"
#include "data/DBXMLParser.h"
#include "engine/Ref.h"
#include "engine/Settings.h"

namespace {

const char* const kBgmFiles[CDBManager::kBgmCount] = {
    "Sounds/bgm_main_basic_00.mp3", "Sounds/bgm_main_hard_00.mp3", "Sounds/bgm_b_s_01.mp3",
    "Sounds/bgm_b_s_02.mp3",        "Sounds/bgm_b_s_03.mp3",       "Sounds/bgm_b_boss_01.mp3",
    "Sounds/bgm_b_snow_01.wav",     "Sounds/bgm_b_end_01.mp3",
};

const char* const kEffectFiles[CDBManager::kEffectCount] = {
    "Sounds/fx_start_play_01.wav",  "Sounds/fx_boss_snow_01.wav",    "Sounds/fx_boss_laser_01.wav",
    "Sounds/fx_boss_body_01.wav",   "Sounds/fx_boss_mouse_01.wav",   "Sounds/fx_boss_death_01.wav",
    "Sounds/fx_boss_enemy_01.wav",  "Sounds/fx_boss2_snow_01.wav",   "Sounds/fx_boss2_enemy_00.wav",
    "Sounds/fx_boss2_enemy_01.wav", "Sounds/fx_boss3_snow_01.wav",   "Sounds/fx_boss3_death_01.wav",
    "Sounds/fx_boss3_enemy_01.wav", "Sounds/fx_boss4_death_01.wav",  "Sounds/fx_boss4_enemy_01.wav",
    "Sounds/fx_boss5_enemy_01.wav", "Sounds/fx_bonus_00_01.wav",     "Sounds/fx_bonus_00_01.wav",
    "Sounds/fx_stage_boss_01.wav",  "Sounds/fx_gameover_00_01.wav",  "Sounds/fx_gameover_00_02.wav",
    "Sounds/fx_button_00_01.wav",   "Sounds/fx_appear_00_01.wav",    "Sounds/fx_death_00_01.wav",
    "Sounds/fx_enemy_kill_01.wav",  "Sounds/fx_item_00_01.wav",      "Sounds/fx_jump_00_01.wav",
    "Sounds/fx_laser_00_01.wav",    "Sounds/fx_snow_boom_01.wav",    "Sounds/fx_snow_bye_01.wav",
    "Sounds/fx_snow_hit_01.wav",    "Sounds/fx_snow_kick_01.wav",    "Sounds/fx_stage_next_01.wav",
};

// (296, 222) is listed twice, so it comes up twice as often.
const engine::Vec2 kPumpkinPoints[CDBManager::kPumpkinPointCount] = {
    {296, 368}, {296, 222}, {296, 454}, {210, 70},  {462, 70},  {42, 222},  {380, 222},
    {380, 264}, {42, 368},  {180, 368}, {380, 368}, {210, 454}, {210, 530}, {462, 530},
    {170, 264}, {462, 264}, {454, 380}, {42, 550},  {126, 550}, {564, 550}, {296, 222},
};

const int kColorMapLevels[] = {1, 9, 17, 19, 29, 30, 38, 39, 49};

const int kLastLevel = 49;

std::string Format(const char* format, int a, int b) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

std::string SlotKey(int slot) {
    char key[16];
    std::snprintf(key, sizeof key, "S%dS", slot);
    return key;
}

bool IsSlot(int key) { return key >= 0 && key < CDBManager::kSaveSlotCount; }

}  // namespace

CDBManager::CDBManager() {
    m_sKeyPrefix[0] = "";
    m_sKeyPrefix[1] = "n_";
    m_sKeyPrefix[2] = "e_";
    m_sKeyPrefix[3] = "h_";

    for (int level = 0; level < kLevelCount; ++level) {
        const int world = level / 10 + 1;
        const int stage = level % 10 + 1;
        m_sMapName[level] = Format("TileMaps/st%d_%d.tmx", world, stage);
        m_sMapTextureName[level] = Format("TileMaps/%d_%d.png", world, stage);
    }
    for (int level : kColorMapLevels)
        m_sColorMapTextureName[level] = Format("TileMaps/%d_%d_c.png", level / 10 + 1, level % 10 + 1);
    for (int i = 0; i < kBgmCount; ++i) m_sBgmName[i] = kBgmFiles[i];
    for (int i = 0; i < kEffectCount; ++i) m_sEffectName[i] = kEffectFiles[i];
    for (int i = 0; i < kPumpkinPointCount; ++i) m_ptPumpkinSpawn[i] = kPumpkinPoints[i];
    for (int& slot : m_nSaveData) slot = 0;
}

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
    // The reader resolves the name under the data root and reports a failure itself.
    engine::assignRetained(slot, CDBInfo::formatWithDBXMLFile(fileName));
}

void CDBManager::LoadDBXML(const char* fileName) { LoadDatabase(m_pCharacterDB, fileName); }
void CDBManager::LoadAnimationDBXML(const char* fileName) { LoadDatabase(m_pAnimationDB, fileName); }
void CDBManager::LoadEffectDBXML(const char* fileName) { LoadDatabase(m_pEffectDB, fileName); }
void CDBManager::LoadEtcDBXML(const char* fileName) { LoadDatabase(m_pEtcDB, fileName); }
void CDBManager::LoadBossDBXML(const char* fileName) { LoadDatabase(m_pBossDB, fileName); }

engine::Dictionary* CDBManager::GetDB(const engine::Dictionary* database, const char* recordName) const {
    if (database == nullptr || recordName == nullptr) return nullptr;
    return dynamic_cast<engine::Dictionary*>(database->objectForKey(recordName));
}

const engine::String* CDBManager::GetObjectForKey(const engine::Dictionary* record, const char* key,
                                                  int difficulty) const {
    if (record == nullptr || key == nullptr) return nullptr;
    if (difficulty < 1 || difficulty > 3) return engine::stringForKey(record, key);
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

const char* CDBManager::GetMapTextureName(int level, bool colour) const {
    if (level < 0 || level >= kLevelCount) return "";
    return colour ? m_sColorMapTextureName[level].c_str() : m_sMapTextureName[level].c_str();
}

const char* CDBManager::GetBgmName(int bgm) const {
    return bgm >= 0 && bgm < kBgmCount ? m_sBgmName[bgm].c_str() : "";
}

const char* CDBManager::GetEffectName(int effect) const {
    return effect >= 0 && effect < kEffectCount ? m_sEffectName[effect].c_str() : "";
}

engine::Vec2 CDBManager::GetPumpkinSpawnPostionRand() const {
    return m_ptPumpkinSpawn[std::rand() % kPumpkinPointCount];
}

// ---------------------------------------------------------------------------
// Save slots

void CDBManager::ReadSlot(int slot) { m_nSaveData[slot] = engine::Settings::shared().getInt(SlotKey(slot), 0); }

void CDBManager::WriteSlot(int slot) { engine::Settings::shared().setInt(SlotKey(slot), m_nSaveData[slot]); }

void CDBManager::LoadData(int key) {
    if (key == DATA_KEY_ALL) {
        for (int slot = 0; slot < kSaveSlotCount; ++slot) ReadSlot(slot);
    } else if (IsSlot(key)) {
        ReadSlot(key);
    }
}

void CDBManager::SaveData(int key) {
    if (key == DATA_KEY_ALL) {
        for (int slot = 0; slot < kSaveSlotCount; ++slot) WriteSlot(slot);
    } else if (IsSlot(key)) {
        WriteSlot(key);
    }
}

int CDBManager::GetSaveData(int key) const { return IsSlot(key) ? m_nSaveData[key] : 0; }

void CDBManager::SetSaveData(int key, int value) {
    if (!IsSlot(key)) return;
    m_nSaveData[key] = value;
    WriteSlot(key);
}

// ---------------------------------------------------------------------------
// Star ratings

int CDBManager::GetStarPoint(int score, bool oneKill) const {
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
    const bool last = CGameManager::GetSingleton()->GetCurrentLevel() == kLastLevel;
    const int upper = last ? 199999 : 19999;
    const int lower = last ? 99999 : 9999;
    if (deaths < 0) return 0;
    if (deaths == 0) return score > upper ? 6 : 5;
    if (deaths == 1) return score > upper ? 4 : 3;
    // More deaths: the higher score still earns the better rating.
    return score > lower ? 2 : 1;
}

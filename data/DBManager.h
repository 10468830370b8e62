#pragma once

#include <cstdint>
#include <string>

#include "core/Singleton.h"
#include "data/CharacterData.h"
#include "engine/Containers.h"
#include "engine/Geometry.h"

// Save slots: 326 integers kept between runs. L is a level index 0-49.
enum enDataKey : int32_t {
    SAVE_SLOT_BEST_SCORE = 0,          // + L easy, + 50 + L normal, + 100 + L hard
    SAVE_SLOT_STAR_RATING = 150,       // + L easy, + 50 + L normal, + 100 + L hard
    SAVE_SLOT_DIFFICULTY = 300,        // difficulty of the last run
    SAVE_SLOT_SOUND_MUTE = 301,        // 1 muted
    SAVE_SLOT_LANDSCAPE = 302,         // 1 play field in landscape
    SAVE_SLOT_LAYOUT_PORTRAIT = 303,   // A x, y, scale; B x, y, scale; pad x, y, scale (303-311)
    SAVE_SLOT_LAYOUT_LANDSCAPE = 312,  // the same, 312-320
    SAVE_SLOT_BUTTON_OPACITY = 321,    // portrait, landscape (321, 322)
    SAVE_SLOT_PAD_OPACITY = 323,       // portrait, landscape (323, 324)
    SAVE_SLOT_CONTROL_HELP_SEEN = 325,
    DATA_KEY_ALL = 326,                // every slot at once
};

// Keeper of the game's data: the five XML databases with their difficulty-prefixed
// lookup, the file-name tables, the hurry-up enemy's spawn points, the save slots and
// the power-ups the player carries from stage to stage.
class CDBManager : public CSingleton<CDBManager> {
public:
    static constexpr int kLevelCount = 50;
    static constexpr int kBgmCount = 8;
    static constexpr int kEffectCount = 33;
    static constexpr int kPumpkinPointCount = 21;
    static constexpr int kSaveSlotCount = DATA_KEY_ALL;

    CDBManager();
    ~CDBManager();
    CDBManager(const CDBManager&) = delete;
    CDBManager& operator=(const CDBManager&) = delete;

    // A file that cannot be read leaves that database empty (null).
    void LoadDBXML(const char* fileName);           // characters
    void LoadAnimationDBXML(const char* fileName);  // animation delays
    void LoadEffectDBXML(const char* fileName);     // effects
    void LoadEtcDBXML(const char* fileName);        // trajectories
    void LoadBossDBXML(const char* fileName);       // bosses

    engine::Dictionary* GetCharacterDictionary() const { return m_pCharacterDB; }
    engine::Dictionary* GetAnimationDictionary() const { return m_pAnimationDB; }
    engine::Dictionary* GetEffectDictionary() const { return m_pEffectDB; }
    engine::Dictionary* GetEtcDictionary() const { return m_pEtcDB; }
    engine::Dictionary* GetBossDictionary() const { return m_pBossDB; }

    // The named record of a database, or null.
    engine::Dictionary* GetDB(const engine::Dictionary* database, const char* recordName) const;
    // A record's value for key. Difficulty 1-3 (enLevelDifficulty) tries the prefixed keys
    // from that difficulty down to normal (hard, easy, normal), never the plain key; any
    // other difficulty tries only the plain key.
    const engine::String* GetObjectForKey(const engine::Dictionary* record, const char* key, int difficulty) const;

    // File names; "" for an index outside the table.
    const char* GetMapName(int level) const;
    const char* GetMapTextureName(int level, bool colour) const;
    const char* GetBgmName(int bgm) const;        // enBgm
    const char* GetEffectName(int effect) const;  // enEffect

    engine::Vec2 GetPumpkinSpawnPostionRand() const;

    // Slot keys are enDataKey values (0-325 or DATA_KEY_ALL); any other key does nothing
    // and reads 0.
    void LoadData(int key);
    void SaveData(int key);
    int GetSaveData(int key) const;
    void SetSaveData(int key, int value);

    // Ratings: 0 none, 1-6 half stars, 7 a clear with at most one kick.
    int GetStarPoint(int score, bool oneKill) const;
    // Reads the current level from the game state: the last stage has higher thresholds.
    int GetStarPointBoss(int score, int deaths) const;

    // Power-ups the player carries to the next stage (only bPower, bRange, bSpeed).
    sCharacterData m_sCarryData;

private:
    void LoadDatabase(engine::Dictionary*& slot, const char* fileName);
    void ReadSlot(int slot);
    void WriteSlot(int slot);

    std::string m_sKeyPrefix[4];
    engine::Dictionary* m_pCharacterDB = nullptr;
    engine::Dictionary* m_pAnimationDB = nullptr;
    engine::Dictionary* m_pEffectDB = nullptr;
    engine::Dictionary* m_pEtcDB = nullptr;
    engine::Dictionary* m_pBossDB = nullptr;
    std::string m_sMapName[kLevelCount];
    std::string m_sMapTextureName[kLevelCount];
    std::string m_sColorMapTextureName[kLevelCount];  // "" where a level has no colour picture
    std::string m_sBgmName[kBgmCount];
    std::string m_sEffectName[kEffectCount];
    engine::Vec2 m_ptPumpkinSpawn[kPumpkinPointCount];
    int m_nSaveData[kSaveSlotCount];
};

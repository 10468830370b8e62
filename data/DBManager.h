#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <variant>

#include "core/LevelRules.h"
#include "core/Singleton.h"
#include "data/BossInfo.h"
#include "data/BossPattern.h"
#include "data/CharacterData.h"
#include "data/EffectData.h"
#include "data/TransObjectInfo.h"
#include "engine/Containers.h"
#include "engine/Geometry.h"

// One field of a typed record: the key it is read from and the member it fills. A field
// read per difficulty takes the difficulty-prefixed keys (CDBManager::GetObjectForKey).
template <class Record>
struct sDBField {
    const char* key;
    std::variant<int Record::*, float Record::*, std::string Record::*> member;
    bool perDifficulty = false;
};

// Save slots: 326 integers kept between runs. L is a level index 0-49.
enum enDataKey : int32_t {
    SAVE_SLOT_BEST_SCORE = kBestScoreSlotFirst,    // GetBestScoreSlot
    SAVE_SLOT_STAR_RATING = kStarRatingSlotFirst,  // GetStarRatingSlot
    SAVE_SLOT_DIFFICULTY = 300,                    // difficulty of the last run
    SAVE_SLOT_SOUND_MUTE = 301,                    // 1 muted
    SAVE_SLOT_LANDSCAPE = 302,                     // 1 play field in landscape
    SAVE_SLOT_LAYOUT_PORTRAIT = 303,               // A x, y, scale; B x, y, scale; pad x, y, scale (303-311)
    SAVE_SLOT_LAYOUT_LANDSCAPE = 312,              // the same, 312-320
    SAVE_SLOT_BUTTON_OPACITY = 321,                // portrait, landscape (321, 322)
    SAVE_SLOT_PAD_OPACITY = 323,                   // portrait, landscape (323, 324)
    SAVE_SLOT_CONTROL_HELP_SEEN = 325,
    DATA_KEY_ALL = 326,  // every slot at once
};

// Keeper of the game's data: the five XML databases with their difficulty-prefixed
// lookup, the file-name tables, the hurry-up enemy's spawn points, the save slots and
// the power-ups the player carries from stage to stage.
class CDBManager : public CSingleton<CDBManager> {
public:
    static constexpr int kLevelCount = ::kLevelCount;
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
    // The five databases of the content tree, in the order the launch reads them.
    void LoadGameDatabases();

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

    // Typed records. A reader changes only the fields whose keys the record gives; a
    // record the database lacks changes nothing and is reported as one error line.
    // Whole numbers read as C's atoi would ("1.5" is 1) and decimals as atof, both
    // clamped to their type's range; a value that is not a number reads as 0. Such a value,
    // and a frame delay of 0 or below, is told once in an error line naming the file, the
    // record and the key.

    // The character record of a sheet base name ("chr_1up"); nHP to nSwRcv are read per
    // difficulty, the rest with plain keys; nJumpHeight becomes 97.
    void GetCharacterDB(const char* name, sCharacterData& data, int difficulty) const;
    void UpdateCharacterDB(const engine::Dictionary* record, sCharacterData& data, int difficulty) const;
    // Seconds per frame of a character sheet's frame list (by its DB name); 0.1 when the
    // database has no value.
    float GetAnimationDelay(const char* sheetName, const char* dbName) const;
    // Seconds per frame of an effect or item frame list; the sheet name only enters the
    // log lines. 0.1 when the database has no value.
    float GetEffectDelay(const char* sheetName, const char* dbName) const;
    // The sheet path is not used.
    void GetEffectDB(const char* sheetPath, const char* dbName, sEffectData& data) const;

    // The etc-database record name of a trajectory kind, "" outside 1-52.
    const char* GetTransTypeName(int kind) const;
    // Kinds 3-5 (fire breath, shuriken) are read for the game's current difficulty, all
    // others with plain keys. TRANS_NONE fills nothing, silently.
    void GetEtcDB(int kind, sTransObjectInfo& info) const;

    // Only nHP is read per difficulty; it also sets hp.
    void GetBoss10DB(sBoss10Info& info, int difficulty) const;
    void GetBoss20DB(sBoss20Info& info, int difficulty) const;
    void GetBoss30DB(sBoss30Info& info, int difficulty) const;
    void GetBoss40DB(sBoss40Info& info, int difficulty) const;
    void GetBoss50DB(sBoss50Info& info, int difficulty) const;
    // "boss10_pattern01" to "boss10_pattern10" for 0-9, else "".
    const char* GetPatternName(int index) const;
    // pY is stored 50 below the record's value; count is the number of pX keys given.
    void GetBossPattern(int index, sBossPattern& pattern) const;

    // Slot keys are enDataKey values (0-325 or DATA_KEY_ALL); any other key does nothing
    // and reads 0. A slot the store could not give when loaded reads 0 and is not written
    // to the store (the value kept there stays) until a later load reads it.
    void LoadData(int key);
    void SaveData(int key);
    int GetSaveData(int key) const;
    void SetSaveData(int key, int value);

    // Ratings: 0 none, 1-6 half stars, 7 a clear with at most one kick.
    int GetStarPoint(int score, bool oneKill) const;
    // Reads the current level from the game state: the last stage has higher thresholds.
    int GetStarPointBoss(int score, int deaths) const;

    // Records a cleared stage: in a one-coin run the run score and progress go online; in
    // stage mode the level's best score and rating are kept, the result is shown (when
    // show is set) and the difficulty's totals go online. Nothing but the stage-score
    // reset happens after a game over, or when the player's last life is spent
    // (playerOutOfLives: the world's player, which the caller knows).
    void SaveStageEnd(bool show, bool playerOutOfLives);

    // Power-ups the player carries to the next stage (only bPower, bRange, bSpeed).
    sCharacterData m_sCarryData;

private:
    void LoadDatabase(engine::Dictionary*& slot, const char* fileName);
    void ReadSlot(int slot);
    void WriteSlot(int slot);

    const engine::Dictionary* FindRecord(const engine::Dictionary* database, const char* databaseName,
                                         const char* recordName) const;
    // Each stores the value of key into field when the record has it and tells whether it did.
    bool ReadInt(const engine::Dictionary* record, const char* key, int difficulty, int& field) const;
    bool ReadFloat(const engine::Dictionary* record, const char* key, int difficulty, float& field) const;
    bool ReadString(const engine::Dictionary* record, const char* key, std::string& field) const;
    // One error line, the first time, for a value of key that is wrong (fault names how).
    void ReportBadValue(const engine::Dictionary* record, const char* key, const std::string& text,
                        const char* fault) const;
    // Frame delays must be above 0: another is told (and kept, as every value read is).
    void CheckDelay(const engine::Dictionary* record, const char* key, float delay) const;
    bool ReadField(const engine::Dictionary* record, const char* key, int difficulty, int& field) const;
    bool ReadField(const engine::Dictionary* record, const char* key, int difficulty, float& field) const;
    bool ReadField(const engine::Dictionary* record, const char* key, int difficulty, std::string& field) const;
    // Every field of the table that the record gives, in the table's order.
    template <class Record, std::size_t N>
    void ReadFields(const engine::Dictionary* record, const sDBField<Record> (&fields)[N], int difficulty,
                    Record& data) const;
    // "nHP" per difficulty into nHP and hp.
    template <class Info>
    void ReadBossHP(const engine::Dictionary* record, int difficulty, Info& info) const;

    void SaveStageResult(int difficulty, int level, bool show);
    void SubmitStageTotals(int difficulty);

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
    std::map<const engine::Dictionary*, std::string> m_RecordWhere;  // "sbdb.xml record 'chr_1up'"
    mutable std::set<std::string> m_ReportedValues;
    int m_nSaveData[kSaveSlotCount];
    bool m_bSlotUnread[kSaveSlotCount];  // the store could not be read for it: never written back
};

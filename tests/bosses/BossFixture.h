#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/BossCharObject.h"
#include "bosses/BubbleBallObject.h"
#include "core/SoundManager.h"
#include "data/SpritePListInfo.h"
#include "engine/Audio.h"
#include "engine/SpriteFrame.h"
#include "tests/support/EnemyStageFixture.h"
#include "world/SnowBallObject.h"

namespace bosstest {

// A boss level's arena on the generated content, with the bosses made as the object
// manager makes them and frames stepped as the game scene steps them.
class BossTest : public enemytest::EnemyStageTest {
protected:
    // Loads the level's map; the bosses of the level are spawned, a player only on request.
    void Arena(int level) { LoadLevel(level); }
    template <class T>
    static T* Boss(enBossType type, const engine::Vec2& at, enDirectionState facing) {
        objects()->SpawnBossOfType(at, facing, type);
        engine::Array* bosses = objects()->GetBoss();
        return bosses->count() ? dynamic_cast<T*>(bosses->last()) : nullptr;
    }
    template <class T>
    static T* BossAt(int n) {
        engine::Array* bosses = objects()->GetBoss();
        return n < Count(bosses) ? dynamic_cast<T*>(bosses->objectAt(static_cast<std::size_t>(n))) : nullptr;
    }
    // A player who cannot be killed (the cheat flag), so fights run without deaths.
    CBasicCharObject* SafePlayer(const engine::Vec2& at) {
        game()->SetCheat(true);
        CBasicCharObject* player = AddPlayer(at);
        if (player != nullptr) player->SetZombieTime(0);
        return player;
    }
    void TearDown() override {
        if (m_pBall != nullptr) m_pBall->release();
        m_pBall = nullptr;
        EnemyStageTest::TearDown();
    }
    // What a boss's HitObject is handed for a rolling snowball; kept off the field, so no
    // real ball rolls into the bosses meanwhile.
    CBasicObject* Ball() {
        if (m_pBall == nullptr) m_pBall = new CSnowBallObject();
        return m_pBall;
    }

    static engine::RecordingAudioBackend& audio() { return *engine::Audio::shared().recorder(); }
    static int Played(enEffect sound) {
        const char* path = CDBManager::GetSingleton()->GetEffectName(sound);
        int n = 0;
        for (const engine::AudioCall& call : audio().calls())
            n += call.name == "playEffect" && path && call.path == path;
        return n;
    }
    static int MusicStops() {
        int n = 0;
        for (const engine::AudioCall& call : audio().calls()) n += call.name == "stopMusic";
        return n;
    }
    static bool Shown(const CBasicObject* object) {
        return object != nullptr && object->GetDefaultSprite() != nullptr && object->GetDefaultSprite()->isVisible();
    }
    // Which frame of its sprite type an object shows, -1 for none of them.
    static int FrameShown(const CAnimationObject* object) {
        SpritePListInfo* sheet = object->GetPlistInfo();
        const engine::SpriteFrame* frame = object->GetDefaultSprite()->displayFrame();
        const int32_t type = object->GetSpriteType();
        for (int n = 0; sheet != nullptr && n < sheet->GetSpriteFrameCount(type); ++n)
            if (engine::SpriteFrameCache::shared().spriteFrameByName(sheet->GetSpriteFrameName(type, n)) == frame)
                return n;
        return -1;
    }
    // The guards (enemies) now on the field by monster type.
    static int Enemies(enMonsterType type) {
        int n = 0;
        ForEachObject<CBasicEnemyObject>(objects()->GetEnemy(),
                                         [&](CBasicEnemyObject* e) { n += e->GetMonsterType() == type; });
        return n;
    }
    // Steps until the boss runs the code (or fails after 40 s).
    template <class Boss>
    static void StepUntilCode(Boss* boss, int code) {
        ASSERT_GT(StepUntil([&] { return boss->GetBossPattern() == code; }, 60 * 40), 0) << code;
    }
    // Runs frames while recording the pattern index each time it changes.
    template <class Boss>
    static std::vector<int> PatternIndices(Boss* boss, int frames) {
        std::vector<int> seen{boss->GetPatternIndex()};
        for (int i = 0; i < frames; ++i) {
            Step();
            if (boss->GetPatternIndex() != seen.back()) seen.push_back(boss->GetPatternIndex());
        }
        return seen;
    }

    CBasicObject* m_pBall = nullptr;
};

}  // namespace bosstest

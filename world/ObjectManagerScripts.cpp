// The scripts of two boss levels: guard waves on level index 39, the princesses and the
// ending on the last level.
#include "world/ObjectManager.h"

#include <cstdlib>

#include "bosses/Boss50Object.h"
#include "bosses/SpecialPrinObject.h"
#include "core/BasicScene.h"
#include "core/EndingView.h"
#include "core/Log.h"
#include "core/SoundManager.h"
#include "enemies/BasicEnemyObject.h"
#include "map/MapManager.h"

namespace {

// Level 39: what the number of guards and snowballs on the field plans next.
struct sGuardWave {
    // Seconds to wait before the planned guards appear.
    float delay;
    int guards;
};
// Indexed by the guards and snowballs now on the field. With 1 of them, row 1 waits 1.5 s and
// plans 2 guards; with 3, the last row plans 0, which only delays the next count by 1 s.
const sGuardWave kGuardWaves[] = {{1.0f, 2}, {1.5f, 2}, {2.5f, 1}, {1.0f, 0}};

struct sGuardSpawn {
    // Matched for equality, not as a minimum: a wave of 2 takes the two rows marked 2 and leaves
    // out the row marked 1.
    int wave;  // the planned guard count that spawns this one
    engine::Vec2 point;
    enDirectionState facing;
};
const sGuardSpawn kGuardSpawns[] = {
    {2, {503, 772}, DIRECTION_LEFT},
    {2, {125, 772}, DIRECTION_RIGHT},
    {1, {522, 772}, DIRECTION_LEFT},
};
// Means that nothing is planned, unlike 0, which is a planned wave without guards.
constexpr int kNoWave = -1;

// Level 49.
constexpr float kSwayRange = 10.0f;
// Units per second, so a full swing from -10 to 10 takes 2 s.
constexpr float kSwaySpeed = 10.0f;
// Opacity steps per second: a full fade over 255 takes about 1.3 s.
constexpr float kFadeSpeed = 200.0f;
constexpr float kSunSpeed = 20.0f;
constexpr float kSunTop = 550.0f;
constexpr float kOpaque = 255.0f;

// The values index the timers array in PrincessProcess, so the order here and there must agree.
enum enPrincessMood { MOOD_CALM = 0, MOOD_LEFT_HELP = 1, MOOD_RIGHT_HELP = 2, MOOD_GOD = 3 };

// 1.0 to 1.9 s in steps of 0.1 s.
float MoodTime() { return static_cast<float>(std::rand() % 10 + 10) / 10.0f; }

// The play field's ending pictures, or null.
CEndingView* EndingView() {
    auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene());
    return scene ? dynamic_cast<CEndingView*>(scene->GetViewLayer()) : nullptr;
}

// The cast drops the fraction and needs a value from 0 to 255. FadeEndingOpacity keeps to that
// range by clamping at either end.
uint8_t Opacity(float value) { return static_cast<uint8_t>(value); }

// The tag check must come before the downcast, because the same list also holds the thorn ceiling.
template <class Fn>
void ForEachPrincess(const engine::Array* specials, Fn&& fn) {
    ForEachObject<CBasicObject>(specials, [&fn](CBasicObject* special) {
        if (special->GetObjectTag() == OBJECT_TAG_PRINCESS) fn(static_cast<CSpecialPrinObject*>(special));
    });
}

}  // namespace

// Plans a wave from the current count, waits out its delay, spawns it and clears the plan so that
// the next call counts afresh.
void CObjectManager::Map40StageProcess(float dt) {
    if (CSingleton<CGameManager>::GetSingleton()->GetStateClear()) return;

    // A snowball made from a guard still counts as one; the fire bombs do not.
    int count = static_cast<int>(m_pSnowBall->count());
    ForEachObject<CBasicObject>(m_pEnemy.get(), [&count](CBasicObject* enemy) {
        if (enemy->GetObjectTag() == OBJECT_TAG_GUD40) ++count;
    });

    // A plan stands until its delay has run out, whatever happens to the count meanwhile. Start
    // plans the first wave itself, so that one does not come from the table.
    if (m_nGudSpawnCount == kNoWave) {
        CSingleton<CLog>::GetSingleton()->Log("스폰설정");
        // Keeps the index inside the four rows. With 4 or more on the field nothing is planned,
        // and the next call counts again.
        if (count >= 0 && count < static_cast<int>(sizeof kGuardWaves / sizeof kGuardWaves[0])) {
            m_fGudSpawnTime = kGuardWaves[count].delay;
            m_nGudSpawnCount = kGuardWaves[count].guards;
        }
    }

    m_fGudSpawnTime -= dt;
    if (m_fGudSpawnTime > 0.0f) return;
    CSingleton<CLog>::GetSingleton()->Log(" 스폰  %d", m_nGudSpawnCount);
    // A plan of 0 or kNoWave matches no row, so nothing spawns.
    for (const sGuardSpawn& spawn : kGuardSpawns)
        if (spawn.wave == m_nGudSpawnCount)
            SpawnGud(spawn.point, MONSTER_GUD40, -1, static_cast<enTransType>(0), spawn.facing);
    m_nGudSpawnCount = kNoWave;
}

// True only in the call in which EndingClose finishes; while the princesses are still acting the
// result is false.
bool CObjectManager::Map50StageProcess(float dt) {
    if (m_bEnding) return EndingProcess(dt);
    PrincessProcess(dt);
    return false;
}

// One sway offset and one mood drive both princesses. They are worked out first and then applied
// to each, which keeps the pair in step.
void CObjectManager::PrincessProcess(float dt) {
    if (!m_bSwayDirection) {
        m_fSwayOffset += kSwaySpeed * dt;
        // An overshoot is cut back to the limit before turning: 9.9 plus 0.2 becomes 10, not 10.1.
        if (m_fSwayOffset >= kSwayRange) {
            m_bSwayDirection = true;
            m_fSwayOffset = kSwayRange;
        }
    } else {
        m_fSwayOffset -= kSwaySpeed * dt;
        if (m_fSwayOffset <= -kSwayRange) {
            m_bSwayDirection = false;
            m_fSwayOffset = -kSwayRange;
        }
    }

    float* const timers[] = {&m_fCalmTime, &m_fLeftHelpTime, &m_fRightHelpTime, &m_fGodTime};
    // A reference, so the countdown is kept in the member of the current mood. The other timers
    // stand still.
    float& timer = *timers[m_nPrinMood];
    timer -= dt;
    if (timer <= 0.0f) {
        // The cycle is calm, left help, right help, calm. The god pose replaces both helps and
        // also returns to calm.
        int next = MOOD_CALM;
        if (m_nPrinMood == MOOD_CALM) {
            // The god pose only after the player has died on this stage.
            const bool died = CSingleton<CGameManager>::GetSingleton()->GetStageDead() >= 1;
            // Rolls 0, 1 and 2 of ten pass, a chance of about 3 in 10, and only if the player has
            // died; otherwise the left call follows.
            next = std::rand() % 10 <= 2 && died ? MOOD_GOD : MOOD_LEFT_HELP;
        } else if (m_nPrinMood == MOOD_LEFT_HELP) {
            next = MOOD_RIGHT_HELP;
        }
        m_nPrinMood = next;
        *timers[next] = MoodTime();
    }

    const int mood = m_nPrinMood;
    const float sway = m_fSwayOffset;
    ForEachPrincess(m_pSpecial.get(), [mood, sway](CSpecialPrinObject* princess) {
        // The x is built from the home position, so the sway cannot add up from call to call. The
        // y is taken as it is, which leaves any vertical movement alone.
        princess->SetPosition(engine::Vec2(princess->GetHomePosition().x + sway, princess->GetPosition().y), false);
        // The facing tells the two apart: the left mood makes the one facing left call, the right
        // mood the other.
        const bool left = princess->GetDirectionState() == DIRECTION_LEFT;
        switch (mood) {
            case MOOD_LEFT_HELP: princess->OnHelp(left); break;
            case MOOD_RIGHT_HELP: princess->OnHelp(!left); break;
            case MOOD_GOD: princess->OnGod(true, left); break;
            // Calm is the only mood that takes back the god pose, which works because the god mood
            // always leads to calm.
            default:
                princess->OnHelp(false);
                princess->OnGod(false, false);
                break;
        }
    });
}

// True only in a call that starts the ending. Once m_bEnding is set, the calls just keep the
// player in the ending act.
bool CObjectManager::LastStageEndProcess() {
    if (m_bEnding) {
        if (CBasicCharObject* player = GetPlayer()) player->Act_Ending();
        return false;
    }
    if (!BossDefeatsOver()) return false;
    BeginEnding();
    return true;
}

// A missing or empty boss list counts as over. With two bosses, one unfinished defeat is enough to
// hold the ending back.
bool CObjectManager::BossDefeatsOver() const {
    if (m_pBoss == nullptr) return true;
    for (engine::Ref* entry : *m_pBoss) {
        // A null entry ends the scan; what was checked before it decides.
        if (entry == nullptr) break;
        // Only the last stage's bosses can report a finished defeat.
        auto* boss = dynamic_cast<CBoss50Object*>(entry);
        if (boss != nullptr && !boss->GetRealDead()) return false;
    }
    return true;
}

// Runs one step per call. Each step sets m_nEndingStep itself when it is done, so the next one
// starts with the following call. Steps 2 to 5 wait while there is no view.
bool CObjectManager::EndingProcess(float dt) {
    CEndingView* view = EndingView();
    switch (m_nEndingStep) {
        case 0: EndingReleasePrincesses(dt); break;
        case 1: EndingFadeOutField(dt); break;
        case 2: EndingFadeInPictures(dt, view); break;
        case 3: EndingRaiseSun(dt, view); break;
        case 4: EndingFadeOutSun(dt, view); break;
        case 5: EndingShowThanks(dt, view); break;
        case 6: return EndingClose(dt);
        default: break;
    }
    return false;
}

// The field, the pictures and the sun share this one opacity, so it must hold the right start
// value before a fade begins: 255 for fading out, 0 for fading in.
bool CObjectManager::FadeEndingOpacity(float dt, bool in) {
    if (in) m_fEndingOpacity += kFadeSpeed * dt;
    else m_fEndingOpacity -= kFadeSpeed * dt;
    const bool done = in ? m_fEndingOpacity >= kOpaque : m_fEndingOpacity <= 0.0f;
    // Ends on the exact limit, since 254 plus 3 would not fit the byte that Opacity makes of it.
    if (done) m_fEndingOpacity = in ? kOpaque : 0.0f;
    return done;
}

// 1 s, then the princesses still at their first pattern stop calling and come down.
void CObjectManager::EndingReleasePrincesses(float dt) {
    m_fEndingTime -= dt;
    // An empty list also holds the ending at this step.
    if (m_fEndingTime > 0.0f || m_pSpecial->empty()) return;
    ForEachPrincess(m_pSpecial.get(), [](CSpecialPrinObject* princess) {
        if (princess->GetPatternIndex() != 0) return;
        princess->OnHelp(false);
        princess->OnGod(false, false);
        princess->SetPatternIndex(1);
    });
    m_nEndingStep = 1;
    // Start value for the field's fade-out in the next step.
    m_fEndingOpacity = kOpaque;
}

// Thorns, bosses and the map pictures fade out; the princesses and the player stay.
void CObjectManager::EndingFadeOutField(float dt) {
    // Faded before it is applied, so the last pass still writes a full 0 to everything.
    const bool done = FadeEndingOpacity(dt, false);
    const uint8_t opacity = Opacity(m_fEndingOpacity);
    ForEachObject<CBasicObject>(m_pSpecial.get(), [opacity](CBasicObject* special) {
        if (special->GetObjectTag() != OBJECT_TAG_THORN || special->GetDefaultSprite() == nullptr) return;
        special->GetDefaultSprite()->setOpacity(opacity);
    });
    ForEachObject<CBasicObject>(m_pBoss.get(), [opacity](CBasicObject* boss) {
        if (auto* last = dynamic_cast<CBoss50Object*>(boss)) last->SetOpacity(opacity);
    });
    CSingleton<CMapManager>::GetSingleton()->SetOpacity(opacity);
    // The opacity stays at 0, which is where the pictures' fade-in begins.
    if (done) {
        m_nEndingStep = 2;
        m_fEndingTime = 1.0f;
    }
}

// 1 s, then the ending pictures fade in; the ending music follows.
void CObjectManager::EndingFadeInPictures(float dt, CEndingView* view) {
    m_fEndingTime -= dt;
    // The wait runs on without a view, so the fade starts as soon as both conditions are met.
    if (m_fEndingTime > 0.0f || view == nullptr) return;
    const bool done = FadeEndingOpacity(dt, true);
    view->SetOpacity(Opacity(m_fEndingOpacity));
    if (done) {
        m_nEndingStep = 3;
        CSingleton<CSoundManager>::GetSingleton()->playBGM(BGM_ENDING, true, true);
    }
}

// The sun rises up to its top.
void CObjectManager::EndingRaiseSun(float dt, CEndingView* view) {
    if (view == nullptr) return;
    // The view keeps the sun's position, so each call goes on from where the last one left it. A
    // sun 100 units below the top needs 5 s.
    engine::Vec2 sun = view->GetSunPostion();
    sun.y += kSunSpeed * dt;
    const bool done = sun.y >= kSunTop;
    if (done) sun.y = kSunTop;
    view->SetSunPostion(sun);
    if (done) {
        m_nEndingStep = 4;
        m_fEndingOpacity = kOpaque;
    }
}

// The sun fades out.
void CObjectManager::EndingFadeOutSun(float dt, CEndingView* view) {
    if (view == nullptr) return;
    const bool done = FadeEndingOpacity(dt, false);
    view->SetSunOpacity(Opacity(m_fEndingOpacity));
    if (done) {
        m_nEndingStep = 5;
        m_fEndingTime = 2.0f;
    }
}

// 2 s, then the thank-you picture.
void CObjectManager::EndingShowThanks(float dt, CEndingView* view) {
    m_fEndingTime -= dt;
    if (m_fEndingTime > 0.0f || view == nullptr) return;
    view->DrawGameEnd();
    m_nEndingStep = 6;
    m_fEndingTime = 2.0f;
}

// 2 s, then the ending is over: true only once, a further call waits in a step past the last.
bool CObjectManager::EndingClose(float dt) {
    m_fEndingTime -= dt;
    if (m_fEndingTime > 0.0f) return false;
    // EndingProcess has no case for 7, so later calls fall to its default and return false.
    m_nEndingStep = 7;
    return true;
}

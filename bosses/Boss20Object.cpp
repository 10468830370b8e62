/*
 * Drives a boss that changes height between attacks, following a pattern list whose codes double
 * as motion numbers. preBossProcess advances the motion, launches a guard when the new step
 * carries a kind, and goes to the next pattern once a motion pass or a movement has ended.
 * afterBossProcess does the moving and clears m_bMove when a rise or sink reaches its height,
 * which preBossProcess sees on the following frame. Heights hang on the pattern index, so the list
 * and the target table must change together. The last hit starts the defeat motion, which leads to
 * the sinking that sets m_bDead.
 */
#include "bosses/Boss20Object.h"

#include "core/SoundManager.h"
#include "engine/Timing.h"
#include "map/MapManager.h"
#include "world/BasicEffectObject.h"

namespace {

// The attack codes must stay consecutive because they are tested as a range, and each value also
// selects a row of kMotions.
enum enCode {
    CODE_INTRO = 1,
    CODE_ATTACK_FIRST = 2,
    CODE_ATTACK_LAST = 6,
    CODE_RISE = 7,
    CODE_SINK = 8,
    CODE_DEFEAT = 9,
    CODE_SINK_OUT = 10
};

// Positions matter as much as codes: the rises at 1, 3, 9 and 11 look up their height by index,
// the sink is expected at kSinkIndex, and the defeat and the sink-out are reached by counting back
// from the end.
constexpr int kPatternList[] = {1, 7, 2, 7, 3, 4, 8, 3, 4, 7, 5, 7, 6, 9, 10};

constexpr int32_t kDisplaySprite = 74;
struct sPartRow {
    int32_t type;
    int z;
    bool shown;
};
// The six hidden fire points share one z and tag, so they can be told apart only by part number.
constexpr sPartRow kParts[] = {{75, 0, true},  {76, 1, false}, {77, 2, false}, {74, 3, false}, {74, 3, false},
                               {74, 3, false}, {74, 3, false}, {74, 3, false}, {74, 3, false}};

// Step lengths: a number of the record's delays, or the plain 0.2 s.
enum enDelay { D0, D1, D2, D3 };
struct sStep {
    int frame;
    // Indexes the delays array built in Init, so the enum and that array must keep the same order.
    enDelay delay;
    // 0 launches nothing; 20-25 picks a launch from kLaunches.
    int trans;
};
// The eleven motions, numbered like the codes.
constexpr sStep kMotion0[] = {{0, D0, 0}};
// Steps 3 to 6, counted from 0, launch 22, 23, 21 and 24, so one pass sends four guards and lasts
// seven times delay01 plus delay02.
constexpr sStep kMotion2[] = {{0, D1, 0},  {1, D1, 0},  {2, D2, 0},  {3, D1, 22},
                              {2, D1, 23}, {3, D1, 21}, {1, D1, 24}, {0, D1, 0}};
// Launches each of the six kinds once, then holds the last frame for delay03 before the pass ends.
constexpr sStep kMotion3[] = {{0, D1, 0},  {1, D1, 0},  {2, D2, 0},  {3, D1, 22}, {2, D1, 23},
                              {3, D1, 21}, {2, D1, 24}, {3, D1, 20}, {1, D1, 25}, {0, D3, 0}};
constexpr sStep kMotion4[] = {{0, D1, 0},  {1, D1, 0}, {2, D2, 0},  {3, D1, 0},  {2, D1, 22}, {3, D1, 23},
                              {2, D2, 25}, {3, D1, 0}, {2, D1, 22}, {3, D1, 20}, {1, D1, 24}, {0, D1, 0}};
// Only the outer pair, 25 and 20, takes turns here: four guards a pass, twice as many as kMotion6
// sends.
constexpr sStep kMotion5[] = {{0, D1, 0}, {1, D1, 0}, {2, D2, 0},  {3, D1, 0}, {2, D1, 25}, {3, D1, 0}, {1, D1, 20},
                              {2, D2, 0}, {3, D1, 0}, {2, D1, 25}, {3, D1, 0}, {1, D1, 20}, {0, D1, 0}};
constexpr sStep kMotion6[] = {{0, D1, 0},  {1, D1, 0}, {2, D2, 0},  {3, D1, 0},
                              {2, D1, 25}, {3, D1, 0}, {1, D1, 20}, {0, D1, 0}};
constexpr sStep kMotionPlain[] = {{0, D1, 0}};
constexpr sStep kMotion9[] = {{3, D2, 0}, {1, D1, 0}, {0, D1, 0}};
struct sMotionRow {
    const sStep* steps;
    int count;
};
// N is deduced from the array, so a count cannot disagree with its steps when a motion is edited.
template <std::size_t N>
constexpr sMotionRow Motion(const sStep (&steps)[N]) {
    return {steps, static_cast<int>(N)};
}
// The place in this list is the code. The moving codes 7, 8 and 10 share the one-step motion,
// since a height ends them and not a number of passes.
constexpr sMotionRow kMotions[] = {Motion(kMotion0),     Motion(kMotion0), Motion(kMotion2),    Motion(kMotion3),
                                   Motion(kMotion4),     Motion(kMotion5), Motion(kMotion6),    Motion(kMotionPlain),
                                   Motion(kMotionPlain), Motion(kMotion9), Motion(kMotionPlain)};

// Launches by kind 20-25: attack picture, offset from it, guard facing, sound.
struct sLaunch {
    int picture;
    float dx, dy;
    enDirectionState facing;
    bool sound;
};
// The outer pair is not mirrored (+55 and -25).
constexpr sLaunch kLaunches[] = {
    {0, 55, 0, DIRECTION_LEFT, true},      {1, 40, -60, DIRECTION_LEFT, false},   {2, 15, -20, DIRECTION_LEFT, false},
    {3, -15, -20, DIRECTION_RIGHT, false}, {4, -40, -60, DIRECTION_RIGHT, false}, {5, -25, 0, DIRECTION_RIGHT, true},
};
constexpr int32_t kAttackSprites[] = {115, 114, 113, 116, 117, 118};
constexpr int32_t kAppearSprite = 111;
constexpr int32_t kAppearRisenSprite = 112;
constexpr int32_t kDamageSprite = 119;
constexpr float kDamageStart[3][2] = {{-40, 70}, {40, 40}, {20, -40}};
constexpr float kDamageFollow[3][2] = {{0, 125}, {-105, 90}, {100, 80}};

// Where a rise stops, by pattern index: the bottom of the display sprite.
struct sRiseTarget {
    int index;
    float bottom;
};
// Added to each bottom below, so index 3 stops at 48 + 288 = 336. The sink returns to 48, from
// where indexes 9 and 11 climb to 144 and 240. Each target must lie above the height its rise
// starts from, or the rise would end on its first frame.
constexpr float kFloorBase = 48.0f;
constexpr sRiseTarget kRiseTargets[] = {{1, 0}, {3, 288}, {9, 96}, {11, 192}};
constexpr int kSinkIndex = 6;
constexpr float kBubbleX = 336.0f;
constexpr float kBubbleY = 120.0f;
constexpr float kLaunchShowTime = 0.2f;

}  // namespace

CBoss20Object::CBoss20Object() : CBossCharObject("bos_20", "zwoptex/bos_20.plist", OBJECT_TAG_BOSS20) {
    m_bMove = false;
    // In the pattern list index 2 is the first attack and the last two entries are the defeat and
    // the sink-out, so a change at either end of the list must be matched by these two values.
    m_nWrapFromEnd = 2;
    m_nRestartIndex = 2;
}

namespace {

// Gives offsets from the boss, not screen positions; n must be 0-5, as it indexes the table
// directly.
engine::Vec2 FirePoint(const sBoss20Info& info, int n) {
    const float points[6][2] = {{info.FireX01, info.FireY01}, {info.FireX02, info.FireY02},
                                {info.FireX03, info.FireY03}, {info.FireX04, info.FireY04},
                                {info.FireX05, info.FireY05}, {info.FireX06, info.FireY06}};
    return engine::Vec2(points[n][0], points[n][1]);
}

}  // namespace

void CBoss20Object::Init(const engine::Vec2& point, enDirectionState facing, enBossType type) {
    CBossCharObject::Init(point, facing, type);
    // A failure here leaves the part list without entries, and the frame methods and HitObject
    // then return at once.
    if (!InitDisplaySprite(kDisplaySprite)) return;
    m_vPattern.assign(std::begin(kPatternList), std::end(kPatternList));
    for (const sPartRow& row : kParts) AddPart(row.type, row.z, row.z, facing, row.shown);

    CBasicObject::Init(point, facing);
    SetPosition(point, false);
    // Has to come before the fire points, the attack pictures and the motions, which all take
    // numbers from this record.
    ReadRecord(&CDBManager::GetBoss20DB, m_sBossInfo);
    for (int n = 0; n < 6; ++n)
        GetPart(PART_FIRE_FIRST + n)->SetPosition(m_ptCenter + FirePoint(m_sBossInfo, n), false);

    StartMotions(kIntroTime);
    m_nPatternIndex = 0;

    m_pAppear = AddEffect(kAppearSprite, true, REMOVE_BOSS_DEFEATED);
    if (CBasicEffectObject* bubble = m_pAppear.Get()) {
        bubble->PlayAnimation();
        bubble->SetPosition(engine::Vec2(kBubbleX, kBubbleY), false);
    }
    const engine::Vec2 at = GetPosition();
    for (int n = 0; n < 6; ++n) {
        m_pAttack[n] = AddEffect(kAttackSprites[n], true, REMOVE_NONE);
        if (CBasicEffectObject* picture = m_pAttack[n].Get()) {
            picture->PlayAnimation();
            picture->SetPosition(at + FirePoint(m_sBossInfo, n), false);
        }
    }
    for (int n = 0; n < 3; ++n) {
        m_pDamage[n] = AddEffect(kDamageSprite, true, REMOVE_BOSS_DEFEATED);
        if (CBasicEffectObject* damage = m_pDamage[n].Get())
            damage->SetPosition(at + engine::Vec2(kDamageStart[n][0], kDamageStart[n][1]), false);
    }

    const float delays[] = {0.2f, m_sBossInfo.delay01, m_sBossInfo.delay02, m_sBossInfo.delay03};
    for (int motion = 0; motion < static_cast<int>(sizeof kMotions / sizeof kMotions[0]); ++motion)
        for (int i = 0; i < kMotions[motion].count; ++i) {
            const sStep& step = kMotions[motion].steps[i];
            AddMotionFrame(motion, step.frame, delays[step.delay], static_cast<enTransType>(step.trans));
        }

    // Comes after the motions are filled, because the first pattern's code names one of them.
    PatternChange(0);
    m_bTileCollision = false;
}

CBasicEffectObject* CBoss20Object::GetAttackPicture(int n) const {
    return n >= 0 && n < 6 ? m_pAttack[n].Get() : nullptr;
}
CBasicEffectObject* CBoss20Object::GetDamagePicture(int n) const {
    return n >= 0 && n < 3 ? m_pDamage[n].Get() : nullptr;
}

void CBoss20Object::SetCollistionRect() { m_rtCollision = engine::Rect(-130, -72, 260, 130); }

void CBoss20Object::PatternChange(int index) {
    m_nPatternIndex = index;
    const int code = Code();
    // Renewed with each pattern: a moving code lets afterBossProcess change the height, while an
    // attack or the defeat holds the boss where it is.
    m_bMove = code == CODE_RISE || code == CODE_SINK || code == CODE_SINK_OUT;
    StateChange(code);
}

void CBoss20Object::MotionChange(int motion) {
    // In the attack motions index 2 is the step held for delay02, so the sound marks the end of
    // that hold.
    if (m_nMotionFrameIndex + 1 == 3) PlayEffect(FX_BOSS2_ENEMY_A);
    CBossCharObject::MotionChange(motion);
}

void CBoss20Object::UpdateMotion(int motion) {
    m_nCurrentMotion = motion;
    if (motion == CODE_DEFEAT) {
        for (const CObjectHandle<CBasicEffectObject>& damage : m_pDamage)
            if (CBasicEffectObject* effect = damage.Get()) effect->GetDefaultSprite()->setVisible(false);
        SetSpriteVisible(GetPart(PART_TAUNT), false);
        SetSpriteVisible(GetPart(PART_TAUNT_HIT), false);
        // Nothing here switches the taunt part back on, so this picture also serves the sink-out
        // that follows.
        SetSpriteVisible(GetPart(PART_OUT), true);
    }
    const int frame = GetMotionFrame().frame;
    // Hidden parts take the frame too, so the hit picture already has the right pose when it
    // lights up.
    for (int n : {PART_TAUNT, PART_OUT, PART_TAUNT_HIT}) GetPart(n)->SetDisplayFrame(frame);
}

void CBoss20Object::HitVisibleSprite() { SetSpriteVisible(GetPart(PART_TAUNT_HIT), m_fHitFlashTime >= 0.0f); }

void CBoss20Object::preBossProcess(float dt) {
    if (m_vParts.empty()) return;
    BeginFrame(dt);
    if (m_fHitFlashTime >= 0.0f) m_fHitFlashTime -= dt;
    HitVisibleSprite();
    // Launching depends on StepMotion reporting a change; testing the kind alone would send a
    // guard on every frame the step is held.
    if (StepMotion() && GetMotionFrame().trans != TRANS_NONE) SpawnGud(GetMotionFrame().trans);

    const int code = Code();
    if (code == CODE_INTRO) {
        // The intro countdown stands still until there is a player.
        if (!HasPlayer()) return;
        CBasicEffectObject* bubble = m_pAppear.Get();
        if (bubble != nullptr) bubble->GetDefaultSprite()->setVisible(true);
        m_fIntroTime -= dt;
        if (!engine::countdownEnded(m_fIntroTime)) return;
        m_fIntroTime = 0.0f;
        if (bubble != nullptr) bubble->SpriteChange(kAppearRisenSprite);
        PatternChange(NextPattern());
        BeginFight();
    } else if (code >= CODE_ATTACK_FIRST && code <= CODE_ATTACK_LAST) {
        if (m_nMotionLoopCount >= 1) PatternChange(NextPattern());
    } else if (code == CODE_RISE || code == CODE_SINK) {
        if (!m_bMove) PatternChange(NextPattern());
    } else if (code == CODE_DEFEAT) {
        // One pass of the defeat motion takes delay02 plus twice delay01; then the last entry, the
        // sink-out, is entered directly.
        if (m_nMotionLoopCount >= 1) PatternChange(GetPatternCount() - 1);
    }
}

void CBoss20Object::afterBossProcess(float dt) {
    if (m_vParts.empty()) return;
    // Turns the centre height into the lower edge for the floor tests and the upper edge for the
    // sink-out.
    const float half = m_pDefaultSprite->boundingBox().size.height / 2;
    float& y = m_ptCurPosition.y;
    if (m_bMove) {
        switch (Code()) {
            case CODE_RISE: {
                y += m_sBossInfo.MvSpd * dt;
                // Stays negative for an index without a target, and such a rise ends after one
                // frame of travel.
                float target = -1.0f;
                for (const sRiseTarget& rise : kRiseTargets)
                    if (rise.index == m_nPatternIndex) target = kFloorBase + rise.bottom;
                if (target < 0.0f || y - half >= target) {
                    // Takes back any overshoot, so the resting height does not depend on the frame
                    // time: with half 100 and target 336, a y of 440 becomes 436.
                    if (target >= 0.0f) y = target + half;
                    m_bMove = false;
                }
                break;
            }
            case CODE_SINK:
                y -= m_sBossInfo.MvSpd * dt;
                // A sink at any other index is put on the base height at once.
                if (m_nPatternIndex != kSinkIndex || y - half <= kFloorBase) {
                    y = kFloorBase + half;
                    m_bMove = false;
                }
                break;
            case CODE_SINK_OUT:
                y -= m_sBossInfo.MvSpd2 * dt;
                // At -half the upper edge is at 0 and the whole sprite is below it. m_bMove stays
                // set and the sinking goes on, so the m_bDead test keeps this to a single run.
                if (y <= -half && !m_bDead) {
                    m_bDead = true;
                    if (CBasicEffectObject* bubble = m_pAppear.Get()) bubble->SetRemoveSkipTag(REMOVE_BOSS_STAGE_CLEAR);
                }
                break;
            default: break;
        }
    }
    SetPosition(m_ptCurPosition, false);
    PlaceEffects();
}

void CBoss20Object::PlaceEffects() {
    const engine::Vec2 at = GetPosition();
    // Follows the boss in height only and never below 120: a boss at 80 leaves it at 120, one at
    // 300 takes it to 300. Placed before the return below, so it keeps following through the
    // defeat.
    if (CBasicEffectObject* bubble = m_pAppear.Get())
        bubble->SetPosition(engine::Vec2(kBubbleX, at.y <= kBubbleY ? kBubbleY : at.y), false);
    if (Code() == CODE_DEFEAT || Code() == CODE_SINK_OUT) return;
    for (int n = 0; n < 3; ++n)
        if (CBasicEffectObject* damage = m_pDamage[n].Get())
            damage->SetPosition(at + engine::Vec2(kDamageFollow[n][0], kDamageFollow[n][1]), false);
    for (int n = 0; n < 6; ++n)
        if (CBasicEffectObject* picture = m_pAttack[n].Get())
            picture->SetPosition(at + FirePoint(m_sBossInfo, n), false);
}

void CBoss20Object::SpawnGud(enTransType trans) {
    // Kind 22 becomes row 2: picture 2, offset (15, -20), facing left. Anything outside the six
    // kinds launches nothing.
    const int kind = trans - TRANS_BOSS20_01;
    if (kind < 0 || kind >= 6) return;
    const sLaunch& launch = kLaunches[kind];
    CBasicEffectObject* picture = m_pAttack[launch.picture].Get();
    // Where the picture is, or would be once it has gone with the defeat's removal.
    const engine::Vec2 from = picture ? picture->GetPosition() : GetPosition() + FirePoint(m_sBossInfo, launch.picture);
    if (picture != nullptr) picture->SetVisibleTime(kLaunchShowTime);
    CSingleton<CObjectManager>::GetSingleton()->SpawnGud(from + engine::Vec2(launch.dx, launch.dy), MONSTER_GUD20, -1,
                                                         trans, launch.facing);
    if (launch.sound) PlayEffect(FX_BOSS2_ENEMY_B);
}

// Heights come from the rise and sink targets alone, so no tile may hold the boss on its way.
bool CBoss20Object::GetTileCollstion(const sTileObjectInfo* /*tile*/) const { return false; }

// The defeat spans two patterns; with the first code alone, a hit during the sink-out would score
// again and restart the defeat.
bool CBoss20Object::GetBossDead() const { return Code() == CODE_DEFEAT || Code() == CODE_SINK_OUT; }

void CBoss20Object::HitObject(CBasicObject* other) {
    if (m_vParts.empty()) return;
    StartHitFlash();
    const bool beaten = GetBossDead();
    if (other == nullptr) {
        PlayEffect(beaten ? FX_BOSS_BODY : FX_BOSS_LASER);
        return;
    }
    --m_nHP;
    if (m_nHP <= 0) {
        if (!beaten) {
            CSingleton<CGameManager>::GetSingleton()->AddScore(5000);
            PlayEffect(FX_BOSS_DEATH);
            // With 15 entries this is index 13, the defeat.
            PatternChange(GetPatternCount() - 2);
            SetCollistionRect();
            // Lets the blow's flash run out on the next frame.
            m_fHitFlashTime = 0.0f;
            CSingleton<CGameManager>::GetSingleton()->SetRemoveTag(REMOVE_BOSS_DEFEATED);
            CSingleton<CSoundManager>::GetSingleton()->stopBGM(true);
        }
    } else {
        // Hit points 4 and 3 give pictures 0 and 1, both 2 and 1 give picture 2, and more than 4
        // gives -1, which shows none.
        const int picture = m_nHP <= 2 ? 2 : (m_nHP == 3 ? 1 : (m_nHP == 4 ? 0 : -1));
        if (picture >= 0)
            if (CBasicEffectObject* damage = m_pDamage[picture].Get()) {
                damage->GetDefaultSprite()->setVisible(true);
                damage->PlayAnimation();
            }
    }
    PlayEffect(FX_BOSS2_SNOW);
}

/*
 * Drives a boss through two chains that meet in the concrete boss's overrides. Each frame
 * BeginFrame runs the motion clock on, StepMotion turns a full clock into the next step, and
 * UpdateMotion shows it. A hit passes through TakeHit and HitPointLost to ChangeBossPhase, which
 * only queues flashes; PhaseFlash plays them on later frames and then makes the new phase current.
 * Building has an order too: InitDisplaySprite comes before the parts, because they hang under its
 * sprite at its centre point.
 */
#include "bosses/BossCharObject.h"

#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "data/ResourceManager.h"
#include "enemies/BasicEnemyObject.h"
#include "engine/Log.h"
#include "engine/Timing.h"
#include "map/MapManager.h"
#include "world/BasicEffectObject.h"

CBossCharObject::CBossCharObject() : CBossCharObject("bos_10", "zwoptex/bos_10.plist", OBJECT_TAG_BOSS10) {}

CBossCharObject::CBossCharObject(const char* sheetName, const char* plistName, enObjectTag tag) {
    m_pszName = sheetName;
    m_pszPlistName = plistName;
    m_eObjectTag = tag;
}

// The parts go with the base's list; the motions and the pattern list are values.
CBossCharObject::~CBossCharObject() = default;

void CBossCharObject::Init(const engine::Vec2& /*point*/, enDirectionState /*facing*/, enBossType type) {
    m_eBossType = type;
}

// An index outside the list also answers 0, so a caller cannot tell that case from a stored code
// 0.
int CBossCharObject::GetBossPattern() const {
    if (m_nPatternIndex < 0 || m_nPatternIndex >= GetPatternCount()) return 0;
    return m_vPattern[static_cast<std::size_t>(m_nPatternIndex)];
}

CAnimationObject* CBossCharObject::GetPart(int n) const {
    if (n < 0 || n >= static_cast<int>(m_vParts.size())) return nullptr;
    return m_vParts[static_cast<std::size_t>(n)].get();
}

// The tag and z-order equal n, so a later colour covers an earlier one. That is why PhaseFlash can
// flash the next colour without hiding the current one. The fifth part stays out of both lists and
// is neither flipped nor switched by phase.
void CBossCharObject::AddColourParts(const int32_t (&types)[5]) {
    for (int n = 0; n < 5; ++n) {
        // Parts are made before the boss has a facing; it turns them with itself.
        CAnimationObject* part = AddPart(types[n], n, n, DIRECTION_NONE, n == 0);
        if (n < 4) {
            m_pColour[n] = part;
            m_vFacingParts.push_back(part);
        }
    }
}

void CBossCharObject::StartMotions(float introTime) {
    m_fMotionTime = 0.0f;
    m_nMotionFrameIndex = 0;
    m_nMotionLoopCount = 0;
    m_nGravityType = GRAVITY_NONE;
    m_fIntroTime = introTime;
}

// Only the index moves; entering the code is left to PatternChange. With six codes and the default
// wrap and restart values the index runs 0, 1, 2, 3, 4 and then 1 again: code 0 plays once, and
// the last is reached only by a direct PatternChange.
int CBossCharObject::NextPattern() {
    ++m_nPatternIndex;
    if (m_nPatternIndex >= GetPatternCount() - m_nWrapFromEnd) m_nPatternIndex = m_nRestartIndex;
    return m_nPatternIndex;
}

void CBossCharObject::StateChange(int motion) {
    m_fMotionTime = 0.0f;
    m_nMotionFrameIndex = 0;
    m_nMotionLoopCount = 0;
    UpdateMotion(motion);
}

// The timer is left alone here; StepMotion clears it afterwards. A motion without steps stays at
// step 0 and counts a pass on each call.
void CBossCharObject::MotionChange(int motion) {
    ++m_nMotionFrameIndex;
    if (m_nMotionFrameIndex >= GetMotion(motion).GetCount()) {
        m_nMotionFrameIndex = 0;
        ++m_nMotionLoopCount;
    }
    UpdateMotion(motion);
}

// The length is read before MotionChange, while the index still names the step that is ending. For
// a missing motion the default step answers, so it counts a pass about every 0.2 seconds instead
// of stalling.
bool CBossCharObject::StepMotion() {
    // A step ends on the frame its timer reaches its length.
    if (!engine::timeReached(m_fMotionTime, GetMotionFrame().delay)) return false;
    MotionChange(m_nCurrentMotion);
    // Time beyond the step's length is dropped.
    m_fMotionTime = 0.0f;
    return true;
}

// Motions may be added in any order: a first call for motion 3 makes four entries and leaves 0 to
// 2 empty. Growing the list can move it, so a reference from GetMotion must not be held across
// this call.
void CBossCharObject::AddMotionFrame(int motion, int frame, float delay, enTransType trans) {
    if (motion < 0) return;
    if (motion >= static_cast<int>(m_vMotion.size())) m_vMotion.resize(static_cast<std::size_t>(motion) + 1);
    sBossMotionFrame step;
    step.SetMotionFrame(frame, delay, trans);
    m_vMotion[static_cast<std::size_t>(motion)].frames.push_back(step);
}

const sBossMotion& CBossCharObject::GetMotion(int motion) const {
    static const sBossMotion kEmpty;
    if (motion < 0 || motion >= static_cast<int>(m_vMotion.size())) return kEmpty;
    return m_vMotion[static_cast<std::size_t>(motion)];
}

bool CBossCharObject::InitDisplaySprite(int32_t type) {
    m_pPlistInfo = CSingleton<CResourceManager>::GetSingleton()->GetPlistInfo(m_pszPlistName);
    if (m_pPlistInfo == nullptr) return false;
    m_eSpriteType = type;
    SetDefaultSprite(CreateSpriteOfType(*m_pPlistInfo, type));
    if (m_pDefaultSprite == nullptr) return false;
    const engine::Size size = m_pDefaultSprite->boundingBox().size;
    // Half the picture's size is the middle in the sprite's own coordinates, which is where
    // AddPart places its children.
    m_ptCenter = engine::Vec2(size.width / 2, size.height / 2);
    return true;
}

// The returned pointer is borrowed and lives as long as the list entry. A part whose picture is
// missing is still stored, so the numbers GetPart uses do not shift.
CAnimationObject* CBossCharObject::AddPart(int32_t type, int z, int tag, enDirectionState facing, bool visible) {
    PartPtr part(new CAnimationObject());
    part->SetPlistName(m_pszPlistName);
    part->SetObjectTag(m_eObjectTag);
    part->Init(m_ptCenter, facing, type);
    // Frames are set by the motions, never by the part's own clock.
    part->StopAnimation();
    if (engine::Sprite* sprite = part->GetDefaultSprite()) {
        if (m_pDefaultSprite != nullptr) m_pDefaultSprite->addChild(sprite, z, tag);
        sprite->setVisible(visible);
    } else {
        // The boss goes on without that picture.
        engine::reportError("%s: no picture of sprite type %d for a boss part", m_pszPlistName, type);
    }
    part->SetPosition(m_ptCenter, false);
    m_vParts.push_back(std::move(part));
    return m_vParts.back().get();
}

CBasicEffectObject* CBossCharObject::AddEffect(int32_t type, bool autoDelete, enRemoveTag skip) {
    CBasicEffectObject* effect =
        CSingleton<CObjectManager>::GetSingleton()->SpawnEffectOfType(this, type, 1, autoDelete, nullptr);
    if (effect == nullptr) return nullptr;
    effect->SetRemoveSkipTag(skip);
    effect->StopAnimation();
    if (engine::Sprite* sprite = effect->GetDefaultSprite()) sprite->setVisible(false);
    return effect;
}

void CBossCharObject::BeginFrame(float dt) {
    m_ptCurPosition = GetPosition();
    SetPrevRect(GetRect(false));
    m_fMotionTime += dt;
}

void CBossCharObject::StartHitFlash() {
    // A hit during a running flash does not lengthen it.
    if (m_fHitFlashTime <= 0.0f) m_fHitFlashTime = kHitFlashTime;
}

bool CBossCharObject::AllBossesDefeated() {
    engine::Array* bosses = CSingleton<CObjectManager>::GetSingleton()->GetBoss();
    // The answer starts true and a single standing boss turns it false. With two bosses, the first
    // defeat therefore ends DefeatCheck early and the second one gets through.
    bool all = true;
    ForEachObject<CBossCharObject>(bosses, [&all](CBossCharObject* boss) { all = all && boss->GetBossDead(); });
    return all;
}

void CBossCharObject::DefeatCheck() {
    if (!AllBossesDefeated()) return;
    CSingleton<CSoundManager>::GetSingleton()->stopBGM(true);
    CSingleton<CGameManager>::GetSingleton()->SetRemoveTag(REMOVE_BOSS_DEFEATED);
}

bool CBossCharObject::HasPlayer() { return CSingleton<CObjectManager>::GetSingleton()->GetPlayer() != nullptr; }

void CBossCharObject::PlayEffect(enEffect sound) { CSingleton<CSoundManager>::GetSingleton()->playEffectType(sound); }

void CBossCharObject::SetDirectionState(enDirectionState facing) {
    if (facing == m_eDirectionState) return;
    CBasicCharObject::SetDirectionState(facing);
    // DIRECTION_NONE reaches the base but leaves the parts as they were last turned. Otherwise
    // right means flipped and left unflipped.
    if (facing == DIRECTION_NONE) return;
    for (CAnimationObject* part : m_vFacingParts)
        if (engine::Sprite* sprite = part->GetDefaultSprite()) sprite->setFlipX(facing == DIRECTION_RIGHT);
}

// The flash is only queued here, for PhaseFlash to start, and not while another runs or waits. The
// beaten state is read before the hit point goes, so the caller can tell the defeating hit from
// later ones, which still lower the count below zero.
bool CBossCharObject::TakeHit(const CBasicObject* other, bool& beaten) {
    if (m_fHitFlashTime <= 0.0f && m_nFlashCount <= 0) m_nFlashCount = 1;
    beaten = GetBossDead();
    if (other == nullptr) {
        if (!beaten) PlayEffect(FX_BOSS_LASER);
        return false;
    }
    --m_nHP;
    return true;
}

void CBossCharObject::HitPointLost(bool beatenBefore, int defeatScore, enEffect defeatSound) {
    if (m_nHP > 0) {
        // Counting down from five: 4 queues the damaged phase, 3 changes nothing, 2 queues the
        // critical phase, and 1 asks for it again, which gives one flash. The exact test for 4
        // works because TakeHit removes one point at a time.
        if (m_nHP <= 2) ChangeBossPhase(kPhaseCritical);
        else if (m_nHP == 4) ChangeBossPhase(kPhaseDamaged);
    } else if (!beatenBefore) {
        CSingleton<CGameManager>::GetSingleton()->AddScore(defeatScore);
        PlayEffect(defeatSound);
        ChangeBossPhase(kPhaseDefeated);
        PatternChange(GetPatternCount() - 2);
        SetCollistionRect();
        m_fHitFlashTime = 0.0f;
        // Last, because it asks this boss too whether it is beaten, so the defeat pattern and
        // phase must already be set.
        DefeatCheck();
    }
}

// A new phase is only pending while its three flashes run, and the old colour stays the steady
// one. Asking for the pending phase again makes it current at once, with one flash. Defeat queues
// none, so the next PhaseFlash can switch straight over.
void CBossCharObject::ChangeBossPhase(int phase) {
    if (phase == m_nPendingPhase) {
        m_nPhase = phase;
        m_nFlashCount = 1;
        return;
    }
    m_nPendingPhase = phase;
    m_nFlashCount = phase == kPhaseDefeated ? 0 : 3;
}

// At 60 frames a second a flash of 0.075 shows for four frames and ends on the fifth, which shows
// the steady colour. Three flashes take 15 frames, and the pending phase becomes current on the
// last of them.
void CBossCharObject::PhaseFlash(float dt, int defeatedColour) {
    if (m_nFlashCount > 0 && m_fHitFlashTime <= 0.0f) {
        m_fHitFlashTime = kHitFlashTime;
        --m_nFlashCount;
    }
    if (m_fHitFlashTime >= 0.0f) m_fHitFlashTime -= dt;
    // Without colour parts the timer and the count still run, but the phase is not moved on here.
    if (m_pColour[0] == nullptr) return;
    auto show = [this](int n, bool on) {
        if (n >= 0 && n < 4) SetSpriteVisible(m_pColour[n], on);
    };
    if (m_fHitFlashTime >= 0.0f) {
        // The next colour over the current one; the defeated phase has none.
        if (m_nPhase < kPhaseDefeated) show(m_nPhase + 1, true);
        return;
    }
    if (m_nFlashCount <= 0 && m_nPhase != m_nPendingPhase) m_nPhase = m_nPendingPhase;
    const int steady = m_nPhase < kPhaseDefeated ? m_nPhase : defeatedColour;
    if (steady < 0) return;
    for (int n = 0; n < 4; ++n) show(n, n == steady);
}

// ---------------------------------------------------------------------------
// The boss side of the collision pass

void CBossCharObject::CollisionObjectAndTile(const sTileObjectInfo* tile) {
    if (tile == nullptr) return;
    const engine::Rect rect = GetRect(false);
    if (!IsRectOverlap(rect, tile->rect)) return;
    if (!GetTileCollstion(tile) || tile->type != TILE_STATE_NONE) return;
    const float top = tile->rect.origin.y + tile->rect.size.height;
    const engine::Vec2 a1(tile->rect.origin.x, top);
    const engine::Vec2 a2(tile->rect.origin.x + tile->rect.size.width, top);
    // The lower halves of the rectangle's sides.
    const float x1 = rect.origin.x;
    const float x2 = rect.origin.x + rect.size.width;
    const float y1 = rect.origin.y;
    const float y2 = rect.origin.y + rect.size.height / 2;
    engine::Vec2 meet;
    // Only the tile's top edge against the two upright sides counts, so a boss whose feet have
    // sunk by more than half its height is not lifted.
    if (!IntersectSegments(a1, a2, engine::Vec2(x1, y1), engine::Vec2(x1, y2), meet) &&
        !IntersectSegments(a1, a2, engine::Vec2(x2, y1), engine::Vec2(x2, y2), meet))
        return;
    // Puts the lower edge of the collision rectangle on the tile: with the top at 96 and a
    // rectangle starting at -40, the position becomes 136.
    SetPosition(engine::Vec2(GetPosition().x, top - m_rtCollision.origin.y), false);
    m_bCollBottom = true;
}

void CBossCharObject::CollisionObjectAndWall(const engine::Rect& screen) {
    const engine::Rect r = GetRect(false);
    if (screen.origin.x > r.origin.x) {
        SetPosition(engine::Vec2(screen.origin.x, r.origin.y), true);
        m_bCollLeft = true;
    } else if (screen.origin.x + screen.size.width < r.origin.x + r.size.width) {
        // The corner is given here, not the position. On a screen from 0 to 672, a rectangle 100
        // wide at 600 would end at 700, so its corner goes back to 572.
        SetPosition(engine::Vec2(screen.origin.x + screen.size.width - r.size.width, r.origin.y), true);
        m_bCollRight = true;
    }
}

void CBossCharObject::CollisionObjectAndEnemy(CBasicObject* other) {
    auto* enemy = dynamic_cast<CBasicEnemyObject*>(other);
    if (enemy == nullptr || enemy->GetHitSnowBall()) return;
    const engine::Rect rect = GetRect(false);
    if (!enemy->IsBossCollstion(rect)) return;
    if (IsRectOverlap(rect, enemy->GetRect(false)) && enemy->checkTurn(rect)) enemy->SetChangeDirection(true);
}

void CBossCharObject::CollisionObjectAndPlayer(CBasicCharObject* player) {
    if (player == nullptr || GetBossDead()) return;
    if (IsRectOverlap(GetRect(false), player->GetRect(false))) player->HitDamage(nullptr);
}

void CBossCharObject::BeginFight() {
    CSingleton<CSoundManager>::GetSingleton()->playBGM(BGM_BOSS, true, true);
    CSingleton<CMapManager>::GetSingleton()->SetBossMapFrash(true);
}

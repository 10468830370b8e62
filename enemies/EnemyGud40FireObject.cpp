/*
 * Sends a bomb level to its end x, drops it, lets it chase the player and then burns it out. A
 * shot, a snowball and a spent fuse all end in Ignite, which puts it in the DEAD state. That state
 * is where preDead plays the blink, the burn and the dying down, told apart by m_bBurning and the
 * flame's sprite type. The flame is a separate effect spawned by Init and moved along by
 * SetPosition; its handle can read null, so it is checked before use.
 */
#include "enemies/EnemyGud40FireObject.h"

#include <cstdlib>

#include "data/DBManager.h"
#include "world/BasicEffectObject.h"
#include "world/ObjectManager.h"

namespace {

// DEAD is the burning state and leads only to itself. The bomb ends when preDead sets m_bDead, not
// through a row.
constexpr sFSMRow kFireRows[] = {
    {CHAR_STATE_NONE, FSM_IN_APPEAR, CHAR_STATE_IDLE},     {CHAR_STATE_IDLE, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_MOVE, FSM_IN_WALK, CHAR_STATE_MOVE},       {CHAR_STATE_MOVE, FSM_IN_JUMP, CHAR_STATE_JUMP_UP},
    {CHAR_STATE_MOVE, FSM_IN_FALL, CHAR_STATE_FALL},       {CHAR_STATE_MOVE, FSM_IN_DEAD, CHAR_STATE_DEAD},
    {CHAR_STATE_FALL, FSM_IN_FALL, CHAR_STATE_FALL},       {CHAR_STATE_FALL, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_JUMP_UP, FSM_IN_JUMP, CHAR_STATE_JUMP_UP}, {CHAR_STATE_JUMP_UP, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_TURN, FSM_IN_TURN, CHAR_STATE_TURN},       {CHAR_STATE_TURN, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_DEAD, FSM_IN_DEAD, CHAR_STATE_DEAD},       {CHAR_STATE_SHOW, FSM_IN_SHOW, CHAR_STATE_SHOW},
    {CHAR_STATE_SHOW, FSM_IN_FALL, CHAR_STATE_FALL},
};

constexpr sStateSprite kFirePictures[] = {
    {CHAR_STATE_SHOW, 2},      {CHAR_STATE_IDLE, 1},    {CHAR_STATE_MOVE, 4},  {CHAR_STATE_ATTACK, 29},
    {CHAR_STATE_TURN, 4},      {CHAR_STATE_JUMP_UP, 8}, {CHAR_STATE_FALL, 17}, {CHAR_STATE_SNOWBALL, 43},
    {CHAR_STATE_RECOVERY, 43}, {CHAR_STATE_DEAD, 4},
};

constexpr sLoopMax kFireLoops[] = {{2, 1}, {8, 1}, {17, 1}, {22, 1}, {52, 1}};

// The ignition blink: bomb shown, flame shown and the flame frame (-1 keeps it), then the
// wait before the next step. The last step lights the full flame.
struct sBlinkStep {
    bool bomb;
    bool flame;
    int flameFrame;
    float next;
};
// Init sets a first wait of 0.1 s, so the steps come at 0.1, 0.25, 0.325, 0.475 and 0.55 s at the
// earliest. The last wait is not used, because m_bBurning is set by then.
constexpr sBlinkStep kBlink[] = {
    {false, true, 1, 0.15f},   {true, false, -1, 0.075f}, {false, true, 0, 0.15f},
    {true, false, -1, 0.075f}, {false, true, -1, 0.0f},
};
constexpr int kBlinkSteps = sizeof(kBlink) / sizeof(kBlink[0]);

// The flame starts small, turns lit after the blink and goes back to small to die down. preDead
// reads the type to tell the last two phases apart.
constexpr int kFlameLit = 125;
constexpr int kFlameSmall = 124;
constexpr float kBurnTime = 4.0f;
constexpr float kBoxWidth = 36.0f;
const engine::Vec2 kFireOffset(0.0f, -35.0f);

}  // namespace

CEnemyGud40FireObject::CEnemyGud40FireObject()
    : CBasicEnemyObject("mob_gud40fire", "zwoptex/mob_gud40fire.plist", OBJECT_TAG_GUD40_FIRE) {
    HoldEffect(&m_hFireEffect);
}

// The box depends on m_bBurning, so this has to be called again when that changes, as preDead
// does. The burning box spans x -25 to 25 and y -40 to -10.
void CEnemyGud40FireObject::SetCollistionRect() {
    CBasicEnemyObject::SetCollistionRect();
    // The burning flame is wide and low.
    if (m_bBurning) m_rtCollision = engine::Rect(-25.0f, -40.0f, 50.0f, 30.0f);
}

void CEnemyGud40FireObject::SetPosition(const engine::Vec2& point, bool cornerGiven) {
    CBasicEnemyObject::SetPosition(point, cornerGiven);
    // Uses m_ptPosition as the base call left it, not the point, which may be a corner. A bomb at
    // y 200 has its flame at 165.
    if (CBasicEffectObject* flame = m_hFireEffect.Get()) flame->SetPosition(m_ptPosition + kFireOffset, false);
}

void CEnemyGud40FireObject::SetEtcDB(enTransType trans, int /*floor*/) {
    CDBManager::GetSingleton()->GetEtcDB(trans, m_sDyingTrans);
}

void CEnemyGud40FireObject::Init(const engine::Vec2& point, enDirectionState facing, enCharacterState /*state*/,
                                 bool /*exact*/) {
    InitGud(point, facing, 2, kFireRows, CHAR_STATE_SHOW);
    SpriteChange(2);
    // Drops a flame held from an earlier Init before the handle is overwritten.
    RemoveHeldEffect(m_hFireEffect);
    m_hFireEffect = CObjectManager::GetSingleton()->SpawnEffectOfType(this, static_cast<enSpriteType>(kFlameSmall), 1,
                                                                      false, nullptr);
    // Called again now that the flame exists, so that it is placed with the bomb.
    SetPosition(m_ptPosition, false);
    // The flame stays hidden and still until the blink shows it.
    SetSpriteVisible(m_hFireEffect.Get(), false);
    if (CBasicEffectObject* flame = m_hFireEffect.Get()) flame->StopAnimation();
    m_bTileCollision = false;
    m_bFindTarget = true;
    m_fEndX = facing == DIRECTION_RIGHT ? point.x + m_sDyingTrans.fXEnd : point.x - m_sDyingTrans.fXEnd + kBoxWidth;
    // Gives a fuse of 6.0 to 6.9 seconds.
    m_fFuseTime = static_cast<float>(std::rand() % 10 + 60) / 10.0f;
    m_fBlinkInterval = 0.1f;
}

void CEnemyGud40FireObject::UpdateLoopMax() { SetLoopMaxFrom(kFireLoops); }

void CEnemyGud40FireObject::SpriteChangeOfType(int state) {
    if (state == CHAR_STATE_SNOWBALL) ClearFireWall();
    ChangeSpriteOfState(kFirePictures, state);
}

bool CEnemyGud40FireObject::IsBulletCollstion() const {
    return CurrentState() == CHAR_STATE_SHOW || CurrentState() == CHAR_STATE_DEAD;
}

bool CEnemyGud40FireObject::IsBallCollstion() const {
    return CurrentState() == CHAR_STATE_DYING || CurrentState() == CHAR_STATE_DEAD;
}

// The base version is not called, so a shot lights the bomb and does nothing more here.
void CEnemyGud40FireObject::HitDamage(CBasicBulletObject* /*shot*/) { Ignite(); }

void CEnemyGud40FireObject::HitSnowBall(CSnowBallObject* /*ball*/) {
    m_bHitSnowBall = false;
    Ignite();
}

void CEnemyGud40FireObject::Ignite() {
    // Once lit it burns down: a later hit or the spent fuse does not light it again.
    if (CurrentState() == CHAR_STATE_DEAD) return;
    // Both state records are set directly, because states such as SHOW and FALL have no row to
    // DEAD and a hit can come in them.
    SetCharacterState(CHAR_STATE_DEAD);
    m_pFSM->SetCurrentState(CHAR_STATE_DEAD);
    m_bBurning = false;
    m_fFireTime = 0.0f;
    m_fFireDuration = kBurnTime;
    m_fBlinkTime = 0.0f;
    // A bomb lit in the air is not pulled down while it burns.
    m_nGravityType = GRAVITY_NONE;
}

void CEnemyGud40FireObject::afterShow(float dt) {
    m_fFlightTime += dt;
    // Only x moves, so the flight is level. With fPower 300 and a dt of 0.02 a step is 6, and a
    // step past m_fEndX is cut back to it.
    m_ptCurPosition = m_ptPosition;
    if (m_sDyingTrans.bReachXEnd) return;
    const bool right = m_eDirectionState == DIRECTION_RIGHT;
    m_ptCurPosition.x += (right ? 1.0f : -1.0f) * m_sDyingTrans.fPower * dt;
    if ((right && m_ptCurPosition.x >= m_fEndX) || (!right && m_ptCurPosition.x <= m_fEndX)) {
        m_sDyingTrans.bReachXEnd = true;
        m_ptCurPosition.x = m_fEndX;
    }
}

void CEnemyGud40FireObject::preStartTileCollstion(float dt) {
    // The fuse already runs during the flight.
    m_fFuseTime -= dt;
    if (m_sDyingTrans.bReachXEnd && !m_bTileCollision) {
        m_bTileCollision = true;
        m_nStateInput = FSM_IN_FALL;
    }
    // A fuse that runs out in the air waits for the ground.
    if (m_fFuseTime <= 0.0f && m_bCollBottom) {
        // The fuse stays at or below zero, so later calls on the ground come here too; Ignite
        // returns at once for a lit bomb.
        Ignite();
        SetChangeDirection(false);
    }
}

void CEnemyGud40FireObject::preTrs(float /*dt*/) { GudTurn(); }

void CEnemyGud40FireObject::preDead(float dt) {
    m_nStateInput = FSM_IN_DEAD;
    CBasicEffectObject* flame = m_hFireEffect.Get();
    if (flame == nullptr) return;
    if (!m_bBurning) {
        m_fBlinkTime += dt;
        // The time is set back to zero after each step, so one call plays at most one step,
        // however long dt is.
        if (m_fBlinkTime < m_fBlinkInterval || m_nBlinkStep >= kBlinkSteps) return;
        const sBlinkStep& step = kBlink[m_nBlinkStep];
        if (m_nBlinkStep == 0) SpriteChange(17);
        SetSpriteVisible(this, step.bomb);
        SetSpriteVisible(flame, step.flame);
        if (step.flameFrame >= 0) flame->SetDisplayFrame(step.flameFrame);
        m_fBlinkInterval = step.next;
        m_fBlinkTime = 0.0f;
        if (++m_nBlinkStep == kBlinkSteps) {
            flame->SpriteChange(kFlameLit);
            flame->PlayAnimation();
            m_bBurning = true;
            // Has to follow m_bBurning, which selects the wide box.
            SetCollistionRect();
        }
        return;
    }
    if (flame->GetSpriteType() == kFlameLit) {
        m_fFireTime += dt;
        if (m_fFireTime < m_fFireDuration) return;
        // Dies down: the small flame played backwards from its last frame.
        flame->SpriteChange(kFlameSmall);
        // Must come after the sprite change, so that it is the small flame's last frame.
        flame->SetLastFrame();
        flame->SetReverse(true);
        m_fFireTime = 0.0f;
        return;
    }
    // The backward run has ended. The flame is removed with the bomb, as it is an object of its
    // own and could otherwise stay behind.
    if (flame->GetAnmationEvent()) {
        m_bDead = true;
        RemoveHeldEffect(m_hFireEffect);
    }
}

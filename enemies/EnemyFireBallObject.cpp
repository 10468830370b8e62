/*
 * Runs a walking enemy that keeps a fireball effect beside it, patrols a set number of turns and
 * then acts on a timer. The pre methods leave an input in m_nStateInput, and kStates gives the
 * state that follows. preMove is the hub: it patrols, turns at platform ends, plans jumps and
 * passes spare steps to RandomAction. For a throw, RandomAction asks for the attack,
 * SpriteChangeOfType shows the ball, and preAtk hides it and spawns the bullet. Init spawns the
 * ball, so it must run before the ball can follow the body.
 */
#include "enemies/EnemyFireBallObject.h"

#include <cstdlib>

#include "core/Log.h"
#include "world/BasicEffectObject.h"

namespace {

// Each row is a state, an input and the state that follows. Attacks, jumps and climbs start from
// MOVE and return to it on FSM_IN_WALK. No row leads from another state into SNOWBALL, TURN or
// DYING, so an input alone cannot get there.
constexpr sFSMRow kStates[] = {
    {CHAR_STATE_NONE, FSM_IN_APPEAR, CHAR_STATE_IDLE},
    {CHAR_STATE_IDLE, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_MOVE, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_MOVE, FSM_IN_CLIMB, CHAR_STATE_CLIMB},
    {CHAR_STATE_MOVE, FSM_IN_JUMP, CHAR_STATE_JUMP_UP},
    {CHAR_STATE_MOVE, FSM_IN_JUMP_DOWN, CHAR_STATE_JUMP_DOWN},
    {CHAR_STATE_MOVE, FSM_IN_FALL, CHAR_STATE_FALL},
    {CHAR_STATE_MOVE, FSM_IN_ATTACK, CHAR_STATE_ATTACK},
    {CHAR_STATE_ATTACK, FSM_IN_ATTACK, CHAR_STATE_ATTACK},
    {CHAR_STATE_ATTACK, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_CLIMB, FSM_IN_CLIMB, CHAR_STATE_CLIMB},
    {CHAR_STATE_CLIMB, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_JUMP_DOWN, FSM_IN_JUMP_DOWN, CHAR_STATE_JUMP_DOWN},
    {CHAR_STATE_JUMP_DOWN, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_FALL, FSM_IN_FALL, CHAR_STATE_FALL},
    {CHAR_STATE_FALL, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_JUMP_UP, FSM_IN_JUMP, CHAR_STATE_JUMP_UP},
    {CHAR_STATE_JUMP_UP, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_SNOWBALL, FSM_IN_SNOWED, CHAR_STATE_SNOWBALL},
    {CHAR_STATE_SNOWBALL, FSM_IN_RECOVER, CHAR_STATE_RECOVERY},
    {CHAR_STATE_RECOVERY, FSM_IN_RECOVER, CHAR_STATE_RECOVERY},
    {CHAR_STATE_RECOVERY, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_TURN, FSM_IN_TURN, CHAR_STATE_TURN},
    {CHAR_STATE_TURN, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_DYING, FSM_IN_DIE, CHAR_STATE_DYING},
    {CHAR_STATE_DYING, FSM_IN_DEAD, CHAR_STATE_DEAD},
    {CHAR_STATE_DEAD, FSM_IN_DEAD, CHAR_STATE_DEAD},
};

// Climbing starts on the idle picture.
constexpr sStateSprite kSprites[] = {
    {4, 4},   {6, 23},  {8, 22},  {9, 6},   {11, 8},  {12, 14}, {13, 17},
    {15, 38}, {16, 43}, {17, 52}, {18, 32}, {19, 34}, {20, 42},
};

constexpr sLoopMax kLoops[] = {
    {8, 1},  {9, 1},   {11, 1},  {12, 1},  {15, 1}, {17, 1}, {22, 1}, {23, 1}, {34, 1},
    {95, 1}, {105, 1}, {106, 1}, {107, 1}, {10, 2}, {14, 2}, {32, 3}, {99, 0},
};

// Where the held fireball sits, facing right; mirrored facing left.
constexpr float kHeldX = 40.0f;
constexpr float kHeldY = -12.0f;
constexpr int kHeldFireBall = 123;  // on the second effect sheet

}  // namespace

CEnemyFireBallObject::CEnemyFireBallObject()
    : CBasicEnemyObject("mob_fireball", "zwoptex/mob_fireball.plist", OBJECT_TAG_FIREBALL) {
    HoldEffect(&m_hHeldFireBall);
}

void CEnemyFireBallObject::Init(const engine::Vec2& point, enPatternType pattern, enDirectionState facing,
                                enCharacterState /*state*/, bool exact) {
    InitEnemy(point, pattern, facing, exact, kStates);
    m_bChase = true;
    SetBulletType(BULLET_FIREBALL);
    // Patterns 1 to 3 patrol for three turns and pattern 4 for four; other patterns get 0 and skip
    // the patrol.
    m_nPatrolTurns = (pattern >= 1 && pattern <= 3) ? 3 : (pattern == 4 ? 4 : 0);
    m_fActionTime = 0.0f;
    m_fActionInterval = 0.5f;
    m_bFirstAction = pattern == 3 || pattern == 4;
    m_nThrowCount = 0;
    m_fStartHeight = m_ptHome.y;
    // The old ball is removed before the handle is overwritten; the other way round, a second Init
    // would lose its hold on the first ball.
    RemoveHeldEffect(m_hHeldFireBall);
    m_hHeldFireBall = SpawnHiddenEffect(kHeldFireBall);
    if (CBasicEffectObject* ball = m_hHeldFireBall.Get())
        ball->SetPosition(GetPosition() + engine::Vec2(20.0f, 0.0f), false);
}

void CEnemyFireBallObject::ShowHeldFireBall(bool visible) {
    CBasicEffectObject* ball = m_hHeldFireBall.Get();
    if (ball && ball->GetDefaultSprite()) ball->GetDefaultSprite()->setVisible(visible);
}

// The base runs first because point may be a corner, and the ball is placed from the resulting
// GetPosition. A body at (200, 100) facing left puts the ball at (160, 88); other facings use the
// right side.
void CEnemyFireBallObject::SetPosition(const engine::Vec2& point, bool cornerGiven) {
    CBasicEnemyObject::SetPosition(point, cornerGiven);
    CBasicEffectObject* ball = m_hHeldFireBall.Get();
    if (!ball) return;
    const float dx = GetDirectionState() == DIRECTION_LEFT ? -kHeldX : kHeldX;
    ball->SetPosition(GetPosition() + engine::Vec2(dx, kHeldY), false);
}

void CEnemyFireBallObject::SetDirectionState(enDirectionState facing) {
    CBasicEnemyObject::SetDirectionState(facing);
    CBasicEffectObject* ball = m_hHeldFireBall.Get();
    if (ball && ball->GetDefaultSprite() && facing != DIRECTION_NONE)
        ball->GetDefaultSprite()->setFlipX(facing == DIRECTION_RIGHT);
}

// Hides the ball once the base has handled the shot, so a hit during an attack leaves no ball
// hanging beside the body.
void CEnemyFireBallObject::HitDamage(CBasicBulletObject* shot) {
    CBasicEnemyObject::HitDamage(shot);
    ShowHeldFireBall(false);
}

void CEnemyFireBallObject::HitSnowBall(CSnowBallObject* ball) {
    CBasicEnemyObject::HitSnowBall(ball);
    ShowHeldFireBall(false);
}

bool CEnemyFireBallObject::IsCoercionTurn() const {
    return m_eCharacterState == CHAR_STATE_TURN || m_eCharacterState == CHAR_STATE_RECOVERY ||
           m_eCharacterState == CHAR_STATE_ATTACK;
}

void CEnemyFireBallObject::UpdateLoopMax() { SetLoopMaxFrom(kLoops); }

void CEnemyFireBallObject::SpriteChangeOfType(int state) {
    if (!ChangeSpriteOfState(kSprites, state)) return;
    if (state == CHAR_STATE_SNOWBALL) {
        ClearFireWall();
    } else if (state == CHAR_STATE_ATTACK) {
        // preAtk throws while this count is 0; a count left from the last attack would stop the
        // throw.
        m_nAttackCount = 0;
        ShowHeldFireBall(true);
    }
}

void CEnemyFireBallObject::preMove(float dt) {
    if (!WalkOrFall()) return;
    if (m_nPatrolTurns > 0) {
        if (AtPatrolBound() || m_bTileEnd) {
            // From the second bound on the patrol shrinks to 20 either side.
            if (m_nPatrolTurns == (m_ePatternType == 4 ? 3 : 2)) m_fPatrolHalfWidth = 20.0f;
            SetChangeDirection(true);
        }
        return;
    }
    if (TakeOffStep(dt, SPRITE_ENEMY_IDLE)) return;
    bool acted = BlockedJumpOrTurn();
    // Comparing with the last step makes one arrival at an end count once. While the count is 3 or
    // less, rolls of 0 to 5 out of 0 to 9 turn the enemy, a 60 percent chance; later arrivals make
    // no roll.
    if (m_bTileEnd != m_bPrevTileEnd) {
        m_bPrevTileEnd = m_bTileEnd;
        if (m_bTileEnd && ++m_nEdgeCount <= 3 && rand() % 10 <= 5) {
            SetChangeDirection(true);
            acted = true;
        }
    }
    if (m_bMeasured) {
        // With m_nJumpMax at 2, jumps are planned at counts 0 and 1, and then m_bChase is set. A
        // failed plan raises the count to the max and ends the series early. A max of -1 sets no
        // limit, so planning goes on even after a failure.
        if (m_nJumpCount < m_nJumpMax || m_nJumpMax == -1) {
            if (PlanJump(JUMP_DIR_UP)) ++m_nJumpCount;
            else m_nJumpCount = m_nJumpMax;
        } else {
            m_bChase = true;
            m_nJumpCount = m_nJumpMax;
        }
    }
    if (!acted) RandomAction(dt);
}

// Waits out the interval (no wait after ten turns), gathers the possible moves, strikes out what
// the pattern, the turn count or a platform end forbids, and picks from the rest by chance. The
// first-action flag is cleared whether or not the opening jump was possible, so patterns 3 and 4
// get one try at it.
void CEnemyFireBallObject::RandomAction(float dt) {
    const bool forced = m_nTurnCount > 9;
    const float threshold = forced ? 0.0f : m_fActionInterval;
    CLog::GetSingleton()->Log("턴 카운트 %d", m_nTurnCount);
    m_fActionTime += dt;
    if (m_fActionTime < threshold) return;

    bool options[OPTION_COUNT] = {};
    const engine::Vec2 climbLanding = FindMoveOptions(options);
    // Counts 0, 1 and 2 allow a throw. Walking keeps the count, so after three throws a jump or
    // climb must be picked below, or Init run, before the next one.
    options[OPTION_THROW] = m_nThrowCount <= 2;

    bool taken = false;
    if (m_ePatternType == 3) {
        if (m_bFirstAction) {
            options[OPTION_JUMP_DOWN] = false;
            if (options[OPTION_JUMP_UP]) {
                PlanJump(JUMP_DIR_UP);
                taken = true;
            }
        } else {
            engine::Vec2 landing;
            if (!m_bMeasured && FindJump(JUMP_DIR_UP, landing)) {
                MeasureClimb();
                taken = true;
            }
            // Pattern 3 never drops below where it started.
            if (m_ptCurPosition.y <= m_fStartHeight) options[OPTION_JUMP_DOWN] = false;
        }
    } else if (m_ePatternType == 4 && m_bFirstAction && options[OPTION_JUMP_DOWN]) {
        m_nStateInput = FSM_IN_JUMP_DOWN;
        taken = true;
    }
    if (forced) {
        CLog::GetSingleton()->Log("시도는 하나?");
        if (options[OPTION_JUMP_UP] || options[OPTION_JUMP_DOWN] || options[OPTION_CLIMB]) {
            options[OPTION_WALK] = false;
            options[OPTION_THROW] = false;
            CLog::GetSingleton()->Log("머라도 하나 해봐?");
        }
    }
    // Comes after the forced filter, so at a platform end a forced choice can lose its last option
    // and fall to walking. An action already taken above is not undone.
    if (m_bTileEnd) {
        options[OPTION_JUMP_UP] = options[OPTION_JUMP_DOWN] = options[OPTION_CLIMB] = options[OPTION_THROW] = false;
    }
    if (!taken) {
        // No option left walks on.
        switch (PickRandomOption(options, OPTION_COUNT)) {
            case OPTION_JUMP_UP:
                PlanJump(JUMP_DIR_UP);
                m_fActionInterval = 0.5f;
                m_nThrowCount = 0;
                break;
            case OPTION_JUMP_DOWN:
                m_nStateInput = FSM_IN_JUMP_DOWN;
                m_fActionInterval = 0.5f;
                m_nThrowCount = 0;
                break;
            case OPTION_CLIMB:
                PlanClimb(climbLanding);
                m_fActionInterval = 0.5f;
                m_nThrowCount = 0;
                break;
            case OPTION_THROW:
                m_nStateInput = FSM_IN_ATTACK;
                m_fActionInterval = 0.3f;
                ++m_nThrowCount;
                break;
            default:
                m_nStateInput = FSM_IN_WALK;
                m_fActionInterval = 0.5f;
                break;
        }
    }
    m_fActionTime = 0.0f;
    m_bFirstAction = false;
}

void CEnemyFireBallObject::preAtk(float /*dt*/) {
    m_nStateInput = FSM_IN_ATTACK;
    // Frame 1 lasts several frames; one fireball leaves per attack.
    if (m_nAttackCount == 0 && m_nFrameIndex == 1) {
        ShowHeldFireBall(false);
        CObjectManager::GetSingleton()->SpawnBulletOfType(this, false);
        PlaySound(m_sCharacterData.sAtkSound);
        ++m_nAttackCount;
    }
    if (GetAnmationEvent()) m_nStateInput = FSM_IN_WALK;
}

void CEnemyFireBallObject::preTrs(float dt) {
    // Once the patrol is over, turning time counts towards the next action. During the patrol the
    // clock stays at the 0 set by Init.
    if (m_nPatrolTurns == 0) m_fActionTime += dt;
    CBasicEnemyObject::preTrs(dt);
}

// Goes through the climb by picture number and holds FSM_IN_CLIMB until picture 12 is done.
// Picture 11 waits for its animation event and for m_fSideDistance to be used up. In picture 12,
// WaitElapsed is not asked before the animation event has come.
void CEnemyFireBallObject::preClimb(float dt) {
    m_nStateInput = FSM_IN_CLIMB;
    const bool high = m_eJumpDirection == JUMP_DIR_HIGH_LEFT || m_eJumpDirection == JUMP_DIR_HIGH_RIGHT;
    switch (GetSpriteType()) {
        case 1: ClimbStart(dt); break;
        case 9: ClimbLift(high ? 48.0f : 60.0f, 0.0f, 10); break;
        case 10: ClimbHaul(11); break;
        case 11:
            if (!GetAnmationEvent()) break;
            if (m_fSideDistance <= 0.0f) SpriteChange(12);
            else CLog::GetSingleton()->Log(" 흠냐? %f", m_fSideDistance);
            break;
        case 12:
            if (GetAnmationEvent() && WaitElapsed(dt)) m_nStateInput = FSM_IN_WALK;
            break;
        default: break;
    }
}

void CEnemyFireBallObject::afterClimb(float dt) { ClimbSideStep(dt); }

void CEnemyFireBallObject::preJpdn(float dt) {
    if (JumpDownStep(dt, SPRITE_ENEMY_IDLE)) m_nStateInput = FSM_IN_WALK;
}

void CEnemyFireBallObject::preDying(float /*dt*/) { DyingStep(SPRITE_ENEMY_DYING_2); }

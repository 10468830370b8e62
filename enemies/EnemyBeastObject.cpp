/*
 * Runs the beast enemy as a state machine. The pre hooks of the movement states choose
 * m_nStateInput, and the kStates rows given to InitEnemy say which state that input leads to.
 * Walking has two phases: while m_nPatrolTurns is above zero preMove handles patrol bounds alone,
 * and afterwards it plans jumps, climbs and random actions. Landings from a jump or fall normally
 * end in findRushTarget, which starts a rush or leaves m_nLookTurns for preTrs to work off. Init
 * has to run first, because it loads the pattern values that steer these branches.
 */
#include "enemies/EnemyBeastObject.h"

#include <cstdlib>

#include "data/SpritePListInfo.h"

namespace {

// No attack state: it climbs and jumps down instead.
constexpr sFSMRow kStates[] = {
    {CHAR_STATE_NONE, FSM_IN_APPEAR, CHAR_STATE_IDLE},
    {CHAR_STATE_IDLE, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_MOVE, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_MOVE, FSM_IN_CLIMB, CHAR_STATE_CLIMB},
    {CHAR_STATE_MOVE, FSM_IN_JUMP, CHAR_STATE_JUMP_UP},
    {CHAR_STATE_MOVE, FSM_IN_JUMP_DOWN, CHAR_STATE_JUMP_DOWN},
    {CHAR_STATE_MOVE, FSM_IN_FALL, CHAR_STATE_FALL},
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

// Pairs of sprite type and loop count, loaded by UpdateLoopMax. Among the climbing sprites 9, 11
// and 12 get 1, 10 gets 2 and 13 gets 3.
constexpr sLoopMax kLoops[] = {
    {8, 1},  {9, 1},  {11, 1},  {12, 1},  {15, 1},  {17, 1}, {22, 1}, {28, 1}, {29, 1}, {33, 1},
    {35, 1}, {95, 1}, {105, 1}, {106, 1}, {107, 1}, {10, 2}, {14, 2}, {13, 3}, {32, 3}, {99, 0},
};

// Per-pattern start: patrol turns, chase enabled, edge decision made, look-around turns, climb first.
struct sBeastPattern {
    int nPattern;
    int nPatrolTurns;
    bool bChase;
    int nEdgeDecision;
    int nLookTurns;
    bool bClimbFirst;
};
// Example: pattern 6 patrols for two turns, may chase, has no edge decision yet and owes two
// look-around turns.
constexpr sBeastPattern kPatterns[] = {
    {1, 2, true, 1, 0, false}, {2, 2, false, 0, 0, false}, {6, 2, true, 0, 2, false},
    {7, 3, true, 0, 0, true},  {8, 3, true, 0, 0, true},
};
// Used for any pattern without a row above, such as 4 or 5. Its number 0 is not compared with
// anything.
constexpr sBeastPattern kOtherPattern = {0, 2, true, 0, 0, false};

}  // namespace

CEnemyBeastObject::CEnemyBeastObject() : CBasicEnemyObject("mob_beast", "zwoptex/mob_beast.plist", OBJECT_TAG_BEAST) {}

void CEnemyBeastObject::Init(const engine::Vec2& point, enPatternType pattern, enDirectionState facing,
                             enCharacterState /*state*/, bool exact) {
    InitEnemy(point, pattern, facing, exact, kStates);
    const sBeastPattern* setup = &kOtherPattern;
    for (const sBeastPattern& row : kPatterns) {
        if (row.nPattern == pattern) setup = &row;
    }
    m_nPatrolTurns = setup->nPatrolTurns;
    m_bChase = setup->bChase;
    m_nEdgeDecision = setup->nEdgeDecision;
    m_nLookTurns = setup->nLookTurns;
    // Inverted on purpose: the flag means the opening climb is done, so patterns without one start
    // with true and chase freely.
    m_bInitClimb = !setup->bClimbFirst;
    m_fSideDistance = 0.0f;
}

void CEnemyBeastObject::UpdateLoopMax() { SetLoopMaxFrom(kLoops); }

// Climbing must begin on 20, the first step preClimb handles. Entering the walk clears the action
// timer, so RandomAction waits anew after each landing or turn that leads back to walking.
void CEnemyBeastObject::SpriteChangeOfType(int state) {
    if (state == CHAR_STATE_CLIMB) {
        SpriteChange(20);
    } else if (state == CHAR_STATE_JUMP_DOWN) {
        SpriteChange(14);
    } else {
        if (state == CHAR_STATE_MOVE) m_fActionTime = 0.0f;
        CBasicEnemyObject::SpriteChangeOfType(state);
    }
}

void CEnemyBeastObject::SetRush(bool on) {
    m_fMoveSpeed = static_cast<float>(on ? m_sCharacterData.nMvSpd2 : m_sCharacterData.nMvSpd);
    // Without sprite info only the speed changes and the old frame delay stays.
    if (m_pPlistInfo)
        m_fFrameDelay = m_pPlistInfo->GetSpriteFrameDelay(on ? SPRITE_ENEMY_MOVE_FAST : SPRITE_ENEMY_MOVE);
    m_bRush = on;
}

void CEnemyBeastObject::preCharacterProcess(float dt) {
    CBasicEnemyObject::preCharacterProcess(dt);
    // Leaving the ground allows a new edge decision on the next platform. The spawn drop is
    // excepted so that the value set by Init, 1 for pattern 1, survives until the beast has
    // landed.
    if (!OnGround() && m_eJumpDirection != JUMP_DIR_SPAWN_DROP) m_nEdgeDecision = 0;
    // A rush ends at every jump or fall.
    if ((!OnGround() || m_nGravityType != GRAVITY_ON) && m_fMoveSpeed != static_cast<float>(m_sCharacterData.nMvSpd)) {
        SetRush(false);
    }
}

// A hit cancels looking around and the pause at a bound. The pause must go back to exactly zero,
// since afterMove holds the beast still for any other value.
void CEnemyBeastObject::HitDamage(CBasicBulletObject* shot) {
    CBasicEnemyObject::HitDamage(shot);
    m_nLookTurns = 0;
    m_fTurnPause = 0.0f;
}

// Patterns from 5 up change height through RandomAction instead, which preMove runs for them
// alone.
void CEnemyBeastObject::preFindTarget(float dt) {
    // Patterns 5 and above never look for a player above them.
    if (m_ePatternType <= 4) CBasicEnemyObject::preFindTarget(dt);
}

void CEnemyBeastObject::preChangeDirectionProcess(float dt) {
    // A patrolling beast stands a second at the bound before it turns.
    if (m_eCharacterState == CHAR_STATE_MOVE && OnGround() && m_nPatrolTurns > 0) {
        m_fTurnPause += dt;
        // Returning here keeps the base from carrying out the turn, so the request stays pending
        // and the time adds up over the frames.
        if (m_fTurnPause < 1.0f) {
            SetSpriteType(1);
            return;
        }
        m_fTurnPause = 0.0f;
    }
    CBasicEnemyObject::preChangeDirectionProcess(dt);
}

void CEnemyBeastObject::preMove(float dt) {
    if (!WalkOrFall()) return;
    if (m_nPatrolTurns > 0) {
        // With one turn left, pattern 7 gives up its patrol. The bound is still checked on this
        // frame, and the return below delays the chase to the next one.
        if (m_ePatternType == 7 && m_nPatrolTurns == 1) m_nPatrolTurns = 0;
        if (AtPatrolBound()) {
            // Pattern 8 walks on instead of its third turn: a turn already asked for goes too.
            const bool walkOn = m_ePatternType == 8 && m_nPatrolTurns == 1;
            if (walkOn) m_nPatrolTurns = 0;
            SetChangeDirection(!walkOn);
        } else if (m_bTileEnd) {
            SetChangeDirection(true);
        }
        return;
    }
    if (TakeOffStep(dt, 20)) return;
    // The opening climb must be done first, or a player above would draw patterns 7 and 8 into an
    // ordinary jump before it.
    if (m_bFindTarget && m_bChase && m_bInitClimb &&
        FindTargetY(CObjectManager::GetSingleton()->GetPlayer(), 0.0f) == 1) {
        PlanJump(JUMP_DIR_UP);
    }
    // Ten or more turns suggest the beast is stuck between obstacles, so it tries to jump even
    // with no player above. A jump already planned is left alone.
    if (m_nTurnCount > 9 && !m_bJump) PlanJump(JUMP_DIR_UP);
    if (m_ePatternType == 2) {
        engine::Vec2 landing;
        // The landing point is not used; finding one only shows that there is a platform above
        // worth measuring, and m_bMeasured limits this to one count.
        if (!m_bMeasured && FindJump(JUMP_DIR_UP, landing)) MeasureClimb();
        FollowClimbPlan();
    }
    const bool acted = ReactToSurroundings();
    // Random actions come last and only if nothing else reacted, so they can't replace a turn or
    // climb chosen on this frame. A rush is not interrupted by them either.
    if (m_ePatternType >= 5 && !acted && m_bInitClimb && !m_bRush) RandomAction(dt);
}

bool CEnemyBeastObject::ReactToSurroundings() {
    if (!m_bInitClimb) {
        // Patterns 7 and 8 open the chase with one high climb and only walk until it is found.
        engine::Vec2 landing;
        if (FindJump(JUMP_DIR_HIGH_UP, landing)) {
            PlanClimb(landing);
            m_bInitClimb = true;
        }
        // Returns true even on the frame that finds the climb: the flag is already set by then,
        // and a false would let RandomAction override the planned climb.
        return true;
    }
    bool acted = BlockedJumpOrTurn();
    // Reacts to a change of the platform-end flag, not to its value, so standing at an end doesn't
    // count again on every frame.
    if (m_bTileEnd != m_bPrevTileEnd && !m_nEdgeDecision) {
        m_bPrevTileEnd = m_bTileEnd;
        ++m_nEdgeCount;
        switch (m_ePatternType) {
            case 2:
            case 5:
            case 6:
            case 7:
                // The values 0 to 79 pass, an 80 percent chance of turning back, but only for the
                // first three counted edges. Either way the decision is then made, and the beast
                // may walk off the end.
                if (rand() % 100 <= 79 && m_nEdgeCount <= 3) {
                    SetChangeDirection(true);
                    acted = true;
                }
                m_nEdgeDecision = 1;
                break;
            case 4:
                SetChangeDirection(true);
                m_nEdgeDecision = 1;
                acted = true;
                break;
            default: break;
        }
    }
    return acted;
}

void CEnemyBeastObject::RandomAction(float dt) {
    m_fActionTime += dt;
    // Normally waits 0.3 seconds: at 0.016 per frame, the 19th frame reaches 0.304 and acts. After
    // more than nine turns it acts at once.
    if (m_fActionTime < (m_nTurnCount > 9 ? 0.0f : 0.3f)) return;
    bool options[MOVE_OPTION_COUNT] = {};
    const engine::Vec2 climbLanding = FindMoveOptions(options);
    switch (PickRandomOption(options, MOVE_OPTION_COUNT)) {
        case OPTION_JUMP_UP: PlanJump(JUMP_DIR_UP); break;
        case OPTION_JUMP_DOWN: m_nStateInput = FSM_IN_JUMP_DOWN; break;
        case OPTION_CLIMB: PlanClimb(climbLanding); break;
        default: m_nStateInput = FSM_IN_WALK; break;
    }
    m_fActionTime = 0.0f;
}

void CEnemyBeastObject::afterMove(float dt) {
    if (m_fTurnPause == 0.0f) CBasicEnemyObject::afterMove(dt);
}

void CEnemyBeastObject::preTrs(float dt) {
    CBasicCharObject* player = CObjectManager::GetSingleton()->GetPlayer();
    // Checked before the animation event, so a player who comes level cuts the looking around
    // short at once.
    if (m_nLookTurns > 0 && FindTargetY(player, 0.0f) == 2) {
        rushTarget(player);
        return;
    }
    if (!GetAnmationEvent()) return;
    if (m_nLookTurns > 0) {
        // One more turn on the spot; the state stays turning.
        --m_nLookTurns;
        SpriteChange(22);
        ChangeDirectionState();
        m_nStateInput = FSM_IN_TURN;
        return;
    }
    CBasicEnemyObject::preTrs(dt);
    if (m_nPatrolTurns == 0 && m_bChase && player) SetRush(FindTargetY(player, 0.0f) == 2);
}

void CEnemyBeastObject::findRushTarget() {
    CBasicCharObject* player = CObjectManager::GetSingleton()->GetPlayer();
    if (player) {
        // Looking around is only for a beast past its patrol. Turns still owed are kept, not
        // topped up to 3, and without a player none are added.
        if (FindTargetY(player, 0.0f) == 2) rushTarget(player);
        else if (m_nLookTurns == 0 && m_nPatrolTurns == 0) m_nLookTurns = 3;
    }
    m_eJumpDirection = JUMP_DIR_NONE;
    if (m_nLookTurns > 0) SetChangeDirection(true);
    else m_nStateInput = FSM_IN_WALK;
}

void CEnemyBeastObject::rushTarget(CBasicCharObject* player) {
    if (m_eCharacterState == CHAR_STATE_SNOWBALL || m_eCharacterState == CHAR_STATE_RECOVERY || m_eSnowBallLevel > 0) {
        return;
    }
    m_nLookTurns = 0;
    SetDirectionState(FindTargetX(player) == 2 ? DIRECTION_RIGHT : DIRECTION_LEFT);
    // The facing was just set toward the player, so a turn still pending would swing the beast
    // away again.
    SetChangeDirection(false);
    m_nStateInput = FSM_IN_WALK;
    SetRush(true);
}

// Steps through sprites 20, 9, 10, 11, 12 and 13, then asks to walk. The input is set to climbing
// first, so the state holds until the last step replaces it.
void CEnemyBeastObject::preClimb(float dt) {
    m_nStateInput = FSM_IN_CLIMB;
    switch (GetSpriteType()) {
        case 20: ClimbStart(dt); break;
        case 9:
            if (m_eJumpDirection == JUMP_DIR_HIGH_LEFT) ClimbLift(36.0f, -20.0f, 10);
            else if (m_eJumpDirection == JUMP_DIR_HIGH_RIGHT) ClimbLift(36.0f, 20.0f, 10);
            else ClimbLift(24.0f, 0.0f, 10);
            break;
        case 10: ClimbHaul(11); break;
        case 11:
            // Waits for the side distance as well as the animation, so a sideways climb isn't
            // finished before its shift is.
            if (GetAnmationEvent() && m_fSideDistance <= 0.0f) SpriteChange(12);
            break;
        case 12:
            if (GetAnmationEvent()) SpriteChange(13);
            break;
        case 13:
            if (GetAnmationEvent()) m_nStateInput = FSM_IN_WALK;
            break;
        default: break;
    }
}

void CEnemyBeastObject::afterClimb(float dt) { ClimbSideStep(dt); }

void CEnemyBeastObject::preJpup(float dt) {
    m_nStateInput = FSM_IN_JUMP;
    const bool side = m_eJumpDirection == JUMP_DIR_UP_LEFT || m_eJumpDirection == JUMP_DIR_UP_RIGHT;
    // A sideways jump rises without gravity until the collision box's origin reaches the target
    // height: position 100 with an offset of -16 gives 84, enough for a target of 84.
    if (side && m_nGravityType != GRAVITY_ON && m_ptCurPosition.y + m_rtCollision.origin.y >= m_ptJumpEndPosition.y)
        m_nGravityType = GRAVITY_ON;
    if (OnGround() && m_nGravityType == GRAVITY_ON && WaitOnGround(dt, 21)) {
        // Pattern 2 without chase just walks on after landing, so looking around doesn't disturb
        // its climb plan.
        if (m_bChase || m_ePatternType != 2) {
            findRushTarget();
        } else {
            m_eJumpDirection = JUMP_DIR_NONE;
            m_nStateInput = FSM_IN_WALK;
        }
    }
}

void CEnemyBeastObject::preJpdn(float dt) {
    if (JumpDownStep(dt, 21)) findRushTarget();
}

void CEnemyBeastObject::preFall(float dt) {
    m_nStateInput = FSM_IN_FALL;
    if (OnGround() && WaitOnGround(dt, 21)) {
        m_eJumpDirection = JUMP_DIR_NONE;
        m_bJump = false;
        findRushTarget();
    }
}

// Deliberately empty: the base version of this hook does not run for the beast.
void CEnemyBeastObject::afterJpdn(float /*dt*/) {}

void CEnemyBeastObject::afterSlope(float dt) {
    // No drift while walking, looking around or waiting to turn, so the slope can't shift the
    // beast during these.
    if (m_eCharacterState != CHAR_STATE_MOVE && m_nLookTurns == 0 && !GetChangeDirection()) DriftOnSlope(dt);
}

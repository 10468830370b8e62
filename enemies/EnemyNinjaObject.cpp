/*
 * Drives an enemy that patrols, then works through a timed list of turns, throws and spins, and
 * afterwards picks its actions by chance. Init copies the list for its pattern into m_vecAtk. Once
 * the patrol count is zero, preMove passes walking frames to ScriptStep, which turns a due step
 * into a state input or a turn request. preAtk and preSpin then run the chosen action until they
 * give the input that ends it. The flying spin is shared: preSpin keeps its timing and collision
 * flags, while afterSpin moves the body.
 */
#include "enemies/EnemyNinjaObject.h"

#include <cstdlib>

namespace {

// Rows read as state, input, next state. A spin can leave only through FSM_IN_FALL, so preSpin has
// to finish with that input and not with a walk. SNOWBALL, TURN and DYING have no row leading in
// from another state, so they have to be set directly.
constexpr sFSMRow kStates[] = {
    {CHAR_STATE_NONE, FSM_IN_APPEAR, CHAR_STATE_IDLE},
    {CHAR_STATE_IDLE, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_MOVE, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_MOVE, FSM_IN_JUMP, CHAR_STATE_JUMP_UP},
    {CHAR_STATE_MOVE, FSM_IN_FALL, CHAR_STATE_FALL},
    {CHAR_STATE_MOVE, FSM_IN_ATTACK, CHAR_STATE_ATTACK},
    {CHAR_STATE_MOVE, FSM_IN_SPIN, CHAR_STATE_SPIN},
    {CHAR_STATE_ATTACK, FSM_IN_ATTACK, CHAR_STATE_ATTACK},
    {CHAR_STATE_ATTACK, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_SPIN, FSM_IN_SPIN, CHAR_STATE_SPIN},
    {CHAR_STATE_SPIN, FSM_IN_FALL, CHAR_STATE_FALL},
    {CHAR_STATE_FALL, FSM_IN_FALL, CHAR_STATE_FALL},
    {CHAR_STATE_FALL, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_JUMP_UP, FSM_IN_JUMP, CHAR_STATE_JUMP_UP},
    {CHAR_STATE_JUMP_UP, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_SNOWBALL, FSM_IN_SNOWED, CHAR_STATE_SNOWBALL},
    {CHAR_STATE_SNOWBALL, FSM_IN_RECOVER, CHAR_STATE_RECOVERY},
    {CHAR_STATE_RECOVERY, FSM_IN_RECOVER, CHAR_STATE_RECOVERY},
    {CHAR_STATE_RECOVERY, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_TURN, FSM_IN_TURN, CHAR_STATE_TURN},
    {CHAR_STATE_TURN, FSM_IN_ATTACK, CHAR_STATE_ATTACK},
    {CHAR_STATE_TURN, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_DYING, FSM_IN_DIE, CHAR_STATE_DYING},
    {CHAR_STATE_DYING, FSM_IN_DEAD, CHAR_STATE_DEAD},
    {CHAR_STATE_DEAD, FSM_IN_DEAD, CHAR_STATE_DEAD},
};

constexpr sStateSprite kSprites[] = {
    {4, 4}, {6, 23}, {8, 22}, {11, 8}, {13, 17}, {16, 43}, {17, 52}, {18, 32}, {19, 34}, {23, 25},
};

constexpr sLoopMax kLoops[] = {
    {2, 1},  {8, 1},   {17, 1},  {22, 1},  {23, 1}, {24, 1}, {34, 1},
    {95, 1}, {105, 1}, {106, 1}, {107, 1}, {32, 3}, {99, 0},
};

constexpr enNinjaAtkType T = NINJA_ATK_TURN;
constexpr enNinjaAtkType H = NINJA_ATK_THROW;
constexpr enNinjaAtkType S = NINJA_ATK_SPIN;
constexpr enNinjaAtkType N = NINJA_ATK_NONE;

struct sNinjaScript {
    int nPattern;
    float fJumpChance;
    int nSteps;
    sNinjaAtk aSteps[6];
};
// Pattern 3, for example, turns at once, throws 0.5 s later, turns at once, throws after 0.5 s,
// throws again after 2 s and then goes random. nSteps must match the steps listed: a surplus one
// would be zero-filled, giving NONE with no delay, and the random choice would then run on each
// call of ScriptStep.
constexpr sNinjaScript kScripts[] = {
    {1, 10, 1, {{0, T}}},
    {2, 25, 2, {{0, T}, {0.5f, S}}},
    {3, 25, 5, {{0, T}, {0.5f, H}, {0, T}, {0.5f, H}, {2, H}}},
    {4, 25, 3, {{0, T}, {0.5f, T}, {0.5f, H}}},
    {5, 25, 6, {{0, T}, {2, H}, {0, T}, {0.5f, H}, {0, T}, {2, H}}},
    {6, 100, 0, {}},
    {7, 25, 2, {{0, T}, {2, S}}},
    {8, 10, 3, {{0, T}, {2, T}, {0, H}}},
    {9, 25, 4, {{0, T}, {0.5f, H}, {2, H}, {0, S}}},
    {10, 25, 6, {{0, T}, {0.5f, T}, {2, H}, {0, H}, {0, T}, {0.5f, S}}},
    {11, 25, 6, {{0, T}, {6, H}, {0.5f, T}, {1, H}, {0, T}, {0.5f, H}}},
    {12, 25, 4, {{0, T}, {0.5f, H}, {0, T}, {2, H}}},
    {13, 25, 2, {{0, T}, {6, N}}},
};
constexpr float kOtherJumpChance = 10.0f;

// The spin winds up from a 0.1 s frame delay to 0.04 s, flies, then winds back down.
constexpr float kSpinDelayStart = 0.1f;
// At this rate 0.1 falls to 0.06 in 2 s and on to 0.04 in 1 s more, so the wind-up lasts about 3
// s, and so does the wind-down.
constexpr float kSpinDelayStep = 0.02f;  // per second
constexpr float kSpinDelayMid = 0.06f;
constexpr float kSpinDelayLift = 0.04f;
constexpr float kFlightTime = 4.0f;
constexpr float kFieldWidth = 672.0f;

}  // namespace

CEnemyNinjaObject::CEnemyNinjaObject() : CBasicEnemyObject("mob_ninja", "zwoptex/mob_ninja.plist", OBJECT_TAG_NINJA) {}

// A pattern missing from kScripts gets an empty list and the 10 percent jump chance, so it goes
// straight from patrol to random actions.
void CEnemyNinjaObject::Init(const engine::Vec2& point, enPatternType pattern, enDirectionState facing,
                             enCharacterState /*state*/, bool exact) {
    InitEnemy(point, pattern, facing, exact, kStates);
    m_ptHome = engine::Vec2(point.x + 24.0f, point.y + 100.0f);
    m_nPatrolTurns = 3;
    SetBulletType(BULLET_SURIKEN);
    m_bFindTarget = false;
    // Without this a second Init on the same object would append its script to the previous one.
    m_vecAtk.clear();
    m_fJumpChance = kOtherJumpChance;
    for (const sNinjaScript& script : kScripts) {
        if (script.nPattern != pattern) continue;
        m_fJumpChance = script.fJumpChance;
        for (int i = 0; i < script.nSteps; ++i) AddNinjaAtk(script.aSteps[i].fDelay, script.aSteps[i].eType);
    }
    m_fStepDelay = 2.0f;
    m_eStepAction = NINJA_ATK_NONE;
    m_nStepIndex = 0;
    // Needs the filled list and the zeroed index above. With no steps, as in pattern 6, it leaves
    // NONE and a 2 s wait.
    NextPattern(0);
    m_fActionTime = 0.0f;
    m_bWindDown = false;
    m_fTurnRate = 150.0f;
}

void CEnemyNinjaObject::AddNinjaAtk(float delay, enNinjaAtkType type) { m_vecAtk.push_back(sNinjaAtk{delay, type}); }

// The argument is ignored and m_nStepIndex is the real cursor. It already points one past the
// loaded step, so after the last step it equals the list size and further calls take the else
// branch.
void CEnemyNinjaObject::NextPattern(int /*index*/) {
    if (m_nStepIndex >= 0 && m_nStepIndex < static_cast<int>(m_vecAtk.size())) {
        m_fStepDelay = m_vecAtk[m_nStepIndex].fDelay;
        m_eStepAction = m_vecAtk[m_nStepIndex].eType;
        ++m_nStepIndex;
    } else {
        m_eStepAction = NINJA_ATK_NONE;
        m_fStepDelay = 2.0f;
    }
}

void CEnemyNinjaObject::UpdateLoopMax() { SetLoopMaxFrom(kLoops); }

void CEnemyNinjaObject::SpriteChangeOfType(int state) {
    // The resets below are skipped when the sprite change reports false.
    if (!ChangeSpriteOfState(kSprites, state)) return;
    switch (state) {
        case CHAR_STATE_MOVE: m_bWindDown = false; break;
        case CHAR_STATE_SNOWBALL:
            // A snowed ninja leaves its script for the random choice.
            m_eStepAction = NINJA_ATK_NONE;
            ClearFireWall();
            break;
        case CHAR_STATE_SPIN:
            m_fSpinDelay = kSpinDelayStart;
            m_fSpinTime = 0.0f;
            break;
        default: break;
    }
}

// Tracking starts with the first flying spin, and no other method here turns it off before the
// next Init. With no player the last known point is kept, so a flight still has something to steer
// at.
void CEnemyNinjaObject::preFindTarget(float /*dt*/) {
    if (!m_bFindTarget) return;
    if (CBasicCharObject* player = CObjectManager::GetSingleton()->GetPlayer()) m_ptTarget = player->GetPosition();
}

// While the patrol count is above zero the script clock stands still. The frame that drops the
// count from 1 to 0 still returns, so the script starts on a later call.
void CEnemyNinjaObject::preMove(float dt) {
    if (!WalkOrFall()) return;
    if (m_nPatrolTurns > 0) {
        if (AtPatrolBound() || m_bTileEnd) {
            // The last patrol limit hands over to the script instead of turning.
            if (m_nPatrolTurns == 1) m_nPatrolTurns = 0;
            else SetChangeDirection(true);
        }
        return;
    }
    if (TakeOffStep(dt, SPRITE_ENEMY_IDLE)) return;
    ScriptStep(dt);
    if (m_bCollLeft || (m_bCollRight && m_nStateInput == FSM_IN_WALK)) {
        // A blocked ninja first tries to jump up and turns round only if no jump can be planned.
        if (!PlanJump(JUMP_DIR_UP)) SetChangeDirection(true);
    }
}

// Waits are counted from the previous action. A step with delay 0 fires on the first call that
// gets here, because the clock has already reached it.
void CEnemyNinjaObject::ScriptStep(float dt) {
    m_fActionTime += dt;
    if (m_fActionTime < m_fStepDelay) return;
    switch (m_eStepAction) {
        case NINJA_ATK_THROW:
            m_nStateInput = FSM_IN_ATTACK;
            NextPattern(m_nStepIndex);
            break;
        case NINJA_ATK_SPIN:
            m_nStateInput = FSM_IN_SPIN;
            NextPattern(m_nStepIndex);
            break;
        case NINJA_ATK_TURN:
            SetChangeDirection(true);
            NextPattern(m_nStepIndex);
            break;
        // NextPattern is not called here, so the loaded delay stays. Pattern 13 thus repeats its
        // random choice every 6 s, and a ninja snowed during a 0.5 s wait goes on choosing every
        // 0.5 s, with the rest of its script dropped.
        default:
            // The same choice comes again after the same delay.
            RandomAction();
            break;
    }
    // Lets preAtk fire again: its one-shot guard is this counter, and it would block every later
    // throw if it stayed at 1.
    m_nAttackCount = 0;
    m_fActionTime = 0.0f;
}

// Throws on 30 rolls of 100 and spins on 40. The other 30 try a jump at the jump chance, so with
// 25 percent about 7.5 in 100 choices plan a jump and 22.5 do nothing.
void CEnemyNinjaObject::RandomAction() {
    const int roll = rand() % 100;
    if (roll < 30) m_nStateInput = FSM_IN_ATTACK;
    else if (roll < 70) m_nStateInput = FSM_IN_SPIN;
    else if (static_cast<float>(rand() % 100) < m_fJumpChance) PlanJump(JUMP_DIR_UP);
}

void CEnemyNinjaObject::preAtk(float /*dt*/) {
    m_nStateInput = FSM_IN_ATTACK;
    // Frame 1 can last for several updates, so the counter limits the throw to one bullet.
    if (m_nAttackCount == 0 && m_nFrameIndex == 1) {
        CObjectManager::GetSingleton()->SpawnBulletOfType(this, false);
        PlaySound(m_sCharacterData.sAtkSound);
        ++m_nAttackCount;
    }
    if (GetAnmationEvent()) m_nStateInput = FSM_IN_WALK;
}

// Sprite 25 is the slow stage, 26 the fast one and 27 the flight. A full spin runs 25, 26, 27, 26,
// 25 and takes about 10 s: 3 s up, at least 4 s in the air, 3 s down.
void CEnemyNinjaObject::preSpin(float dt) {
    m_nStateInput = FSM_IN_SPIN;
    const int sprite = GetSpriteType();
    if (sprite == 27) {
        m_bFindTarget = true;
        SetTileCollision(false);
        m_fSpinTime += dt;
        // It hangs only once back over the play field.
        if (m_fSpinTime >= kFlightTime && m_ptCurPosition.x > 0.0f && m_ptCurPosition.x < kFieldWidth) {
            SpriteChange(26);
            SetTileCollision(true);
        }
        return;
    }
    if (sprite != 25 && sprite != 26) return;
    if (!m_bWindDown) {
        m_fSpinDelay -= kSpinDelayStep * dt;
        m_fFrameDelay = m_fSpinDelay;
        if (sprite == 25 && m_fSpinDelay <= kSpinDelayMid) {
            SpriteChange(26);
            // Set again after the sprite change, so that the new picture runs at the spin's own
            // pace whatever delay SpriteChange leaves.
            m_fFrameDelay = m_fSpinDelay;
        } else if (sprite == 26 && m_fSpinDelay <= kSpinDelayLift) {
            // Lifts off away from the player.
            SpriteChange(27);
            m_nGravityType = GRAVITY_NONE;
            SetTileCollision(false);
            // Set at lift-off, though it has no effect until sprite 26 returns, since the flight
            // branch above returns early. m_fSpinDelay rests near 0.04 meanwhile, and the
            // wind-down climbs from there.
            m_bWindDown = true;
            const int side = FindTargetX(CObjectManager::GetSingleton()->GetPlayer());
            // Headings run clockwise from right, so 225 is up and left, 315 up and right, and 0
            // level to the right.
            m_fHeading = side == 2 ? 225.0f : (side == 1 ? 315.0f : 0.0f);
        }
    } else {
        m_fSpinDelay += kSpinDelayStep * dt;
        m_fFrameDelay = m_fSpinDelay;
        if (sprite == 26 && m_fSpinDelay >= kSpinDelayMid) {
            SpriteChange(25);
            m_fFrameDelay = m_fSpinDelay;
        } else if (sprite == 25 && m_fSpinDelay >= kSpinDelayStart) {
            m_nStateInput = FSM_IN_FALL;
            // Gravity has been off since lift-off, so the ninja hangs in place through the
            // wind-down and drops only now.
            m_nGravityType = GRAVITY_ON;
        }
    }
}

void CEnemyNinjaObject::afterSpin(float dt) {
    if (GetSpriteType() != 27) return;
    // Turns toward the tracked point at 150 degrees per second, so a 0.02 s frame allows about 3
    // degrees, which makes the flight curve. The step then uses half the walking speed.
    m_fHeading = SteerHeading(m_fHeading, m_ptCurPosition, m_ptTarget, m_fTurnRate, dt);
    m_ptCurPosition = m_ptCurPosition + HeadingStep(m_fHeading, m_fMoveSpeed / 2.0f * dt);
    SetDirectionState(FacingOfHeading(m_fHeading));
}

void CEnemyNinjaObject::afterSlope(float dt) {
    if (m_eCharacterState == CHAR_STATE_MOVE || m_eCharacterState == CHAR_STATE_SNOWBALL) DriftOnSlope(dt);
}

void CEnemyNinjaObject::preDying(float /*dt*/) { DyingStep(SPRITE_ENEMY_DYING_2); }

// Changes m_fJumpChance although it is const, which is why that field is mutable. A roll is at
// most 99, so a chance of 100 cannot fail; the first success lowers it to 25, which RandomAction
// then uses too.
bool CEnemyNinjaObject::TileJump() const {
    if (static_cast<float>(rand() % 100) >= m_fJumpChance) return false;
    // The first certain side jump of pattern 6 is its only certain one.
    if (m_fJumpChance == 100.0f) m_fJumpChance = 25.0f;
    return true;
}

bool CEnemyNinjaObject::TileJumpLeft() const { return TileJump(); }

bool CEnemyNinjaObject::TileJumpRight() const { return TileJump(); }

bool CEnemyNinjaObject::IsCoercionTurn() const {
    const int state = m_eCharacterState;
    if (state == CHAR_STATE_TURN || state == CHAR_STATE_RECOVERY || state == CHAR_STATE_ATTACK) return true;
    // The grounded stages of a spin count here; the flight with sprite 27 does not.
    return state == CHAR_STATE_SPIN && (GetSpriteType() == 25 || GetSpriteType() == 26);
}

// True for the flying stage only, so a spin that is winding up or down answers false like a
// walking ninja.
bool CEnemyNinjaObject::IsBulletCollstion() const {
    return IsDying() || (m_eCharacterState == CHAR_STATE_SPIN && GetSpriteType() == 27);
}

bool CEnemyNinjaObject::IsBallCollstion() const { return IsBulletCollstion(); }

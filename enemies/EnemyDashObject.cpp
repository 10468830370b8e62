/*
 * Drives an enemy that patrols, then dashes in series with a rest between them. preMove times the
 * checks for the player and asks for the attack state, SpriteChangeOfType counts the dash as that
 * state begins, and preAtk and afterAtk carry it out. The link between them is m_nDashCount: when
 * it reaches zero the delay becomes one second, and preMove draws the next series once that has
 * passed.
 */
#include "enemies/EnemyDashObject.h"

#include <cstdlib>

namespace {

// Sprite types of a dash: 29 start, 23 dashing, 30 crash, 31 getting up.
constexpr sLoopMax kLoops[] = {
    {2, 1},   {8, 1},   {17, 1},  {22, 1}, {28, 1}, {29, 1}, {35, 1}, {95, 1},
    {105, 1}, {106, 1}, {107, 1}, {30, 2}, {31, 2}, {32, 3}, {99, 0},
};

}  // namespace

CEnemyDashObject::CEnemyDashObject() : CBasicEnemyObject("mob_dash", "zwoptex/mob_dash.plist", OBJECT_TAG_DASH) {}

int CEnemyDashObject::DrawDashCount() { return rand() % 2 == 0 ? 2 : 3; }

void CEnemyDashObject::Init(const engine::Vec2& point, enPatternType pattern, enDirectionState facing,
                            enCharacterState state, bool exact) {
    CBasicEnemyObject::Init(point, pattern, facing, state, exact);
    // Patterns outside 1 to 3 skip the patrol and chase at once.
    m_nPatrolTurns = (pattern >= 1 && pattern <= 3) ? 4 : 0;
    if (pattern == 3) m_fPatrolHalfWidth = 20.0f;
    m_bFindTarget = true;
    m_bChase = true;
    m_fDashTime = 0.0f;
    m_fDashDelay = 0.0f;
    m_nDashCount = DrawDashCount();
}

void CEnemyDashObject::UpdateLoopMax() { SetLoopMaxFrom(kLoops); }

void CEnemyDashObject::SpriteChangeOfType(int state) {
    if (state == CHAR_STATE_ATTACK) {
        // With a series of 2, the first dash leaves 1 and keeps the delay; the second leaves 0 and
        // sets the rest.
        if (m_nDashCount > 0 && --m_nDashCount == 0) m_fDashDelay = 1.0f;
        SpriteChange(29);
    } else if (state == CHAR_STATE_DEAD) {
        SpriteChange(34);
    } else {
        CBasicEnemyObject::SpriteChangeOfType(state);
    }
}

void CEnemyDashObject::preMove(float dt) {
    if (!WalkOrFall()) return;
    if (PatrolStep() || TakeOffStep(dt, SPRITE_ENEMY_IDLE)) return;
    // The target-finding flag serves as the dash check of this frame.
    m_fDashTime += dt;
    if (m_fDashTime >= m_fDashDelay) {
        m_fDashTime = 0.0f;
        m_bFindTarget = true;
        // The rest is over. Pattern 1 then checks on every frame, 2 and 3 every 0.1 seconds, while
        // other patterns keep the one-second delay from here on.
        if (m_nDashCount <= 0) {
            if (m_ePatternType == 1) m_fDashDelay = 0.0f;
            else if (m_ePatternType == 2 || m_ePatternType == 3) m_fDashDelay = 0.1f;
            m_nDashCount = DrawDashCount();
        }
    } else {
        m_bFindTarget = false;
    }
    if (m_bFindTarget) {
        const int where = FindTargetY(CObjectManager::GetSingleton()->GetPlayer(), 5.0f);
        if (where == 2) m_nStateInput = FSM_IN_ATTACK;
        else if (where == 1) PlanJump(JUMP_DIR_UP);
    }
    if (m_nTurnCount > 9 && !m_bJump) PlanJump(JUMP_DIR_UP);
    BlockedJumpOrTurn();
}

void CEnemyDashObject::preAtk(float /*dt*/) {
    m_nStateInput = FSM_IN_ATTACK;
    if (GetAnmationEvent()) {
        switch (GetSpriteType()) {
            case 29:
                // Gravity goes off for the dash, so the enemy crosses gaps instead of falling into
                // them.
                m_nGravityType = GRAVITY_NONE;
                SpriteChange(23);
                break;
            case 30:
                if (!OnGround()) {
                    m_nGravityType = GRAVITY_ON;
                    m_nStateInput = FSM_IN_FALL;
                } else {
                    SpriteChange(31);
                }
                break;
            case 31: m_nStateInput = FSM_IN_WALK; break;
            default: break;
        }
    }
    // The wall is met on one frame and the crash starts on the next.
    if (GetSpriteType() == 23 && (m_bCollLeft || m_bCollRight)) {
        if (m_nGravityType == GRAVITY_NONE) {
            m_nGravityType = GRAVITY_ON;
        } else if (m_nGravityType == GRAVITY_ON) {
            // In the air gravity is switched off again, so the enemy hangs at the wall during the
            // crash; the end of sprite 30 lets it fall.
            if (!OnGround()) m_nGravityType = GRAVITY_NONE;
            SpriteChange(30);
        }
    }
}

void CEnemyDashObject::afterAtk(float dt) {
    // Moves only while dashing, not during the start or crash: speed 100 and dt 0.02 give 3 units.
    if (GetSpriteType() == 23) WalkForward(static_cast<float>(m_sCharacterData.nMvSpd) * 1.5f * dt);
}

void CEnemyDashObject::preDying(float /*dt*/) {
    // Unlike the base, the dying picture stops at 33.
    DyingStep(SPRITE_ENEMY_DYING_2);
}

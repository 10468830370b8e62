#include "enemies/EnemyBignoObject.h"

#include <cstdlib>

CEnemyBignoObject::CEnemyBignoObject() : CBasicEnemyObject("mob_bigno", "zwoptex/mob_bigno.plist", OBJECT_TAG_BIGNO) {}

void CEnemyBignoObject::preMove(float dt) {
    if (!WalkOrFall()) return;
    // Pattern 4 slides as soon as it stands on a slope.
    if (m_ePatternType == 4 && m_nGravityType == GRAVITY_ON && GetSlopeTile() != TILE_STATE_NONE) {
        m_nStateInput = FSM_IN_ATTACK;
        return;
    }
    if (PatrolStep() || TakeOffStep(dt, SPRITE_ENEMY_IDLE)) return;
    if (m_bFindTarget && FindTargetY(CObjectManager::GetSingleton()->GetPlayer(), 0) == 1) PlanJump(JUMP_DIR_UP);
    if (m_nTurnCount > 9 && !m_bJump) PlanJump(JUMP_DIR_UP);
    if (m_ePatternType == 2) {
        // The stack is counted once, at the first chase frame with a platform above.
        engine::Vec2 landing;
        if (!m_bMeasured && FindJump(JUMP_DIR_UP, landing)) MeasureClimb();
        // jumps allowed -1 (a snow hit before the count) means no limit.
        if (m_bMeasured && (m_nJumpCount < m_nJumpMax || m_nJumpMax == -1) && PlanJump(JUMP_DIR_UP)) ++m_nJumpCount;
    }
    BlockedJumpOrTurn();
}

void CEnemyBignoObject::preAtk(float /*dt*/) {
    m_nStateInput = FSM_IN_ATTACK;
    if (GetAnmationEvent() && GetSpriteType() == 29) {
        // Only a slide that starts downhill may stop by chance on level ground.
        const int slope = GetSlopeTile();
        const bool downhill = (slope == TILE_STATE_SLOPE_2 && GetDirectionState() == DIRECTION_LEFT) ||
                              (slope == TILE_STATE_SLOPE_1 && GetDirectionState() == DIRECTION_RIGHT);
        m_bSlideStop = !downhill;
        SpriteChange(23);
    }
    if (m_bCollLeft || m_bCollRight) SetChangeDirection(true);
    if (!OnGround()) {
        m_nStateInput = FSM_IN_FALL;
    } else if (m_ePatternType == 4 && GetSlopeTile() == TILE_STATE_NONE && !m_bSlideStop) {
        if (rand() % 100 <= 14) m_nStateInput = FSM_IN_WALK;
        m_bSlideStop = true;
    }
}

void CEnemyBignoObject::afterAtk(float dt) {
    if (GetSpriteType() != 23 || !OnGround() || m_bJump) return;
    WalkForward(static_cast<float>(m_sCharacterData.nMvSpd) * 1.4f * dt);
}

void CEnemyBignoObject::afterSlope(float dt) {
    const int state = m_eCharacterState;
    if (state == CHAR_STATE_MOVE || state == CHAR_STATE_SNOWBALL ||
        (state == CHAR_STATE_ATTACK && GetSpriteType() != 29)) {
        DriftOnSlope(dt);
    }
}

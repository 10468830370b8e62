#pragma once

#include <typeinfo>

#include "data/ResourceManager.h"
#include "enemies/BasicEnemyObject.h"
#include "tests/support/EnemyStageFixture.h"

namespace enemytest {

// A kind started outside the object manager, exactly at a point, with its own fields and
// hooks at hand; frames run its two halves without the collision pass, whose contact
// flags a test sets itself.
template <class Kind>
class KindProbe : public Kind {
public:
    explicit KindProbe(const engine::Vec2& corner, enPatternType pattern, enDirectionState facing = DIRECTION_LEFT) {
        CResourceManager::GetSingleton()->GetBatchNode(this->GetPlistName());
        this->SetMonsterType(MonsterTypeOfKind());
        this->Init(corner, pattern, facing, CHAR_STATE_IDLE, true);
    }
    // The monster type the object manager builds this kind for (the letters' S for theirs),
    // so the kind keeps the rules of its type.
    static enMonsterType MonsterTypeOfKind() {
        for (int type = MONSTER_BIGNO; type <= MONSTER_GUD50; ++type) {
            CBasicEnemyObject* made = CObjectManager::CreateEnemyObject(static_cast<enMonsterType>(type));
            const bool same = made != nullptr && typeid(*made) == typeid(Kind);
            if (made != nullptr) made->release();
            if (same) return static_cast<enMonsterType>(type);
        }
        return MONSTER_BIGNO;
    }
    using Kind::ClimbLeft;
    using Kind::m_bChase;
    using Kind::m_bCollBottom;
    using Kind::m_bCollLeft;
    using Kind::m_bCollRight;
    using Kind::m_bFindTarget;
    using Kind::m_bJump;
    using Kind::m_bMeasured;
    using Kind::m_bPrevTileEnd;
    using Kind::m_bTileEnd;
    using Kind::m_eCharacterState;
    using Kind::m_eJumpDirection;
    using Kind::m_eSlopeTile;
    using Kind::m_eSnowBallLevel;
    using Kind::m_fSideDistance;
    using Kind::m_fSnowGauge;
    using Kind::m_fWaitTime;
    using Kind::m_nGravityType;
    using Kind::m_nJumpCount;
    using Kind::m_nJumpMax;
    using Kind::m_nPatrolTurns;
    using Kind::m_nStateInput;
    using Kind::m_nSteppedState;
    using Kind::m_nTurnCount;
    using Kind::m_pFSM;
    using Kind::m_ptCurPosition;
    using Kind::m_ptJumpEndPosition;
    using Kind::SpriteChangeOfType;

    // Puts the enemy in a state as if it had entered it, standing on the ground.
    void Enter(enCharacterState state) {
        m_eCharacterState = state;
        m_nSteppedState = state;
        if (m_pFSM) m_pFSM->SetCurrentState(state);
        this->SpriteChangeOfType(state);
        m_bCollBottom = true;
        m_nGravityType = GRAVITY_ON;
        this->SetTileCollision(true);
        m_eJumpDirection = JUMP_DIR_NONE;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            this->preCharacterProcess(EnemyStageTest::kFrame);
            this->afterCharacterProcess(EnemyStageTest::kFrame);
        }
    }
};

}  // namespace enemytest

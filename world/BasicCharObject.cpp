#include "world/BasicCharObject.h"

void CBasicCharObject::Init(const engine::Vec2& point, enDirectionState facing, enCharacterState /*state*/) {
    CBasicObject::Init(point, facing);
    // The database gives 97; the character jumps 96.
    m_sCharacterData.nJumpHeight = 96;
    m_eCharacterState = CHAR_STATE_IDLE;
}

void CBasicCharObject::SetCharacterState(enCharacterState state) {
    if (state == m_eCharacterState) return;
    m_eCharacterState = state;
}

void CBasicCharObject::Act_StageMove() { SetCharacterState(CHAR_STATE_STAGE_MOVE); }

void CBasicCharObject::Act_Ending() {
    if (m_eCharacterState == CHAR_STATE_ENDING) return;
    m_bSpeed = true;
    SetCharacterState(CHAR_STATE_NONE);
    SetCharacterState(CHAR_STATE_ENDING);
    m_bKeyInput = false;
}

#pragma once

#include <cstdint>

#include "data/CharacterData.h"
#include "world/BasicObject.h"

// States shared by the player, enemies and bosses (5 and 14 are not used).
enum enCharacterState : int32_t {
    CHAR_STATE_NONE = 0,
    CHAR_STATE_CREATE = 1,
    CHAR_STATE_SHOW = 2,
    CHAR_STATE_IDLE = 3,
    CHAR_STATE_MOVE = 4,
    CHAR_STATE_ATTACK = 6,
    CHAR_STATE_KICK = 7,
    CHAR_STATE_TURN = 8,
    CHAR_STATE_PUSH = 9,
    CHAR_STATE_CLIMB = 10,
    CHAR_STATE_JUMP_UP = 11,
    CHAR_STATE_JUMP_DOWN = 12,
    CHAR_STATE_FALL = 13,
    CHAR_STATE_SNOW_RIDE = 15,
    CHAR_STATE_SNOWBALL = 16,
    CHAR_STATE_RECOVERY = 17,
    CHAR_STATE_DYING = 18,
    CHAR_STATE_DEAD = 19,
    CHAR_STATE_STAGE_MOVE = 20,
    CHAR_STATE_HIT = 21,
    CHAR_STATE_LEAVE = 22,
    CHAR_STATE_SPIN = 23,
    CHAR_STATE_SUPER = 24,
    CHAR_STATE_BUBBLE_RIDE = 25,
    CHAR_STATE_ENDING = 26,
};

// Base of every character and, as it stands, the player. So far it holds what the stage
// flow and the jump queries ask of a character: the state, the tuning record, the jump
// height and the key-input switch; movement, hits and animation come with the world objects.
class CBasicCharObject : public CBasicObject {
public:
    CBasicCharObject() = default;
    ~CBasicCharObject() override = default;

    virtual void Init(const engine::Vec2& point, enDirectionState facing, enCharacterState state);
    virtual int GetJumpHeight() const { return m_sCharacterData.nJumpHeight; }

    // Nothing when the state is the current one.
    void SetCharacterState(enCharacterState state);
    enCharacterState GetCharacterState() const { return m_eCharacterState; }
    sCharacterData GetCharacterData() const { return m_sCharacterData; }
    bool GetKeyInput() const { return m_bKeyInput; }
    void SetKeyInput(bool on) { m_bKeyInput = on; }
    bool GetSpeed() const { return m_bSpeed; }

    void Act_StageMove();
    void Act_Ending();

protected:
    enCharacterState m_eCharacterState = CHAR_STATE_NONE;
    sCharacterData m_sCharacterData;
    bool m_bSpeed = false;
    bool m_bKeyInput = true;
};

/*
 * Drops a guard straight down and lets it walk where it lands. During SHOW, afterShow lowers it
 * and preShow waits for m_bCollBottom before feeding the shown input. From then on it uses the
 * walking rows and helpers of the base class.
 */
#include "enemies/EnemyGud50Object.h"

#include <algorithm>

CEnemyGud50Object::CEnemyGud50Object() : CBasicEnemyObject("mob_gud50", "zwoptex/mob_gud50.plist", OBJECT_TAG_GUD50) {}

void CEnemyGud50Object::Init(const engine::Vec2& point, enDirectionState facing, enCharacterState /*state*/,
                             bool /*exact*/) {
    InitGud(point, facing, 1, kWalkingGudRows, CHAR_STATE_SHOW);
    // The tiles are on from the start, because the landing is found through m_bCollBottom.
    m_bTileCollision = true;
    // Its first frame starts from rest.
    m_ptCurPosition = m_ptPosition;
    SetPrevRect(GetRect(false));
}

void CEnemyGud50Object::UpdateLoopMax() { SetLoopMaxFrom(kWalkingGudLoops); }

void CEnemyGud50Object::SpriteChangeOfType(int state) {
    if (state == CHAR_STATE_SNOWBALL) ClearFireWall();
    ChangeSpriteOfState(kWalkingGudPictures, state);
}

void CEnemyGud50Object::HitDamage(CBasicBulletObject* shot) {
    CBasicEnemyObject::HitDamage(shot);
    m_bTileCollision = true;
}

void CEnemyGud50Object::preSpecialProcess(float /*dt*/) {
    // Missed every platform.
    if (m_ptCurPosition.y <= 0.0f) Leave();
}

void CEnemyGud50Object::preShow(float /*dt*/) {
    m_nStateInput = FSM_IN_SHOW;
    if (!m_bCollBottom) return;
    m_eJumpDirection = JUMP_DIR_NONE;
    m_bJump = false;
    m_nStateInput = FSM_IN_SHOWN;
}

void CEnemyGud50Object::afterShow(float dt) {
    m_fFallTime += dt;
    // The speed is 150 at first, 150 + 25 + 122.5 = 297.5 after half a second, and is held at 550
    // from about 0.85 s. At a dt of 0.02 a step is thus at most 11.
    const float speed = std::min(150.0f + 50.0f * m_fFallTime + 490.0f * m_fFallTime * m_fFallTime, 550.0f);
    m_ptCurPosition.y -= speed * dt;
}

void CEnemyGud50Object::preMove(float /*dt*/) { GudWalk(); }
void CEnemyGud50Object::preTrs(float /*dt*/) { GudTurn(); }
void CEnemyGud50Object::preDead(float /*dt*/) { GudDead(); }
bool CEnemyGud50Object::preHitSnowBall(float /*dt*/) { return GudHitSnowBall(); }

#pragma once

#include <cstdint>
#include <string>

#include "core/GameManager.h"
#include "data/CharacterData.h"
#include "engine/Geometry.h"
#include "map/TileObjectInfo.h"
#include "world/AnimationObject.h"
#include "world/CollisionRect.h"
#include "world/ObjectHandle.h"

class CBasicBulletObject;
class CBasicEnemyObject;
class CBasicItemObject;
class CSnowBallObject;
enum enBulletType : int32_t;
enum enPointType : int32_t;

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

// Base of every character and, as it stands, the player (sheet chr_1up). It carries the
// state with its picture, the tuning record, the player's walking, jumping, falling, slope
// drift, super flight and ending walk, the power-ups, invulnerability and the death
// sequence, and the contact fields the collision pass fills. Enemies and bosses derive from
// it and override most of its virtual operations.
//
// The class is split by concern: state and the per-frame halves in BasicCharObject.cpp,
// terrain and screen contact in BasicCharObjectTerrain.cpp, actions, hits and items in
// BasicCharObjectActions.cpp.
class CBasicCharObject : public CAnimationObject {
public:
    CBasicCharObject();
    ~CBasicCharObject() override;

    // -- virtual operations, in slot order after the animation object's --
    using CAnimationObject::Init;
    virtual void Init(const engine::Vec2& point, enDirectionState facing, enCharacterState state);
    virtual void preCharacterProcess(float dt);
    virtual void afterCharacterProcess(float dt);
    // Slope drift of the working position.
    virtual void afterSlope(float dt);
    // Wrap from below the screen to the top.
    virtual void correctionY();
    virtual void HitObject(CBasicObject* other);
    // bullet null: a body contact.
    virtual void HitDamage(CBasicBulletObject* bullet);
    virtual void HitSnowBall(CSnowBallObject* ball);
    virtual void HitBubbleBall(CBasicObject* bubble);
    virtual bool IsAllyCollsion() const;
    // One collision shape of the current map, in the map's list order.
    virtual void CollisionObjectAndTile(const sTileObjectInfo* tile);
    // Keeps the character inside the screen rectangle.
    virtual void CollisionObjectAndWall(const engine::Rect& screen);
    // Takes the item when the rectangles overlap; true when it was taken.
    virtual bool CollisionObjectAndItem(CBasicItemObject* item);
    virtual void CollisionObjectAndEnemy(CBasicObject* other);
    virtual int GetJumpHeight() const;
    virtual void SpriteChangeOfType(int state);

    void SetCollistionRect() override;
    void SetPosition(const engine::Vec2& point, bool cornerGiven) override;
    void SetDirectionState(enDirectionState facing) override;

    // -- state --
    // Nothing when the state is the current one; set CHAR_STATE_NONE first to force a restart.
    void SetCharacterState(enCharacterState state);
    enCharacterState GetCharacterState() const { return m_eCharacterState; }
    // True while the second half of the frame does nothing.
    bool SkipAfterProcess() const;
    void Call_ActByMove();
    void Call_ActByDying();
    void Call_ActByFail();
    void Call_ActByTrs();
    void Call_ActByRcv();
    void Reset() {}

    // -- actions --
    void Act_Idle();
    void Act_Move();
    void Act_JumpNone();
    void Act_Attack();
    // The kick of the pushed snowball.
    void Act_AttackSnowBall();
    void Act_JumpUp();
    void Act_JumpFall();
    void Act_JumpDown() {}
    void Act_Dying();
    void Act_SnowRide();
    void Act_SnowRideOut();
    void Act_BubbleRide();
    void Act_BubbleRideOut();
    void Act_StageMove();
    void Act_Super();
    void Act_Ending();
    void Act_Push();
    void Act_Dead() {}
    void Act_Trs() {}
    // The pushed snowball is full and lies ahead of the player.
    bool IsAttackSnowBall() const;

    // -- items and power-ups --
    // point: the lower-left corner of the item's world rectangle.
    void PickUpItem(const engine::Vec2& point, enItemType item);
    static enPointType GetItemOfPoint(enItemType item);
    void PowerUp(bool on);
    void RangeUp(bool on);
    void SpeedUp(bool on);

    // -- accessors --
    sCharacterData GetCharacterData() const { return m_sCharacterData; }
    bool GetMove() const { return m_bMove; }
    void SetMove(bool on) { m_bMove = on; }
    bool GetMoveUp() const { return m_bMoveUp; }
    void SetMoveUp(bool on) { m_bMoveUp = on; }
    bool GetMoveDown() const { return m_bMoveDown; }
    void SetMoveDown(bool on) { m_bMoveDown = on; }
    bool GetCollBottom() const { return m_bCollBottom; }
    void SetCollBottom(bool on) { m_bCollBottom = on; }
    void SetCollTop(bool on) { m_bCollTop = on; }
    bool GetCollLeft() const { return m_bCollLeft; }
    void SetCollLeft(bool on) { m_bCollLeft = on; }
    bool GetCollRight() const { return m_bCollRight; }
    void SetCollRight(bool on) { m_bCollRight = on; }
    bool GetMoveLeft() const { return m_bMoveLeft; }
    void SetMoveLeft(bool on) { m_bMoveLeft = on; }
    bool GetMoveRight() const { return m_bMoveRight; }
    void SetMoveRight(bool on) { m_bMoveRight = on; }
    bool GetPushSnowBall() const { return m_bPushSnowBall; }
    void SetPushSnowBall(bool on) { m_bPushSnowBall = on; }
    bool GetPushBubbleBall() const { return m_bPushBubbleBall; }
    void SetPushBubbleBall(bool on) { m_bPushBubbleBall = on; }
    // Setting either ride to false also forgets what was ridden.
    bool GetSnowRide() const { return m_bSnowRide; }
    void SetSnowRide(bool on);
    bool GetBubbleRide() const { return m_bBubbleRide; }
    void SetBubbleRide(bool on);
    CSnowBallObject* GetHitSnow() const { return m_pHitSnowBall.Get(); }
    CBasicObject* GetHitBubble() const { return m_pHitBubble.Get(); }
    // The full snowball the player touches, pushes or stands on, and the side on which it
    // touches; the collision pass sets both.
    CBasicEnemyObject* GetSnowBallEnemy() const { return m_pPushSnowBall.Get(); }
    void SetSnowBallEnemy(CBasicEnemyObject* enemy);
    enBlockDirect GetBlockDirect() const { return m_eBlockDirect; }
    void SetBlockDirect(enBlockDirect side) { m_eBlockDirect = side; }
    // Forgets the pushed snowball, its contact side and the push flag.
    void ClearPushSnowBall();
    bool GetDead() const { return m_bDead; }
    bool GetRealDead() const { return m_bRealDead; }
    // The side-zoned rectangle that follows the character (contact sides, debug overlay).
    const CCollisionRect& GetCollisionRect() const { return m_rcCollisionRect; }
    bool GetKeyInput() const { return m_bKeyInput; }
    void SetKeyInput(bool on) { m_bKeyInput = on; }
    bool GetSuper() const { return m_bSuper; }
    bool GetPower() const { return m_bPower; }
    bool GetRange() const { return m_bRange; }
    bool GetSpeed() const { return m_bSpeed; }
    float GetZombieTime() const { return m_fZombieTime; }
    // Whether a snowball or a bubble may take the character up now: not while invulnerable,
    // riding a snowball, appearing, dying or dead.
    bool IsTouchable() const;
    void SetZombieTime(float seconds) { m_fZombieTime = seconds; }
    void SetHitBulletType(enBulletType type) { m_eHitBulletType = type; }
    enBulletType GetBulletType() const { return m_eBulletType; }
    void SetBulletType(enBulletType type) { m_eBulletType = type; }
    float GetBulletAccDelay() const { return m_fBulletAccDelay; }
    void SetBulletAccDelay(float seconds) { m_fBulletAccDelay = seconds; }
    float GetBulletDelay() const { return m_sCharacterData.fAtDly; }
    float GetJumpAccDelay() const { return m_fJumpAccDelay; }
    void SetJumpAccDelay(float seconds) { m_fJumpAccDelay = seconds; }
    float GetJumpDelay() const { return m_sCharacterData.fJumpDelay; }
    float GetTileTopSkipTime() const { return m_fTileTopSkipTime; }
    void SetTileTopSkipTime(float seconds) { m_fTileTopSkipTime = seconds; }
    bool GetJump() const { return m_bJump; }
    void SetJump(bool on) { m_bJump = on; }
    void SetJumpEndPostion(const engine::Vec2& point) { m_ptJumpEndPosition = point; }
    const engine::Vec2& GetJumpStartPostion() const { return m_ptJumpStartPosition; }
    int GetLifePoint() const { return m_nLifePoint; }
    // Fall speed in units/s after falling for the given time.
    static float GetFallSpeed(float fallTime);

protected:
    static constexpr float kJumpDelay = 0.5f;
    static constexpr float kZombieTimeStart = 2.0f;
    static constexpr int kSnowGaugeMax = 130;
    static constexpr float kBottomWrapY = -70.0f;  // below this the character comes back at the top

    // An empty name plays nothing.
    static void PlaySound(const std::string& file);

    // The walk and ending-walk steps of the second half.
    void MoveProcess(float dt);
    void SuperMoveProcess(float dt);
    void EndingProcess(float dt);
    void GravityProcess(float dt);
    // The super form's timer and end, and the death sequence of the first half.
    void SuperProcess(float dt);
    void DyingProcess();
    // The rectangle and slope forms of the tile test.
    void CollisionObjectAndBlock(const sTileObjectInfo& tile);
    void CollisionObjectAndSlope(const sSlopeTileObjectInfo& slope);

    CCollisionRect m_rcCollisionRect;  // side zones; follows the position
    enCharacterState m_eCharacterState = CHAR_STATE_NONE;
    sCharacterData m_sCharacterData;
    engine::Vec2 m_ptCurPosition;  // working position of this frame
    engine::Vec2 m_ptDyingTarget;
    bool m_bPower = false;
    bool m_bRange = false;
    bool m_bSpeed = false;
    bool m_bSuper = false;
    float m_fSnowGauge = 0.0f;
    int m_nSnowGaugeMax = kSnowGaugeMax;
    bool m_bMove = false;  // a horizontal direction is held
    bool m_bMoveUp = false;
    bool m_bMoveDown = false;
    bool m_bDead = false;  // the death sequence has ended
    int m_nLifePoint = 1;
    bool m_bJump = false;  // pending jump of enemies
    float m_fFallTime = 0.0f;
    engine::Vec2 m_ptJumpStartPosition;
    engine::Vec2 m_ptJumpEndPosition;
    float m_fTileTopSkipTime = 0.0f;
    bool m_bCollTop = false;
    bool m_bCollBottom = false;  // standing
    bool m_bCollLeft = false;
    bool m_bCollRight = false;
    bool m_bPushSnowBall = false;
    bool m_bSnowRide = false;
    bool m_bPushBubbleBall = false;
    bool m_bBubbleRide = false;
    bool m_bMoveLeft = true;
    bool m_bMoveRight = true;
    float m_fJumpSpeed = 0.0f;
    float m_fAirSpeed = 0.0f;
    float m_fMoveSpeed = 0.0f;
    float m_fZombieTime = 0.0f;  // invulnerability
    int m_nAttackCount = 0;      // shots of the current attack
    // What the character rides and pushes is not owned: the handles read null once the
    // object manager has freed it.
    CObjectHandle<CSnowBallObject> m_pHitSnowBall;
    CObjectHandle<CBasicObject> m_pHitBubble;
    enBulletType m_eHitBulletType{};
    bool m_bSuperFly = false;  // the transformation has ended; flight is possible
    float m_fSuperTime = 0.0f;
    float m_fSuperTimeMax = 0.0f;
    bool m_bKeyInput = true;
    float m_fEndingTime = 0.0f;
    enDirectionState m_eEndingDirection = DIRECTION_NONE;
    bool m_bEndingFirst = false;  // the first bound has been reached
    bool m_bEndingWait = false;
    bool m_bRealDead = false;  // the last life was spent
    enBlockDirect m_eBlockDirect = BLOCK_DIRECT_NONE;
    CObjectHandle<CBasicEnemyObject> m_pPushSnowBall;
    enBulletType m_eBulletType{};
    float m_fBulletAccDelay = 0.0f;
    float m_fJumpAccDelay = kJumpDelay;
};

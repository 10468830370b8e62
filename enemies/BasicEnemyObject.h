#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/FSM.h"
#include "core/GameManager.h"
#include "data/TransObjectInfo.h"
#include "engine/Geometry.h"
#include "map/MapManager.h"
#include "map/TileObjectInfo.h"
#include "world/BasicCharObject.h"
#include "world/ObjectHandle.h"
#include "world/ObjectManager.h"
#include "world/SnowBallObject.h"

class CBasicBulletObject;
class CBasicEffectObject;

// Behaviour pattern of an enemy: map enemies take the spawn record's aiType + 1. What a
// number means belongs to each kind; the base only gives pattern 3 a shorter patrol.
enum enPatternType : int32_t {
    PATTERN_NONE = 0,
    PATTERN_1 = 1,
    PATTERN_2 = 2,
    PATTERN_3 = 3,
    PATTERN_4 = 4,
    PATTERN_5 = 5,
    PATTERN_6 = 6,
    PATTERN_7 = 7,
    PATTERN_8 = 8,
    PATTERN_9 = 9,
    PATTERN_10 = 10,
    PATTERN_11 = 11,
    PATTERN_12 = 12,
    PATTERN_13 = 13,
    PATTERN_14 = 14,
    PATTERN_15 = 15,
    PATTERN_16 = 16,
    PATTERN_17 = 17,
};

// The input an enemy hands its state machine each frame; 0 is none (15 and 16 unused).
enum enFSMInput : int32_t {
    FSM_IN_NONE = 0,
    FSM_IN_APPEAR = 1,
    FSM_IN_SHOW = 2,
    FSM_IN_SHOWN = 3,
    FSM_IN_WALK = 4,
    FSM_IN_CLIMB = 5,
    FSM_IN_JUMP = 6,
    FSM_IN_JUMP_DOWN = 7,
    FSM_IN_FALL = 8,
    FSM_IN_TURN = 9,
    FSM_IN_ATTACK = 10,
    FSM_IN_SNOWED = 11,
    FSM_IN_RECOVER = 12,
    FSM_IN_DIE = 13,
    FSM_IN_DEAD = 14,
    FSM_IN_HIT = 17,
    FSM_IN_LEAVE = 18,
    FSM_IN_SPIN = 19,
};

// One row of a kind's state table: in state, input leads to next.
struct sFSMRow {
    int32_t state;
    int32_t input;
    int32_t next;
};

// One row of a kind's picture table: the sprite type shown on entering a state.
struct sStateSprite {
    int32_t state;
    int32_t spriteType;
};

// One row of a kind's loop table: how often a sprite type plays (-1 endless, 0 held).
struct sLoopMax {
    int32_t spriteType;
    int32_t loops;
};

// Base of every enemy kind and of the guards that bosses throw. A per-kind state machine,
// fed one input a frame by the per-state hooks, picks the state; the hooks move the enemy.
// The class is split by concern: state and hooks (BasicEnemyObject.cpp), snow and defeat
// (BasicEnemyObjectSnow.cpp), movement and jumps (BasicEnemyObjectMove.cpp), terrain, wall
// and enemy contact (BasicEnemyObjectContact.cpp).
class CBasicEnemyObject : public CBasicCharObject {
public:
    // Sprite types the base shows.
    enum : int32_t {
        SPRITE_ENEMY_IDLE = 1,
        SPRITE_ENEMY_MOVE = 4,
        SPRITE_ENEMY_MOVE_FAST = 5,
        SPRITE_ENEMY_PUSH = 6,
        SPRITE_ENEMY_PUSH_FAST = 7,
        SPRITE_ENEMY_JUMP_UP = 8,
        SPRITE_ENEMY_FALL = 17,
        SPRITE_ENEMY_TURN = 22,
        SPRITE_ENEMY_ATTACK = 23,
        SPRITE_ENEMY_KICK = 28,
        SPRITE_ENEMY_ATTACK_START = 29,
        SPRITE_ENEMY_DYING_1 = 32,
        SPRITE_ENEMY_DYING_2 = 33,
        SPRITE_ENEMY_DYING_3 = 34,
        SPRITE_ENEMY_DEAD = 35,
        SPRITE_ENEMY_SNOW_RIDE = 38,
        SPRITE_ENEMY_STAGE_MOVE = 42,
        SPRITE_ENEMY_SNOWED = 43,
        SPRITE_ENEMY_RECOVERY = 52,
        SPRITE_SNOW_LAYER_1 = 96,  // on the second effect sheet; 97, 98 the next levels
        SPRITE_SNOW_LAYER_FULL = 99,
        SPRITE_SNOW_LAYER_LETTER = 101,  // 101-104: the full layer of S, N, O, W
        SPRITE_SPECIAL_BALL = 100,
    };
    static constexpr float kDropHeight = 672.0f;  // a map enemy drops in from this far above
    static constexpr float kWaitTime = 0.5f;      // before a take-off and after a landing
    static constexpr float kPatrolHalfWidth = 48.0f;
    static constexpr float kFullSnow = 64.0f;  // a gauge above this is a full snowball

    // The state table the pattern form of Init adds, in order.
    static constexpr sFSMRow kBaseStateTable[] = {
        {CHAR_STATE_NONE, FSM_IN_APPEAR, CHAR_STATE_IDLE},
        {CHAR_STATE_IDLE, FSM_IN_WALK, CHAR_STATE_MOVE},
        {CHAR_STATE_MOVE, FSM_IN_WALK, CHAR_STATE_MOVE},
        {CHAR_STATE_MOVE, FSM_IN_JUMP, CHAR_STATE_JUMP_UP},
        {CHAR_STATE_MOVE, FSM_IN_FALL, CHAR_STATE_FALL},
        {CHAR_STATE_MOVE, FSM_IN_ATTACK, CHAR_STATE_ATTACK},
        {CHAR_STATE_ATTACK, FSM_IN_ATTACK, CHAR_STATE_ATTACK},
        {CHAR_STATE_ATTACK, FSM_IN_FALL, CHAR_STATE_FALL},
        {CHAR_STATE_ATTACK, FSM_IN_WALK, CHAR_STATE_MOVE},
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

    // Each kind passes its sheet name (also its character-record name), its sheet path and
    // its object tag.
    explicit CBasicEnemyObject(const char* sheetName = "mob_bigno", const char* plistName = "zwoptex/mob_bigno.plist",
                               enObjectTag objectTag = OBJECT_TAG_BIGNO);
    ~CBasicEnemyObject() override;
    CBasicEnemyObject(const CBasicEnemyObject&) = delete;
    CBasicEnemyObject& operator=(const CBasicEnemyObject&) = delete;

    // --- overrides of the world-object and character bases ---
    void SetCollistionRect() override;
    void SetPosition(const engine::Vec2& point, bool cornerGiven) override;
    // Also re-centres the patrol on the turning point.
    void ChangeDirectionState() override;
    void UpdateLoopMax() override;
    void preCharacterProcess(float dt) override;
    void afterCharacterProcess(float dt) override;
    void afterSlope(float dt) override;
    void correctionY() override;
    void HitDamage(CBasicBulletObject* shot) override;
    // ball null: a knock-out with no ball (the caller sets the hit-by-ball flag first).
    void HitSnowBall(CSnowBallObject* ball) override;
    void CollisionObjectAndTile(const sTileObjectInfo* tile) override;
    void CollisionObjectAndWall(const engine::Rect& screen) override;
    void SpriteChangeOfType(int state) override;

    // --- the enemy's own operations, in slot order ---
    using CBasicCharObject::Init;
    // Guard start; nothing in the base.
    virtual void Init(const engine::Vec2& point, enDirectionState facing, enCharacterState state, bool exact);
    // Start of every other enemy: exact false drops it in from 672 above the point. The
    // state argument is not used: every enemy starts idle.
    virtual void Init(const engine::Vec2& point, enPatternType pattern, enDirectionState facing, enCharacterState state,
                      bool exact);
    // Guards: flight record and landing floor; nothing in the base.
    virtual void SetEtcDB(enTransType trans, int floor);
    virtual void dyingStart(float dt);
    virtual void dyingTrans(float dt);
    virtual void preProcess(float dt);
    virtual void preSpecialProcess(float dt);
    virtual void preStartTileCollstion(float dt);
    virtual void preFindTarget(float dt);
    virtual void preChangeDirectionProcess(float dt);
    virtual void preIdle(float dt);
    virtual void preShow(float dt);
    virtual void preCreate(float dt);
    virtual void preHit(float dt);
    virtual void preMove(float dt);
    virtual void preAtk(float dt);
    virtual void preClimb(float dt);
    virtual void preJpup(float dt);
    virtual void preJpdn(float dt);
    virtual void preFall(float dt);
    virtual void preSnowBall(float dt);
    virtual void preRecovery(float dt);
    virtual void preTrs(float dt);
    virtual void preDying(float dt);
    virtual void preDead(float dt);
    virtual void preLeave(float dt);
    virtual void preSpin(float dt);
    // True when the ball hit was resolved by leaving; the pre-step then stops.
    virtual bool preHitSnowBall(float dt);
    virtual void afterProcess(float dt);
    virtual void afterGravityReverse(float dt);
    virtual void afterGravityOn(float dt);
    virtual void afterShow(float dt);
    virtual void afterMove(float dt);
    virtual void afterAtk(float dt);
    virtual void afterClimb(float dt);
    virtual void afterJpup(float dt);
    virtual void afterJpdn(float dt);
    virtual void afterSnowBall(float dt);
    virtual void afterDying(float dt);
    virtual void afterLeave(float dt);
    virtual void afterSpin(float dt);
    // A fire shot on the snow.
    virtual void RcvDamage(CBasicBulletObject* shot);
    // Whether a side jump found at a tile edge may be taken.
    virtual bool TileJumpLeft() const;
    virtual bool TileJumpRight() const;
    // Against another enemy; the character base's form (any object) stays beside it.
    using CBasicCharObject::CollisionObjectAndEnemy;
    virtual void CollisionObjectAndEnemy(CBasicEnemyObject* other);
    // Other enemies, edges and bosses turn this one only while true.
    virtual bool IsTurn() const;
    // While true, this one turns others that walk into it.
    virtual bool IsCoercionTurn() const;
    virtual bool IsDying() const;
    // A thrown guard's flight between frames: where it is and the record's running terms.
    struct sGudFlight {
        engine::Vec2 position;
        float pullX = 0.0f;
        float pullY = 0.0f;
        float time = 0.0f;
        bool passX = false;
        bool reachEnd = false;
    };
    // The throw it is flying as it stands now; false when it flies none. Changes nothing.
    virtual bool GetGudFlight(sGudFlight& now) const;
    // One frame of the flight; pure, so the same step both flies the guard and looks ahead.
    virtual sGudFlight GudFlightStep(sGudFlight flight, float /*dt*/) const { return flight; }
    // True when shots pass through.
    virtual bool IsBulletCollstion() const;
    // True when rolling snowballs pass through.
    virtual bool IsBallCollstion() const;
    // Snow-event gating of the animation, the state hooks, the after-hooks and gravity.
    virtual bool IsUpdateFrame() const;
    virtual bool IsPreProcess() const;
    virtual bool IsAfterProcess() const;
    virtual bool IsAfterProcessGravity() const;
    virtual bool IsBossCollstion(const engine::Rect& boss) const;
    // True when the enemy walks toward the boss.
    virtual bool checkTurn(const engine::Rect& boss);

    // --- plain operations ---
    // Makes a full snowball hop after a long fall.
    void JumpSnowBall(enDirectionState facing);
    // Plans a jump, unless one is planned, the enemy is a snowball, was struck or patrols.
    void SetJumpDirection(enJumpDirection direction, const engine::Vec2& landing);
    // 0 no target or the snow event; 1 target higher than own y + margin; 2 level; 3 lower.
    int FindTargetY(const CBasicObject* target, float margin) const;
    // 0 no target; 2 target to the right; 1 otherwise.
    int FindTargetX(const CBasicObject* target) const;
    // Queues every effect the enemy holds for removal and forgets them. The object manager
    // runs it for every enemy it flushes, so no effect outlives its enemy on screen.
    void RemoveHeldEffects();

    enSnowBallLevel GetSnowBallLevel() const { return m_eSnowBallLevel; }
    void SetHitSnowBall(bool hit) { m_bHitSnowBall = hit; }
    bool GetHitSnowBall() const { return m_bHitSnowBall; }
    void SetTileEnd(bool atEnd) { m_bTileEnd = atEnd; }
    bool GetTileEnd() const { return m_bTileEnd; }
    void SetMonsterType(enMonsterType type) { m_eMonsterType = type; }
    enMonsterType GetMonsterType() const { return m_eMonsterType; }
    void SetItemType(enItemType item) { m_eItemType = item; }
    enItemType GetItemType() const { return m_eItemType; }
    void SetFireWallRecovery(bool on) { m_bFireWall = on; }
    void SetFireWallRecoveryMax(float seconds) { m_fFireWallMax = seconds; }
    enJumpDirection GetJumpDirection() const { return m_eJumpDirection; }
    enPatternType GetPatternType() const { return m_ePatternType; }
    // Read by the collision pass: the knocked-out flight's tile pass-through, the hop test.
    bool GetTilePassThrough() const { return m_bTilePass; }
    void SetTilePassThrough(bool on) { m_bTilePass = on; }
    const engine::Vec2& GetKnockOutPosition() const { return m_ptKnockOut; }
    float GetFallDistance() const { return m_fFallDistance; }
    bool GetBounce() const { return m_bBounce; }
    float GetSnowGauge() const { return m_fSnowGauge; }
    const engine::Vec2& GetHomePosition() const { return m_ptHome; }
    int GetPatrolTurns() const { return m_nPatrolTurns; }
    int GetTurnCount() const { return m_nTurnCount; }
    CFSM* GetFSM() const { return m_pFSM.get(); }
    CBasicEffectObject* GetSnowEffect() const { return m_hSnowEffect.Get(); }

protected:
    using HeldEffect = CObjectHandle<CBasicEffectObject>;

    // --- shared by the kinds ---
    // The pattern form of Init with a kind's own state table.
    void InitEnemy(const engine::Vec2& point, enPatternType pattern, enDirectionState facing, bool exact,
                   const sFSMRow* rows, std::size_t count);
    template <std::size_t N>
    void InitEnemy(const engine::Vec2& point, enPatternType pattern, enDirectionState facing, bool exact,
                   const sFSMRow (&rows)[N]) {
        InitEnemy(point, pattern, facing, exact, rows, N);
    }
    // Adds rows after the ones already held; the first row for a (state, input) pair wins.
    void AddStateRows(const sFSMRow* rows, std::size_t count);
    template <std::size_t N>
    void AddStateRows(const sFSMRow (&rows)[N]) {
        AddStateRows(rows, N);
    }
    // Forces a state: next state and the machine's current state, with the frame's input.
    void ForceState(int state, int input);
    // The frame's state change of the pre-step: the forced state or the machine's answer.
    void StepState(float dt);
    // Drops the turn request when a state other than the last step's was forced since.
    void WithdrawEndedTurn();
    // Whether the map has a platform of that kind for this enemy; landing is filled.
    bool FindJump(enJumpDirection kind, engine::Vec2& landing) const;
    // Finds a platform of that kind and, when there is one, plans the jump to it (start =
    // position, landing point, pending jump); the jump direction is not touched.
    bool PlanJump(enJumpDirection kind);
    // Counts the stack of platforms above, one jump height apart, and keeps the count as
    // the climb plan's jumps allowed; the plan is measured afterwards.
    int MeasureClimb();
    // True while the climb plan allows another jump.
    bool ClimbLeft() const { return m_nJumpCount < m_nJumpMax || m_nJumpMax == -1; }
    // The 0.5 s wait on the ground: false while it runs (the picture shows spriteType from
    // its first frame), true once it is over (the wait timer is then 0).
    bool WaitOnGround(float dt, int spriteType);
    // Take-off after a wait: input 6, rising, pending jump cleared.
    void TakeOff();
    // Index of a random choice among the available options (rand() % their number), or -1
    // when none is available.
    static int PickRandomOption(const bool* available, int count);
    // Registers an effect handle of a kind, so the effect is queued with the enemy when it
    // leaves.
    void HoldEffect(HeldEffect* slot);
    // Queues the held effect for removal and clears the handle; nothing when it is empty.
    static void RemoveHeldEffect(HeldEffect& effect);
    // Spawns an effect of the sprite type on the second effect atlas, placed at the enemy
    // and hidden; null when it cannot be had.
    CBasicEffectObject* SpawnHiddenEffect(int spriteType);
    // Leaves the stage: queued for removal from its list (the held effects follow).
    void Leave();
    // The slope drift of the base rule (snow level 0 or 4, no wait running), whatever the state.
    void DriftOnSlope(float dt);
    // Asks for a turn; a fire bomb is never turned by contacts.
    void RequestTurn();
    bool OnGround() const { return m_bCollBottom; }
    int CurrentState() const { return static_cast<int>(m_eCharacterState); }
    // Width of the play field (the game view layer), 672 without one.
    static float PlayFieldWidth();

    // --- steps several kinds build their hooks from (BasicEnemyObjectShared.cpp) ---
    // The walking input of the frame: 4, 6 while rising, 8 when unsupported; true for 4.
    bool WalkOrFall();
    // The patrol phase of a walking hook: a turn at a patrol bound or a platform end. True
    // while the patrol lasts (the hook stops there).
    bool PatrolStep();
    // A planned jump waits 0.5 s on the ground showing waitSprite, then takes off (a high
    // side jump climbs instead). True while a jump is planned (the hook stops there).
    bool TakeOffStep(float dt, int waitSprite);
    // Past the patrol half-width from home, facing on.
    bool AtPatrolBound() const;
    // Blocked at a side: a jump up when a platform is in reach, else a turn. True when blocked.
    bool BlockedJumpOrTurn();
    // Nothing blocks the way the enemy faces.
    bool WayAheadFree() const;
    // Moves the working position along the facing while that side is free.
    void WalkForward(float distance);
    // The 0.5 s wait without a picture change: true once it is over (the timer is then 0).
    bool WaitElapsed(float dt);
    // The moves a random action picks from, in rank order.
    enum : int { OPTION_WALK, OPTION_JUMP_UP, OPTION_JUMP_DOWN, OPTION_CLIMB, MOVE_OPTION_COUNT };
    // Fills the first MOVE_OPTION_COUNT options: walking on always, a jump up or down when
    // the map has one, a climb only when there is no jump up. Returns the climb's landing.
    engine::Vec2 FindMoveOptions(bool* options) const;
    // A measured climb plan: one more jump up while it allows one, else the chase is on.
    void FollowClimbPlan();
    // Input 5 toward landing; the climb starts from the current position.
    void PlanClimb(const engine::Vec2& landing);
    // Climb stages: the 0.5 s wait before the lift (then the rising picture 9); lifted until the feet are lift below
    // the landing (then shifted and held there, showing nextSprite); hauled onto the landing when the picture ends.
    void ClimbStart(float dt);
    void ClimbLift(float lift, float shift, int nextSprite);
    void ClimbHaul(int nextSprite);
    // The sideways step onto a high side ledge, counted off the side distance.
    void ClimbSideStep(float dt);
    // Jump down through the platform, then the wait on the ground; true once it is over.
    bool JumpDownStep(float dt, int waitSprite);
    // The dying pictures up to lastSprite; landing ends the flight in the dead state.
    void DyingStep(int lastSprite);

    // --- snow and defeat, used by the hooks above ---
    // Snow level of a gauge value (the gauge is not touched).
    static enSnowBallLevel SnowLevelOfGauge(float gauge);
    // Picture of the snow layer at a level for this enemy.
    int SnowLayerSpriteType(int level) const;
    void UpdateSnowLayer();
    void UpdateRollingPicture();
    void KnockOutReset();
    // The kind of item a knocked-out enemy leaves.
    static enItemType RollItem(int killCount, bool special, bool bossStage);
    void LoadDyingTrans(enTransType trans);

    // --- contact steps of the tile test ---
    void CollisionObjectAndSlope(const sTileObjectInfo* shape, const engine::Rect& r, const engine::Rect& p);
    // True when the enemy was put on the shape's top.
    bool CollisionObjectAndTop(const sTileObjectInfo* shape, const engine::Rect& r, const engine::Rect& p);
    // A side contact: the shape blocks movement to the right (its left side) or, with right
    // false, to the left (its right side); a side jump onto it may be planned.
    void BlockedSide(const sTileObjectInfo* shape, const engine::Rect& r, bool right);
    // The screen sides the rectangle has passed going the way the enemy faces.
    void PassedScreenSides(const engine::Rect& screen, const engine::Rect& r, bool& left, bool& right) const;
    // Puts the rectangle against the screen's left side or, with left false, its right side.
    void PutAtScreenSide(const engine::Rect& screen, const engine::Rect& r, bool left);
    // At a passed side: put back against it and turned.
    void TurnAtScreenSide(const engine::Rect& screen, const engine::Rect& r);
    // A walking or attacking enemy at the screen edge: turned, blocked, or gone (some guards).
    void WalkerAtScreenEdge(const engine::Rect& screen, const engine::Rect& r);
    // A full snowball at the screen edge: a bouncing one turns, another stops there.
    void FullSnowBallAtScreenEdge(const engine::Rect& screen, const engine::Rect& r);
    // Two enemies in contact, at least one walking: who turns.
    void TurnersMeet(CBasicEnemyObject* other, float ownX, float otherX);
    // Two full snowballs in contact: one blocked on a side blocks its neighbour.
    void FullSnowBallsBlock(CBasicEnemyObject* other, float ownX, float otherX);

    // --- shared by the kinds and the guards (BasicEnemyObjectKind.cpp) ---
    // The start every kind shares: picture at point, character record, state machine of
    // the rows at startState, hidden snow layer, collision rectangle, speeds, target clock 0.
    void InitKind(const engine::Vec2& point, enDirectionState facing, int spriteType, const sFSMRow* rows,
                  std::size_t count, int startState);
    template <std::size_t N>
    void InitKind(const engine::Vec2& point, enDirectionState facing, int spriteType, const sFSMRow (&rows)[N],
                  int startState) {
        InitKind(point, facing, spriteType, rows, N, startState);
    }
    // A guard's start on top of InitKind: shown at the point, falling, its flight starting there.
    void InitGud(const engine::Vec2& point, enDirectionState facing, int spriteType, const sFSMRow* rows,
                 std::size_t count, int startState);
    template <std::size_t N>
    void InitGud(const engine::Vec2& point, enDirectionState facing, int spriteType, const sFSMRow (&rows)[N],
                 int startState) {
        InitGud(point, facing, spriteType, rows, N, startState);
    }
    // Shows the picture of a state from a kind's table (type 1 for states it lacks; state 0
    // keeps the picture); entering the walk forgets a planned jump. False for state 0.
    bool ChangeSpriteOfState(const sStateSprite* table, std::size_t count, int state);
    template <std::size_t N>
    bool ChangeSpriteOfState(const sStateSprite (&table)[N], int state) {
        return ChangeSpriteOfState(table, N, state);
    }
    // Entering the snowball state: no fire contact and no double-melt window.
    void ClearFireWall();
    // Sets the loop limit of the current sprite type from a kind's table (others endless).
    void SetLoopMaxFrom(const sLoopMax* table, std::size_t count);
    template <std::size_t N>
    void SetLoopMaxFrom(const sLoopMax (&table)[N]) {
        SetLoopMaxFrom(table, N);
    }
    // State table, pictures and loops of the walking guards.
    static constexpr sFSMRow kWalkingGudRows[] = {
        {CHAR_STATE_NONE, FSM_IN_APPEAR, CHAR_STATE_IDLE},
        {CHAR_STATE_IDLE, FSM_IN_WALK, CHAR_STATE_MOVE},
        {CHAR_STATE_MOVE, FSM_IN_WALK, CHAR_STATE_MOVE},
        {CHAR_STATE_MOVE, FSM_IN_FALL, CHAR_STATE_FALL},
        {CHAR_STATE_FALL, FSM_IN_FALL, CHAR_STATE_FALL},
        {CHAR_STATE_FALL, FSM_IN_WALK, CHAR_STATE_MOVE},
        {CHAR_STATE_SNOWBALL, FSM_IN_SNOWED, CHAR_STATE_SNOWBALL},
        {CHAR_STATE_SNOWBALL, FSM_IN_RECOVER, CHAR_STATE_RECOVERY},
        {CHAR_STATE_RECOVERY, FSM_IN_RECOVER, CHAR_STATE_RECOVERY},
        {CHAR_STATE_RECOVERY, FSM_IN_WALK, CHAR_STATE_MOVE},
        {CHAR_STATE_TURN, FSM_IN_TURN, CHAR_STATE_TURN},
        {CHAR_STATE_TURN, FSM_IN_WALK, CHAR_STATE_MOVE},
        {CHAR_STATE_DYING, FSM_IN_DIE, CHAR_STATE_DYING},
        {CHAR_STATE_DYING, FSM_IN_DEAD, CHAR_STATE_DEAD},
        {CHAR_STATE_DEAD, FSM_IN_DEAD, CHAR_STATE_DEAD},
        {CHAR_STATE_SHOW, FSM_IN_SHOW, CHAR_STATE_SHOW},
        {CHAR_STATE_SHOW, FSM_IN_SHOWN, CHAR_STATE_CREATE},
        {CHAR_STATE_CREATE, FSM_IN_SHOWN, CHAR_STATE_CREATE},
        {CHAR_STATE_CREATE, FSM_IN_WALK, CHAR_STATE_MOVE},
    };
    static constexpr sStateSprite kWalkingGudPictures[] = {
        {CHAR_STATE_CREATE, 2},    {CHAR_STATE_MOVE, 4},      {CHAR_STATE_TURN, 43},
        {CHAR_STATE_SNOWBALL, 43}, {CHAR_STATE_RECOVERY, 52}, {CHAR_STATE_DEAD, 43},
    };
    static constexpr sLoopMax kWalkingGudLoops[] = {
        {2, 1},  {8, 1},  {17, 1},  {22, 1},  {28, 1},  {29, 1}, {33, 1}, {35, 1},
        {52, 1}, {95, 1}, {105, 1}, {106, 1}, {107, 1}, {32, 3}, {99, 0},
    };
    // Walking guard: walks, falls off ledges and turns when blocked; never jumps.
    void GudWalk();
    // The thrown guards' flight: start point plus the record's arc after t seconds.
    engine::Vec2 GudFlightPosition(float pullX, float pullY, float t) const;
    // The flight as it stands now, with the guard's own terms.
    sGudFlight GudFlightNow(float pullX, float pullY, float t) const;
    // One frame of the flight: steps the guard's running terms, flags and next position.
    void FlyGud(float& pullX, float& pullY, float& t, float dt);
    // GetGudFlight with the guard's own terms: its flight while it is shown; false once it has landed.
    bool GudFlightWhileShown(float pullX, float pullY, float t, sGudFlight& now) const;
    // Struck by a rolling snowball as a full snowball: rolls on as a special snowball and
    // leaves (true); false, and nothing done, below full.
    bool RelaunchFullSnowBall();
    // A guard struck by a rolling snowball: a full one relaunches; any other stops dead
    // where it was struck.
    bool GudHitSnowBall();
    // Dead state of a guard: gone once the dead picture has played once.
    void GudDead();
    // Turning guard: turns once the turn picture has played once.
    void GudTurn();
    // A chasing guard falling onto a boss plans a hop off toward its facing instead of
    // turning; true when it was planned now.
    bool GudBossHop();
    // The heading of a steered flyer (degrees clockwise from right, y up) turned toward the
    // target by rate x dt the shorter way round, wrapped into 0-360.
    static float SteerHeading(float heading, const engine::Vec2& from, const engine::Vec2& target, float rate,
                              float dt);
    // The move of distance along a heading.
    static engine::Vec2 HeadingStep(float heading, float distance);
    // Facing that goes with a heading: right for 270 and up or below 90.
    static enDirectionState FacingOfHeading(float heading);

    std::unique_ptr<CFSM> m_pFSM;
    int m_nNextState = 0;  // 0: ask the state machine with the input
    static constexpr int kNotStepped = -100;
    int m_nSteppedState = kNotStepped;  // the state the last pre-step ended in
    int m_nStateInput = 0;              // enFSMInput of this frame
    int m_nPendingSnowLevel = 0;
    enMonsterType m_eMonsterType = MONSTER_BIGNO;
    enSnowBallLevel m_eSnowBallLevel = SNOWBALL_LEVEL_NONE;
    bool m_bHitSnowBall = false;
    float m_fDyingTimeX = 0.0f;  // clocks of the current death-flight arc
    float m_fDyingTimeY = 0.0f;
    bool m_bDropItem = false;
    enItemType m_eItemType = ITEM_RANDOM;  // 0: none assigned
    bool m_bFindTarget = false;
    float m_fFindTargetDelay = 0.0f;
    float m_fFindTargetTime = 0.0f;
    int m_nPatrolTurns = 0;  // 0: the chase phase
    enJumpDirection m_eJumpDirection = JUMP_DIR_NONE;
    engine::Vec2 m_ptHome;  // patrol centre and tile-collision start height
    float m_fPatrolHalfWidth = kPatrolHalfWidth;
    enPatternType m_ePatternType = PATTERN_NONE;
    // Climb plan of the kinds: jumps done, jumps allowed (-1 no limit), measured.
    int m_nJumpCount = 0;
    int m_nJumpMax = -1;
    bool m_bMeasured = false;
    bool m_bChase = false;  // kinds allow the chase
    int m_nTurnCount = 0;   // completed turns on the ground
    bool m_bSlideStop = false;
    bool m_bTileEnd = false;  // standing at a platform end
    bool m_bPrevTileEnd = false;
    int m_nEdgeCount = 0;
    sTransObjectInfo m_sDyingTrans;  // record of the current death flight
    float m_fFlightAngle = 0.0f;
    float m_fFlightGravity = 0.0f;
    float m_fFlightPower = 0.0f;
    float m_fSideDistance = 0.0f;  // left at the top of a high side jump
    bool m_bFireWall = false;      // fire contact in this frame
    float m_fFireWallTime = 0.0f;  // counted against the double-melt window
    float m_fFireWallMax = 0.0f;   // length of the double-melt window
    engine::Vec2 m_ptFlightStart;
    bool m_bTilePass = true;  // a dying enemy ignores tiles until it is 96 above its knock-out
    engine::Vec2 m_ptKnockOut;
    int m_nBounceCount = 0;  // death-flight relaunches
    bool m_bEdgeTurn = false;
    float m_fFallDistance = 0.0f;
    HeldEffect m_hSnowEffect;  // draws the snow on the enemy; the object manager owns it
    bool m_bBounce = false;    // a full snowball in a hop
    float m_fRolledDistance = 0.0f;
    float m_fWaitTime = 0.0f;

private:
    std::vector<HeldEffect*> m_vecHeldEffects;
};

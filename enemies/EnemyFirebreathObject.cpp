/*
 * Runs a fire breather of two kinds, split by IsHunter. The pacing kind walks on after its first
 * turn; each later turn goes from preTrs into an attack whose number of breaths comes from
 * kBreathScripts. Hunters walk on after a turn and attack from preMove when the player's x lies
 * inside their box. preTrs or preMove sets m_nBreathCount, preAtk spends it through Breathe, and
 * m_nAttackCount holds one run of the picture to one breath.
 */
#include "enemies/EnemyFirebreathObject.h"

#include <cstdlib>

namespace {

// Turning flows straight into breathing (8-10 -> 6).
constexpr sFSMRow kStates[] = {
    {CHAR_STATE_NONE, FSM_IN_APPEAR, CHAR_STATE_IDLE},
    {CHAR_STATE_IDLE, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_MOVE, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_MOVE, FSM_IN_JUMP, CHAR_STATE_JUMP_UP},
    {CHAR_STATE_MOVE, FSM_IN_FALL, CHAR_STATE_FALL},
    {CHAR_STATE_MOVE, FSM_IN_ATTACK, CHAR_STATE_ATTACK},
    {CHAR_STATE_ATTACK, FSM_IN_ATTACK, CHAR_STATE_ATTACK},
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
    {CHAR_STATE_TURN, FSM_IN_ATTACK, CHAR_STATE_ATTACK},
    {CHAR_STATE_TURN, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_DYING, FSM_IN_DIE, CHAR_STATE_DYING},
    {CHAR_STATE_DYING, FSM_IN_DEAD, CHAR_STATE_DEAD},
    {CHAR_STATE_DEAD, FSM_IN_DEAD, CHAR_STATE_DEAD},
};

// Attack has no row here; SpriteChangeOfType picks its picture by kind before it asks this table.
constexpr sStateSprite kSprites[] = {
    {4, 4}, {8, 22}, {11, 8}, {13, 17}, {16, 43}, {17, 52}, {18, 32}, {19, 35},
};

constexpr sLoopMax kLoops[] = {
    {2, 1},  {8, 1},  {17, 1},  {22, 1},  {23, 1},  {24, 1}, {33, 1},
    {35, 1}, {95, 1}, {105, 1}, {106, 1}, {107, 1}, {32, 3}, {99, 0},
};

// Breaths after chase turn t: a row per pattern, {t, breaths} exceptions to one breath.
struct sBreath {
    int nTurn;
    int nCount;
};
struct sBreathScript {
    int nPattern;
    sBreath aExceptions[2];
};
// {-1, 0} fills an unused slot, which turns counted from 0 do not match. Pattern 8 breathes 3
// times at turn 0, once at turn 1, 4 times at turn 2 and once at each turn after that.
constexpr sBreathScript kBreathScripts[] = {
    {1, {{0, 3}, {1, 2}}},  {2, {{0, 4}, {-1, 0}}}, {3, {{0, 2}, {1, 3}}},   {4, {{-1, 0}, {-1, 0}}},
    {5, {{3, 4}, {-1, 0}}}, {6, {{0, 3}, {-1, 0}}}, {7, {{0, 3}, {2, 2}}},   {8, {{0, 3}, {2, 4}}},
    {9, {{0, 6}, {-1, 0}}}, {10, {{0, 3}, {2, 3}}}, {11, {{0, 5}, {-1, 0}}}, {12, {{3, 3}, {-1, 0}}},
    {13, {{0, 3}, {4, 2}}}, {14, {{0, 4}, {2, 2}}},
};

}  // namespace

CEnemyFirebreathObject::CEnemyFirebreathObject()
    : CBasicEnemyObject("mob_firebreath", "zwoptex/mob_firebreath.plist", OBJECT_TAG_FIREBREATH) {}

int CEnemyFirebreathObject::GetBreathCount(int pattern, int turn) {
    for (const sBreathScript& script : kBreathScripts) {
        if (script.nPattern != pattern) continue;
        for (const sBreath& breath : script.aExceptions) {
            if (breath.nTurn == turn) return breath.nCount;
        }
        return 1;
    }
    // Patterns off the script (0 or less, or hunters) breathe once.
    return 1;
}

bool CEnemyFirebreathObject::IsHunter() const { return m_ePatternType > 14; }

void CEnemyFirebreathObject::Init(const engine::Vec2& point, enPatternType pattern, enDirectionState facing,
                                  enCharacterState /*state*/, bool exact) {
    InitEnemy(point, pattern, facing, exact, kStates);
    // Set after InitEnemy so that this home stands: 24 to the right of the call point and 100
    // above it. m_fSpawnHeight keeps the bare y.
    m_ptHome = engine::Vec2(point.x + 24.0f, point.y + 100.0f);
    m_fSpawnHeight = point.y;
    m_bChase = true;
    // This one patrol turn is used up before the breath script starts, so script turn 0 is the
    // enemy's second turn.
    m_nPatrolTurns = 1;
    const bool hunter = IsHunter();
    SetBulletType(hunter ? BULLET_FIRE_DOWN : BULLET_FIRE_FRONT);
    m_bFindTarget = hunter;
}

void CEnemyFirebreathObject::UpdateLoopMax() { SetLoopMaxFrom(kLoops); }

void CEnemyFirebreathObject::SpriteChangeOfType(int state) {
    // Hunters breathe down.
    if (state == CHAR_STATE_ATTACK) SpriteChange(IsHunter() ? 24 : 23);
    else if (ChangeSpriteOfState(kSprites, state) && state == CHAR_STATE_SNOWBALL) ClearFireWall();
}

// Left empty so that no base search runs; preMove looks for the player itself.
void CEnemyFirebreathObject::preFindTarget(float /*dt*/) {}

void CEnemyFirebreathObject::preMove(float dt) {
    if (!WalkOrFall()) return;
    if (PatrolStep() || TakeOffStep(dt, SPRITE_ENEMY_IDLE)) return;
    // Dropped below the spawn height: climb back when a platform is in reach.
    if (m_fSpawnHeight > m_ptCurPosition.y) PlanJump(JUMP_DIR_UP);
    // Acts once per arrival at an end. The pacing kind flips m_bEdgeToggle at a free end and turns
    // when it becomes true: starting from false, it turns at the first free end, goes on at the
    // second and turns at the third. A blocked end turns it and leaves the toggle alone. A hunter
    // turns at a blocked end and, by chance, at 95 of 100 free ones.
    if (m_bTileEnd != m_bPrevTileEnd) {
        m_bPrevTileEnd = m_bTileEnd;
        if (m_bTileEnd) {
            ++m_nEdgeCount;
            const bool wayFree = WayAheadFree();
            if (!IsHunter()) {
                if (wayFree) m_bEdgeToggle = !m_bEdgeToggle;
                if (m_bEdgeToggle || !wayFree) SetChangeDirection(true);
            } else if (!wayFree || rand() % 100 <= 94) {
                SetChangeDirection(true);
            }
        }
    }
    CBasicCharObject* player = CObjectManager::GetSingleton()->GetPlayer();
    if (m_bFindTarget && player) {
        const int where = FindTargetY(player, 0.0f);
        if (where == 1 || where == 2) {
            PlanJump(JUMP_DIR_UP);
        } else {
            const engine::Rect box = GetRect(false);
            const float x = player->GetPosition().x;
            // Both edges count: a box at x 100 that is 48 wide fires for a player from 100 to 148.
            // The breath count of 1 set below means one breath and no pause.
            if (box.origin.x <= x && x <= box.origin.x + box.size.width && !m_bTileEnd) {
                m_nStateInput = FSM_IN_ATTACK;
                m_nAttackCount = 0;
                m_nBreathCount = 1;
            }
        }
    }
    if (m_bCollLeft || m_bCollRight) {
        engine::Vec2 landing;
        if (FindJump(JUMP_DIR_UP, landing)) {
            // Hunters keep the landing but neither jump nor turn.
            m_ptJumpStartPosition = GetPosition();
            m_ptJumpEndPosition = landing;
            if (!IsHunter()) m_bJump = true;
        } else {
            SetChangeDirection(true);
        }
    }
}

// Leaves the turn to the base until the animation event, then changes direction and picks the next
// input. The patrol count is lowered last, because the test before it must still see the 1 that
// makes the first turn a walking one.
void CEnemyFirebreathObject::preTrs(float dt) {
    if (!GetAnmationEvent()) {
        CBasicEnemyObject::preTrs(dt);
        return;
    }
    SetChangeDirection(false);
    ChangeDirectionState();
    m_nAttackCount = 0;
    if (m_nPatrolTurns > 0 || IsHunter()) {
        m_nStateInput = FSM_IN_WALK;
        ++m_nTurnCount;
    } else {
        m_nStateInput = FSM_IN_ATTACK;
        m_nBreathCount = GetBreathCount(m_ePatternType, m_nBreathTurns);
        // A single breath has no pause to time. Otherwise rolls of 4 to 9 out of 0 to 9 give the
        // short pause, a 60 percent chance, and 0 to 3 the long one.
        if (m_nBreathCount < 2) m_nPauseMode = 0;
        else m_nPauseMode = rand() % 10 > 3 ? 1 : 2;
        ++m_nBreathTurns;
    }
    if (m_nPatrolTurns > 0) --m_nPatrolTurns;
}

void CEnemyFirebreathObject::Breathe() {
    CObjectManager::GetSingleton()->SpawnBulletOfType(this, false);
    PlaySound(m_sCharacterData.sAtkSound);
    ++m_nAttackCount;
    --m_nBreathCount;
}

// Three breaths run through pictures 23, 1, 23, 1, 23 and then walking, with FSM_IN_ATTACK held
// throughout. Picture 1 is the pause between breaths.
void CEnemyFirebreathObject::preAtk(float /*dt*/) {
    m_nStateInput = FSM_IN_ATTACK;
    const int sprite = GetSpriteType();
    if (sprite == 23 && m_nAttackCount == 0 && m_fFrameTime >= m_fFrameDelay * 2.0f / 3.0f) Breathe();
    if (sprite == 24 && m_nAttackCount == 0 && m_nFrameIndex == 1) Breathe();
    if ((sprite == 23 || sprite == 24) && GetAnmationEvent()) {
        if (m_nBreathCount > 0) {
            SpriteChange(1);
            if (m_nPauseMode == 1) m_fFrameDelay = 0.1f;
            else if (m_nPauseMode == 2) m_fFrameDelay = 0.5f;
        } else if (!IsHunter()) {
            m_nStateInput = FSM_IN_WALK;
        } else {
            // Turn to face a player left behind, else walk on.
            CBasicCharObject* player = CObjectManager::GetSingleton()->GetPlayer();
            const float x = GetPosition().x;
            // A player at the same x counts as behind when the hunter faces right, but not when it
            // faces left. With no player it walks on.
            const bool behind = player && ((GetDirectionState() == DIRECTION_RIGHT && player->GetPosition().x <= x) ||
                                           (GetDirectionState() == DIRECTION_LEFT && player->GetPosition().x > x));
            if (behind) SetChangeDirection(true);
            else m_nStateInput = FSM_IN_WALK;
        }
    } else if (sprite == 1 && m_nLoopCount >= 1) {
        // Without this reset the next run of picture 23 would pass without a breath.
        m_nAttackCount = 0;
        SpriteChange(23);
    }
}

void CEnemyFirebreathObject::afterAtk(float /*dt*/) {}

void CEnemyFirebreathObject::afterSlope(float dt) {
    if (m_eCharacterState == CHAR_STATE_MOVE || m_eCharacterState == CHAR_STATE_SNOWBALL) DriftOnSlope(dt);
}

bool CEnemyFirebreathObject::TileJumpLeft() const { return m_ePatternType == 16; }

bool CEnemyFirebreathObject::TileJumpRight() const { return m_ePatternType == 16; }

bool CEnemyFirebreathObject::IsCoercionTurn() const {
    return m_eCharacterState == CHAR_STATE_TURN || m_eCharacterState == CHAR_STATE_RECOVERY ||
           m_eCharacterState == CHAR_STATE_ATTACK;
}

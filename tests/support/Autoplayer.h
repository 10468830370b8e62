#pragma once

#include <vector>

#include "engine/Geometry.h"

class CBasicCharObject;
class CBasicEnemyObject;
class CBossCharObject;

namespace testsupport {

// Plays the current stage as a person would. Each frame it looks at what the screen
// shows (the player, the enemies, the rolling snowballs, the map's floors) and presses
// what a player could press: walk left or right, stop, jump, throw or kick. It presses
// with synthetic fingers on the on-screen pad and buttons A and B, where the touch-control
// layer has placed them, through the engine's touch dispatch; it changes nothing else.
//
// Its plan: go to the nearest enemy's floor (jumping up through platforms above, walking
// off edges to the ones below), face the enemy, throw until it is a full snowball, then
// walk into the ball and kick it; jump over live enemies that come too close. When the
// last enemy is gone it picks up the items left lying.
class Autoplayer {
public:
    // One frame's look and press; call it just before the game's frame runs.
    void Step();
    // Lifts every finger it holds on the controls.
    void LiftAll();

private:
    // A floor the player can stand on: its left and right ends and its top edge.
    struct Surface {
        float left;
        float right;
        float top;
    };
    // One frame's intent, carried out by Press.
    struct Intent {
        int walk = 0;  // -1 left, 1 right, 0 stop
        bool jump = false;
        bool attack = false;
        bool turn = false;  // the walk is one step to turn round, not a move
    };

    void ReadSurfaces();
    // The floor whose top lies at or just below the feet at x, or -1.
    int SurfaceUnder(float x, float feet) const;
    // The floor an object stands on (or falls toward), or -1.
    int SurfaceOf(const engine::Rect& body) const;
    // The floor a body leaving `from` at x lands on (the top comes back from the bottom).
    int LandingFrom(int from, float x) const;
    // The first move toward `goal` from `from`: the x to reach and whether to jump there.
    // avoidCrowds leaves out drops that land beside a live enemy.
    bool PlanRoute(int from, int goal, bool avoidCrowds, float& toX, bool& jump) const;
    // A live enemy stands on the floor near x.
    bool Crowded(int surface, float x) const;

    // The first boss not yet beaten, or null.
    static const CBossCharObject* LiveBoss();
    // The lowest floor, or -1.
    int BottomSurface() const;
    CBasicEnemyObject* ChooseTarget(const CBasicCharObject* player);
    // Once no enemy is left, the nearest dropped item lying on a floor (the stage waits
    // for it to be taken); false when there is none.
    bool ChooseItem(const CBasicCharObject* player, engine::Rect& at) const;
    Intent Fight(const CBasicCharObject* player, const CBasicEnemyObject* target);
    // Against a boss a full ball is kicked only toward it, while it is on the ball's floor
    // or coming down onto it.
    // In line: the boss will be low on the ball's floor when the ball gets there, going by
    // how it moved last frame (a boss on the way up is missed).
    bool InLine(const CBasicEnemyObject* ball, const CBossCharObject* boss) const;
    // Of the live bosses, the nearest one in line with the ball, else the nearest; or null.
    const CBossCharObject* BossToKickAt(const CBasicEnemyObject* ball) const;
    Intent KickAtBoss(const CBasicCharObject* player, const CBasicEnemyObject* ball, const CBossCharObject* boss);
    // A boss that only rises and sinks in one column of the arena and may start either way.
    static bool KeepsItsColumn(const CBossCharObject* boss);
    // What to keep clear of around a boss: its body, and for one that keeps its column, as
    // far above and below as it moves while the player walks out of the column.
    static engine::Rect BossReach(const CBossCharObject* boss, const engine::Rect& body);
    // A player standing with his feet at (x, feet) would be within a live boss's reach.
    static bool InBossReach(float x, float feet);
    // A move across x between the floor tops `from` and `to` passes within a boss's reach.
    static bool BossBlocksMove(float x, float from, float to);
    // Against a boss, whether a guard is one to go for: one standing on the bottom floor.
    bool BossFightTarget(const CBasicEnemyObject* enemy, int bottom) const;
    // A ball on its floor meets a boss that keeps its column when that boss is low enough there.
    bool InLineInColumn(const CBasicEnemyObject* ball, const CBossCharObject* boss) const;

    // Stages 30 and 50: two bosses, fought from the bottom floor. The stage-30 pair rise,
    // throw guards onto three heights and glide down; the stage-50 pair stand in the bottom
    // corners and blow bubbles that let guards and fire loose. The guards that land on the
    // bottom floor are snowed, and each full ball is held, kept full with snow, until a boss
    // is low enough for it to reach; the player keeps to his feet and out of the bubbles.
    static bool FloorFight();
    Intent FightOnBottomFloor(const CBasicCharObject* player);
    // Counts, per boss, the frames it has stood still on the bottom floor.
    void WatchStandingBosses();
    int StandingFrames(const CBossCharObject* boss) const;
    // In line, and a boss that stands will still stand when the ball gets there: it waits
    // at least kShortestWait frames once it has come down.
    bool InLineStanding(const CBasicEnemyObject* ball, const CBossCharObject* boss) const;
    // Where a boss will be low on the bottom floor and in how many frames: one that stands
    // there now (and will stand on a while), or one coming down, by how it moved last frame
    // and turning back at the screen sides; false for one that rises or hangs.
    bool BossLanding(const CBossCharObject* boss, float& x, float& frames) const;
    // No jump while a boss is overhead: the clearest move on foot instead.
    void KeepFromBossOverhead(const CBasicCharObject* player, Intent& intent) const;
    // Down to the bottom floor over the edge of the present one that lands farthest from
    // the bosses that are low or coming down.
    Intent DropToBottom(const CBasicCharObject* player, int from) const;
    // A floor above the player that a jump from here would come down on.
    bool PlatformOverhead(const CBasicCharObject* player) const;
    // Out from under a boss coming down low; false when none is overhead.
    bool EscapeUnderBoss(const CBasicCharObject* player, Intent& intent) const;
    // What a full ball on the bottom floor can be played at.
    struct BallPlay {
        const CBossCharObject* target = nullptr;  // a boss it reaches while low, if any
        float nextX = 0.0f;                         // where the first boss to come down stands
        float nextFrames = 1e9f;                    // and how soon (never: mid-field)
    };
    BallPlay PlanBall(const CBasicEnemyObject* ball) const;
    // Snows a guard on the bottom floor, turning or backing away as its distance asks.
    Intent SnowGuard(const CBasicCharObject* player, const CBasicEnemyObject* guard, const CBasicEnemyObject* ball);
    // Stages 30 and 50: guards in flight that will come down on the bottom floor (the ones
    // thrown farthest), where each lands and which way it will walk from there.
    struct Incoming {
        const CBasicEnemyObject* guard;  // only compared, never followed
        float landX;
        int walk;
        bool dropping;  // its sideways flight is over
    };
    void WatchIncoming();
    // Meets the incoming guard that lands first where it lands, facing the way it will come.
    bool MeetIncoming(const CBasicCharObject* player, Intent& intent) const;
    // Waits a step behind the ball, on its far side from the boss, throwing snow at it.
    Intent HoldBall(const CBasicCharObject* player, const CBasicEnemyObject* ball, float bossX);
    // Stage 20: the boss rises and sinks in its column, throwing guards across the shelves.
    // The fight is held on the bottom floor, which no flight crosses, on the side of the
    // column the player starts on, at a spot between the drops: the guards that come down
    // there are snowed, and each full ball is held, kept full, until the boss comes down
    // level with it, then kicked into the column. The player keeps his feet.
    static bool ColumnFight();
    Intent FightBesideColumn(const CBasicCharObject* player);
    // Where on a floor to wait on one side of the column (-1 left, 1 right): between the
    // learned drops, out of the column.
    float StationSpot(const CBossCharObject* boss, int floor, int side) const;
    // Stage 40: two bosses that walk the floors below and throw fire bombs that chase the
    // player. He waits on the top shelf, which neither the bosses nor the guards reach of
    // themselves, snows the bombs and guards that follow him up as they come on and kicks
    // each full ball off the shelf, to roll down into the bosses below.
    static bool ShelfFight();
    // The highest floor, or -1.
    int TopSurface() const;
    Intent FightFromTopShelf(const CBasicCharObject* player);
    // Up there, no step off its ends and no jump.
    void KeepOnTopShelf(const CBasicCharObject* player, Intent& intent) const;
    Intent Travel(const CBasicCharObject* player, int from, int goal);
    // Walking on off floor `from` at x and falling to the floor below stays clear of every
    // threat, looked ahead over the whole way down.
    bool DropClear(const CBasicCharObject* player, int from, float x) const;
    // Something that kills on touch, where it is and how fast it went last frame.
    struct Threat {
        engine::Rect rect;
        engine::Vec2 velocity;  // units/s
        float floor;            // the top of the floor it would come down on
        const CBasicEnemyObject* flier = nullptr;  // a guard flying its throw, looked ahead by it
    };
    // Stands up to foes closing in on the same floor; then changes the move when it would
    // bring the player into anything that kills on touch. keepFeet: jumps are the last way out.
    void Dodge(const CBasicCharObject* player, Intent& intent, bool keepFeet = false) const;
    std::vector<Threat> Threats() const;
    // Against a boss that keeps its column: a guard dropping straight down (at the end of
    // its throw, or off a ledge) threatens the whole column under it, down to its floor.
    void AddDropShadows(std::vector<Threat>& threats) const;
    // Watches the thrown guards: where each throw starts and where its flight stops, so
    // that a guard in the air is known to drop where guards from its launch point dropped.
    void WatchThrows();
    // Where a guard launched at launchX drops, learned from earlier throws; false if unknown.
    bool LearnedDrop(float launchX, float& dropX) const;
    // Against a boss that keeps its column, no jump while a thrown guard flies: in the air
    // the player cannot get out of its way. On the bottom floor no step off it either.
    void KeepFooting(const CBasicCharObject* player, Intent& intent) const;
    // Out from under the drops coming down onto the player's floor, to the nearest place clear of them.
    void AvoidDrops(const CBasicCharObject* player, Intent& intent) const;
    // The least room between the player and any threat over the next moments, should he
    // walk that way (-1, 0, 1) and jump or not.
    static float Clearance(const CBasicCharObject* player, int walk, bool jump, const std::vector<Threat>& threats);
    // No live foe over the player's head within a jump.
    static bool HeadClear(const CBasicCharObject* player);
    static bool CanJump(const CBasicCharObject* player);
    // Puts the fingers on the controls (or lifts them) as the intent asks.
    void Press(const Intent& intent);
    void Hold(int finger, bool& held, bool down, const engine::Vec2& at);
    // Facing and walking toward x; stops within the tolerance.
    static int WalkToward(float from, float to, float tolerance);

    std::vector<Surface> m_vecSurface;
    // Guards seen in flight and the x each was launched at; launch x and drop x of flights seen.
    struct Flight {
        const CBasicEnemyObject* guard;
        float launchX;
    };
    struct Drop {
        float launchX;
        float dropX;
    };
    std::vector<Flight> m_vecFlight;
    std::vector<Drop> m_vecDrop;
    // The bosses standing still on the bottom floor, and for how many frames.
    struct StandingBoss {
        const CBossCharObject* boss;
        int frames;
    };
    std::vector<StandingBoss> m_vecStanding;
    std::vector<Incoming> m_vecIncoming;
    int m_nStationSide = 0;  // the side of the column the stage-20 fight is held on
    bool m_bStepDown = false;  // and a step down off a shelf toward its floor, not dodged
    const CBasicEnemyObject* m_pTarget = nullptr;
    int m_nTargetFrames = 0;
    float m_fLastX = 0.0f;
    int m_nStuckFrames = 0;
    // The fingers on the controls: the pad's walk (-1, 1; 0 lifted), A and B held.
    int m_nPadWalk = 0;
    bool m_bHoldA = false;
    bool m_bHoldB = false;
    engine::Vec2 m_ptPad, m_ptA, m_ptB;  // where each finger went down (window points)
};

}  // namespace testsupport

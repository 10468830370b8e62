#pragma once

#include <vector>

#include "core/Singleton.h"
#include "engine/Containers.h"
#include "engine/Geometry.h"

struct sTileObjectInfo;
class CBasicCharObject;
class CBasicEnemyObject;

// The per-frame collision pass over the world objects: resets the contact flags, runs the
// tile and screen-edge tests, the pair tests in a fixed order, the player's own contacts
// and the bubbles, then flushes the removal queues. It keeps nothing between frames.
class CCollisionManager : public CSingleton<CCollisionManager> {
public:
    CCollisionManager() = default;
    ~CCollisionManager() = default;

    void CollisionProcess();

    // Contacts and enemy shots may hurt the player: the cheat is off, it is not
    // invulnerable and not in super form.
    static bool IsPlayerHurtable(const CBasicCharObject* player);

private:
    // What one pass works on, fetched once at its start.
    struct sPass {
        std::vector<sTileObjectInfo*> tiles;
        std::vector<engine::Rect> tileReach;  // per tile, the box all its edges lie in
        CBasicCharObject* player = nullptr;
        engine::Array* enemies = nullptr;
        engine::Array* ghosts = nullptr;
        engine::Array* playerBullets = nullptr;
        engine::Array* enemyBullets = nullptr;
        engine::Array* snowBalls = nullptr;
        engine::Array* items = nullptr;
        engine::Array* bosses = nullptr;
        engine::Array* bubbles = nullptr;
        engine::Array* specials = nullptr;
        engine::Rect screen;
    };

    // Step 1: the tile infos, the player and the object lists.
    static sPass Fetch();
    // Step 2: contact resets and tile tests of every object that meets tiles.
    static void CollisionTile(const sPass& pass);
    static void TilePlayer(const sPass& pass);
    // Enemies and ghosts: the same resets and tests, ghosts without the fire-wall reset and
    // with their own hop threshold.
    static void TileEnemy(const sPass& pass, CBasicEnemyObject* enemy, bool ghost);
    static void TileBosses(const sPass& pass);
    static void TileBullets(const sPass& pass);
    static void TileSnowBalls(const sPass& pass);
    // Step 3: the screen rectangle (left edge at 2, right edge at the play field's width).
    static engine::Rect GetScreenRect();
    // Step 4: screen-edge tests.
    static void CollisionWall(const sPass& pass);
    // Step 5: the object classes' pair tests, in their fixed order.
    static void CollisionPairs(const sPass& pass);
    // Step 6: the player meets enemies: contact deaths, super kills and full snowballs.
    static void CollisionPlayerAndEnemy(const sPass& pass);
    // Step 6, one full snowball the player touches from the given side.
    static void PlayerAndSnowBall(CBasicCharObject* player, CBasicEnemyObject* enemy, int side,
                                  const engine::Rect& ballRect, engine::Rect& standOn);
    // Step 7: the player meets ghosts.
    static void CollisionPlayerAndGhost(const sPass& pass);
    // Step 8: bubbles against each other, the thorn ceiling, the player, the screen and shots.
    static void CollisionBubble(const sPass& pass);
    // Step 9: removal queues, a dead player and a pending bulk removal.
    static void RemoveProcess(const sPass& pass);
};

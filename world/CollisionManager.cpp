/*
 * Runs one frame's collision pass over the world. Fetch gathers the object lists, the tiles and
 * the screen rectangle into one sPass that the stages share: tiles, walls, object pairs, the
 * player against enemies and ghosts, bubbles, and last the removals. The stages mostly decide who
 * is tested against whom and leave the reaction to the objects' own methods. Results travel
 * between stages as flags on the objects, such as contact and may-move, so the order of the stages
 * matters.
 */
#include "world/CollisionManager.h"

#include <algorithm>

#include "bosses/BossCharObject.h"
#include "bosses/BubbleBallObject.h"
#include "core/BasicScene.h"
#include "core/FontManager.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "core/Log.h"
#include "enemies/BasicEnemyObject.h"
#include "map/MapManager.h"
#include "map/TileObjectInfo.h"
#include "world/BasicBulletObject.h"
#include "world/BasicCharObject.h"
#include "world/BasicItemObject.h"
#include "world/FireBulletObject.h"
#include "world/NearbyObjects.h"
#include "world/ObjectManager.h"
#include "world/SnowBallObject.h"

namespace {

// A dying enemy knocked out by a rolling snowball ignores tiles until it has risen this far.
constexpr float kTilePassRise = 96.0f;
// A landed full snowball hops again after a fall of at least this much.
constexpr float kEnemyHopFall = 180.0f;
constexpr float kGhostHopFall = 192.0f;
// The thorn ceiling also bursts bubbles in a band this far above it, across the field.
constexpr float kThornBandRise = 140.0f;
constexpr float kFieldWidth = 672.0f;
constexpr int32_t kSpriteBubbleFirst = 126;
constexpr int32_t kSpriteBubbleBurst = 128;

CGameManager* Game() { return CSingleton<CGameManager>::GetSingleton(); }
CObjectManager* Objects() { return CSingleton<CObjectManager>::GetSingleton(); }

// The start-of-pass reset of a character's contact flags, may-move flags and slope.
void ResetContacts(CBasicCharObject* character) {
    character->SetCollTop(false);
    character->SetCollBottom(false);
    character->SetCollLeft(false);
    character->SetCollRight(false);
    // Contacts start false but the may-move flags start true, so a character that touches nothing
    // is free both ways.
    character->SetMoveLeft(true);
    character->SetMoveRight(true);
    character->SetSlopeTile(TILE_STATE_NONE);
}

void TestTiles(const std::vector<sTileObjectInfo*>& tiles, CBasicCharObject* character) {
    // Characters are handed each tile in list order, without the reach check that shots get, so a
    // tile test sees whatever the tiles before it did to the character.
    for (const sTileObjectInfo* tile : tiles) character->CollisionObjectAndTile(tile);
}

// The box a rectangle covers, whichever way its size runs.
engine::Rect Covered(const engine::Rect& r) {
    // A rectangle at x 10 with width -4 becomes one at x 6 with width 4. Union works with origin
    // plus size as the far edge, so it needs boxes in this form.
    const float x0 = std::min(r.origin.x, r.origin.x + r.size.width),
                x1 = std::max(r.origin.x, r.origin.x + r.size.width);
    const float y0 = std::min(r.origin.y, r.origin.y + r.size.height),
                y1 = std::max(r.origin.y, r.origin.y + r.size.height);
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::min(a.origin.x, b.origin.x), y0 = std::min(a.origin.y, b.origin.y);
    const float x1 = std::max(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const float y1 = std::max(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

// All a tile's edges lie in: its rectangle, and a slope's corner points.
engine::Rect TileReach(const sTileObjectInfo* tile) {
    engine::Rect box = Covered(tile->rect);
    if (const auto* slope = dynamic_cast<const sSlopeTileObjectInfo*>(tile)) {
        // Each corner joins as a box of no size, which stretches the result just far enough to
        // hold that point.
        for (const engine::Vec2& p : slope->pt) box = Union(box, engine::Rect(p.x, p.y, 0, 0));
    }
    return box;
}

// What a shot's swept tests can cross: the box of last frame's rectangle and this one's,
// with a point's slack for rounding.
engine::Rect SweptBox(const CBasicBulletObject* shot) {
    // Covers the whole path of a fast shot: with last frame's box at x 100 to 110 and this one's
    // at 160 to 170, the result runs from 99 to 171, so a tile at 130 is still tested. It relies
    // on the previous rectangle having been stored at the start of the frame.
    const engine::Rect box = Union(Covered(shot->GetPrevRect()), Covered(shot->GetRect(false)));
    return engine::Rect(box.origin.x - 1, box.origin.y - 1, box.size.width + 2, box.size.height + 2);
}

// A shot meets the tiles its swept box reaches, in their order; the box follows the shot
// when a tile stops it.
void SweptTileTests(const std::vector<sTileObjectInfo*>& tiles, const std::vector<engine::Rect>& reach,
                    CBasicBulletObject* shot) {
    engine::Rect swept = SweptBox(shot);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // reach must hold one box per tile in the same order as tiles, as Fetch builds it; the
        // shared index is all that ties them together.
        if (!IsRectOverlap(swept, reach[i])) continue;
        shot->CollisionObjectAndTile(tiles[i]);
        swept = SweptBox(shot);
    }
}

bool IsFireBreathDown(CBasicBulletObject* bullet) {
    const int32_t type = bullet->GetSpriteType();
    // The number check comes first, so the cast is tried only for sprite types 108 to 110. Both
    // must agree before a shot counts as a downward breath.
    if (type < 108 || type > 110) return false;
    const auto* breath = dynamic_cast<const CFireBulletObject*>(bullet);
    return breath != nullptr && breath->GetFireBulletType() == FIRE_BULLET_DOWN;
}

}  // namespace

void CCollisionManager::CollisionProcess() {
    // The pass points at the manager's own lists rather than at copies. RemoveProcess therefore
    // stays last: it takes objects out of lists that the stages before it walk.
    const sPass pass = Fetch();
    CollisionTile(pass);
    CollisionWall(pass);
    CollisionPairs(pass);
    CollisionPlayerAndEnemy(pass);
    CollisionPlayerAndGhost(pass);
    CollisionBubble(pass);
    RemoveProcess(pass);
}

bool CCollisionManager::IsPlayerHurtable(const CBasicCharObject* player) {
    // One death at a time: a fire hit on a player already dying would switch his death to
    // the burnt pictures half way, and it would never end.
    const bool dying =
        player->GetCharacterState() == CHAR_STATE_DYING || player->GetCharacterState() == CHAR_STATE_DEAD;
    // Each of the four conditions protects on its own. Callers ask again before each hit, so a hit
    // that sets the player dying also stops the next one in the same frame.
    return !Game()->GetCheat() && player->GetZombieTime() <= 0.0f && !player->GetSuper() && !dying;
}

CCollisionManager::sPass CCollisionManager::Fetch() {
    CObjectManager* objects = Objects();
    sPass pass;
    pass.tiles = CSingleton<CMapManager>::GetSingleton()->GetTileObjectInfo();
    pass.tileReach.reserve(pass.tiles.size());
    // Worked out once per frame here, because each shot in TileBullets goes through the same
    // boxes.
    for (const sTileObjectInfo* tile : pass.tiles) pass.tileReach.push_back(TileReach(tile));
    pass.player = objects->GetPlayer();
    pass.enemies = objects->GetEnemy();
    pass.ghosts = objects->GetEnemyGhost();
    pass.playerBullets = objects->GetBullet();
    pass.enemyBullets = objects->GetEnemyBullet();
    pass.snowBalls = objects->GetSnowBall();
    pass.items = objects->GetItem();
    pass.bosses = objects->GetBoss();
    pass.bubbles = objects->GetBubbleBall();
    pass.specials = objects->GetSpecial();
    pass.screen = GetScreenRect();
    return pass;
}

void CCollisionManager::CollisionTile(const sPass& pass) {
    TilePlayer(pass);
    ForEachObject<CBasicEnemyObject>(pass.enemies, [&](CBasicEnemyObject* e) { TileEnemy(pass, e, false); });
    ForEachObject<CBasicEnemyObject>(pass.ghosts, [&](CBasicEnemyObject* g) { TileEnemy(pass, g, true); });
    TileBosses(pass);
    TileBullets(pass);
    TileSnowBalls(pass);
}

void CCollisionManager::TilePlayer(const sPass& pass) {
    CBasicCharObject* player = pass.player;
    if (player == nullptr) return;
    ResetContacts(player);
    // A player riding a snowball skips the tiles, but the reset above has already run, so he keeps
    // no contacts from the frame before.
    if (player->GetTileCollision() && !player->GetSnowRide()) TestTiles(pass.tiles, player);
    // On a slope the player is free both ways.
    if (player->GetSlopeTile() != TILE_STATE_NONE) {
        // Overrides what the tile tests have just recorded, so this has to come after them.
        player->SetCollLeft(true);
        player->SetCollRight(true);
        player->SetMoveLeft(true);
        player->SetMoveRight(true);
    }
}

void CCollisionManager::TileEnemy(const sPass& pass, CBasicEnemyObject* enemy, bool ghost) {
    ResetContacts(enemy);
    enemy->SetTileEnd(false);
    // Only ordinary enemies have this flag cleared here; a ghost keeps whatever value it has.
    if (!ghost) enemy->SetFireWallRecovery(false);
    if (enemy->GetTileCollision()) {
        // An enemy knocked out at y 100 passes through tiles until it reaches y 196. The return
        // also skips the hop and slope steps below, so in these frames it has only the cleared
        // contact flags.
        if (enemy->GetCharacterState() == CHAR_STATE_DYING && enemy->GetTilePassThrough()) {
            // Tiles count again from the next frame.
            if (enemy->GetPosition().y >= enemy->GetKnockOutPosition().y + kTilePassRise)
                enemy->SetTilePassThrough(false);
            return;
        }
        TestTiles(pass.tiles, enemy);
    }
    if (enemy->GetCollBottom() && enemy->GetSnowBallLevel() == SNOWBALL_LEVEL_FULL) {
        float fall = enemy->GetFallDistance();
        // A bouncing enemy's own jump does not count as falling: with a jump height of 60, a fall
        // of 230 counts as 170 and stays down, while 240 counts as 180 and hops. Ghosts get no
        // deduction but need 192.
        if (!ghost && enemy->GetBounce()) fall -= static_cast<float>(enemy->GetCharacterData().nJumpHeight);
        if (fall >= (ghost ? kGhostHopFall : kEnemyHopFall)) enemy->JumpSnowBall(enemy->GetDirectionState());
    }
    // An enemy turning round on a slope may leave either way, whatever the tile tests blocked. The
    // slope tile is known only after those tests.
    if (enemy->GetSlopeTile() != TILE_STATE_NONE && enemy->GetChangeDirection()) {
        enemy->SetMoveLeft(true);
        enemy->SetMoveRight(true);
    }
}

void CCollisionManager::TileBosses(const sPass& pass) {
    ForEachObject<CBossCharObject>(pass.bosses, [&](CBossCharObject* boss) {
        // Taken once before the loop, so the tiles are picked by where the boss stood at the
        // start, even if one of them moves it.
        const engine::Rect rect = boss->GetRect(false);
        boss->SetCollTop(false);
        boss->SetCollBottom(false);
        boss->SetCollLeft(false);
        boss->SetCollRight(false);
        // Checked after the flags are cleared, so a boss that ignores tiles does not keep old
        // contacts.
        if (!boss->GetTileCollision()) return;
        for (const sTileObjectInfo* tile : pass.tiles) {
            if (IsRectOverlap(tile->rect, rect)) boss->CollisionObjectAndTile(tile);
        }
    });
}

void CCollisionManager::TileBullets(const sPass& pass) {
    ForEachObject<CBasicBulletObject>(
        pass.playerBullets, [&](CBasicBulletObject* bullet) { SweptTileTests(pass.tiles, pass.tileReach, bullet); });
    // A downward fire breath goes through platforms.
    ForEachObject<CBasicBulletObject>(pass.enemyBullets, [&](CBasicBulletObject* bullet) {
        // The breath is left out of the tile stage only; the wall and pair stages still handle it.
        if (!IsFireBreathDown(bullet)) SweptTileTests(pass.tiles, pass.tileReach, bullet);
    });
}

void CCollisionManager::TileSnowBalls(const sPass& pass) {
    ForEachObject<CSnowBallObject>(pass.snowBalls, [&](CSnowBallObject* ball) {
        // The slope is cleared for each ball, but the bottom contact only for balls that meet
        // tiles; the others keep their last value.
        ball->SetSlopeTile(TILE_STATE_NONE);
        if (!ball->GetTileCollision()) return;
        ball->SetCollBottom(false);
        for (const sTileObjectInfo* tile : pass.tiles) ball->CollisionObjectAndTile(tile);
    });
}

engine::Rect CCollisionManager::GetScreenRect() {
    engine::Size field;
    auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene());
    if (scene != nullptr) {
        // Without a running scene of this type, or without its view layer, field keeps its default
        // size.
        if (CBasicLayer* view = scene->GetViewLayer()) field = view->contentSize();
    }
    // The left edge is moved in by 2 and the width cut by the same amount, so the right edge stays
    // put: a field 672 wide gives x 2 to 672.
    return engine::Rect(2, 0, field.width - 2, field.height);
}

void CCollisionManager::CollisionWall(const sPass& pass) {
    const engine::Rect& screen = pass.screen;
    // Walls follow tiles, so a character pushed by a tile is still checked against the screen in
    // the same frame. Bubbles are missing here because CollisionBubble holds them inside the
    // screen itself.
    if (pass.player != nullptr) pass.player->CollisionObjectAndWall(screen);
    auto character = [&](CBasicCharObject* c) { c->CollisionObjectAndWall(screen); };
    ForEachObject<CBasicEnemyObject>(pass.enemies, character);
    ForEachObject<CBasicEnemyObject>(pass.ghosts, character);
    ForEachObject<CBossCharObject>(pass.bosses, character);
    auto bullet = [&](CBasicBulletObject* b) { b->CollisionObjectAndWall(screen); };
    ForEachObject<CBasicBulletObject>(pass.playerBullets, bullet);
    ForEachObject<CBasicBulletObject>(pass.enemyBullets, bullet);
    ForEachObject<CSnowBallObject>(pass.snowBalls,
                                   [&](CSnowBallObject* ball) { ball->CollisionObjectAndWall(screen); });
}

void CCollisionManager::CollisionPairs(const sPass& pass) {
    CBasicCharObject* player = pass.player;
    // Each pair test below does something only where the two rectangles touch, so each
    // object meets only the nearby ones, in the list's order.
    CNearbyObjects enemies(pass.enemies);
    for (std::size_t i = 0, count = enemies.size(); i < count; ++i) {
        auto* a = static_cast<CBasicEnemyObject*>(enemies.at(i));
        // Looks only at a: an enemy already hit by a snowball starts no test of its own, but b is
        // not checked for it here.
        if (a->GetHitSnowBall()) continue;
        enemies.ForEachTouching(
            a, i, [a](CBasicObject* b) { a->CollisionObjectAndEnemy(static_cast<CBasicEnemyObject*>(b)); });
    }
    // Shots against one list; each starts with its contact flag clear.
    auto shotsAgainst = [](engine::Array* shots, engine::Array* targets, auto test) {
        CNearbyObjects near(targets);
        ForEachObject<CBasicBulletObject>(shots, [&](CBasicBulletObject* shot) {
            // Cleared on each call, not once per frame. Player shots go through three lists, so
            // after the three calls a contact set by the enemy or ghost list no longer shows.
            shot->SetCollision(false);
            near.ForEachTouching(shot, CNearbyObjects::npos, [&](CBasicObject* target) { (shot->*test)(target); });
        });
    };
    shotsAgainst(pass.playerBullets, pass.enemies, &CBasicBulletObject::CollisionObjectAndEnemy);
    shotsAgainst(pass.playerBullets, pass.ghosts, &CBasicBulletObject::CollisionObjectAndEnemy);
    shotsAgainst(pass.playerBullets, pass.bosses, &CBasicBulletObject::CollisionObjectAndBoss);
    if (player != nullptr && !player->SkipAfterProcess()) {
        ForEachObject<CBasicBulletObject>(pass.enemyBullets,
                                          [&](CBasicBulletObject* shot) { shot->CollisionObjectAndPlayer(player); });
    }
    // Enemy shots meet enemies as well. This runs after the player's test and clears their contact
    // flag again first.
    shotsAgainst(pass.enemyBullets, pass.enemies, &CBasicBulletObject::CollisionObjectAndEnemy);
    if (player != nullptr) {
        ForEachObject<CSnowBallObject>(pass.snowBalls,
                                       [&](CSnowBallObject* ball) { ball->CollisionObjectAndPlayer(player); });
    }
    // Works like shotsAgainst, but leaves the ball's contact flag alone. The method pointer lets
    // one loop serve enemies, ghosts and bosses, which each have their own test.
    auto ballsAgainst = [&](engine::Array* targets, void (CSnowBallObject::*test)(CBasicObject*)) {
        CNearbyObjects near(targets);
        ForEachObject<CSnowBallObject>(pass.snowBalls, [&](CSnowBallObject* ball) {
            near.ForEachTouching(ball, CNearbyObjects::npos, [&](CBasicObject* target) { (ball->*test)(target); });
        });
    };
    ballsAgainst(pass.enemies, &CSnowBallObject::CollisionObjectAndEnemy);
    ballsAgainst(pass.ghosts, &CSnowBallObject::CollisionObjectAndEnemyGhost);
    ballsAgainst(pass.bosses, &CSnowBallObject::CollisionObjectAndBoss);
    if (player != nullptr) {
        ForEachObject<CBasicItemObject>(pass.items,
                                        [&](CBasicItemObject* item) { player->CollisionObjectAndItem(item); });
    }
    // Not the same condition as IsPlayerHurtable: riding a snowball or bubble rules the test out
    // here, while a super or dying player still reaches the boss's method.
    if (player != nullptr && !player->GetSnowRide() && !player->GetBubbleRide() && !Game()->GetCheat() &&
        player->GetZombieTime() <= 0.0f) {
        ForEachObject<CBossCharObject>(pass.bosses,
                                       [&](CBossCharObject* boss) { boss->CollisionObjectAndPlayer(player); });
    }
    ForEachObject<CBossCharObject>(pass.bosses, [&](CBossCharObject* boss) {
        // Each boss is given the whole enemy list with no nearby check, so its method is also
        // called for enemies that do not touch it.
        ForEachObject<CBasicEnemyObject>(pass.enemies, [&](CBasicEnemyObject* e) { boss->CollisionObjectAndEnemy(e); });
    });
}

void CCollisionManager::CollisionPlayerAndEnemy(const sPass& pass) {
    CBasicCharObject* player = pass.player;
    if (player == nullptr) return;
    // Comes before the riding check, so it also runs for a player who is riding and for whom the
    // rest is skipped.
    player->ClearPushSnowBall();
    if (player->GetSnowRide() || player->GetBubbleRide()) return;
    // A copy from before the loop: each enemy is compared with the same rectangle, whatever
    // happens to the player meanwhile.
    const engine::Rect p = player->GetRect(false);
    // Filled by PlayerAndSnowBall when a ball below the player is chosen, and used once the loop
    // is done. A ball at y 100 with height 40 puts the player's lower edge at 140 and leaves his x
    // as it was.
    engine::Rect standOn;
    ForEachObject<CBasicEnemyObject>(pass.enemies, [&](CBasicEnemyObject* e) {
        if (e->GetHitSnowBall() || e->IsDying()) return;
        const engine::Rect r = e->GetRect(false);
        if (!IsRectOverlap(p, r)) return;
        if (player->GetCharacterState() == CHAR_STATE_SUPER) {
            // While this flag is set, the check at the top of the loop passes over the enemy, so
            // it is not hit and scored again on each frame of contact.
            e->SetHitSnowBall(true);
            e->HitSnowBall(nullptr);
            Objects()->SpawnPoint(r.origin, POINT_KILL_8000);
        } else if (e->GetCharacterState() == CHAR_STATE_SNOWBALL) {
            // A ball that is not yet full neither hurts the player nor blocks or carries him.
            if (e->GetSnowBallLevel() < SNOWBALL_LEVEL_FULL) return;
            // CRect is given edges, not a size: origin (10, 20) with size 30 by 40 becomes 10, 20,
            // 40, 60.
            const CRect ball(r.origin.x, r.origin.y, r.origin.x + r.size.width, r.origin.y + r.size.height);
            PlayerAndSnowBall(player, e, player->GetCollisionRect().GetIsCheckCollision(ball), r, standOn);
        } else if (IsPlayerHurtable(player)) {
            // HitDamage gets no bullet it could ask for its kind, so the fire kind has to be set
            // before the call.
            if (e->GetMonsterType() == MONSTER_GUD40_FIRE) player->SetHitBulletType(BULLET_FIRE_FRONT);
            player->HitDamage(nullptr);
        }
    });
    // Put the player on top of the ball it stands on.
    if (player->GetBlockDirect() == BLOCK_DIRECT_DOWN)
        player->SetPosition(engine::Vec2(p.origin.x, standOn.origin.y + standOn.size.height), true);
}

void CCollisionManager::PlayerAndSnowBall(CBasicCharObject* player, CBasicEnemyObject* e, int sideValue,
                                          const engine::Rect& r, engine::Rect& standOn) {
    // The side tells where the ball lies as seen from the player. The player holds one ball per
    // frame: the first one beside or below him, replaced only when a later ball is below and the
    // held one is not.
    auto side = static_cast<enBlockDirect>(sideValue);
    if (side == BLOCK_DIRECT_NONE) return;
    // Both on the ground: a ball overlapping the upper zone lies beside the player.
    if (side == BLOCK_DIRECT_UP && player->GetCollBottom() && e->GetCollBottom())
        side = e->GetPosition().x <= player->GetPosition().x ? BLOCK_DIRECT_LEFT : BLOCK_DIRECT_RIGHT;
    // Only a resting ball is knocked away, and only by a player who stands or rises. With the
    // player at x 100 and the ball at 120 it hops right. A ball above is not recorded as the
    // player's ball.
    if (side == BLOCK_DIRECT_UP) {
        // The ball above hops away from the player.
        if (e->GetCollBottom() && (player->GetCollBottom() || player->GetGravityType() == GRAVITY_RISE))
            e->JumpSnowBall(player->GetPosition().x <= e->GetPosition().x ? DIRECTION_RIGHT : DIRECTION_LEFT);
    } else if (player->GetSnowBallEnemy() == nullptr) {
        if (side == BLOCK_DIRECT_DOWN) {
            player->SetCollBottom(true);
            standOn = r;
        } else if (side == BLOCK_DIRECT_RIGHT) {
            player->SetPushSnowBall(true);
            // A ball that cannot move right stops the player like a wall. Otherwise the ball is
            // marked as touched on its left, the side facing the player. This uses the may-move
            // flag that the tile stage has reset and updated.
            if (!e->GetMoveRight()) {
                player->SetCollRight(true);
                player->SetMoveRight(false);
            } else {
                e->SetCollLeft(true);
            }
        } else {
            // The mirror image for a ball on the left: it is touched on its right side.
            player->SetPushSnowBall(true);
            if (!e->GetMoveLeft()) {
                player->SetCollLeft(true);
                player->SetMoveLeft(false);
            } else {
                e->SetCollRight(true);
            }
        }
        player->SetSnowBallEnemy(e);
        player->SetBlockDirect(side);
    } else if (side == BLOCK_DIRECT_DOWN && player->GetBlockDirect() != BLOCK_DIRECT_DOWN) {
        // Standing on a ball wins over pushing one; the pushed ball is left pressed as before.
        player->SetPushSnowBall(false);
        standOn = r;
        // Cannot be null, because the branch above has taken the case of no ball held.
        CBasicEnemyObject* previous = player->GetSnowBallEnemy();
        if (player->GetBlockDirect() == BLOCK_DIRECT_RIGHT) previous->SetCollLeft(true);
        else if (player->GetBlockDirect() == BLOCK_DIRECT_LEFT) previous->SetCollRight(true);
        player->SetSnowBallEnemy(e);
        player->SetCollBottom(true);
        player->SetBlockDirect(BLOCK_DIRECT_DOWN);
    }
    // Reached for each ball with a side, even one that was passed over because another is already
    // held.
    player->SetCollision(true);
    e->SetCollision(true);
}

void CCollisionManager::CollisionPlayerAndGhost(const sPass& pass) {
    CBasicCharObject* player = pass.player;
    // Only a snow ride protects from ghosts here; unlike in the enemy stage, a player in a bubble
    // can still be hurt.
    if (player == nullptr || player->GetSnowRide()) return;
    const engine::Rect p = player->GetRect(false);
    ForEachObject<CBasicEnemyObject>(pass.ghosts, [&](CBasicEnemyObject* ghost) {
        if (ghost->IsDying() || !IsRectOverlap(ghost->GetRect(false), p)) return;
        if (IsPlayerHurtable(player)) player->HitDamage(nullptr);
    });
}

void CCollisionManager::CollisionBubble(const sPass& pass) {
    CBasicCharObject* player = pass.player;
    const engine::Rect& screen = pass.screen;
    // The specials list may hold other kinds, so thorns are picked by tag; fn gets the world
    // rectangle of each.
    auto thorns = [&](auto fn) {
        ForEachObject<CBasicObject>(pass.specials, [&](CBasicObject* special) {
            if (special->GetObjectTag() == OBJECT_TAG_THORN) fn(special->GetRect(false));
        });
    };
    ForEachObject<CBubbleBallObject>(pass.bubbles, [](CBubbleBallObject* bubble) {
        bubble->SetCollTop(false);
        bubble->SetCollBottom(false);
        bubble->SetCollLeft(false);
        bubble->SetCollRight(false);
    });
    ForEachObject<CBubbleBallObject>(pass.bubbles, [&](CBubbleBallObject* a) {
        if (a->GetSpriteType() == kSpriteBubbleBurst) return;
        // The inner loop walks the whole list again, so a pair comes up from both sides and a
        // itself is not filtered out.
        ForEachObject<CBubbleBallObject>(pass.bubbles, [&](CBubbleBallObject* b) { a->CollisionObjectAndBubble(b); });
    });
    thorns([&](const engine::Rect& thorn) {
        // A thorn at y 500 with height 20 gives a band from y 640 to 660, over x 0 to 672.
        const engine::Rect band(0, thorn.origin.y + kThornBandRise, kFieldWidth, thorn.size.height);
        ForEachObject<CBubbleBallObject>(pass.bubbles, [&](CBubbleBallObject* bubble) {
            const int32_t type = bubble->GetSpriteType();
            // Bubbles showing sprite 126 or 128 are left alone by the thorns; 128 is also the type
            // that starts no bubble test above.
            if (type == kSpriteBubbleFirst || type == kSpriteBubbleBurst) return;
            const engine::Rect b = bubble->GetRect(false);
            if (IsRectOverlap(b, thorn)) bubble->ExplosionObject(true);
            if (IsRectOverlap(b, band)) bubble->ExplosionObject(true);
        });
    });
    if (player != nullptr) {
        // Cleared before the bubbles are tested, so the flag tells of this frame's contact only.
        player->SetPushBubbleBall(false);
        ForEachObject<CBubbleBallObject>(pass.bubbles,
                                         [&](CBubbleBallObject* b) { b->CollisionObjectAndPlayer(player); });
    }
    // A bubble's position is the centre of its rectangle.
    ForEachObject<CBubbleBallObject>(pass.bubbles, [&](CBubbleBallObject* bubble) {
        // Cleared a second time: from here on left and right mean the screen edges only, while top
        // and bottom keep what the bubble tests set.
        bubble->SetCollLeft(false);
        bubble->SetCollRight(false);
        const engine::Rect b = bubble->GetRect(false);
        const float y = bubble->GetPosition().y;
        if (b.origin.x < screen.origin.x) {
            // Half the width turns the edge into a centre: with the screen starting at 2, a bubble
            // 60 wide is put at x 32.
            bubble->SetPosition(engine::Vec2(screen.origin.x + b.size.width / 2, y), false);
            bubble->SetCollLeft(true);
        } else if (screen.origin.x + screen.size.width < b.origin.x + b.size.width) {
            bubble->SetPosition(engine::Vec2(screen.origin.x + screen.size.width - b.size.width / 2, y), false);
            bubble->SetCollRight(true);
        }
    });
    // The wall test runs again because the bubble tests above may have moved the player, and the
    // thorn test below reads his position.
    if (player != nullptr) player->CollisionObjectAndWall(screen);
    if (player != nullptr && !player->GetSnowRide()) {
        thorns([&](const engine::Rect& thorn) {
            if (IsRectOverlap(thorn, player->GetRect(false)) && IsPlayerHurtable(player)) player->HitDamage(nullptr);
        });
    }
    // Shots and snowballs meet the bubbles after these have been put back inside the screen. The
    // whole list is walked here, with no nearby check.
    ForEachObject<CBasicBulletObject>(pass.playerBullets, [&](CBasicBulletObject* shot) {
        ForEachObject<CBasicObject>(pass.bubbles, [&](CBasicObject* b) { shot->CollisionObjectAndBubble(b); });
    });
    ForEachObject<CSnowBallObject>(pass.snowBalls, [&](CSnowBallObject* ball) {
        ForEachObject<CBasicObject>(pass.bubbles, [&](CBasicObject* b) { ball->CollisionObjectAndBubble(b); });
    });
}

void CCollisionManager::RemoveProcess(const sPass& pass) {
    CObjectManager* objects = Objects();
    objects->RemoveEnemy();
    objects->RemoveEnemyGhost();
    objects->RemovePlayerBullet();
    objects->RemoveEnemyBullet();
    objects->RemoveSnowBall();
    objects->RemoveEffect();
    objects->RemoveItem();
    objects->RemoveBoss();
    objects->RemoveBubbleBall();
    objects->RemoveSpecial();
    // The death is handled after the lists are cleaned, and pass.player is not used again once
    // RemovePlayer has run. The ghosts go with him, and the life display is redrawn from the count
    // as it stands after the removal.
    if (pass.player != nullptr && pass.player->GetDead()) {
        CSingleton<CLog>::GetSingleton()->Log("player dead");
        objects->RemovePlayer(true);
        objects->RemoveAllEnemyGhost();
        CSingleton<CFontManager>::GetSingleton()->updateFont(Game()->GetPlayerLife(), FONT_LIFE);
    }
    // Read at the very end, so a removal asked for during this pass, even by the player's death
    // just above, is carried out in the same frame.
    const enRemoveTag pending = Game()->GetRemoveTag();
    if (pending != REMOVE_NONE) objects->RemoveAllObject(pending);
}

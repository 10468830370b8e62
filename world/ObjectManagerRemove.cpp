// Removal: the queues and their flushes, bulk removal, the player's death and respawn.
#include "world/ObjectManager.h"

#include "bosses/BossCharObject.h"
#include "bosses/BubbleBallObject.h"
#include "core/LevelRules.h"
#include "data/DBManager.h"
#include "enemies/BasicEnemyObject.h"
#include "world/BasicBulletObject.h"
#include "world/BasicCharObject.h"
#include "world/BasicEffectObject.h"
#include "world/BasicItemObject.h"
#include "world/PointObject.h"
#include "world/SnowBallObject.h"

namespace {

// The effects an enemy holds (its snow layer, a flame) leave with it, however it was queued.
void RemoveHeldEffects(const engine::Array* enemies) {
    ForEachObject<CBasicEnemyObject>(enemies, [](CBasicEnemyObject* enemy) { enemy->RemoveHeldEffects(); });
}

// Looked up anew on each call, so the appearance effect and the later spawn both go by the level
// that is current at their own moment.
sLevelStart LevelStart() { return GetLevelStart(CSingleton<CGameManager>::GetSingleton()->GetCurrentLevel()); }

// Equals the value m_fGudSpawnTime starts with in the header, so a respawn puts that timer back to
// its initial setting.
constexpr float kGuardWaveDelay = 1.5f;

void DetachDisplaySprite(CBasicObject* object) {
    if (engine::Sprite* sprite = object->GetDefaultSprite()) {
        if (sprite->parent() != nullptr) sprite->removeFromParent();
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Queueing

void CObjectManager::Queue(engine::Array* queue, engine::Ref* object) {
    // Null is dropped here, so the AddRemove methods need no check of their own. The duplicate
    // test matters because the flushes act once per entry: an effect queued twice would have
    // RemoveEvent called twice.
    if (object != nullptr && !queue->contains(object)) queue->add(object);
}

// Queueing leaves the object in its live list, where walks and getters still find it until the
// matching Remove method flushes the queue.
void CObjectManager::AddRemoveEnemy(CBasicEnemyObject* enemy) { Queue(m_pRemoveEnemy.get(), enemy); }
void CObjectManager::AddRemoveEnemyGhost(CBasicEnemyObject* ghost) { Queue(m_pRemoveEnemyGhost.get(), ghost); }
void CObjectManager::AddRemovePlayerBullet(CBasicBulletObject* bullet) { Queue(m_pRemovePlayerBullet.get(), bullet); }
void CObjectManager::AddRemoveEnemyBullet(CBasicBulletObject* bullet) { Queue(m_pRemoveEnemyBullet.get(), bullet); }
void CObjectManager::AddRemoveEffect(CBasicEffectObject* effect) { Queue(m_pRemoveEffect.get(), effect); }
void CObjectManager::AddRemoveItem(CBasicItemObject* item) { Queue(m_pRemoveItem.get(), item); }
void CObjectManager::AddRemoveBoss(CBossCharObject* boss) { Queue(m_pRemoveBoss.get(), boss); }
void CObjectManager::AddRemovePoint(CBasicObject* point) { Queue(m_pRemovePoint.get(), point); }
void CObjectManager::AddRemoveBubbleBall(CBasicObject* bubble) { Queue(m_pRemoveBubbleBall.get(), bubble); }
void CObjectManager::AddRemoveSpecial(CBasicObject* special) { Queue(m_pRemoveSpecial.get(), special); }

// Queue's null and duplicate checks are repeated here because they must come before the effect: a
// ball reported twice in one frame would otherwise break twice on screen. Bulk removal takes balls
// away without the break effect.
void CObjectManager::AddRemoveSnowBall(CSnowBallObject* ball) {
    if (ball == nullptr || m_pRemoveSnowBall->contains(ball)) return;
    if (!m_bRemoveAll) SpawnEffectOfType(ball, kSnowBallBreakSprite, 0, true, nullptr);
    m_pRemoveSnowBall->add(ball);
}

// ---------------------------------------------------------------------------
// Flushing

void CObjectManager::Flush(engine::Array* queue, engine::Array* list) {
    // Taking the object out of the live list comes first, which is fine because the queue still
    // holds a reference and keeps it alive for the sprite step. The walk runs over the queue, so
    // removing from the list does not disturb it.
    ForEachObject<CBasicObject>(queue, [&](CBasicObject* object) {
        list->remove(object);
        DetachDisplaySprite(object);
    });
    // The last reference goes with the queue.
    queue->removeAll();
}

void CObjectManager::RemoveEnemy() {
    // Has to run before Flush, which empties the queue and with it the record of which enemies are
    // leaving.
    RemoveHeldEffects(m_pRemoveEnemy.get());
    Flush(m_pRemoveEnemy.get(), m_pEnemy.get());
    // Has to follow Flush, because it tests whether the pushed enemy is still in m_pEnemy.
    ForgetGoneObjects();
}

void CObjectManager::RemoveEnemyGhost() {
    RemoveHeldEffects(m_pRemoveEnemyGhost.get());
    Flush(m_pRemoveEnemyGhost.get(), m_pEnemyGhost.get());
}
void CObjectManager::RemovePlayerBullet() { Flush(m_pRemovePlayerBullet.get(), m_pBullet.get()); }
void CObjectManager::RemoveEnemyBullet() { Flush(m_pRemoveEnemyBullet.get(), m_pEnemyBullet.get()); }
void CObjectManager::RemoveSnowBall() { Flush(m_pRemoveSnowBall.get(), m_pSnowBall.get()); }
void CObjectManager::RemoveItem() { Flush(m_pRemoveItem.get(), m_pItem.get()); }
void CObjectManager::RemoveBoss() { Flush(m_pRemoveBoss.get(), m_pBoss.get()); }
void CObjectManager::RemoveSpecial() { Flush(m_pRemoveSpecial.get(), m_pSpecial.get()); }

// During bulk removal the callbacks are dropped. A death or appearance effect cut off that way
// therefore leads to no respawn and no game over.
void CObjectManager::RemoveEffect() {
    // The callback is handed over before the effect goes; it runs in the next frame.
    if (!m_bRemoveAll)
        ForEachObject<CBasicEffectObject>(m_pRemoveEffect.get(), [](CBasicEffectObject* fx) { fx->RemoveEvent(); });
    Flush(m_pRemoveEffect.get(), m_pEffect.get());
}

void CObjectManager::RemovePoint() {
    // The picture is the display sprite inside the node; the node leaves the play field too.
    ForEachObject<CBasicObject>(m_pRemovePoint.get(), [](CBasicObject* node) {
        // Flush detaches just the sprite from GetDefaultSprite, so the node is taken off its
        // parent here, while the queue still lists it.
        if (node->parent() != nullptr) node->removeFromParent();
    });
    Flush(m_pRemovePoint.get(), m_pPoint.get());
}

void CObjectManager::RemoveBubbleBall() {
    // A rider is set down before the bubble carrying it goes.
    if (CBasicCharObject* player = GetPlayer()) {
        ForEachObject<CBasicObject>(m_pRemoveBubbleBall.get(), [player](CBasicObject* bubble) {
            // Both conditions are needed: a player riding one bubble keeps riding when a different
            // bubble is removed.
            if (player->GetBubbleRide() && player->GetHitBubble() == bubble) player->Act_BubbleRideOut();
        });
    }
    Flush(m_pRemoveBubbleBall.get(), m_pBubbleBall.get());
}

void CObjectManager::ForgetGoneObjects() {
    CBasicCharObject* player = GetPlayer();
    if (player == nullptr) return;
    CBasicEnemyObject* pushed = player->GetSnowBallEnemy();
    // With no pushed enemy recorded, a push flag that is still set is stale and gets cleared. With
    // one recorded, the push ends once that enemy has left the list; if another enemy was removed,
    // the push goes on.
    if (pushed == nullptr ? player->GetPushSnowBall() : !m_pEnemy->contains(pushed)) player->ClearPushSnowBall();
}

// ---------------------------------------------------------------------------
// Removing whole lists

void CObjectManager::RemoveAllEnemy() {
    // The RemoveAll methods queue the list's objects and then use the ordinary flush, so its extra
    // steps, here the held effects and the pushed snowball, happen as well. Objects already queued
    // in this frame are not added twice.
    ForEachObject<CBasicEnemyObject>(m_pEnemy.get(), [this](CBasicEnemyObject* enemy) { AddRemoveEnemy(enemy); });
    RemoveEnemy();
}

void CObjectManager::RemoveAllEnemyGhost() {
    ForEachObject<CBasicEnemyObject>(m_pEnemyGhost.get(),
                                     [this](CBasicEnemyObject* ghost) { AddRemoveEnemyGhost(ghost); });
    RemoveEnemyGhost();
}

void CObjectManager::RemoveAllPlayerBullet() {
    ForEachObject<CBasicBulletObject>(m_pBullet.get(),
                                      [this](CBasicBulletObject* shot) { AddRemovePlayerBullet(shot); });
    RemovePlayerBullet();
}

void CObjectManager::RemoveAllEnemyBullet() {
    ForEachObject<CBasicBulletObject>(m_pEnemyBullet.get(),
                                      [this](CBasicBulletObject* shot) { AddRemoveEnemyBullet(shot); });
    RemoveEnemyBullet();
}

void CObjectManager::RemoveAllSnowBall() {
    // Called outside RemoveAllObject, this spawns a break effect for each ball not yet queued:
    // three balls, three effects.
    ForEachObject<CSnowBallObject>(m_pSnowBall.get(), [this](CSnowBallObject* ball) { AddRemoveSnowBall(ball); });
    RemoveSnowBall();
}

void CObjectManager::RemoveAllEffect() {
    // An effect marked with the running removal mode outlives it.
    ForEachObject<CBasicEffectObject>(m_pEffect.get(), [this](CBasicEffectObject* fx) {
        // Outside RemoveAllObject the running mode reads REMOVE_NONE, so an effect whose skip tag
        // has that value stays. An effect queued earlier goes regardless of its tag, since the
        // flush takes the whole queue.
        if (fx->GetRemoveSkipTag() != m_eRemoveTag) AddRemoveEffect(fx);
    });
    RemoveEffect();
}

void CObjectManager::RemoveAllItem() {
    ForEachObject<CBasicItemObject>(m_pItem.get(), [this](CBasicItemObject* item) { AddRemoveItem(item); });
    RemoveItem();
}

void CObjectManager::RemoveAllBoss() {
    ForEachObject<CBossCharObject>(m_pBoss.get(), [this](CBossCharObject* boss) { AddRemoveBoss(boss); });
    RemoveBoss();
}

void CObjectManager::RemoveAllPoint() {
    ForEachObject<CBasicObject>(m_pPoint.get(), [this](CBasicObject* point) { AddRemovePoint(point); });
    RemovePoint();
}

void CObjectManager::RemoveAllBubbleBall() {
    ForEachObject<CBasicObject>(m_pBubbleBall.get(), [this](CBasicObject* bubble) { AddRemoveBubbleBall(bubble); });
    RemoveBubbleBall();
}

void CObjectManager::RemoveAllSpecial() {
    ForEachObject<CBasicObject>(m_pSpecial.get(), [this](CBasicObject* special) { AddRemoveSpecial(special); });
    RemoveSpecial();
}

namespace {

using RemoveAllMember = void (CObjectManager::*)();

// The lists each bulk-removal mode empties, in order.
constexpr RemoveAllMember kAllButPlayer[] = {
    &CObjectManager::RemoveAllEnemy,       &CObjectManager::RemoveAllEnemyGhost, &CObjectManager::RemoveAllPlayerBullet,
    &CObjectManager::RemoveAllEnemyBullet, &CObjectManager::RemoveAllSnowBall,   &CObjectManager::RemoveAllEffect,
    &CObjectManager::RemoveAllItem,        &CObjectManager::RemoveAllBoss,       &CObjectManager::RemoveAllPoint,
    &CObjectManager::RemoveAllBubbleBall,  &CObjectManager::RemoveAllSpecial,
};
// Bosses, player bullets, snowballs, items and specials stay in this mode. The player stays too,
// so emptying the bubbles sets down a rider.
constexpr RemoveAllMember kBossDefeated[] = {
    &CObjectManager::RemoveAllEnemy, &CObjectManager::RemoveAllEnemyBullet, &CObjectManager::RemoveAllEffect,
    &CObjectManager::RemoveAllPoint, &CObjectManager::RemoveAllBubbleBall,
};
constexpr RemoveAllMember kBossStageClear[] = {
    &CObjectManager::RemoveAllEnemy,
    &CObjectManager::RemoveAllEffect,
    &CObjectManager::RemoveAllPlayerBullet,
    &CObjectManager::RemoveAllEnemyBullet,
};

// The length is deduced from the table, so a list can be added to a mode without keeping a count.
template <std::size_t N>
void RunAll(CObjectManager* objects, const RemoveAllMember (&members)[N]) {
    for (RemoveAllMember member : members) (objects->*member)();
}

}  // namespace

void CObjectManager::RemoveAllObject(enRemoveTag mode) {
    // Both fields must be set before the first list is emptied. The flag silences snowball break
    // effects, effect callbacks and the player's death effect; the mode decides which effects
    // survive.
    m_bRemoveAll = true;
    m_eRemoveTag = mode;
    switch (mode) {
        case REMOVE_ALL:
            // The player goes first, so the later bubble and pushed-snowball steps find no player
            // to update. RemoveAllPlayer asks for a death, but the flag set above suppresses it.
            RemoveAllPlayer();
            RunAll(this, kAllButPlayer);
            break;
        case REMOVE_ALL_BUT_PLAYER: RunAll(this, kAllButPlayer); break;
        case REMOVE_BOSS_DEFEATED: RunAll(this, kBossDefeated); break;
        case REMOVE_BOSS_STAGE_CLEAR: RunAll(this, kBossStageClear); break;
        // A mode without a case empties nothing, yet the resets below still run.
        default: break;
    }
    m_bRemoveAll = false;
    m_eRemoveTag = REMOVE_NONE;
    // The game manager's own tag is cleared along with the local fields, so it no longer names
    // this removal.
    CSingleton<CGameManager>::GetSingleton()->SetRemoveTag(REMOVE_NONE);
}

// ---------------------------------------------------------------------------
// The player's death and respawn

void CObjectManager::RemovePlayer(bool withDeath) {
    CBasicCharObject* player = GetPlayer();
    if (player == nullptr) return;
    // The effect is spawned while the player object still exists, since it takes its place from
    // it. GetRealDead picks what follows: GameOver, or StartPlayer, whose appearance effect in
    // turn ends in Call_SpawnPlayer. Without a death no effect is spawned, so nothing here brings
    // the player back.
    if (!m_bRemoveAll && withDeath) {
        ClearCarriedPowerUps();
        SpawnEffectOfType(player, kPlayerOutSprite, 0, true,
                          player->GetRealDead() ? &CObjectManager::GameOver : &CObjectManager::StartPlayer);
    }
    // The sprite must come off before the list lets go of the player, as the pointer may not be
    // usable afterwards. No queue is involved, so GetPlayer stops finding this player at once.
    DetachDisplaySprite(player);
    m_pPlayer->remove(player);
}

void CObjectManager::StartPlayer() {
    // The effect's point and the player's point are separate fields of the level start, so the two
    // positions can differ.
    SpawnEffectOfType(LevelStart().effect, DIRECTION_LEFT, kPlayerShowSprite, true, &CObjectManager::Call_SpawnPlayer);
    m_fGudSpawnTime = kGuardWaveDelay;
}

void CObjectManager::Call_SpawnPlayer() { SpawnPlayer(LevelStart().player, DIRECTION_LEFT); }

void CObjectManager::GameOver() { CSingleton<CGameManager>::GetSingleton()->SetGameOver(true); }

void CObjectManager::testAllDying() {
    // The walk covers the enemies present at its start; ghosts and bosses have their own lists and
    // are not struck.
    ForEachObject<CBasicEnemyObject>(m_pEnemy.get(), [](CBasicEnemyObject* enemy) {
        enemy->SetHitSnowBall(true);
        // There is no ball behind this strike, so null is passed in its place; the hit flag is set
        // beforehand.
        enemy->HitSnowBall(nullptr);
    });
}

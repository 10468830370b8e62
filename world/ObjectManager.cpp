#include "world/ObjectManager.h"

#include "bosses/BossCharObject.h"
#include "core/BasicScene.h"
#include "core/SoundManager.h"
#include "data/ResourceManager.h"
#include "data/SpriteBatchNode.h"
#include "engine/Director.h"
#include "engine/SpriteBatchNode.h"
#include "world/BasicCharObject.h"

namespace {
engine::Array* NewArray() { return new engine::Array(); }
}  // namespace

CObjectManager::CObjectManager()
    : m_pPlayer(NewArray()),
      m_pEnemy(NewArray()),
      m_pEnemyGhost(NewArray()),
      m_pBullet(NewArray()),
      m_pEnemyBullet(NewArray()),
      m_pSnowBall(NewArray()),
      m_pBubbleBall(NewArray()),
      m_pEffect(NewArray()),
      m_pItem(NewArray()),
      m_pBoss(NewArray()),
      m_pPoint(NewArray()),
      m_pRemoveEnemy(NewArray()),
      m_pRemoveEnemyGhost(NewArray()),
      m_pRemovePlayerBullet(NewArray()),
      m_pRemoveEnemyBullet(NewArray()),
      m_pRemoveSnowBall(NewArray()),
      m_pRemoveEffect(NewArray()),
      m_pRemoveItem(NewArray()),
      m_pRemoveBoss(NewArray()),
      m_pRemovePoint(NewArray()),
      m_pRemoveBubbleBall(NewArray()),
      m_pSpecial(NewArray()),
      m_pRemoveSpecial(NewArray()) {}

CObjectManager::~CObjectManager() = default;

void CObjectManager::Start() {
    m_bEnding = false;
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    game->SetStateClear(false);
    game->SetPumpkin(false);
    game->PushCountReset();
    game->StageDeadReset();
    game->StageTimeReset();
    game->StageScoreReset();
    const int level = game->GetCurrentLevel();
    game->SetStageMode(level % 10 == 9 ? STAGE_MODE_BOSS : STAGE_MODE_NORMAL);
    CSingleton<CSoundManager>::GetSingleton()->playStageBGM(true, true);
}

void CObjectManager::End() {
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    if (game->GetCurrentLevel() % 10 == 8) {
        // The next level is a boss level.
        CSoundManager* sound = CSingleton<CSoundManager>::GetSingleton();
        sound->stopBGM(true);
        sound->playEffectType(FX_STAGE_BOSS);
    }
    game->SetPumpkin(false);
}

void CObjectManager::Reset() {}
void CObjectManager::SpawnMapEnemys() {}

void CObjectManager::SpawnEnemy(const engine::Vec2&, enMonsterType, enPatternType, enDirectionState) {}
void CObjectManager::SpawnGhost(const engine::Vec2&, enMonsterType, enDirectionState) {}
void CObjectManager::SpawnGud(const engine::Vec2&, enMonsterType, int, enTransType, enDirectionState) {}
void CObjectManager::SpawnBubble(const engine::Vec2&, enTransType, enDirectionState, bool) {}
CSnowBallObject* CObjectManager::SpawnSnowBall(CBasicObject*, enSnowBallLevel, bool) { return nullptr; }
CBasicEffectObject* CObjectManager::SpawnEffectOfType(CBasicObject*, enSpriteType, int, bool, ObjectManagerCallback) {
    return nullptr;
}
CBasicEffectObject* CObjectManager::SpawnEffectOfType(const engine::Vec2&, enDirectionState, enSpriteType, bool,
                                                      ObjectManagerCallback) {
    return nullptr;
}
CBasicItemObject* CObjectManager::SpawnItem(const engine::Vec2&, enDirectionState, enItemType) { return nullptr; }
void CObjectManager::SpawnBossOfType(const engine::Vec2&, enDirectionState, enBossType) {}
void CObjectManager::SpawnBulletOfType(CBasicCharObject*, bool) {}
void CObjectManager::SpawnBulletOfType(const engine::Vec2&, enBulletType, enDirectionState, bool) {}
void CObjectManager::SpawnPoint(const engine::Vec2&, enPointType) {}
void CObjectManager::SpawnSpecial(const engine::Vec2&, enSpecialType, enDirectionState) {}

void CObjectManager::SpawnPlayer(const engine::Vec2& point, enDirectionState facing) {
    auto* player = new CBasicCharObject();
    CSpriteBatchNode* holder = CResourceManager::GetSingleton()->GetBatchNode(player->GetPlistName());
    if (holder == nullptr) {
        player->release();
        return;
    }
    player->Init(point, facing, CHAR_STATE_IDLE);
    // The batch node keeps the display sprite; it joins the play field under the object tag.
    engine::SpriteBatchNode* batch = holder->GetSpriteBatchNode();
    if (player->GetDefaultSprite() != nullptr) batch->addChild(player->GetDefaultSprite());
    CBasicScene* scene = dynamic_cast<CBasicScene*>(engine::Director::shared().runningScene());
    engine::Node* field = scene ? scene->GetViewLayer() : nullptr;
    if (field != nullptr && batch->parent() == nullptr) field->addChild(batch, OBJECT_TAG_PLAYER, OBJECT_TAG_PLAYER);
    m_pPlayer->add(player);
    player->release();
}

void CObjectManager::StartPlayer() {}

CBasicEnemyObject* CObjectManager::CreateEnemyObject(enMonsterType) { return nullptr; }
CBossCharObject* CObjectManager::CreateBossObject(enBossType) { return nullptr; }
CBasicBulletObject* CObjectManager::CreateBulletObject(enBulletType) { return nullptr; }
engine::Sprite* CObjectManager::CreatePointOfSprite(enPointType) { return nullptr; }
int CObjectManager::GetPointOfScore(enPointType) { return 0; }

CBasicCharObject* CObjectManager::GetPlayer() const { return static_cast<CBasicCharObject*>(m_pPlayer->last()); }
CBasicEnemyObject* CObjectManager::GetPumpkinEnemy() const { return nullptr; }

void CObjectManager::ObjectProcess(float) {}
void CObjectManager::Map40StageProcess(float) {}
bool CObjectManager::Map50StageProcess(float) { return false; }

void CObjectManager::AddRemoveEnemy(CBasicEnemyObject*) {}
void CObjectManager::AddRemoveEnemyGhost(CBasicEnemyObject*) {}
void CObjectManager::AddRemovePlayerBullet(CBasicBulletObject*) {}
void CObjectManager::AddRemoveEnemyBullet(CBasicBulletObject*) {}
void CObjectManager::AddRemoveSnowBall(CSnowBallObject*) {}
void CObjectManager::AddRemoveEffect(CBasicEffectObject*) {}
void CObjectManager::AddRemoveItem(CBasicItemObject*) {}
void CObjectManager::AddRemoveBoss(CBossCharObject*) {}
void CObjectManager::AddRemovePoint(CBasicObject*) {}
void CObjectManager::AddRemoveBubbleBall(CBasicObject*) {}
void CObjectManager::AddRemoveSpecial(CBasicObject*) {}

void CObjectManager::RemoveEnemy() {}
void CObjectManager::RemoveEnemyGhost() {}
void CObjectManager::RemovePlayerBullet() {}
void CObjectManager::RemoveEnemyBullet() {}
void CObjectManager::RemoveSnowBall() {}
void CObjectManager::RemoveEffect() {}
void CObjectManager::RemoveItem() {}
void CObjectManager::RemoveBoss() {}
void CObjectManager::RemovePoint() {}
void CObjectManager::RemoveBubbleBall() {}
void CObjectManager::RemoveSpecial() {}

void CObjectManager::RemoveAllEnemy() {}
void CObjectManager::RemoveAllEnemyGhost() {}
void CObjectManager::RemoveAllPlayerBullet() {}
void CObjectManager::RemoveAllEnemyBullet() {}
void CObjectManager::RemoveAllSnowBall() {}
void CObjectManager::RemoveAllEffect() {}
void CObjectManager::RemoveAllItem() {}
void CObjectManager::RemoveAllBoss() { m_pBoss->removeAll(); }
void CObjectManager::RemoveAllPoint() {}
void CObjectManager::RemoveAllBubbleBall() {}
void CObjectManager::RemoveAllSpecial() {}

void CObjectManager::RemoveAllObject(enRemoveTag mode) {
    switch (mode) {
        case REMOVE_ALL:
            RemovePlayer(true);
            RemoveAllBoss();
            break;
        case REMOVE_ALL_BUT_PLAYER: RemoveAllBoss(); break;
        default: break;
    }
    CSingleton<CGameManager>::GetSingleton()->SetRemoveTag(REMOVE_NONE);
}

void CObjectManager::RemovePlayer(bool /*withDeath*/) {
    if (m_pPlayer->empty()) return;
    if (engine::Sprite* sprite = GetPlayer()->GetDefaultSprite()) sprite->removeFromParent();
    m_pPlayer->removeAt(m_pPlayer->count() - 1);
}

void CObjectManager::Call_SpawnPlayer() {}
void CObjectManager::GameOver() {}
void CObjectManager::testAllDying() {}

#include "world/ObjectManager.h"

#include "core/SoundManager.h"
#include "world/BasicCharObject.h"

CObjectManager::CObjectManager() : m_pPlayer(new engine::Array()), m_pBoss(new engine::Array()) {}

CObjectManager::~CObjectManager() {
    m_pPlayer->release();
    m_pBoss->release();
}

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

void CObjectManager::ObjectProcess(float /*dt*/) {}

void CObjectManager::Map40StageProcess(float /*dt*/) {}

bool CObjectManager::Map50StageProcess(float /*dt*/) { return false; }

void CObjectManager::RemoveAllObject(enRemoveTag tag) {
    switch (tag) {
        case REMOVE_ALL:
            RemovePlayer(true);
            m_pBoss->removeAll();
            break;
        case REMOVE_ALL_BUT_PLAYER: m_pBoss->removeAll(); break;
        default: break;
    }
    CSingleton<CGameManager>::GetSingleton()->SetRemoveTag(REMOVE_NONE);
}

void CObjectManager::RemovePlayer(bool /*withDeath*/) {
    if (m_pPlayer->empty()) return;
    m_pPlayer->removeAt(m_pPlayer->count() - 1);
}

void CObjectManager::SpawnPlayer(const engine::Vec2& point, enDirectionState facing) {
    auto* player = new CBasicCharObject();
    player->Init(point, facing, CHAR_STATE_IDLE);
    m_pPlayer->add(player);
    player->release();
}

CBasicCharObject* CObjectManager::GetPlayer() const { return static_cast<CBasicCharObject*>(m_pPlayer->last()); }

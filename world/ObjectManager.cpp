#include "world/ObjectManager.h"

void CObjectManager::Start() {}

void CObjectManager::ObjectProcess(float /*dt*/) {}

void CObjectManager::Map40StageProcess(float /*dt*/) {}

bool CObjectManager::Map50StageProcess(float /*dt*/) { return false; }

void CObjectManager::RemoveAllObject(enRemoveTag /*tag*/) {
    CSingleton<CGameManager>::GetSingleton()->SetRemoveTag(REMOVE_NONE);
}

#pragma once

#include "data/DBManager.h"

namespace testsupport {

// The five databases the launch reads; a stage's objects take their records from them.
inline void LoadGameDatabases() {
    CDBManager* db = CDBManager::GetSingleton();
    db->LoadDBXML("sbdb.xml");
    db->LoadAnimationDBXML("animationdb.xml");
    db->LoadEffectDBXML("effectdb.xml");
    db->LoadEtcDBXML("etcdb.xml");
    db->LoadBossDBXML("bossdb.xml");
}

}  // namespace testsupport

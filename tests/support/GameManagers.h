#pragma once

#include "core/CoinManager.h"
#include "core/GameApplication.h"
#include "data/DBManager.h"

namespace testsupport {

// Every manager gone, as at the application's teardown, and the credit manager too: the
// application keeps that one to the end of the process, but a test must not hand it on.
inline void DestroyGameManagers() {
    CGameApplication::DestroyManagers();
    CCoinManager::DestroySingleton();
}

// The five databases, as the launch reads them; a stage's objects take their records from them.
inline void LoadGameDatabases() { CDBManager::GetSingleton()->LoadGameDatabases(); }

}  // namespace testsupport

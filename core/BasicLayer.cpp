#include "core/BasicLayer.h"

#include "core/BasicScene.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"

CBasicLayer::CBasicLayer() { setKeypadEnabled(true); }

CBasicLayer::~CBasicLayer() = default;

void CBasicLayer::keyBackClicked() {
    // Dropped while a pop-up is open: kept, it would reopen the pause menu after the resume.
    auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene());
    if (scene != nullptr && scene->GetPopUpLayer() != nullptr) return;
    CSingleton<CGameManager>::GetSingleton()->SetAppEndAlert(true);
}

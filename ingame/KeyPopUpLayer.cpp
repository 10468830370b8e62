#include "ingame/KeyPopUpLayer.h"

#include "core/BasicScene.h"
#include "core/GameHelper.h"

void CKeyPopUpLayer::remove() {
    if (auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene())) {
        if (CBasicLayer* input = scene->GetInputLayer()) input->setTouchEnabled(false);
    }
    CBasicPopUpLayer::remove();
}

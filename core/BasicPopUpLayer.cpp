#include "core/BasicPopUpLayer.h"

#include "core/BasicScene.h"
#include "core/GameHelper.h"

void CBasicPopUpLayer::remove() {
    auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene());
    if (scene == nullptr) return;
    if (CBasicLayer* ui = scene->GetUILayer()) ui->remove();
}

void CBasicPopUpLayer::exit(engine::Ref* /*sender*/) {
    if (auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene())) scene->RemovePopUp();
}

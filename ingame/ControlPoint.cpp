// The on-screen controls' places for a host that presses them from the keyboard.
#include "core/BasicScene.h"
#include "core/Entry.h"
#include "core/GameHelper.h"
#include "ingame/PadInputLayer.h"

extern "C" int tandrel_control_point(int control, float* x, float* y, float* reach) {
    if (control < 0 || control >= CPadInputLayer::kControlCount) return 0;
    auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene());
    auto* pad = scene != nullptr ? dynamic_cast<CPadInputLayer*>(scene->GetInputLayer()) : nullptr;
    engine::Node* picture = pad != nullptr ? pad->getChildByTag(control) : nullptr;
    if (picture == nullptr) return 0;
    // The edited layout as it stands: the picture's place and size.
    const engine::Vec2 centre = picture->convertToWorldSpace(engine::Vec2());
    *x = centre.x;
    *y = centre.y;
    *reach = pad->ControlRadius(control) * picture->scale();
    return 1;
}

#pragma once

#include "core/BasicPopUpLayer.h"

namespace engine {
class Ref;
}

// The stage-jump pop-up, a development aid: fifty numbered entries that reload a level.
class CStagePopUpLayer : public CBasicPopUpLayer {
public:
    CStagePopUpLayer() = default;
    ~CStagePopUpLayer() override = default;

    void Init() override;
    // The entry's tag is the chosen level index plus one.
    void stage(engine::Ref* sender);
};

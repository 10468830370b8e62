#pragma once

#include "ingame/BasicSprite.h"

class CBasicJoyStickInput;

// An analogue stick picture whose thumb follows the stick position.
class CBasicJoyStickSprite : public CBasicSprite {
public:
    CBasicJoyStickSprite() = default;
    ~CBasicJoyStickSprite() override;

    void onEnter() override;
    void onLeave() override;
    void Init() override {}

    void SetBackgroundSprite(engine::Sprite* sprite);
    void SetThumbSprite(engine::Sprite* sprite);
    engine::Sprite* GetThumbSprite() const { return static_cast<engine::Sprite*>(m_pThumbSprite); }
    // The stick radius becomes half the background's width when that is set.
    void SetJoyStickInput(CBasicJoyStickInput* input);
    CBasicJoyStickInput* GetJoyStickInput() const;
    void Tick(float elapsed);

private:
    engine::Node* m_pBackgroundSprite = nullptr;
    engine::Node* m_pThumbSprite = nullptr;
    engine::Node* m_pJoyStickInput = nullptr;
};

#pragma once

#include <cstdint>

#include "ingame/BasicSprite.h"

class CBasicButtonInput;

// A button drawn from up to four pictures chosen each frame by its input's state; the
// input is a child, so the touch area follows the picture's position and scale.
class CBasicButtonSprite : public CBasicSprite {
public:
    CBasicButtonSprite() = default;
    ~CBasicButtonSprite() override;

    void onEnter() override;
    void onLeave() override;
    void Init() override {}

    void SetDefaultSprite(engine::Sprite* sprite, const engine::Vec2& anchor);
    void SetActivatedSprite(engine::Sprite* sprite, const engine::Vec2& anchor);
    void SetDisabledSprite(engine::Sprite* sprite, const engine::Vec2& anchor);
    void SetPressSprite(engine::Sprite* sprite, const engine::Vec2& anchor);
    engine::Sprite* GetDefaultSprite() const { return static_cast<engine::Sprite*>(m_pDefaultSprite); }
    engine::Sprite* GetActivatedSprite() const { return static_cast<engine::Sprite*>(m_pActivatedSprite); }
    engine::Sprite* GetDisabledSprite() const { return static_cast<engine::Sprite*>(m_pDisabledSprite); }
    engine::Sprite* GetPressSprite() const { return static_cast<engine::Sprite*>(m_pPressSprite); }
    // Its radius becomes half the default picture's width when that is set.
    void SetButtonInput(CBasicButtonInput* input);
    CBasicButtonInput* GetButtonInput() const;
    // The picture's own opacity and that of each of its pictures.
    void setOpacity(uint8_t opacity) override;
    void SetOpacity(uint8_t opacity) { setOpacity(opacity); }
    void Tick(float elapsed);

private:
    void SetPicture(engine::Node*& slot, engine::Sprite* sprite, const engine::Vec2& anchor, int z);

    engine::Node* m_pDefaultSprite = nullptr;
    engine::Node* m_pActivatedSprite = nullptr;
    engine::Node* m_pDisabledSprite = nullptr;
    engine::Node* m_pPressSprite = nullptr;
    engine::Node* m_pButtonInput = nullptr;
};

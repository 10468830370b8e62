#pragma once

#include <cstdint>

#include "ingame/BasicJoyStickInput.h"
#include "ingame/BasicSprite.h"

class CBasicButtonSprite;

// The eight-way direction pad: each frame it turns the stick's angle into a direction
// (60-degree straight and 30-degree diagonal sectors, shifted by 22.5 degrees), lights
// one or two of its four arrows and writes the direction into the stick input.
class CBasicPadSprite : public CBasicSprite {
public:
    static constexpr int kDirectionCount = 8;
    static constexpr float kSectorShift = 22.5f;

    CBasicPadSprite() = default;
    ~CBasicPadSprite() override;

    void onEnter() override;
    void onLeave() override;
    void Init() override {}

    void SetBackgroundSprite(engine::Sprite* sprite);
    engine::Sprite* GetBackgroundSprite() const { return static_cast<engine::Sprite*>(m_pBackgroundSprite); }
    // An arrow picture (no input of its own) whose pressed picture the pad switches.
    void SetDirectionSprite(enPadDirectionType direction, engine::Sprite* normal, engine::Sprite* activated,
                            engine::Sprite* disabled, engine::Sprite* pressed);
    CBasicButtonSprite* GetDirectionSprite(enPadDirectionType direction) const;
    void SetJoyStickInput(CBasicJoyStickInput* input);
    CBasicJoyStickInput* GetJoyStickInput() const;
    void setOpacity(uint8_t opacity) override;
    void SetOpacity(uint8_t opacity) { setOpacity(opacity); }
    void Tick(float elapsed);

    // The direction whose shifted sector holds the stick angle (degrees, 0 up to 360).
    enPadDirectionType DirectionOfDegrees(float degrees) const;

private:
    void LightArrows(enPadDirectionType direction);

    engine::Node* m_pBackgroundSprite = nullptr;
    engine::Node* m_pJoyStickInput = nullptr;
    CBasicButtonSprite* m_pDirectionSprite[kDirectionCount] = {};  // one extra reference each
    float m_fSectorStart[kDirectionCount] = {0, 60, 90, 150, 180, 240, 270, 330};
};

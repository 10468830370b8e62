#pragma once

#include "engine/Geometry.h"
#include "ingame/BasicInput.h"

namespace engine {
class ColorLayer;
}

// A round button with an optional rectangular touch zone (tested first). Holdable, toggle
// or one-shot: a one-shot value stays set for one rate-limit period after the press.
class CBasicButtonInput : public CBasicInput {
public:
    static constexpr int kZoneLayerTag = 10;
    static constexpr float kDefaultRadius = 32.0f;
    static constexpr float kRateLimit = 1.0f / 120.0f;

    CBasicButtonInput() = default;
    ~CBasicButtonInput() override = default;

    void Init() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    // Also while paused: a finger lifted during a pop-up lets the button go.
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;
    // Keeps the zone layer over exactly the touch zone.
    void draw(engine::RenderContext& ctx) override;

    void SetRadius(float radius);
    float GetRadius() const { return m_fRadius; }
    void SetInputRect(const engine::Rect& rect) { m_rtInput = rect; }
    const engine::Rect& GetInputRect() const { return m_rtInput; }
    // Only the first call creates the zone layer.
    void SetColorLayer(const engine::Color4B& colour);
    void UpdateColorLayerOpacity(float opacity);
    void limiter(float elapsed);

    bool GetActive() const { return m_bActive; }
    bool GetStatus() const { return m_bStatus; }
    void SetStatus(bool enabled) { m_bStatus = enabled; }
    bool GetValue() const { return m_bValue; }
    void SetHoldable(bool on) { m_bHoldable = on; }
    bool GetHoldable() const { return m_bHoldable; }
    void SetToggleable(bool on) { m_bToggleable = on; }
    bool GetToggleable() const { return m_bToggleable; }

private:
    bool OutsideSquare(const engine::Vec2& p) const;
    bool InsideCircle(const engine::Vec2& p) const { return p.x * p.x + p.y * p.y < m_fRadiusSq; }
    void Release();

    float m_fRadius = 0.0f;
    float m_fRadiusSq = 0.0f;
    bool m_bActive = false;
    bool m_bStatus = true;
    bool m_bValue = false;
    bool m_bHoldable = false;
    bool m_bToggleable = false;
    float m_fRateLimit = kRateLimit;
    engine::Rect m_rtInput;
    engine::ColorLayer* m_pZoneLayer = nullptr;  // a child
};

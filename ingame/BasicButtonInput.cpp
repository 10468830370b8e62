/*
 * Turns touches into two flags: active, set while a press is held, and value, the button's output.
 * touchBegan claims a touch and sets the value by mode, touchMoved and Release end the hold, and
 * for a one-shot press the scheduled limiter clears both flags. Init resets the modes and the
 * radius, so it has to run before their setters.
 */
#include "ingame/BasicButtonInput.h"

#include "engine/Layer.h"

void CBasicButtonInput::Init() {
    m_bStatus = true;
    m_bActive = false;
    m_bValue = false;
    m_bHoldable = false;
    m_bToggleable = false;
    SetRadius(kDefaultRadius);
    m_fRateLimit = kRateLimit;
}

// InsideCircle compares squared distances, so both fields must change together or the hit test
// keeps the old circle.
void CBasicButtonInput::SetRadius(float radius) {
    m_fRadius = radius;
    m_fRadiusSq = radius * radius;
}

bool CBasicButtonInput::OutsideSquare(const engine::Vec2& p) const {
    return p.x < -m_fRadius || p.x > m_fRadius || p.y < -m_fRadius || p.y > m_fRadius;
}

bool CBasicButtonInput::touchBegan(engine::Touch* touch) {
    if (GamePaused() || m_bActive) return false;
    const engine::Vec2 p = LocalPoint(touch);
    const engine::Rect& zone = m_rtInput;
    // The zone comes first and leaves the value alone.
    if (zone.origin.x <= p.x && p.x <= zone.origin.x + zone.size.width && zone.origin.y <= p.y &&
        p.y <= zone.origin.y + zone.size.height) {
        m_bActive = true;
        return true;
    }
    if (OutsideSquare(p) || !InsideCircle(p)) return false;
    m_bActive = true;
    if (m_bHoldable) {
        m_bValue = true;
    } else if (m_bToggleable) {
        m_bValue = !m_bValue;
    } else {
        m_bValue = true;
        schedule(selector(&CBasicButtonInput::limiter), m_fRateLimit);
    }
    return true;
}

void CBasicButtonInput::touchMoved(engine::Touch* touch) {
    if (GamePaused() || !m_bActive) return;
    const engine::Vec2 p = LocalPoint(touch);
    // Far away the button stays held; only the ring around the circle lets it go.
    if (OutsideSquare(p)) return;
    if (InsideCircle(p)) {
        if (m_bHoldable) m_bValue = true;
        return;
    }
    // With radius 32, a finger at (30, 30) is inside the square, but 1800 is not below 1024, so
    // the button lets go; one at (40, 0) has already returned above.
    if (m_bHoldable) m_bValue = false;
    m_bActive = false;
}

void CBasicButtonInput::Release() {
    m_bActive = false;
    // A toggle keeps its value after the finger lifts, and a one-shot value is left for limiter to
    // clear.
    if (m_bHoldable) m_bValue = false;
}

void CBasicButtonInput::touchEnded(engine::Touch* /*touch*/) { Release(); }

void CBasicButtonInput::touchCancelled(engine::Touch* /*touch*/) { Release(); }

// Runs once per one-shot press, as it unschedules itself. Clearing active lets the next touch in
// even while the first finger is still down.
void CBasicButtonInput::limiter(float /*elapsed*/) {
    m_bValue = false;
    unschedule(selector(&CBasicButtonInput::limiter));
    m_bActive = false;
}

void CBasicButtonInput::SetColorLayer(const engine::Color4B& colour) {
    if (m_pZoneLayer != nullptr) return;
    m_pZoneLayer = engine::ColorLayer::create(colour, 672.0f, 672.0f);
    m_pZoneLayer->setAnchorPoint(engine::Vec2(0, 0));
    m_pZoneLayer->setPosition(0, 0);
    addChild(m_pZoneLayer, 0, kZoneLayerTag);
}

void CBasicButtonInput::UpdateColorLayerOpacity(float opacity) {
    if (m_pZoneLayer == nullptr) return;
    // The sign test keeps negatives out of the unsigned cast, which is undefined from -1 down. The
    // mask then wraps large values: 300.7 becomes 300, then 44.
    const unsigned whole = opacity > 0.0f ? static_cast<unsigned>(opacity) : 0u;
    m_pZoneLayer->setOpacity(static_cast<uint8_t>(whole & 0xFFu));
}

void CBasicButtonInput::draw(engine::RenderContext& ctx) {
    engine::Node::draw(ctx);
    if (engine::Node* zone = getChildByTag(kZoneLayerTag)) {
        zone->setPosition(m_rtInput.origin);
        zone->setContentSize(m_rtInput.size);
    }
}

/*
 * Turns a finger's position into a value between a minimum and a maximum and shows it with up to
 * three child sprites. A touch goes through valueAt to setValue, which clamps, lays the sprites
 * out again and then runs the callback. m_tracking marks a drag in progress: touchBegan sets it,
 * and the end of the touch, disabling, or leaving the scene clears it.
 */
#include "engine/Slider.h"

#include <algorithm>

#include "engine/Sprite.h"

namespace engine {

Slider* Slider::create(const std::string& track, const std::string& progress, const std::string& thumb) {
    return create(Sprite::create(track), Sprite::create(progress), Sprite::create(thumb));
}

Slider* Slider::create(Sprite* track, Sprite* progress, Sprite* thumb) {
    auto* s = new Slider();
    s->initWithSprites(track, progress, thumb);
    return autoreleased(s);
}

Slider::Slider() {
    m_ignoreAnchor = false;  // placed by its anchor like a picture, unlike a full-window layer
    m_anchor = {0.5f, 0.5f};
    m_contentSize = {};
    m_touchEnabled = true;
    m_touchMode = TouchMode::OneByOne;
    m_touchPriority = -128;  // with the menus, ahead of the game's own touch layers
    m_swallows = true;
}

Slider::~Slider() {
    safeRelease(m_track);
    safeRelease(m_progress);
    safeRelease(m_thumb);
}

void Slider::initWithSprites(Sprite* track, Sprite* progress, Sprite* thumb) {
    // A sprite shown elsewhere (or given for two parts) is not taken.
    auto take = [this](Sprite* s, int z) -> Sprite* {
        if (!s || s->parent()) return nullptr;
        s->retain();
        addChild(s, z);
        return s;
    };
    m_track = take(track, 0);
    m_progress = take(progress, 1);
    m_thumb = take(thumb, 2);
    // Without a track the size stays empty, and valueAt then gives the minimum for any point.
    if (m_track) setContentSize(m_track->contentSize());
    // layout() cuts the sprite's own rectangle, so the full one is kept here; cutting the already
    // cut one would shrink it further each time.
    if (m_progress) m_progressRect = m_progress->textureRect();
    layout();
}

void Slider::layout() {
    const float w = m_contentSize.width, h = m_contentSize.height;
    // With a range of 0 to 10, value 2.5 and width 200 the fraction is 0.25: the thumb stands at x
    // 50 and a quarter of the progress picture shows. An empty range gives 0 instead of a division
    // by zero.
    const float fraction = m_max > m_min ? (m_value - m_min) / (m_max - m_min) : 0;
    if (m_track) {
        m_track->setAnchorPoint({0.5f, 0.5f});
        m_track->setPosition(w / 2, h / 2);
    }
    if (m_progress) {
        m_progress->setAnchorPoint({0, 0.5f});
        m_progress->setPosition(0, h / 2);
        if (m_progress->isTextureRectRotated()) {
            m_progress->setScaleX(fraction);  // a turned frame is squeezed rather than cut
        } else {
            Rect r = m_progressRect;
            r.size.width *= fraction;
            m_progress->setTextureRect(r, false, r.size);
        }
    }
    if (m_thumb) {
        m_thumb->setAnchorPoint({0.5f, 0.5f});
        m_thumb->setPosition(w * fraction, h / 2);
    }
}

void Slider::setValue(float v) {
    v = std::min(std::max(v, m_min), m_max);
    if (v == m_value) return;
    m_value = v;
    layout();
    if (m_callback) {
        retain();  // the callback may drop the slider
        // The copy keeps the running function alive if it sets another callback on the slider.
        Callback cb = m_callback;
        cb(this);
        release();
    }
}

void Slider::setMinimumValue(float v) {
    m_min = v;
    if (m_max < m_min) m_max = m_min;
    // setValue returns early when the value is unchanged, but the fraction may still have moved:
    // value 5 in 0 to 10 is at 1/2, in 4 to 10 at 1/6.
    layout();
    setValue(m_value);
}

void Slider::setMaximumValue(float v) {
    m_max = v;
    if (m_min > m_max) m_min = m_max;
    layout();
    setValue(m_value);
}

void Slider::setEnabled(bool on) {
    m_enabled = on;
    if (!on) m_tracking = false;
}

bool Slider::hitTest(const Vec2& world) const {
    const Transform t = nodeToWorldTransform();
    if (t.a * t.d - t.b * t.c == 0) return false;  // squashed flat: no area
    const Vec2 local = t.inverse().apply(world);
    if (Rect(0, 0, m_contentSize.width, m_contentSize.height).containsPoint(local)) return true;
    // The thumb can stick out past the track, as at either end, and is still a place to grab.
    return m_thumb && m_thumb->boundingBox().containsPoint(local);
}

float Slider::valueAt(const Vec2& world) const {
    const float w = m_contentSize.width;
    if (w <= 0) return m_min;
    // Clamping lets a drag run past the ends: on a width of 200, x 260 gives the maximum.
    const float fraction = std::min(std::max(convertToNodeSpace(world).x / w, 0.f), 1.f);
    return m_min + fraction * (m_max - m_min);
}

bool Slider::takesTouches() const { return m_enabled && m_running && isVisibleInTree(); }

bool Slider::touchBegan(Touch* touch) {
    // A second finger is refused while a drag is in progress.
    if (m_tracking || !takesTouches() || !hitTest(touch->location())) return false;
    m_tracking = true;
    setValue(valueAt(touch->location()));
    return true;
}

void Slider::touchMoved(Touch* touch) {
    if (!m_tracking) return;
    if (!takesTouches()) {
        m_tracking = false;
        return;
    }
    setValue(valueAt(touch->location()));
}

void Slider::touchEnded(Touch* touch) {
    if (!m_tracking) return;
    // Cleared before the last setValue, so its callback already sees isTracking() as false.
    m_tracking = false;
    if (takesTouches()) setValue(valueAt(touch->location()));
}

void Slider::touchCancelled(Touch*) { m_tracking = false; }

void Slider::registerWithTouchDispatcher() {
    m_tracking = false;
    Layer::registerWithTouchDispatcher();
}

void Slider::onLeave() {
    // A flag left set would make touchBegan refuse new touches after the slider comes back.
    m_tracking = false;
    Layer::onLeave();
}

}  // namespace engine

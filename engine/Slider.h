#pragma once
#include <functional>
#include <string>

#include "engine/Layer.h"

namespace engine {

class Sprite;

// A horizontal value control: a track, a progress bar that fills the track up to the
// value, and a thumb at the value. A touch that begins on the track or the thumb sets
// the value from the finger's x and drags it while the finger moves (single targeted
// touches, claimed and swallowed only within the slider). A hidden or disabled slider
// takes no touches. Its anchor is (0.5, 0.5) and its size the track's.
class Slider : public Layer {
public:
    using Callback = std::function<void(Slider* sender)>;

    // A picture that cannot be loaded is reported by the loader and left out.
    static Slider* create(const std::string& track, const std::string& progress, const std::string& thumb);
    static Slider* create(Sprite* track, Sprite* progress, Sprite* thumb);
    Slider();
    ~Slider() override;

    float value() const { return m_value; }
    // Clamped to [minimum, maximum]; the callback runs when the value changes.
    void setValue(float v);
    float minimumValue() const { return m_min; }
    float maximumValue() const { return m_max; }
    // A minimum above the maximum raises the maximum to it (and the other way round);
    // the value is clamped again.
    void setMinimumValue(float v);
    void setMaximumValue(float v);
    void setValueChangedCallback(Callback cb) { m_callback = std::move(cb); }

    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }
    bool isTracking() const { return m_tracking; }

    Sprite* trackSprite() const { return m_track; }
    Sprite* progressSprite() const { return m_progress; }
    Sprite* thumbSprite() const { return m_thumb; }
    // Whether a world point lies on the track or on the thumb.
    bool hitTest(const Vec2& world) const;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onLeave() override;

protected:
    // A drag cut off by switching the touch handling off and on again is dropped.
    void registerWithTouchDispatcher() override;

private:
    void initWithSprites(Sprite* track, Sprite* progress, Sprite* thumb);
    void layout();
    float valueAt(const Vec2& world) const;
    bool takesTouches() const;

    Sprite* m_track = nullptr;
    Sprite* m_progress = nullptr;
    Sprite* m_thumb = nullptr;
    Rect m_progressRect;  // the progress picture's full texture rectangle
    float m_value = 0, m_min = 0, m_max = 1;
    bool m_enabled = true;
    bool m_tracking = false;
    Callback m_callback;
};

}  // namespace engine

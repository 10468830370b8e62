#pragma once
#include "engine/Node.h"
#include "engine/Touch.h"

namespace engine {

// A full-window node that can take touches and the device keys. Its enter step
// registers it for touches when touch handling is on and for keys when key
// handling is on; the leave step unregisters it.
class Layer : public Node, public TargetedTouchDelegate, public StandardTouchDelegate, public KeyDelegate {
public:
    enum class TouchMode { AllAtOnce, OneByOne };

    static Layer* create();
    Layer();
    bool init() override;

    void onEnter() override;
    void onLeave() override;

    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchEnabled(bool on);
    TouchMode touchMode() const { return m_touchMode; }
    void setTouchMode(TouchMode mode);
    int touchPriority() const { return m_touchPriority; }
    void setTouchPriority(int p);
    bool swallowsTouches() const { return m_swallows; }
    void setSwallowsTouches(bool on);
    bool isKeypadEnabled() const { return m_keypadEnabled; }
    void setKeypadEnabled(bool on);

protected:
    // Registers with the touch dispatcher in the layer's mode.
    virtual void registerWithTouchDispatcher();
    void unregisterTouch();

    bool m_touchEnabled = false;
    bool m_keypadEnabled = false;
    TouchMode m_touchMode = TouchMode::AllAtOnce;
    int m_touchPriority = 0;
    bool m_swallows = true;
};

// A layer that draws one solid colour over its content size.
class ColorLayer : public Layer {
public:
    static ColorLayer* create(const Color4B& color);
    static ColorLayer* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(RenderContext& ctx) override;
};

}  // namespace engine

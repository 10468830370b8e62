/*
 * Sets up window-sized scenes and layers and keeps each layer's registration with the director's
 * touch and key dispatchers in step with its flags. The setters store a flag at any time but tell
 * a dispatcher only while the layer is running; onEnter registers from whatever the flags then
 * say, and onLeave undoes it. Mode, priority and swallowing are handed over at registration, so
 * changing one on a live layer takes the delegate out and adds it again.
 */
#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/Render.h"
#include "engine/Scene.h"

namespace engine {

Scene* Scene::create() { return autoreleased(new Scene()); }

Scene::Scene() {
    // With the anchor ignored for placement, the position names the scene's origin corner, while
    // the 0.5 anchor remains the centre for scale and rotation.
    m_ignoreAnchor = true;
    m_anchor = {0.5f, 0.5f};
    m_contentSize = Director::shared().winSize();
}

Layer* Layer::create() {
    auto* l = new Layer();
    l->init();
    return autoreleased(l);
}

Layer::Layer() {
    m_ignoreAnchor = true;
    m_anchor = {0.5f, 0.5f};
    m_contentSize = Director::shared().winSize();
}

bool Layer::init() {
    setContentSize(Director::shared().winSize());
    return true;
}

void Layer::registerWithTouchDispatcher() {
    auto& td = Director::shared().touchDispatcher();
    if (m_touchMode == TouchMode::OneByOne)
        td.addTargetedDelegate(static_cast<TargetedTouchDelegate*>(this), this, m_touchPriority, m_swallows);
    else td.addStandardDelegate(static_cast<StandardTouchDelegate*>(this), this, m_touchPriority);
}

void Layer::unregisterTouch() {
    auto& td = Director::shared().touchDispatcher();
    // Both roles are removed whatever the mode, because setTouchMode has already stored the new
    // mode when it calls this.
    td.removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    td.removeDelegate(static_cast<StandardTouchDelegate*>(this));
}

void Layer::onEnter() {
    // Node::onEnter enters the children, so registering first puts this layer in the dispatcher
    // ahead of its child layers.
    if (m_touchEnabled) registerWithTouchDispatcher();
    if (m_keypadEnabled) Director::shared().keyDispatcher().addDelegate(this, this);
    Node::onEnter();
}

void Layer::onLeave() {
    if (m_touchEnabled) unregisterTouch();
    if (m_keypadEnabled) Director::shared().keyDispatcher().removeDelegate(this);
    Node::onLeave();
}

void Layer::setTouchEnabled(bool on) {
    if (on == m_touchEnabled) return;
    m_touchEnabled = on;
    // Off stage only the flag changes; onEnter registers from it later.
    if (!m_running) return;
    if (on) registerWithTouchDispatcher();
    else unregisterTouch();
}

void Layer::setTouchMode(TouchMode mode) {
    if (mode == m_touchMode) return;
    m_touchMode = mode;
    if (m_touchEnabled && m_running) {
        unregisterTouch();
        registerWithTouchDispatcher();
    }
}

void Layer::setTouchPriority(int p) {
    if (p == m_touchPriority) return;
    m_touchPriority = p;
    if (m_touchEnabled && m_running) {
        unregisterTouch();
        registerWithTouchDispatcher();
    }
}

void Layer::setSwallowsTouches(bool on) {
    if (on == m_swallows) return;
    m_swallows = on;
    // Only addTargetedDelegate is given the swallow flag, so in AllAtOnce mode storing it is
    // enough.
    if (m_touchEnabled && m_running && m_touchMode == TouchMode::OneByOne) {
        unregisterTouch();
        registerWithTouchDispatcher();
    }
}

void Layer::setKeypadEnabled(bool on) {
    if (on == m_keypadEnabled) return;
    m_keypadEnabled = on;
    if (!m_running) return;
    auto& kd = Director::shared().keyDispatcher();
    if (on) kd.addDelegate(this, this);
    else kd.removeDelegate(this);
}

ColorLayer* ColorLayer::create(const Color4B& color) {
    Size s = Director::shared().winSize();
    return create(color, s.width, s.height);
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
    auto* l = new ColorLayer();
    l->initWithColor(color, width, height);
    return autoreleased(l);
}

bool ColorLayer::initWithColor(const Color4B& color, float width, float height) {
    // The alpha is kept apart as the node's opacity; draw joins the two again for each quad.
    m_color = {color.r, color.g, color.b};
    m_opacity = color.a;
    setContentSize({width, height});
    return true;
}

void ColorLayer::draw(RenderContext& ctx) {
    Color4B c{m_color.r, m_color.g, m_color.b, m_opacity};
    ctx.addQuad(this, nullptr, rectQuad(m_contentSize.width, m_contentSize.height, c), c, false, false);
}

}  // namespace engine

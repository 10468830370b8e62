#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Action;
class RenderContext;

// A scene-graph node. Children are kept sorted by z-order, stable among equal z
// (earlier added first). Rotation is in degrees, clockwise positive.
class Node : public Ref {
public:
    // Member operations a node schedules: called with the elapsed time in seconds.
    using Selector = void (Node::*)(float);
    template <class T>
    static Selector selector(void (T::*fn)(float)) {
        return static_cast<Selector>(fn);
    }

    static Node* create();
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // --- tree ---
    void addChild(Node* child);
    void addChild(Node* child, int z);
    virtual void addChild(Node* child, int z, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    virtual void reorderChild(Node* child, int z);
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& children() const { return m_children; }
    std::size_t childrenCount() const { return m_children.size(); }
    Node* parent() const { return m_parent; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    int zOrder() const { return m_z; }
    void setZOrder(int z);
    static constexpr int kInvalidTag = -1;

    // --- geometry ---
    const Vec2& position() const { return m_position; }
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& anchorPoint() const { return m_anchor; }
    virtual void setAnchorPoint(const Vec2& a);
    Vec2 anchorPointInPoints() const { return {m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height}; }
    const Size& contentSize() const { return m_contentSize; }
    virtual void setContentSize(const Size& s);
    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }
    float scale() const { return m_scaleX; }
    virtual void setScale(float s) {
        setScaleX(s);
        setScaleY(s);
    }
    virtual void setScaleX(float s) {
        m_scaleX = s;
        transformChanged();
    }
    virtual void setScaleY(float s) {
        m_scaleY = s;
        transformChanged();
    }
    float rotation() const { return m_rotation; }
    virtual void setRotation(float degrees) {
        m_rotation = degrees;
        transformChanged();
    }
    bool ignoresAnchorPointForPosition() const { return m_ignoreAnchor; }
    void setIgnoreAnchorPointForPosition(bool v) {
        m_ignoreAnchor = v;
        transformChanged();
    }
    float vertexZ() const { return m_vertexZ; }
    void setVertexZ(float z) { m_vertexZ = z; }
    bool isVisible() const { return m_visible; }
    virtual void setVisible(bool v) {
        m_visible = v;
        transformChanged();
    }
    // True when this node and every ancestor are shown (only such nodes take input).
    bool isVisibleInTree() const;

    // Colour and opacity (0-255) of what the node draws itself.
    uint8_t opacity() const { return m_opacity; }
    virtual void setOpacity(uint8_t o) { m_opacity = o; }
    const Color3B& color() const { return m_color; }
    virtual void setColor(const Color3B& c) { m_color = c; }

    Transform nodeToParentTransform() const;
    Transform nodeToWorldTransform() const;
    Transform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(const Vec2& local) const { return nodeToWorldTransform().apply(local); }
    // The node's rectangle (0, 0, content size) in its parent's space.
    Rect boundingBox() const;

    // --- lifecycle ---
    // Enter/leave steps; the base steps mark the node running, enter the children and
    // resume (or pause) its schedules and actions. Overrides that skip them leave the node inert.
    virtual void onEnter();
    virtual void onLeave();
    bool isRunning() const { return m_running; }
    // Stops actions and schedules of this node and all its descendants.
    virtual void cleanup();

    // --- scheduling ---
    void schedule(Selector sel, float interval = 0);
    void unschedule(Selector sel);
    bool isScheduled(Selector sel) const;
    void scheduleUpdate();
    void unscheduleUpdate();
    void unscheduleAllSelectors();
    virtual void update(float) {}
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;

    // --- drawing ---
    virtual void visit(RenderContext& ctx);
    virtual void draw(RenderContext&) {}

    // Called whenever position, scale, rotation, anchor or visibility changes.
    virtual void transformChanged() {}

    // A small free-form label for debugging and for tests that read the draw list.
    const std::string& debugName() const { return m_debugName; }
    void setDebugName(std::string n) { m_debugName = std::move(n); }

protected:
    void insertChild(Node* child, int z);
    void detachChild(std::size_t index, bool cleanup);

    std::vector<Node*> m_children;
    Node* m_parent = nullptr;
    int m_tag = kInvalidTag;
    int m_z = 0;
    Vec2 m_position;
    Vec2 m_anchor;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    float m_vertexZ = 0;
    bool m_ignoreAnchor = false;
    bool m_visible = true;
    bool m_running = false;
    uint8_t m_opacity = 255;
    Color3B m_color;
    std::string m_debugName;
};

}  // namespace engine

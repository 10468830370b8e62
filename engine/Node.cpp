/*
 * Keeps the node tree: ownership, drawing order, running state and transforms, with timers and
 * actions handed on to the director's scheduler and action manager. A parent holds a reference to
 * each child, while the child points back without one. Entering and leaving travel down the tree
 * and resume or pause timers and actions; cleanup removes them. The child list stays sorted by z,
 * which both insertion and visit depend on.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Render.h"
#include "engine/Scheduler.h"

namespace engine {

Node* Node::create() { return autoreleased(new Node()); }

Node::Node() = default;

Node::~Node() {
    auto& d = Director::shared();
    d.scheduler().unscheduleAll(this);
    d.actionManager().removeAllActionsFromTarget(this);
    for (Node* c : m_children) {
        // A child with other owners outlives this node, so its parent pointer is cleared; it can
        // then be added elsewhere.
        c->m_parent = nullptr;
        c->release();
    }
}

void Node::addChild(Node* child) { addChild(child, child ? child->m_z : 0, child ? child->m_tag : kInvalidTag); }
void Node::addChild(Node* child, int z) { addChild(child, z, child ? child->m_tag : kInvalidTag); }

void Node::addChild(Node* child, int z, int tag) {
    // A child that has a parent is ignored, not moved; it must be removed from the old parent
    // first.
    if (!child || child->m_parent || child == this) return;
    child->retain();
    child->m_tag = tag;
    child->m_parent = this;
    insertChild(child, z);
    // Entering comes last, so the child's enter step already finds its parent, tag and place in
    // the order.
    if (m_running) child->onEnter();
}

// With siblings at z -1, 0, 0 and 2, a new child at 0 lands at index 3, just before the 2.
void Node::insertChild(Node* child, int z) {
    child->m_z = z;
    // Stable among equal z: a new child goes after every sibling with z <= its own.
    auto pos =
        std::upper_bound(m_children.begin(), m_children.end(), z, [](int zz, const Node* n) { return zz < n->m_z; });
    m_children.insert(pos, child);
}

void Node::detachChild(std::size_t index, bool cleanup) {
    Node* child = m_children[index];
    // Leaving and cleanup run while the child is still linked and owned; the release comes last
    // because it may delete the child.
    if (child->m_running) child->onLeave();
    if (cleanup) child->cleanup();
    m_children.erase(m_children.begin() + static_cast<long>(index));
    child->m_parent = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    detachChild(static_cast<std::size_t>(it - m_children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!m_children.empty()) detachChild(m_children.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int z) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    // Only the pointer moves, so there is no release and no leave or enter step. The child goes
    // behind its equals even if its z is unchanged.
    m_children.erase(it);
    insertChild(child, z);
}

void Node::setZOrder(int z) {
    // Writing m_z directly on an attached node would leave the parent's list out of order.
    if (m_parent) m_parent->reorderChild(this, z);
    else m_z = z;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : m_children)
        if (c->m_tag == tag) return c;
    return nullptr;
}

void Node::setPosition(const Vec2& p) {
    m_position = p;
    transformChanged();
}

void Node::setAnchorPoint(const Vec2& a) {
    m_anchor = a;
    transformChanged();
}

void Node::setContentSize(const Size& s) {
    m_contentSize = s;
    transformChanged();
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_visible) return false;
    return true;
}

Transform Node::nodeToParentTransform() const {
    const Vec2 ap = anchorPointInPoints();
    Vec2 pos = m_position;
    // Adding ap cancels the anchor shift below, so the position names the node's origin. With ap
    // (100, 50) and position (10, 10), unscaled and unturned, tx is 110 - 100 = 10; without this
    // it would be -90.
    if (m_ignoreAnchor) pos = pos + ap;
    // A rotation of 90 gives c = 0 and s = -1, which turns the x axis to (0, -1), a clockwise
    // quarter turn with y pointing up.
    const float rad = -m_rotation * 3.14159265358979f / 180.f;  // clockwise positive
    // Most nodes are not turned: cos 0 is 1 and sin of a zero is that zero, sign and all.
    const float c = m_rotation == 0 ? 1.f : std::cos(rad), s = m_rotation == 0 ? rad : std::sin(rad);
    Transform t;
    t.a = c * m_scaleX;
    t.b = s * m_scaleX;
    t.c = -s * m_scaleY;
    t.d = c * m_scaleY;
    // Rotation and scale happen about the anchor point.
    t.tx = pos.x - (t.a * ap.x + t.c * ap.y);
    t.ty = pos.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

Transform Node::nodeToWorldTransform() const {
    Transform t = nodeToParentTransform();
    // Each ancestor is multiplied on the left, so a point passes through this node's transform
    // first and the root's last.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect({0, 0, m_contentSize.width, m_contentSize.height});
}

void Node::onEnter() {
    // Set before the loop so that a child added during it is entered by addChild; the check below
    // then skips children already running.
    m_running = true;
    // Copy: a child's enter step may add or remove siblings.
    std::vector<Node*> kids = m_children;
    // The references keep the copied pointers valid if an enter step removes a sibling; the parent
    // check then passes over the removed one.
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        if (c->m_parent == this && !c->m_running) c->onEnter();
        c->release();
    }
    resumeSchedulerAndActions();
}

void Node::onLeave() {
    pauseSchedulerAndActions();
    // Cleared before the children leave, so a child added meanwhile is not entered under a node
    // that is leaving.
    m_running = false;
    std::vector<Node*> kids = m_children;
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        if (c->m_parent == this && c->m_running) c->onLeave();
        c->release();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    // Reaches the whole subtree, running or not, and unlike leaving it drops timers and actions
    // for good.
    for (Node* c : m_children) c->cleanup();
}

void Node::schedule(Selector sel, float interval) {
    // A node that is not running is scheduled paused, and onEnter resumes it; scheduleUpdate and
    // runAction work the same way.
    Director::shared().scheduler().schedule(this, sel, interval, !m_running);
}

void Node::unschedule(Selector sel) { Director::shared().scheduler().unschedule(this, sel); }

bool Node::isScheduled(Selector sel) const { return Director::shared().scheduler().isScheduled(this, sel); }

void Node::scheduleUpdate() { Director::shared().scheduler().scheduleUpdate(this, !m_running); }

void Node::unscheduleUpdate() { Director::shared().scheduler().unscheduleUpdate(this); }

void Node::unscheduleAllSelectors() { Director::shared().scheduler().unscheduleAll(this); }

void Node::pauseSchedulerAndActions() {
    Director::shared().scheduler().pauseTarget(this);
    Director::shared().actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    Director::shared().scheduler().resumeTarget(this);
    Director::shared().actionManager().resumeTarget(this);
}

Action* Node::runAction(Action* action) {
    Director::shared().actionManager().addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() { Director::shared().actionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { Director::shared().actionManager().removeAction(action); }

void Node::stopActionByTag(int tag) { Director::shared().actionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return Director::shared().actionManager().getActionByTag(tag, this); }

std::size_t Node::numberOfRunningActions() const {
    return Director::shared().actionManager().numberOfRunningActions(this);
}

void Node::visit(RenderContext& ctx) {
    // Hides the whole subtree, and returns before the push so that each pushed transform has its
    // pop.
    if (!m_visible) return;
    ctx.pushTransform(nodeToParentTransform());
    // Children are sorted by z: those below zero come first and draw under this node.
    auto it = m_children.begin();
    // With children at z -1, 0 and 3, the first is drawn here, then this node, then the other two
    // over it.
    for (; it != m_children.end() && (*it)->m_z < 0; ++it) (*it)->visit(ctx);
    draw(ctx);
    for (; it != m_children.end(); ++it) (*it)->visit(ctx);
    ctx.popTransform();
}

}  // namespace engine

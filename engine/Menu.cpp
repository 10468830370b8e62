/*
 * Turns single touches into button presses. Menu claims a touch that begins on a usable item,
 * moves the highlight with the finger and, on release, activates the item under it; items change
 * their looks in selected and unselected and run their callback in activate. The richer items show
 * pictures, sub-items or a label as child nodes and pass colour and opacity down to them. A
 * callback may tear down the item or the menu, so items are retained around it and tracking ends
 * before it runs.
 */
#include "engine/Menu.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace engine {

// ---------------------------------------------------------------------------
// MenuItem

MenuItem* MenuItem::create(Callback callback) {
    auto* item = new MenuItem();
    item->setCallback(std::move(callback));
    return autoreleased(item);
}

MenuItem::MenuItem() { m_anchor = {0.5f, 0.5f}; }

void MenuItem::activate() {
    if (!m_enabled || !m_callback) return;
    // The callback may drop the last reference to this item or replace the callback.
    retain();
    Callback cb = m_callback;
    cb(this);
    release();
}

void MenuItem::selected() { m_selected = true; }

void MenuItem::unselected() { m_selected = false; }

void MenuItem::setEnabled(bool on) { m_enabled = on; }

bool MenuItem::hitTest(const Vec2& world) const {
    const Transform t = nodeToWorldTransform();
    // An item with scaleX 0 has a and b at 0, so the determinant is 0 and the transform has no
    // inverse to bring the point into local space.
    if (t.a * t.d - t.b * t.c == 0) return false;  // squashed flat: no area
    const Vec2 local = t.inverse().apply(world);
    return Rect(0, 0, m_contentSize.width, m_contentSize.height).containsPoint(local);
}

// ---------------------------------------------------------------------------
// MenuItemSprite, MenuItemImage

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    auto* item = new MenuItemSprite();
    item->initWithNodes(normal, selected, disabled, std::move(callback));
    return autoreleased(item);
}

bool MenuItemSprite::initWithNodes(Node* normal, Node* selected, Node* disabled, Callback callback) {
    setCallback(std::move(callback));
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// The slot holds no reference of its own: addChild retains the picture and removeChild releases
// it. A picture sitting in another slot of the same item has a parent too, so it is refused and
// the slot keeps what it had.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (image == slot) return;
    if (image && image->parent()) return;  // a picture already shown elsewhere cannot be taken
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        addChild(image);
        // Anchor and position at zero put the picture's corner on the item's origin, where the
        // touch rectangle of hitTest starts.
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
    }
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(m_normal, image);
    setContentSize(m_normal ? m_normal->contentSize() : Size());
    updateImages();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(m_selectedImage, image);
    updateImages();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(m_disabled, image);
    updateImages();
}

// Disabled wins over selected: an item disabled while pressed shows its disabled picture, or the
// normal one if it has none. When the chosen slot is empty, shown is null and all the pictures are
// hidden. This must run after each change of state or picture, since the visible flags are set
// nowhere else here.
void MenuItemSprite::updateImages() {
    Node* shown = m_normal;
    if (!m_enabled) {
        if (m_disabled) shown = m_disabled;
    } else if (m_selected && m_selectedImage) {
        shown = m_selectedImage;
    }
    for (Node* n : {m_normal, m_selectedImage, m_disabled})
        if (n) n->setVisible(n == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    updateImages();
}

void MenuItemSprite::setOpacity(uint8_t o) {
    MenuItem::setOpacity(o);
    for (Node* n : {m_normal, m_selectedImage, m_disabled})
        if (n) n->setOpacity(o);
}

void MenuItemSprite::setColor(const Color3B& c) {
    MenuItem::setColor(c);
    for (Node* n : {m_normal, m_selectedImage, m_disabled})
        if (n) n->setColor(c);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    auto picture = [](const std::string& name) -> Node* { return name.empty() ? nullptr : Sprite::create(name); };
    auto* item = new MenuItemImage();
    item->initWithNodes(picture(normal), picture(selected), picture(disabled), std::move(callback));
    return autoreleased(item);
}

// ---------------------------------------------------------------------------
// MenuItemToggle

MenuItemToggle* MenuItemToggle::create(std::initializer_list<MenuItem*> items, Callback callback) {
    return create(std::vector<MenuItem*>(items), std::move(callback));
}

MenuItemToggle* MenuItemToggle::create(const std::vector<MenuItem*>& items, Callback callback) {
    auto* t = new MenuItemToggle();
    t->setCallback(std::move(callback));
    for (MenuItem* i : items) t->addSubItem(i);
    return autoreleased(t);
}

MenuItemToggle::~MenuItemToggle() {
    for (MenuItem* i : m_items) i->release();
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    // A hidden sub-item has no parent, so the search through the list is what stops it from being
    // added twice.
    if (!item || item->parent() || std::find(m_items.begin(), m_items.end(), item) != m_items.end()) return;
    // Only the shown sub-item is a child, so this reference is what keeps the hidden ones alive;
    // the destructor gives it back.
    item->retain();
    m_items.push_back(item);
    if (m_items.size() == 1) setSelectedIndex(0);
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= m_items.size()) return;
    MenuItem* shown = selectedItem();
    // On the first add m_index is 0 and already names the new item; without this reset the next
    // test would take it as shown and return before addChild.
    if (shown && shown->parent() != this) shown = nullptr;  // the first sub-item is not in yet
    if (shown == m_items[index]) return;
    if (shown) {
        // The pressed look is taken from the outgoing item here and given to the incoming one at
        // the end, so a change during a press carries it over.
        if (m_selected) shown->unselected();
        // Removing without cleanup keeps the item's timers and actions, paused while it is hidden,
        // for when it is shown again.
        removeChild(shown, false);
    }
    m_index = index;
    MenuItem* item = m_items[index];
    addChild(item);
    // Sub-items fill the toggle from its origin whatever their own anchor.
    item->setPosition(item->anchorPointInPoints());
    setContentSize(item->contentSize());
    // A sub-item added after the toggle was disabled gets that state here, when it is first shown.
    item->setEnabled(m_enabled);
    if (m_selected) item->selected();
}

void MenuItemToggle::activate() {
    if (!m_enabled) return;
    // With three sub-items, index 2 goes to (2 + 1) % 3 = 0. With one, the index stays 0 and
    // setSelectedIndex returns early, but the callback still runs. The step is taken even when no
    // callback is set.
    if (!m_items.empty()) setSelectedIndex((m_index + 1) % static_cast<unsigned>(m_items.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* i = selectedItem()) i->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* i = selectedItem()) i->unselected();
}

void MenuItemToggle::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    // Hidden sub-items are updated as well, so they agree with the toggle before they are shown.
    for (MenuItem* i : m_items) i->setEnabled(on);
}

void MenuItemToggle::setOpacity(uint8_t o) {
    MenuItem::setOpacity(o);
    for (MenuItem* i : m_items) i->setOpacity(o);
}

void MenuItemToggle::setColor(const Color3B& c) {
    MenuItem::setColor(c);
    for (MenuItem* i : m_items) i->setColor(c);
}

// ---------------------------------------------------------------------------
// MenuItemLabel

namespace {
std::string g_defaultFontName = "default";
float g_defaultFontSize = 32;
}  // namespace

void MenuItemLabel::setDefaultFontName(const std::string& name) { g_defaultFontName = name; }
const std::string& MenuItemLabel::defaultFontName() { return g_defaultFontName; }
void MenuItemLabel::setDefaultFontSize(float size) { g_defaultFontSize = size; }
float MenuItemLabel::defaultFontSize() { return g_defaultFontSize; }

MenuItemLabel* MenuItemLabel::create(Label* label, Callback callback) {
    auto* item = new MenuItemLabel();
    item->setCallback(std::move(callback));
    item->setLabel(label);
    return autoreleased(item);
}

MenuItemLabel* MenuItemLabel::create(const std::string& text, Callback callback) {
    return create(LabelText::create(text, g_defaultFontName, g_defaultFontSize), std::move(callback));
}

MenuItemLabel::~MenuItemLabel() { safeRelease(m_label); }

void MenuItemLabel::setLabel(Label* label) {
    if (label == m_label || (label && label->parent())) return;
    if (m_label) {
        removeChild(m_label, true);
        // The item's own reference is given up after removeChild, so the label stays alive while
        // it is being detached.
        m_label->release();
    }
    m_label = label;
    if (label) {
        // This reference is held besides the child list's, so m_label stays valid even if the
        // label is removed as a child by other means.
        label->retain();
        addChild(label);
        label->setAnchorPoint({0, 0});
        label->setPosition(0, 0);
    }
    fitToLabel();
}

void MenuItemLabel::setString(const std::string& text) {
    if (!m_label) return;
    m_label->setString(text);
    // New text can change the label's size, and hitTest goes by the item's content size, so the
    // two must be matched again.
    fitToLabel();
}

void MenuItemLabel::fitToLabel() { setContentSize(m_label ? m_label->contentSize() : Size()); }

void MenuItemLabel::setOpacity(uint8_t o) {
    MenuItem::setOpacity(o);
    if (m_label) m_label->setOpacity(o);
}

void MenuItemLabel::setColor(const Color3B& c) {
    MenuItem::setColor(c);
    if (m_label) m_label->setColor(c);
}

// ---------------------------------------------------------------------------
// Menu

Menu* Menu::create() {
    auto* m = new Menu();
    m->init();
    return autoreleased(m);
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) { return createWithArray(std::vector<MenuItem*>(items)); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    Menu* m = create();
    // addChild ignores a null entry or an item that already has a parent, so such entries are
    // simply left out.
    for (MenuItem* i : items) m->addItem(i);
    return m;
}

Menu::Menu() {
    m_touchEnabled = true;
    m_touchMode = TouchMode::OneByOne;
    m_touchPriority = kHandlerPriority;
    m_swallows = true;
}

bool Menu::init() {
    Layer::init();
    const Size win = Director::shared().winSize();
    // A layer ignores its anchor for placement, so this puts the menu's origin at the window
    // centre: in an 800 by 480 window, an item at (0, 0) is centred on (400, 240).
    setPosition(win.width / 2, win.height / 2);
    return true;
}

// Children are also drawn in this order, so where items overlap the one underneath is returned.
// Children that are not menu items fail the cast and are passed over.
MenuItem* Menu::itemForTouch(const Vec2& world) const {
    for (Node* child : m_children) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (item && item->isVisible() && item->isEnabled() && item->hitTest(world)) return item;
    }
    return nullptr;
}

// The pressed item is retained so that it can still be unselected after being removed from the
// menu mid-press. Null clears the highlight without ending the press; stopTracking does both.
void Menu::select(MenuItem* item) {
    if (item == m_selected) return;
    if (m_selected) {
        m_selected->unselected();
        m_selected->release();
    }
    m_selected = item;
    if (item) {
        item->retain();
        item->selected();
    }
}

void Menu::stopTracking() {
    select(nullptr);
    m_tracking = false;
}

void Menu::setEnabled(bool on) {
    m_enabled = on;
    if (!on && m_tracking) stopTracking();  // a press under way is dropped
}

bool Menu::touchBegan(Touch* touch) {
    // A second finger is refused while one is tracked, so m_selected follows one press at a time.
    if (m_tracking || !m_enabled || !m_running || !isVisibleInTree()) return false;
    MenuItem* item = itemForTouch(touch->location());
    if (!item) return false;
    m_tracking = true;
    select(item);
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (!m_tracking) return;
    // Off every item this selects null but tracking goes on, so sliding back, or onto another
    // item, highlights again.
    select(itemForTouch(touch->location()));
}

void Menu::touchEnded(Touch* touch) {
    if (!m_tracking) return;
    // The release point decides, not the last highlighted item, so the finger may have moved since
    // the last touchMoved.
    MenuItem* item = itemForTouch(touch->location());
    // stopTracking releases the menu's hold on the item, and the callback may remove it, so it
    // needs a reference of its own until activate returns.
    if (item) item->retain();
    stopTracking();
    if (item) {
        item->activate();
        item->release();
    }
}

void Menu::touchCancelled(Touch*) {
    if (m_tracking) stopTracking();
}

void Menu::registerWithTouchDispatcher() {
    // Changing the priority of a running, touch-enabled menu registers it again through here, so
    // that ends a press too.
    if (m_tracking) stopTracking();
    Layer::registerWithTouchDispatcher();
}

void Menu::onLeave() {
    // Layer::onLeave takes the menu out of the dispatcher, so the press is ended first; otherwise
    // the item would stay highlighted and retained.
    if (m_tracking) stopTracking();
    Layer::onLeave();
}

}  // namespace engine

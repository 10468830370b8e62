#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Layer.h"

namespace engine {

class Label;

// A button of a menu. Its touch area is its content rectangle in its own space, so
// scaling or rotating the item scales or rotates the area with it.
class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem* sender)>;

    static MenuItem* create(Callback callback = {});
    MenuItem();

    void setCallback(Callback callback) { m_callback = std::move(callback); }
    // Runs the callback when the item is enabled. The callback may remove the item
    // (or its menu) from the scene.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return m_selected; }
    // A disabled item is still drawn but takes no touch and does not activate.
    virtual void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }
    // Whether a point in world space lies on the item.
    bool hitTest(const Vec2& world) const;

protected:
    Callback m_callback;
    bool m_selected = false;
    bool m_enabled = true;
};

// An item shown by up to three pictures: normal, selected (pressed) and disabled.
// A missing selected or disabled picture falls back to the normal one.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr, Callback callback = {});
    bool initWithNodes(Node* normal, Node* selected, Node* disabled, Callback callback);

    Node* normalImage() const { return m_normal; }
    Node* selectedImage() const { return m_selectedImage; }
    Node* disabledImage() const { return m_disabled; }
    // The item takes the normal picture's size.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;
    // Colour and opacity go to the pictures.
    void setOpacity(uint8_t o) override;
    void setColor(const Color3B& c) override;

protected:
    void replaceImage(Node*& slot, Node* image);
    void updateImages();

    Node* m_normal = nullptr;
    Node* m_selectedImage = nullptr;
    Node* m_disabled = nullptr;
};

// A picture item from picture files; an empty name means no picture of that state.
// A picture that cannot be loaded is reported by the loader and left out, so the item
// still exists (with no size if the normal picture is missing).
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled = "", Callback callback = {});
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback callback) {
        return create(normal, selected, "", std::move(callback));
    }
};

// Cycles through its sub-items; only the selected one is shown. Activation advances
// the index first (wrapping) and then runs the toggle's callback, so the callback
// reads the new index. Sub-items' own callbacks are not run.
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* create(std::initializer_list<MenuItem*> items, Callback callback = {});
    static MenuItemToggle* create(const std::vector<MenuItem*>& items, Callback callback = {});
    ~MenuItemToggle() override;

    void addSubItem(MenuItem* item);
    const std::vector<MenuItem*>& subItems() const { return m_items; }
    // An index outside the sub-items is ignored.
    void setSelectedIndex(unsigned index);
    unsigned selectedIndex() const { return m_index; }
    MenuItem* selectedItem() const { return m_index < m_items.size() ? m_items[m_index] : nullptr; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;
    // Colour and opacity go to every sub-item.
    void setOpacity(uint8_t o) override;
    void setColor(const Color3B& c) override;

private:
    std::vector<MenuItem*> m_items;
    unsigned m_index = 0;
};

// A text item around a label, which it shows as its only picture.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Label* label, Callback callback = {});
    // A text label in the default font of text items.
    static MenuItemLabel* create(const std::string& text, Callback callback = {});
    ~MenuItemLabel() override;

    Label* label() const { return m_label; }
    void setLabel(Label* label);
    void setString(const std::string& text);

    // Font of the text items made from a string; applies to items created afterwards.
    static void setDefaultFontName(const std::string& name);
    static const std::string& defaultFontName();
    static void setDefaultFontSize(float size);
    static float defaultFontSize();

    void setOpacity(uint8_t o) override;
    void setColor(const Color3B& c) override;

private:
    void fitToLabel();
    Label* m_label = nullptr;
};

// A layer of menu items (its children). It takes single targeted touches at a high
// priority and swallows those it claims. A press selects the item under the finger,
// follows the finger while it moves and activates the item still under it on release.
class Menu : public Layer {
public:
    static constexpr int kHandlerPriority = -128;

    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    Menu();
    bool init() override;

    void addItem(MenuItem* item) { addChild(item); }
    // Switches the menu's touch handling as a whole; items keep their looks and states.
    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }
    // The item being pressed, if any.
    MenuItem* selectedItem() const { return m_selected; }
    // The first item (in child order) that is visible, enabled and under a world point.
    MenuItem* itemForTouch(const Vec2& world) const;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onLeave() override;

protected:
    // A press cut off by switching the touch handling off and on again is dropped.
    void registerWithTouchDispatcher() override;

private:
    void select(MenuItem* item);
    void stopTracking();

    bool m_enabled = true;
    bool m_tracking = false;
    MenuItem* m_selected = nullptr;  // retained while pressed
};

}  // namespace engine

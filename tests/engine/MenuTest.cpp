/*
 * Checks how menus turn touches into item selection and callbacks, and how items, toggles and text
 * items are drawn. A test builds a menu under the fixture's scene, sends touches through td() or
 * tap(), and then reads the marks that item callbacks left in log, the number of touches that fell
 * through to catcher, or the commands from draw(). A touch that a menu takes is swallowed, so log
 * and catcher->began together tell who got a tap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "tests/engine/WidgetTestSupport.h"

using namespace engine;

namespace {

const char* const kPicture = "engine/test_picture.png";  // 64x32
const char* const kDigits = "engine/charmap_digits.png";
const char* const kSheet = "engine/test_sheet.png";

class Menus : public widgettest::WidgetTest {
protected:
    // A menu at the scene origin, so item positions are window points.
    Menu* addMenu(Node* parent = nullptr) {
        Menu* m = Menu::create();
        // A new menu stands at the window centre, (320, 480), so without this line an item set at
        // (100, 100) would be hit around (420, 580).
        m->setPosition(0, 0);
        (parent ? parent : static_cast<Node*>(scene))->addChild(m);
        return m;
    }
    // The callback keeps the pointer and its own copy of the name, so the vector must outlive the
    // item while the string passed in need not.
    MenuItemImage* picture(std::vector<std::string>* into, const std::string& name) {
        return MenuItemImage::create(kPicture, kPicture, [into, name](MenuItem*) { into->push_back(name); });
    }
    std::vector<std::string> log;
};

}  // namespace

// The hit area is the picture's rectangle after the item's anchor and scale and the parent's
// scale. With a centred anchor the unscaled item spans x 68 to 132 and y 84 to 116, so x 130 hits
// and 133 misses. At scale 2 it spans x 36 to 164 and y 68 to 132. Anchored at its top-left
// corner, the doubled item grows right and down, to x 100 to 228 and y 36 to 100, so a touch at y
// 105 is above it.
TEST_F(Menus, HitAreaFollowsTheItemsScaleAnchorAndParents) {
    struct Case {
        const char* what;
        float scale;
        Vec2 anchor;
        // At 0.5 the item's centre moves to (50, 50) and its size becomes 32x16, which gives x 34
        // to 66 and y 42 to 58.
        float parentScale;  // of a layer between the scene and the menu, about the window origin
        Vec2 touch;
        bool hits;
    };
    // The picture is 64x32 and the item stands at (100, 100).
    const Case cases[] = {
        {"unscaled, inside", 1, {0.5f, 0.5f}, 1, {130, 114}, true},
        {"unscaled, just outside", 1, {0.5f, 0.5f}, 1, {133, 100}, false},
        {"scale 2, inside only the scaled area", 2, {0.5f, 0.5f}, 1, {160, 130}, true},
        {"scale 2, outside the scaled area", 2, {0.5f, 0.5f}, 1, {166, 100}, false},
        {"scale 2 about the top-left corner", 2, {0, 1}, 1, {220, 40}, true},
        {"scale 2 about the top-left, above it", 2, {0, 1}, 1, {120, 105}, false},
        {"scaled parent moves and scales the area", 1, {0.5f, 0.5f}, 0.5f, {64, 57}, true},
        {"scaled parent: the unscaled spot misses", 1, {0.5f, 0.5f}, 0.5f, {100, 100}, false},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh scene and catcher, because began is compared with 0 or 1.
        // googletest also calls SetUp before this body and TearDown after it, so both must stand
        // being run twice in a row.
        SetUp();
        Layer* parent = Layer::create();
        // With the position standing for the anchor point, and that anchor at (0, 0), the layer
        // scales about the window origin.
        parent->setIgnoreAnchorPointForPosition(false);
        parent->setAnchorPoint({0, 0});
        parent->setScale(c.parentScale);
        scene->addChild(parent);
        Menu* menu = addMenu(parent);
        MenuItemImage* item = picture(&log, "item");
        item->setAnchorPoint(c.anchor);
        item->setScale(c.scale);
        item->setPosition(100, 100);
        menu->addItem(item);
        // This vector belongs to the test and lasts across the SetUp calls, so a hit from an
        // earlier case would still be counted.
        log.clear();
        tap(c.touch.x, c.touch.y);
        EXPECT_EQ(log.size(), c.hits ? 1u : 0u) << c.what;
        EXPECT_EQ(catcher->began, c.hits ? 0 : 1) << c.what << ": a miss is left to the layers below";
        TearDown();
    }
}

// The press belongs to the menu, not to the item under its first point: sliding from a across the
// gap to b selects b, and the release runs b's callback alone.
TEST_F(Menus, PressSelectsFollowsTheFingerAndActivatesOnRelease) {
    Menu* menu = addMenu();
    MenuItemImage* a = picture(&log, "a");
    MenuItemImage* b = picture(&log, "b");
    a->setPosition(100, 100);
    b->setPosition(300, 100);
    menu->addItem(a);
    menu->addItem(b);
    // Taken after the menu has its own hold on b, so the later comparison shows just what the
    // press added and gave back.
    const unsigned refs = b->refCount();

    td().touchBegan(1, {100, 100});
    EXPECT_TRUE(a->isSelected());
    EXPECT_EQ(menu->selectedItem(), a);
    td().touchMoved(1, {200, 100});  // between the two
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(menu->selectedItem(), nullptr);
    td().touchMoved(1, {300, 100});
    EXPECT_TRUE(b->isSelected());
    td().touchEnded(1, {300, 100});
    EXPECT_FALSE(b->isSelected());
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
    EXPECT_EQ(b->refCount(), refs);  // the holds over the press and the activation are let go

    log.clear();
    td().touchBegan(2, {100, 100});
    td().touchEnded(2, {200, 100});  // released off the item
    td().touchBegan(3, {100, 100});
    td().touchCancelled(3, {100, 100});
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(catcher->began, 0) << "presses on items are swallowed";
}

// The two items overlap: the first spans x 68 to 132, the doubled second one x 36 to 164. The one
// added first wins although the other is larger. Once disabled it is passed over and the next item
// is tried; with both disabled the tap leaves the menu, and that is the single touch the catcher
// counts.
TEST_F(Menus, FirstItemInChildOrderTakesTheTouchAndDisabledOnesPassItOn) {
    // As the game's button bars: a picture that ignores touches under a larger hit area.
    Menu* menu = addMenu();
    MenuItemImage* shown = picture(&log, "shown");
    MenuItemImage* hitArea = picture(&log, "hit");
    shown->setPosition(100, 100);
    hitArea->setPosition(100, 100);
    hitArea->setScale(2);
    menu->addItem(shown);
    menu->addItem(hitArea);

    tap(100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"shown"}));
    shown->setEnabled(false);
    tap(100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"shown", "hit"}));
    hitArea->setEnabled(false);
    tap(100, 100);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(catcher->began, 1);
    hitArea->activate();  // a disabled item does not run its callback even when asked
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Menus, DisabledItemIsDrawnWithItsDisabledPictureButTakesNoTouch) {
    Menu* menu = addMenu();
    auto* item = MenuItemImage::create(kPicture, kDigits, kSheet, [&](MenuItem*) { log.push_back("x"); });
    item->setPosition(100, 100);
    menu->addItem(item);
    struct Step {
        const char* what;
        bool enabled;
        bool pressed;
        const char* texture;
    };
    // The disabled step has to come last, because the tap after the loop relies on the item still
    // being disabled.
    const Step steps[] = {
        {"normal", true, false, kPicture},
        {"pressed", true, true, kDigits},
        {"disabled", false, false, kSheet},
    };
    for (const Step& s : steps) {
        item->setEnabled(s.enabled);
        if (s.pressed) td().touchBegan(1, {100, 100});
        const auto& cmds = draw();
        ASSERT_EQ(cmds.size(), 1u) << s.what;
        EXPECT_EQ(keyOf(cmds[0]), s.texture) << s.what;
        // Cancelling ends the press without running the callback, which would push "x" and break
        // the check for an empty log at the end.
        if (s.pressed) td().touchCancelled(1, {100, 100});
    }
    tap(100, 100);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(catcher->began, 1);
}

TEST_F(Menus, MissingStatePicturesFallBackToTheNormalOne) {
    Menu* menu = addMenu();
    auto* item = MenuItemImage::create(kPicture, "");
    item->setPosition(100, 100);
    menu->addItem(item);
    td().touchBegan(1, {100, 100});
    ASSERT_EQ(draw().size(), 1u);
    EXPECT_EQ(keyOf(draw()[0]), kPicture);
    // Releasing on the item activates it although it was made without a callback, so activation
    // has to cope with having nothing to call.
    td().touchEnded(1, {100, 100});
    item->setEnabled(false);
    ASSERT_EQ(draw().size(), 1u);
    EXPECT_EQ(keyOf(draw()[0]), kPicture);
    EXPECT_EQ(item->contentSize(), Size(64, 32));
}

TEST_F(Menus, InvisibleItemsAndMenusTakeNoTouches) {
    Menu* menu = addMenu();
    MenuItemImage* item = picture(&log, "x");
    item->setPosition(100, 100);
    menu->addItem(item);
    item->setVisible(false);
    tap(100, 100);
    // Shown again so that the hidden menu alone stops the second tap. Both taps fall through,
    // which makes the catcher's count 2.
    item->setVisible(true);
    menu->setVisible(false);
    tap(100, 100);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(catcher->began, 2);
}

TEST_F(Menus, SwitchedOffMenuIgnoresTouchesAndLeavesItsItemsAlone) {
    Menu* menu = addMenu();
    MenuItemImage* item = picture(&log, "x");
    item->setPosition(100, 100);
    menu->addItem(item);

    // The switch works on the menu and not through its items: they keep their own enabled and
    // visible flags and are still drawn, so switching the menu on again needs no repair of the
    // items.
    menu->setEnabled(false);
    tap(100, 100);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(catcher->began, 1);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(draw().size(), 1u);

    menu->setEnabled(true);
    tap(100, 100);
    EXPECT_EQ(log.size(), 1u);

    // Switched off in the middle of a press: the press is dropped.
    td().touchBegan(1, {100, 100});
    menu->setEnabled(false);
    EXPECT_FALSE(item->isSelected());
    // This release belongs to a press that was already dropped, so the count stays at the one tap
    // made before it.
    td().touchEnded(1, {100, 100});
    EXPECT_EQ(log.size(), 1u);

    // The layer's own touch switch, thrown in the middle of a press, loses the press
    // but not the menu.
    menu->setEnabled(true);
    td().touchBegan(2, {100, 100});
    menu->setTouchEnabled(false);
    td().touchEnded(2, {100, 100});
    menu->setTouchEnabled(true);
    // The second entry in log comes from this tap and not from touch 2, whose release came while
    // the switch was off.
    tap(100, 100);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(log.size(), 2u);
}

// From a start at index 0 with three sub-items, four taps give 1, 2, 0 (the step past 2 wraps) and
// 1. The callback reads the index after the step. Its sender is the toggle itself and not the
// sub-item, which the static_cast depends on.
TEST_F(Menus, ToggleAdvancesBeforeItsCallbackRunsAndWraps) {
    Menu* menu = addMenu();
    std::vector<unsigned> seen;
    auto* toggle = MenuItemToggle::create(
        {MenuItemImage::create(kPicture, ""), MenuItemImage::create(kDigits, ""), MenuItemImage::create(kSheet, "")},
        [&](MenuItem* sender) { seen.push_back(static_cast<MenuItemToggle*>(sender)->selectedIndex()); });
    toggle->setPosition(100, 100);
    menu->addItem(toggle);
    for (int i = 0; i < 4; ++i) tap(100, 100);
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 2, 0, 1}));

    toggle->setSelectedIndex(2);
    EXPECT_EQ(toggle->selectedItem(), toggle->subItems()[2]);
    toggle->setSelectedIndex(3);  // no such sub-item
    EXPECT_EQ(toggle->selectedIndex(), 2u);
    const auto& cmds = draw();
    ASSERT_EQ(cmds.size(), 1u) << "only the selected sub-item is shown";
    EXPECT_EQ(keyOf(cmds[0]), kSheet);
}

TEST_F(Menus, AToggleShowsItsFirstSubItemFromTheStart) {
    for (const std::size_t count : {std::size_t{1}, std::size_t{3}}) {
        SetUp();
        Menu* menu = addMenu();
        std::vector<MenuItem*> items;
        // The first sub-item alone gets the 64x32 picture, so the toggle's size and the drawn
        // texture both show which one is selected.
        for (std::size_t i = 0; i < count; ++i) items.push_back(MenuItemImage::create(i ? kDigits : kPicture, ""));
        auto* toggle = MenuItemToggle::create(items);
        EXPECT_EQ(toggle->contentSize(), Size(64, 32)) << count;
        menu->addItem(toggle);
        const auto& cmds = draw();
        ASSERT_EQ(cmds.size(), 1u) << count;
        EXPECT_EQ(keyOf(cmds[0]), kPicture) << count;
        TearDown();
    }
}

TEST_F(Menus, DisabledToggleNeitherAdvancesNorCallsBack) {
    Menu* menu = addMenu();
    int calls = 0;
    auto* toggle = MenuItemToggle::create({MenuItemImage::create(kPicture, ""), MenuItemImage::create(kDigits, "")},
                                          [&](MenuItem*) { ++calls; });
    toggle->setPosition(100, 100);
    menu->addItem(toggle);
    toggle->setEnabled(false);
    tap(100, 100);
    // A direct call does not go through the menu's touch handling, so the toggle itself has to
    // refuse it.
    toggle->activate();
    EXPECT_EQ(toggle->selectedIndex(), 0u);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(toggle->subItems()[1]->isEnabled()) << "sub-items follow the toggle";
}

TEST_F(Menus, ToggleOpacityReachesItsSubItemsAndAClearItemStillTakesTouches) {
    Menu* menu = addMenu();
    int calls = 0;
    auto* toggle = MenuItemToggle::create({MenuItemImage::create(kPicture, ""), MenuItemImage::create(kDigits, "")},
                                          [&](MenuItem*) { ++calls; });
    toggle->setPosition(100, 100);
    toggle->setScale(2);
    menu->addItem(toggle);
    // Opacity is set while sub-item 0 is selected and index 1 is chosen afterwards, so the zero
    // alpha has to reach a sub-item that was not being shown when it was set.
    toggle->setOpacity(0);
    toggle->setSelectedIndex(1);
    const auto& cmds = draw();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].color.a, 0);
    EXPECT_EQ(cmds[0].quad.bl.color.a, 0);
    // Doubled, the item is 360 wide and spans x -80 to 280, so 270 hits; the first picture, 128
    // wide when doubled, would end at 164. The tap steps from index 1 back to 0.
    tap(100 + 170, 100);  // inside the doubled 180-wide digits picture
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(toggle->selectedIndex(), 0u);
}

TEST_F(Menus, ItemDrawsWhereItStands) {
    Menu* menu = addMenu();
    MenuItemImage* item = picture(&log, "x");
    item->setAnchorPoint({0, 1});
    item->setPosition(10, 900);
    menu->addItem(item);
    // The item's top-left corner lands at (10 + 5, 900 - 5) = (15, 895). The 64x32 picture then
    // has its bottom-left corner at (15, 863) and its top-right one at (79, 895).
    menu->setPosition(5, -5);
    const auto& cmds = draw();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].quad.bl.pos, Vec2(15, 863));
    EXPECT_EQ(cmds[0].quad.tr.pos, Vec2(79, 895));
}

// The callback takes away the layer holding the menu while that menu is still handling the touch
// that led to the callback.
TEST_F(Menus, CallbackMayRemoveTheMenuAndItsItem) {
    Layer* popup = Layer::create();
    scene->addChild(popup);
    Menu* menu = addMenu(popup);
    auto* item = MenuItemImage::create(kPicture, "", [&](MenuItem*) { popup->removeFromParent(); });
    item->setPosition(100, 100);
    menu->addItem(item);
    // From here on the scene tree is what keeps the popup alive. Removing it inside the callback
    // would free the menu and the item in the middle of their own code, unless they are held until
    // the touch is done.
    frames(1);  // the pool lets go of its references
    tap(100, 100);
    EXPECT_EQ(scene->childrenCount(), 1u);
    frames(1);
    tap(100, 100);  // nothing is left to take it
    EXPECT_EQ(catcher->began, 1);
}

TEST_F(Menus, TextItemTakesItsLabelsSizeAndTheDefaultFont) {
    const float before = MenuItemLabel::defaultFontSize();
    // The default is shared by text items and is read when an item is made, so it can be put back
    // straight after create(); the item keeps size 14 for its later texts.
    MenuItemLabel::setDefaultFontSize(14);
    Menu* menu = addMenu();
    auto* item = MenuItemLabel::create("12", [&](MenuItem* sender) { log.push_back(sender->tag() == 7 ? "7" : "?"); });
    MenuItemLabel::setDefaultFontSize(before);
    ASSERT_NE(item->label(), nullptr);
    EXPECT_EQ(item->contentSize(), Size(22, 14));  // 11 font columns of 2 points
    item->setTag(7);
    item->setPosition(100, 100);
    menu->addItem(item);
    tap(110, 106);
    EXPECT_EQ(log, (std::vector<std::string>{"7"}));
    item->setString("123");
    // A character takes 5 font columns with 1 between neighbours, so two need 11 columns and three
    // need 17, which is 34 points. Centred on x 100, the item now ends at 117 instead of 111,
    // which is why a tap at 116 hits.
    EXPECT_EQ(item->contentSize(), Size(34, 14));
    tap(116, 100);  // beyond the shorter text, inside the longer one
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(draw().size(), 1u);

    // A new label takes the old one's place: only it is drawn, and its size is the item's.
    Label* old = item->label();
    // Without this hold the replaced label would be freed and the checks on it would read a dead
    // object. The count of 1 found below is this hold.
    old->retain();
    item->setLabel(LabelText::create("1", "default", 7));
    EXPECT_EQ(old->parent(), nullptr);
    EXPECT_EQ(old->refCount(), 1u);
    old->release();
    // At size 7 a font column is 1 point wide, so a single character measures 5x7.
    EXPECT_EQ(item->contentSize(), Size(5, 7));
    ASSERT_EQ(draw().size(), 1u);
    EXPECT_EQ(draw()[0].node, item->label());
}

TEST_F(Menus, MenuStartsAtTheWindowCentreWithMenuPriority) {
    // Made without addMenu(), which would move the menu and hide its starting place.
    Menu* menu = Menu::create();
    EXPECT_EQ(menu->position(), Vec2(320, 480));
    EXPECT_EQ(menu->touchPriority(), Menu::kHandlerPriority);
    EXPECT_TRUE(menu->swallowsTouches());
    // It goes ahead of the catcher, which was registered first.
    auto* item = MenuItemImage::create(kPicture, "", [&](MenuItem*) { log.push_back("menu"); });
    // The item is given no position, so it sits at the menu's own origin and a tap on the window
    // centre finds it.
    menu->addItem(item);
    scene->addChild(menu);
    tap(320, 480);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(catcher->began, 0);
}

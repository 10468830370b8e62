/*
 * Checks how the font manager makes, changes and removes labels on the view layer of the running
 * scene. The fixture runs a small scene that adds this layer on entry, and the tests then look
 * from two sides: at the layer's children by tag, and at the counts of the manager's own lists.
 * Number labels and text labels have separate lists. When the running scene has no view layer, the
 * calls leave everything as it was.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/BasicScene.h"
#include "core/BasicViewLayer.h"
#include "tests/core/GameFixture.h"

namespace {

class ViewScene : public CBasicScene {
public:
    // The layer is made on entry, so it exists only once the director has entered the scene.
    // Node's version is called directly, which leaves out whatever the classes in between do on
    // entry.
    void onEnter() override {
        engine::Node::onEnter();
        AddLayer<CBasicViewLayer>(m_pViewLayer, 0, TAG_VIEW_LAYER);
    }
};

class FontManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        auto* scene = new ViewScene();
        runScene(scene);
        // The director holds the running scene, so the reference from new can go and the pointer
        // stays usable below.
        scene->release();
        m_pView = scene->GetViewLayer();
    }
    static CFontManager* fonts() { return CFontManager::GetSingleton(); }
    // Null both when no child has the tag and when the child is not a label, so callers that
    // expect one must check or be sure.
    engine::Label* LabelOf(int tag) const { return dynamic_cast<engine::Label*>(m_pView->getChildByTag(tag)); }

    // Not owned: it is valid only as long as the scene started in SetUp lives.
    engine::Node* m_pView = nullptr;
};

TEST_F(FontManagerTest, EachTagMakesItsLabelOnce) {
    struct Row {
        enFontTag tag;
        const char* picture;
        int w, h, first;
        engine::Vec2 anchor;
        int z;
    } const rows[] = {
        {FONT_SCORE, "Ui/num/ui_game_num_sco.png", 18, 28, '-', {1, 1}, 35},
        {FONT_RESULT, "Ui/ui_game_clear_num.png", 18, 26, '0', {0.5f, 1}, 5000},
        {FONT_STAGE, "Ui/num/ui_game_num_stg.png", 22, 28, '-', {0.5f, 0.5f}, 35},
        {FONT_LIFE, "Ui/num/ui_game_num_stg.png", 22, 28, '-', {0, 1}, 35},
    };
    for (const Row& row : rows) {
        fonts()->AddFont(engine::Vec2(10, 20), row.tag);
        fonts()->AddFont(engine::Vec2(99, 99), row.tag);  // exists already: ignored
        auto* label = dynamic_cast<engine::LabelAtlas*>(LabelOf(row.tag));
        // Stops the test here, because the checks below dereference the label; the tag in the
        // message tells which row failed.
        ASSERT_NE(label, nullptr) << row.tag;
        EXPECT_EQ(label->string(), "");
        EXPECT_EQ(label->position(), engine::Vec2(10, 20));
        EXPECT_EQ(label->anchorPoint(), row.anchor);
        EXPECT_EQ(label->zOrder(), row.z);
        EXPECT_EQ(label->glyphWidth(), row.w);
        EXPECT_EQ(label->glyphHeight(), row.h);
        EXPECT_EQ(label->firstChar(), row.first);
        ASSERT_NE(label->texture(), nullptr) << row.picture;
        EXPECT_EQ(label->texture()->key(), row.picture);
    }
    EXPECT_EQ(fonts()->GetFont2()->count(), 4u);
    // Neither number has a label of its own, so nothing may be added to the list or to the layer,
    // and both counts stay at 4.
    for (int bad : {1000, 1005}) fonts()->AddFont(engine::Vec2(0, 0), static_cast<enFontTag>(bad));
    EXPECT_EQ(fonts()->GetFont2()->count(), 4u);
    EXPECT_EQ(m_pView->childrenCount(), 4u);
}

TEST_F(FontManagerTest, TextByValueOrStringAndVisibilityByTag) {
    fonts()->updateFont(7, FONT_SCORE);  // no label yet: nothing
    fonts()->SetFontVisible(false, FONT_SCORE);
    EXPECT_EQ(m_pView->childrenCount(), 0u);

    fonts()->AddFont(engine::Vec2(0, 0), FONT_SCORE);
    struct Case {
        int value;
        const char* text;
    } const cases[] = {{0, "0"}, {-5, "-5"}, {INT_MAX, "2147483647"}};
    // The values cover zero, the minus sign and the longest positive int, which has ten digits.
    for (const Case& c : cases) {
        fonts()->updateFont(c.value, FONT_SCORE);
        EXPECT_EQ(LabelOf(FONT_SCORE)->string(), c.text);
    }
    fonts()->updateFont("1 - 3", FONT_SCORE);
    EXPECT_EQ(LabelOf(FONT_SCORE)->string(), "1 - 3");
    fonts()->SetFontVisible(false, FONT_SCORE);
    EXPECT_FALSE(LabelOf(FONT_SCORE)->isVisible());
}

TEST_F(FontManagerTest, RemovingAllTakesEveryLabelOffAndAllowsNewOnes) {
    fonts()->AddFont(engine::Vec2(0, 0), FONT_SCORE);
    fonts()->AddFont(engine::Vec2(0, 0), FONT_LIFE);
    // References still waiting in the pool would be counted too, and the checks for exactly 1 at
    // the end would fail.
    engine::AutoreleasePool::shared().drain();
    engine::Node* score = LabelOf(FONT_SCORE);
    engine::Node* life = LabelOf(FONT_LIFE);
    // The test's own references keep both labels alive after removal, so their parent and
    // reference count can still be read.
    score->retain();
    life->retain();
    life->removeFromParent(true);  // taken off elsewhere: still dropped from the list

    fonts()->AddRemoveFont2(score);
    // Queued twice on purpose: the manager's references must still balance, leaving the count at 1
    // and not lower.
    fonts()->AddRemoveFont2(score);
    fonts()->RemoveAllFont2();
    EXPECT_EQ(fonts()->GetFont2()->count(), 0u);
    EXPECT_EQ(score->parent(), nullptr);
    EXPECT_EQ(score->refCount(), 1u);  // only the test's reference is left
    EXPECT_EQ(life->refCount(), 1u);
    score->release();
    life->release();

    fonts()->RemoveFont2();    // empty queue
    fonts()->RemoveAllFont();  // no text labels
    fonts()->AddFont(engine::Vec2(0, 0), FONT_SCORE);
    EXPECT_NE(LabelOf(FONT_SCORE), nullptr);
    EXPECT_EQ(fonts()->GetFont2()->count(), 1u);
}

TEST_F(FontManagerTest, TextLabelsHaveTheirOwnLists) {
    fonts()->AddLabel(engine::Vec2(5, 6));
    // AddLabel takes only a position; the tag 36, the text, the font and the colour come from the
    // manager.
    auto* text = dynamic_cast<engine::LabelText*>(LabelOf(36));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->string(), "fdgsdfg");
    EXPECT_EQ(text->fontName(), "fonts/Abduction.ttf");
    EXPECT_EQ(text->fontSize(), 12.0f);
    EXPECT_EQ(text->color(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(fonts()->GetFont()->count(), 1u);
    EXPECT_EQ(fonts()->GetFont2()->count(), 0u);
    fonts()->RemoveAllFont();
    EXPECT_EQ(LabelOf(36), nullptr);
    EXPECT_EQ(fonts()->GetFont()->count(), 0u);
}

TEST_F(FontManagerTest, WithoutAViewLayerNothingHappens) {
    // This ends the scene from SetUp, so m_pView must not be used from here on. The view is set
    // again after the reset so that the plain scene can run.
    director().reset();
    director().setView(&engine::View::shared());
    runScene(engine::Scene::create());
    fonts()->AddFont(engine::Vec2(0, 0), FONT_SCORE);
    fonts()->updateFont(3, FONT_SCORE);
    fonts()->SetFontVisible(true, FONT_SCORE);
    fonts()->AddLabel(engine::Vec2(0, 0));
    EXPECT_EQ(fonts()->GetFont2()->count(), 0u);
    EXPECT_EQ(fonts()->GetFont()->count(), 0u);
}

TEST_F(FontManagerTest, DestroyingTheManagerTakesItsLabelsOff) {
    fonts()->AddFont(engine::Vec2(0, 0), FONT_STAGE);
    fonts()->AddLabel(engine::Vec2(0, 0));
    // One label of each kind is on the layer, so destruction has to clear both lists; a label left
    // behind would stay on screen with no manager tracking it.
    CFontManager::DestroySingleton();
    EXPECT_EQ(m_pView->childrenCount(), 0u);
}

}  // namespace

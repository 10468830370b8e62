/*
 * Puts number and text labels on the running scene's view layer, and takes them off in two steps:
 * a label is first queued, then a flush removes it from its list and from the view. Number labels
 * are listed in m_pFont and removed by the methods ending in Font2; text labels are listed in
 * m_pLabel and removed by those ending in Font. Updates find a label by its tag on the current
 * view, not through the lists.
 */
#include "core/FontManager.h"

#include <cstdio>
#include <cstring>

#include "core/BasicScene.h"
#include "core/GameHelper.h"
#include "engine/Label.h"

namespace {

struct FontRow {
    enFontTag tag;
    const char* picture;
    int glyphWidth;
    int glyphHeight;
    char firstChar;
    engine::Vec2 anchor;
    int z;
};

constexpr FontRow kFonts[] = {
    {FONT_SCORE, "Ui/num/ui_game_num_sco.png", 18, 28, '-', {1.0f, 1.0f}, 35},
    {FONT_RESULT, "Ui/ui_game_clear_num.png", 18, 26, '0', {0.5f, 1.0f}, 5000},
    {FONT_STAGE, "Ui/num/ui_game_num_stg.png", 22, 28, '-', {0.5f, 0.5f}, 35},
    {FONT_LIFE, "Ui/num/ui_game_num_stg.png", 22, 28, '-', {0.0f, 1.0f}, 35},
};

engine::Node* ViewLayer() {
    // Looked up on each call, so it follows scene changes; null when no CBasicScene runs.
    auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene());
    return scene != nullptr ? scene->GetViewLayer() : nullptr;
}

engine::Node* ViewChild(int tag) {
    engine::Node* view = ViewLayer();
    return view != nullptr ? view->getChildByTag(tag) : nullptr;
}

}  // namespace

CFontManager::CFontManager()
    : m_pLabel(new engine::Array()),
      m_pRemoveLabel(new engine::Array()),
      m_pFont(new engine::Array()),
      m_pRemoveFont(new engine::Array()) {}

CFontManager::~CFontManager() {
    // Both lists are emptied before the arrays are released, since the flushes still walk them.
    RemoveAllFont();
    RemoveAllFont2();
    for (engine::Array** list : {&m_pLabel, &m_pRemoveLabel, &m_pFont, &m_pRemoveFont}) {
        (*list)->release();
        *list = nullptr;
    }
}

void CFontManager::AddFont(const engine::Vec2& position, enFontTag tag) {
    const FontRow* row = nullptr;
    for (const FontRow& candidate : kFonts) {
        if (candidate.tag == tag) row = &candidate;
    }
    if (row == nullptr) return;
    engine::Node* view = ViewLayer();
    // One label per tag: a second AddFont with the same tag leaves the first in place, with its
    // position and text.
    if (view == nullptr || view->getChildByTag(tag) != nullptr) return;
    engine::LabelAtlas* label =
        engine::LabelAtlas::create("", row->picture, row->glyphWidth, row->glyphHeight, row->firstChar);
    if (label == nullptr) return;
    label->setPosition(position);
    label->setAnchorPoint(row->anchor);
    view->addChild(label, row->z, tag);
    m_pFont->add(label);
}

void CFontManager::updateFont(int value, enFontTag tag) {
    // The longest int, -2147483648, takes 11 characters and the closing zero, so 20 is enough.
    char text[20];
    std::memset(text, 0, sizeof text);
    std::snprintf(text, sizeof text, "%d", value);
    updateFont(text, tag);
}

void CFontManager::updateFont(const char* text, enFontTag tag) {
    // A null text empties the label. A missing view, or a tag that is not on a label, is ignored.
    if (auto* label = dynamic_cast<engine::Label*>(ViewChild(tag))) label->setString(text != nullptr ? text : "");
}

void CFontManager::SetFontVisible(bool visible, enFontTag tag) {
    if (engine::Node* label = ViewChild(tag)) label->setVisible(visible);
}

void CFontManager::AddLabel(const engine::Vec2& position) {
    engine::Node* view = ViewLayer();
    if (view == nullptr) return;
    engine::LabelText* label =
        engine::LabelText::create("fdgsdfg", "fonts/Abduction.ttf", 12, engine::Color3B(255, 0, 0));
    if (label == nullptr) return;
    label->setPosition(position);
    // Tag and depth are both fixed at 36, and unlike in AddFont the tag is not checked first, so
    // repeated calls add further labels.
    view->addChild(label, 36, 36);
    m_pLabel->add(label);
}

void CFontManager::Queue(engine::Array* queue, engine::Node* label) {
    // A label asked for twice is queued once, so a flush handles it once.
    if (label == nullptr || queue->contains(label)) return;
    queue->add(label);
}

// The queue's reference keeps each label alive until the queue is emptied.
void CFontManager::Flush(engine::Array* labels, engine::Array* queue) {
    for (engine::Ref* entry : *queue) {
        auto* label = static_cast<engine::Node*>(entry);
        labels->remove(label);
        label->removeFromParent(true);
    }
    queue->removeAll();
}

void CFontManager::AddRemoveFont2(engine::Node* label) { Queue(m_pRemoveFont, label); }

void CFontManager::RemoveFont2() { Flush(m_pFont, m_pRemoveFont); }

void CFontManager::RemoveAllFont2() {
    // Queued first and removed afterwards, because the flush takes entries out of m_pFont, which
    // must not shrink while this loop walks it.
    for (engine::Ref* label : *m_pFont) Queue(m_pRemoveFont, static_cast<engine::Node*>(label));
    RemoveFont2();
}

void CFontManager::AddRemoveFont(engine::Node* label) { Queue(m_pRemoveLabel, label); }

void CFontManager::RemoveFont() { Flush(m_pLabel, m_pRemoveLabel); }

void CFontManager::RemoveAllFont() {
    for (engine::Ref* label : *m_pLabel) Queue(m_pRemoveLabel, static_cast<engine::Node*>(label));
    RemoveFont();
}

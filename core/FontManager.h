#pragma once

#include <cstdint>

#include "core/Singleton.h"
#include "engine/Containers.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

// The number labels of the play field; the tag is both the label's tag among the view
// layer's children and the key of every operation.
enum enFontTag : int32_t {
    FONT_SCORE = 1001,
    FONT_RESULT = 1002,
    FONT_STAGE = 1003,
    FONT_LIFE = 1004,
};

// Creates the play field's number labels in the running scene's view layer, changes them
// by tag and takes them off the screen again. Without a view layer in the running scene
// the operations that use it do nothing.
class CFontManager : public CSingleton<CFontManager> {
public:
    CFontManager();
    // Removes every label it made, then releases its lists.
    ~CFontManager();

    // A tag outside 1001-1004, or one the view layer already has a child for, adds nothing.
    void AddFont(const engine::Vec2& position, enFontTag tag);
    void updateFont(int value, enFontTag tag);
    void updateFont(const char* text, enFontTag tag);
    void SetFontVisible(bool visible, enFontTag tag);
    void AddLabel(const engine::Vec2& position);

    void AddRemoveFont2(engine::Node* label);
    void RemoveFont2();
    void RemoveAllFont2();
    void AddRemoveFont(engine::Node* label);
    void RemoveFont();
    void RemoveAllFont();

    engine::Array* GetFont() const { return m_pLabel; }
    engine::Array* GetFont2() const { return m_pFont; }
    void FontProcess(float /*dt*/) {}

private:
    static void Queue(engine::Array* queue, engine::Node* label);
    static void Flush(engine::Array* labels, engine::Array* queue);

    engine::Array* m_pLabel = nullptr;        // text labels
    engine::Array* m_pRemoveLabel = nullptr;  // text labels to remove
    engine::Array* m_pFont = nullptr;         // number labels
    engine::Array* m_pRemoveFont = nullptr;   // number labels to remove
};

/*
 * Shows a button's state by switching the visibility of its child pictures. The setters fill slots
 * that each hold a reference besides the parent's, and Tick, scheduled from onEnter to onLeave,
 * reads the input's flags and picks what is visible. The default picture has to be set before the
 * input, which takes its radius from it.
 */
#include "ingame/BasicButtonSprite.h"

#include "ingame/BasicButtonInput.h"

namespace {

void Show(engine::Node* picture, bool shown) {
    if (picture != nullptr) picture->setVisible(shown);
}

}  // namespace

CBasicButtonSprite::~CBasicButtonSprite() {
    for (engine::Node** slot :
         {&m_pDefaultSprite, &m_pActivatedSprite, &m_pDisabledSprite, &m_pPressSprite, &m_pButtonInput}) {
        engine::safeRelease(*slot);
        *slot = nullptr;
    }
}

void CBasicButtonSprite::SetPicture(engine::Node*& slot, engine::Sprite* sprite, const engine::Vec2& anchor, int z) {
    ReplaceChild(this, slot, sprite, z);
    if (sprite != nullptr) sprite->setAnchorPoint(anchor);
}

void CBasicButtonSprite::SetDefaultSprite(engine::Sprite* sprite, const engine::Vec2& anchor) {
    SetPicture(m_pDefaultSprite, sprite, anchor, 0);
}

void CBasicButtonSprite::SetActivatedSprite(engine::Sprite* sprite, const engine::Vec2& anchor) {
    SetPicture(m_pActivatedSprite, sprite, anchor, 2);
}

void CBasicButtonSprite::SetDisabledSprite(engine::Sprite* sprite, const engine::Vec2& anchor) {
    SetPicture(m_pDisabledSprite, sprite, anchor, 3);
}

void CBasicButtonSprite::SetPressSprite(engine::Sprite* sprite, const engine::Vec2& anchor) {
    SetPicture(m_pPressSprite, sprite, anchor, 4);
}

void CBasicButtonSprite::SetButtonInput(CBasicButtonInput* input) {
    ReplaceChild(this, m_pButtonInput, input, 0);
    if (input == nullptr) return;
    input->setPosition(0, 0);
    // A picture 64 wide gives a radius of 32. The input's Init would put its default radius back,
    // so it belongs before this call; a default picture set later does not change the radius.
    if (m_pDefaultSprite != nullptr) input->SetRadius(m_pDefaultSprite->contentSize().width / 2);
}

CBasicButtonInput* CBasicButtonSprite::GetButtonInput() const {
    return static_cast<CBasicButtonInput*>(m_pButtonInput);
}

void CBasicButtonSprite::setOpacity(uint8_t opacity) {
    engine::Sprite::setOpacity(opacity);
    for (engine::Node* picture : {m_pDefaultSprite, m_pActivatedSprite, m_pDisabledSprite, m_pPressSprite}) {
        if (picture != nullptr) picture->setOpacity(opacity);
    }
}

void CBasicButtonSprite::onEnter() {
    schedule(selector(&CBasicButtonSprite::Tick));
    // Node's version is called directly because CBasicSprite overrides this with an empty body.
    engine::Node::onEnter();
}

void CBasicButtonSprite::onLeave() {
    unschedule(selector(&CBasicButtonSprite::Tick));
    // The slots keep their references, so the pointers stay valid after the removal; onEnter does
    // not add the pictures back.
    for (engine::Node* picture : {m_pDefaultSprite, m_pActivatedSprite, m_pDisabledSprite, m_pPressSprite}) {
        if (picture != nullptr && picture->parent() != nullptr) picture->removeFromParent(true);
    }
    engine::Node::onLeave();
}

void CBasicButtonSprite::Tick(float /*elapsed*/) {
    const CBasicButtonInput* input = GetButtonInput();
    if (input == nullptr) return;
    if (!input->GetStatus()) {
        Show(m_pDisabledSprite, true);
        return;
    }
    // For a toggle, the first press swaps default for press and its release shows activated, with
    // default still hidden; the second release, with value false, hides activated and brings
    // default back.
    if (!input->GetActive()) {
        Show(m_pPressSprite, false);
        if (input->GetValue()) {
            Show(m_pActivatedSprite, true);
        } else {
            Show(m_pActivatedSprite, false);
            Show(m_pDefaultSprite, true);
        }
        return;
    }
    Show(m_pDefaultSprite, false);
    Show(m_pPressSprite, true);
}

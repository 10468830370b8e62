/*
 * Draws a stick by moving the thumb picture to the input's stick position on each Tick, which is
 * scheduled from onEnter to onLeave. The background has to be set before the input, since the
 * stick radius is read from it once, on attachment.
 */
#include "ingame/BasicJoyStickSprite.h"

#include "ingame/BasicJoyStickInput.h"

CBasicJoyStickSprite::~CBasicJoyStickSprite() {
    for (engine::Node** slot : {&m_pBackgroundSprite, &m_pThumbSprite, &m_pJoyStickInput}) {
        engine::safeRelease(*slot);
        *slot = nullptr;
    }
}

void CBasicJoyStickSprite::SetBackgroundSprite(engine::Sprite* sprite) {
    ReplaceChild(this, m_pBackgroundSprite, sprite, 0);
}

void CBasicJoyStickSprite::SetThumbSprite(engine::Sprite* sprite) { ReplaceChild(this, m_pThumbSprite, sprite, 1); }

void CBasicJoyStickSprite::SetJoyStickInput(CBasicJoyStickInput* input) {
    ReplaceChild(this, m_pJoyStickInput, input, 0);
    // A background 80 wide gives a radius of 40; calling the input's Init afterwards would reset
    // it.
    if (input != nullptr && m_pBackgroundSprite != nullptr)
        input->SetJoystickRadius(m_pBackgroundSprite->contentSize().width / 2);
}

CBasicJoyStickInput* CBasicJoyStickSprite::GetJoyStickInput() const {
    return static_cast<CBasicJoyStickInput*>(m_pJoyStickInput);
}

void CBasicJoyStickSprite::onEnter() {
    schedule(selector(&CBasicJoyStickSprite::Tick));
    engine::Node::onEnter();
}

void CBasicJoyStickSprite::onLeave() {
    unschedule(selector(&CBasicJoyStickSprite::Tick));
    // Taken out of the tree but not released: the slots hold their own references until the
    // destructor or a replacement.
    for (engine::Node* picture : {m_pBackgroundSprite, m_pThumbSprite}) {
        if (picture != nullptr && picture->parent() != nullptr) picture->removeFromParent(true);
    }
    engine::Node::onLeave();
}

void CBasicJoyStickSprite::Tick(float /*elapsed*/) {
    const CBasicJoyStickInput* input = GetJoyStickInput();
    if (input != nullptr && m_pThumbSprite != nullptr) m_pThumbSprite->setPosition(input->GetStickPosition());
}

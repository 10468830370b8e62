/*
 * Turns the angle of a stick input into one of eight directions and shows it on four arrow
 * pictures. Tick gets the sector from DirectionOfDegrees, LightArrows switches the pressed
 * pictures by table, and the result goes back into the input. The arrows are button sprites
 * without an input, so their own Tick leaves visibility alone. Direction values double as indexes
 * into the sprite, sector and light tables, so their orders must agree.
 */
#include "ingame/BasicPadSprite.h"

#include "ingame/BasicButtonSprite.h"

namespace {

// The arrows each direction lights: right, up, left, down.
constexpr bool kLitArrows[CBasicPadSprite::kDirectionCount][4] = {
    {true, false, false, false},  // right
    {true, true, false, false},   // up-right
    {false, true, false, false},  // up
    {false, true, true, false},   // up-left
    {false, false, true, false},  // left
    {false, false, true, true},   // down-left
    {false, false, false, true},  // down
    {true, false, false, true},   // down-right
};
// One entry per column of kLitArrows, in the same order; each value is a slot in
// m_pDirectionSprite.
constexpr enPadDirectionType kArrows[] = {PAD_DIR_RIGHT, PAD_DIR_UP, PAD_DIR_LEFT, PAD_DIR_DOWN};

}  // namespace

CBasicPadSprite::~CBasicPadSprite() {
    engine::safeRelease(m_pBackgroundSprite);
    engine::safeRelease(m_pJoyStickInput);
    for (CBasicButtonSprite*& arrow : m_pDirectionSprite) {
        engine::safeRelease(arrow);
        arrow = nullptr;
    }
}

void CBasicPadSprite::SetBackgroundSprite(engine::Sprite* sprite) {
    ReplaceChild(this, m_pBackgroundSprite, sprite, 0);
    if (sprite != nullptr) sprite->setPosition(0, 0);
}

void CBasicPadSprite::SetDirectionSprite(enPadDirectionType direction, engine::Sprite* normal,
                                         engine::Sprite* activated, engine::Sprite* disabled, engine::Sprite* pressed) {
    // PAD_DIR_NONE is 9 and is turned away here, as it has no slot.
    if (direction < 0 || direction >= kDirectionCount) return;
    CBasicButtonSprite*& slot = m_pDirectionSprite[direction];
    if (slot != nullptr) {
        if (slot->parent() != nullptr) slot->removeFromParent(true);
        slot->release();
        slot = nullptr;
    }
    auto* arrow = new CBasicButtonSprite();
    arrow->init();
    arrow->setPosition(0, 0);
    const engine::Vec2 centre(0.5f, 0.5f);
    arrow->SetDefaultSprite(normal, centre);
    arrow->SetActivatedSprite(activated, centre);
    arrow->SetDisabledSprite(disabled, centre);
    arrow->SetPressSprite(pressed, centre);
    if (pressed != nullptr) pressed->setVisible(false);
    slot = arrow;  // the creation reference is the pad's extra one
    addChild(arrow, 0);
}

CBasicButtonSprite* CBasicPadSprite::GetDirectionSprite(enPadDirectionType direction) const {
    return direction >= 0 && direction < kDirectionCount ? m_pDirectionSprite[direction] : nullptr;
}

// Unlike the analogue stick picture, this leaves the input's radius as it was.
void CBasicPadSprite::SetJoyStickInput(CBasicJoyStickInput* input) { ReplaceChild(this, m_pJoyStickInput, input, 0); }

CBasicJoyStickInput* CBasicPadSprite::GetJoyStickInput() const {
    return static_cast<CBasicJoyStickInput*>(m_pJoyStickInput);
}

void CBasicPadSprite::setOpacity(uint8_t opacity) {
    engine::Sprite::setOpacity(opacity);
    if (m_pBackgroundSprite != nullptr) m_pBackgroundSprite->setOpacity(opacity);
    for (CBasicButtonSprite* arrow : m_pDirectionSprite) {
        if (arrow != nullptr) arrow->SetOpacity(opacity);
    }
}

void CBasicPadSprite::onEnter() {
    schedule(selector(&CBasicPadSprite::Tick));
    engine::Node::onEnter();
}

void CBasicPadSprite::onLeave() {
    unschedule(selector(&CBasicPadSprite::Tick));
    // Just the extra references go here; the arrows are not taken out of the tree. The emptied
    // slots keep the destructor from releasing twice, and LightArrows and setOpacity skip them.
    for (CBasicButtonSprite*& arrow : m_pDirectionSprite) {
        engine::safeRelease(arrow);
        arrow = nullptr;
    }
    engine::Node::onLeave();
}

enPadDirectionType CBasicPadSprite::DirectionOfDegrees(float degrees) const {
    float shifted = degrees + kSectorShift;
    // 350 degrees becomes 372.5 and wraps to 12.5, which puts it in the same sector as 10 degrees
    // (32.5): right.
    if (shifted >= 360.0f) shifted -= 360.0f;
    // Scans from the highest start down, so the first start not above the angle names the sector:
    // 45 degrees shifts to 67.5, which is below 90 but not below 60, giving up-right.
    for (int i = kDirectionCount - 1; i >= 0; --i) {
        if (shifted >= m_fSectorStart[i]) return static_cast<enPadDirectionType>(i);
    }
    return PAD_DIR_RIGHT;
}

void CBasicPadSprite::LightArrows(enPadDirectionType direction) {
    for (int arrow = 0; arrow < 4; ++arrow) {
        CBasicButtonSprite* picture = m_pDirectionSprite[kArrows[arrow]];
        if (picture == nullptr || picture->GetPressSprite() == nullptr) continue;
        // The test for no direction comes first because 9 would index past the table's eight rows.
        const bool lit = direction != PAD_DIR_NONE && kLitArrows[direction][arrow];
        picture->GetPressSprite()->setVisible(lit);
    }
}

void CBasicPadSprite::Tick(float /*elapsed*/) {
    CBasicJoyStickInput* stick = GetJoyStickInput();
    if (stick == nullptr) return;
    // No direction only while the stick rests (released or in its dead zone); a push
    // exactly along an axis still counts.
    const enPadDirectionType direction = stick->IsAtRest() ? PAD_DIR_NONE : DirectionOfDegrees(stick->GetDegrees());
    LightArrows(direction);
    stick->SetPadDirectionType(direction);
}

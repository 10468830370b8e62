// Layout editing of the touch controls: selection, drag bounds, push-aside, touch zones,
// the zone pulse, and the undo, default and save steps behind the control settings.
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/BasicScene.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "ingame/BasicButtonInput.h"
#include "ingame/BasicButtonSprite.h"
#include "ingame/BasicPadSprite.h"
#include "ingame/KeyPopUpLayer.h"
#include "ingame/PadInputLayer.h"

namespace {

constexpr float kPulseRate = 120.0f;  // opacity units per second
// Between these limits one sweep is 130 units, so at 120 units per second the pulse takes about
// 1.08 seconds each way.
constexpr float kPulseLow = 30.0f;
constexpr float kPulseHigh = 160.0f;

// Null when the running scene is not a CBasicScene, when it has no pop-up, or when its pop-up
// carries another tag. touchesBegan takes null as the sign that no edit may start.
CKeyPopUpLayer* OpenKeyPopUp() {
    auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene());
    CBasicPopUpLayer* popUp = scene != nullptr ? scene->GetPopUpLayer() : nullptr;
    if (popUp == nullptr || popUp->GetPopUpLayerTag() != POPUP_KEY) return nullptr;
    return dynamic_cast<CKeyPopUpLayer*>(popUp);
}

engine::Size WinSize() { return CSingleton<CGameManager>::GetSingleton()->GetGameWinSize(); }

float Reach(const sSortPadTag& button) { return button.radius * button.scale; }

// Circles that cross by less than this share of their reaches count as apart: the built-in
// layouts set A and B that close (their rims touch, within 3%).
constexpr float kRimAllowance = 0.05f;

// Squared lengths are compared, which saves the root. With both reaches at 50 the limit is 100 *
// 0.95 = 95, so centres 96 apart count as clear and centres 94 apart as overlapping.
bool CirclesOverlap(const sSortPadTag& a, const sSortPadTag& b) {
    const float dx = a.position.x - b.position.x;
    const float dy = a.position.y - b.position.y;
    const float apart = (Reach(a) + Reach(b)) * (1.0f - kRimAllowance);
    return dx * dx + dy * dy < apart * apart;
}

// Where a pushed button goes: touching the kept one, its whole circle on the window and
// inside the buttons' drag bounds (right of the middle line, below half the height), as
// near as may be to where it was. Tried round the kept button from the side the pushed
// one lies on; with no such place it is only brought inside the bounds.
engine::Vec2 PushedAside(const sSortPadTag& kept, const sSortPadTag& pushed) {
    const engine::Size win = WinSize();
    const float reach = Reach(pushed);
    // The four limits are for the pushed button's centre, drawn in by its reach so the whole
    // circle fits. With an 800 by 480 window and a reach of 50, x may run from 451 to 749 and y
    // from 51 to 190.
    const float left = win.width / 2 + 1.0f + reach;
    const float right = win.width - 1.0f - reach;
    const float bottom = 1.0f + reach;
    const float top = win.height / 2 - reach;
    auto inside = [&](const engine::Vec2& p) { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; };
    const float dx = pushed.position.x - kept.position.x;
    const float dy = pushed.position.y - kept.position.y;
    // Coincident centres give no direction, so the search then starts at angle 0, to the right of
    // the kept button.
    const double away = dx == 0.0f && dy == 0.0f ? 0.0 : std::atan2(dy, dx);
    // The full sum of the reaches, without the rim allowance, so a place found on this circle does
    // not test as overlapping in CirclesOverlap.
    const double distance = Reach(kept) + reach;
    constexpr int kSteps = 72;  // every 5 degrees
    constexpr double kTurn = 6.283185307179586;
    bool found = false;
    engine::Vec2 best;
    float bestDistance = 0.0f;
    for (int step = 0; step < kSteps; ++step) {
        const double angle = away + kTurn * step / kSteps;
        const engine::Vec2 p(kept.position.x + static_cast<float>(distance * std::cos(angle)),
                             kept.position.y + static_cast<float>(distance * std::sin(angle)));
        const float moved = std::hypot(p.x - pushed.position.x, p.y - pushed.position.y);
        // Unless the centres coincide, step 0 is the shortest move and wins when it is inside; the
        // later steps matter when a bound rules it out.
        if (inside(p) && (!found || moved < bestDistance)) {
            found = true;
            best = p;
            bestDistance = moved;
        }
    }
    if (found) return best;
    // In a window too small for the circle, left can exceed right. std::clamp needs a low bound no
    // higher than its high one, so std::max lifts the upper bound. The buttons may still overlap
    // after this fallback.
    return engine::Vec2(std::clamp(pushed.position.x, left, std::max(left, right)),
                        std::clamp(pushed.position.y, bottom, std::max(bottom, top)));
}

}  // namespace

// Either way the pulse restarts from zero. Switching off also sends opacity 0 to the inputs,
// because PulseZones may have left them at up to 160.
void CPadInputLayer::SetDispatcher(bool on) {
    setTouchEnabled(on);
    m_bEditMode = on;
    m_fPulseOpacity = 0.0f;
    m_bPulseFalling = false;
    if (on) return;
    for (CBasicButtonInput* button : {m_pButtonA, m_pButtonB}) {
        if (button != nullptr) button->UpdateColorLayerOpacity(0.0f);
    }
}

// The value is clamped where the direction flips, so a long frame cannot overshoot: 2 seconds
// while rising would add 240 but stops at 160.
void CPadInputLayer::PulseZones(float elapsed) {
    const float step = elapsed * kPulseRate;
    m_fPulseOpacity += m_bPulseFalling ? -step : step;
    if (m_fPulseOpacity >= kPulseHigh) {
        m_fPulseOpacity = kPulseHigh;
        m_bPulseFalling = true;
    } else if (m_fPulseOpacity <= kPulseLow) {
        // SetDispatcher leaves the value at 0, so the first short frame after it lands here: the
        // pulse jumps to 30 and goes on rising.
        m_fPulseOpacity = kPulseLow;
        m_bPulseFalling = false;
    }
    for (CBasicButtonInput* button : {m_pButtonA, m_pButtonB}) {
        if (button != nullptr) button->UpdateColorLayerOpacity(m_fPulseOpacity);
    }
}

// Drags and SetBtnScale change the pictures and not the records, so copying the records back drops
// what was edited since they were last written. The touch zones depend on the pictures and are
// rebuilt afterwards.
void CPadInputLayer::UpdatePreControlInfo() {
    for (int control = 0; control < kControlCount; ++control) {
        auto* picture = dynamic_cast<CBasicSprite*>(GetControlSprite(control));
        if (picture == nullptr) continue;
        const sControlInfo& info = m_sControlInfo[control];
        picture->setPosition(info.position);
        picture->SetScale(engine::Vec2(info.scale, info.scale));
    }
    UpdateRect(true);
}

void CPadInputLayer::SaveCurControlInfo() {
    SetPreControlInfo();
    SavePreControlInfo();
}

// All three controls are laid out, with fromSave and resetOpacity off, before the single save at
// the end.
void CPadInputLayer::SaveDefaultControInfo() {
    rotionBtnA(false, false);
    rotionBtnB(false, false);
    rotionPadJoystick(false, false);
    SaveCurControlInfo();
}

// Reads the live picture, so a size not yet saved is returned; 0 means the control has no picture.
float CPadInputLayer::GetBtnScale(int control) const {
    const engine::Node* picture = GetControlSprite(control);
    return picture != nullptr ? picture->scale() : 0.0f;
}

// Acts on the selected control and does nothing without one. The scale is not clamped here and
// must be above zero, because UpdateRect divides by it.
void CPadInputLayer::SetBtnScale(float scale) {
    auto* picture = dynamic_cast<CBasicSprite*>(GetControlSprite(m_eSelectControl));
    if (m_eSelectControl == CONTROL_SLOT_NONE || picture == nullptr) return;
    picture->SetScale(engine::Vec2(scale, scale));
    // A button that has grown over the other pushes it aside at once, without waiting for a touch
    // to end.
    UpdateRect(true);
}

// A and B share one value. The casts keep the low eight bits, so both fields must hold 0 to 255.
void CPadInputLayer::ApplyOpacities() {
    for (int control : {CONTROL_SLOT_A, CONTROL_SLOT_B}) {
        if (CBasicButtonSprite* button = GetButtonSprite(control))
            button->SetOpacity(static_cast<uint8_t>(m_nBtnOpacity));
    }
    if (CBasicPadSprite* pad = GetPadSprite()) pad->SetOpacity(static_cast<uint8_t>(m_nPadOpacity));
}

void CPadInputLayer::UpdatePreOpacity() { ApplyOpacities(); }

void CPadInputLayer::SaveCurOpacity() {
    SetPreOpacity();
    SavePreOpacity();
}

// The fields and the pictures both get the defaults before the save, so the two agree when
// SaveCurOpacity runs.
void CPadInputLayer::SaveDefaultOpacity() {
    m_nBtnOpacity = kDefaultButtonOpacity;
    m_nPadOpacity = kDefaultPadOpacity;
    UpdatePreOpacity();
    SaveCurOpacity();
}

// A stands for both buttons, as ApplyOpacities and SetAOpacity give A and B the same value.
int CPadInputLayer::GetAOpacity() const {
    const engine::Node* a = GetControlSprite(CONTROL_SLOT_A);
    return a != nullptr ? a->opacity() : 0;
}

int CPadInputLayer::GetPadOpacity() const {
    const engine::Node* pad = GetControlSprite(CONTROL_SLOT_PAD);
    return pad != nullptr ? pad->opacity() : 0;
}

// Changes the pictures but not m_nBtnOpacity, so UpdatePreOpacity can still put the earlier value
// back. Values outside 0 to 255 wrap: 300 becomes 44.
void CPadInputLayer::SetAOpacity(int opacity) {
    for (int control : {CONTROL_SLOT_A, CONTROL_SLOT_B}) {
        if (CBasicButtonSprite* button = GetButtonSprite(control))
            button->SetOpacity(static_cast<uint8_t>(opacity & 0xFF));
    }
}

void CPadInputLayer::SetPadOpacity(int opacity) {
    if (CBasicPadSprite* pad = GetPadSprite()) pad->SetOpacity(static_cast<uint8_t>(opacity & 0xFF));
}

// The selection must be CONTROL_SLOT_NONE on entry, or the loop tests nothing and the old one
// stays. The first hit ends the search, so where circles overlap A wins over B, and B over the
// pad.
void CPadInputLayer::SelectBtn(const engine::Vec2& point) {
    for (int control = 0; control < kControlCount && m_eSelectControl == CONTROL_SLOT_NONE; ++control) {
        const engine::Node* picture = GetControlSprite(control);
        if (picture == nullptr) continue;
        const engine::Vec2 at = picture->position();
        const float scale = picture->scale();
        // This record is the starting point from which touchesMoved measures the drag.
        m_sControlInfo[control].SetInfo(at.x, at.y, scale);
        const float radius = ControlRadius(control);
        const float dx = point.x - at.x;
        const float dy = point.y - at.y;
        // The rim itself does not count: a radius of 100 at scale 0.5 gives 50 points, so a touch
        // 49 away selects and one 50 away does not.
        if (dx * dx + dy * dy < (radius * scale) * (radius * scale)) {
            m_eSelectControl = static_cast<enControlSlot>(control);
            m_fSelectRadius = radius;
            m_fSelectStartScale = scale;
        }
    }
    // The selected control is drawn above the others until the next edit touch.
    for (int control = 0; control < kControlCount; ++control) {
        if (engine::Node* picture = GetControlSprite(control))
            reorderChild(picture, control == m_eSelectControl ? 1 : 0);
    }
}

void CPadInputLayer::touchesBegan(const engine::TouchSet& touches) {
    // Cleared before the pop-up check, so a touch outside the settings leaves no selection behind
    // for touchesMoved or UpdateRect.
    m_eSelectControl = CONTROL_SLOT_NONE;
    m_bEditTouch = false;
    CKeyPopUpLayer* popUp = OpenKeyPopUp();
    if (popUp == nullptr || touches.empty()) return;
    m_ptTouch = touches.front()->location();
    SelectBtn(m_ptTouch);
    m_bEditTouch = true;
    if (m_eSelectControl != CONTROL_SLOT_NONE) popUp->ShowSizeSlide(true, m_eSelectControl);
    else popUp->ShowSizeSlide(false, -1);
}

// Only the sides facing the middle line and half the height take the reach into account; at the
// window's edges the centre alone is held. With an 800 by 480 window and a reach of 50, a button's
// x runs from 451 to 799, the pad's from 1 to 349, and y from 1 to 190.
engine::Vec2 CPadInputLayer::ClampToBounds(enControlSlot control, engine::Vec2 p, float reach) const {
    const engine::Size win = WinSize();
    if (control == CONTROL_SLOT_PAD) {
        if (p.x <= 1.0f) p.x = 1.0f;
        else if (p.x + reach >= win.width / 2 - 1.0f) p.x = win.width / 2 - 1.0f - reach;
    } else {
        if (p.x - reach <= win.width / 2 + 1.0f) p.x = win.width / 2 + 1.0f + reach;
        else if (p.x >= win.width - 1.0f) p.x = win.width - 1.0f;
    }
    if (p.y <= 1.0f) p.y = 1.0f;
    else if (p.y + reach >= win.height / 2) p.y = win.height / 2 - reach;
    return p;
}

void CPadInputLayer::touchesMoved(const engine::TouchSet& touches) {
    engine::Node* picture = GetControlSprite(m_eSelectControl);
    if (m_eSelectControl == CONTROL_SLOT_NONE || !m_bEditTouch || picture == nullptr || touches.empty()) return;
    const engine::Vec2 t = touches.front()->location();
    // The return above matters here: CONTROL_SLOT_NONE is 3, one past the end of the record array.
    const engine::Vec2& from = m_sControlInfo[m_eSelectControl].position;
    // Measured from the start of the touch, not the last move, so a control held at a bound
    // rejoins the finger at the same offset. A start at x 500 touched at 510 goes to 520 when the
    // finger reaches 530.
    const engine::Vec2 moved(from.x + t.x - m_ptTouch.x, from.y + t.y - m_ptTouch.y);
    picture->setPosition(ClampToBounds(m_eSelectControl, moved, m_fSelectRadius * m_fSelectStartScale));
    // The zones follow the drag, but the other button is left alone until the touch ends.
    UpdateRect(false);
}

void CPadInputLayer::touchesEnded(const engine::TouchSet& /*touches*/) { UpdateRect(true); }

// A cancelled touch keeps the dragged position, just like a normal end.
void CPadInputLayer::touchesCancelled(const engine::TouchSet& /*touches*/) { UpdateRect(true); }

// With no selection, or with the pad selected, neither record is marked and nothing is pushed.
// Only the record's position changes; UpdateRect moves the picture.
void CPadInputLayer::ResolveOverlap(sSortPadTag& left, sSortPadTag& right) const {
    sSortPadTag* kept = left.selected ? &left : right.selected ? &right : nullptr;
    if (kept == nullptr || !CirclesOverlap(left, right)) return;
    sSortPadTag& pushed = kept == &left ? right : left;
    pushed.position = PushedAside(*kept, pushed);
}

void CPadInputLayer::UpdateRect(bool resolve) {
    sSortPadTag records[2];
    int count = 0;
    for (int control : {CONTROL_SLOT_A, CONTROL_SLOT_B}) {
        const CBasicButtonSprite* picture = GetButtonSprite(control);
        if (picture == nullptr || picture->GetButtonInput() == nullptr) continue;
        sSortPadTag& record = records[count++];
        record.slot = control;
        // Taken from the picture, not from m_sControlInfo, so edits in progress count.
        record.position = picture->position();
        record.radius = picture->GetButtonInput()->GetRadius();
        record.scale = picture->scale();
        record.selected = control == m_eSelectControl;
        record.moveLeft = !record.selected;
        record.moveRight = !record.selected;
    }
    // The split needs two buttons; with fewer, the existing zones stay as they are.
    if (count < 2) return;
    // Left first; on a tie B counts as the left one.
    if (records[0].position.x >= records[1].position.x) std::swap(records[0], records[1]);
    for (sSortPadTag& record : records) {
        record.left = record.position.x - record.radius * record.scale;
        record.right = record.position.x + record.radius * record.scale;
    }
    if (resolve) ResolveOverlap(records[0], records[1]);
    for (const sSortPadTag& record : records) GetButtonSprite(record.slot)->setPosition(record.position);

    // Both zones run from the bottom to half the height, split at the middle of the gap.
    const sSortPadTag& left = records[0].position.x < records[1].position.x ? records[0] : records[1];
    // The sides are chosen again because a push can carry one button past the other.
    const sSortPadTag& right = &left == &records[0] ? records[1] : records[0];
    const engine::Size win = WinSize();
    // Zones are relative to the button's centre and in its unscaled units, so window distances are
    // divided by its scale.
    const double invLeft = 1.0 / left.scale;
    const double invRight = 1.0 / right.scale;
    const engine::Vec2 pl = left.position;
    const engine::Vec2 pr = right.position;
    // Rim to rim, and negative while a drag overlaps the buttons, which shrinks both zones to meet
    // mid-overlap. In an 800-wide window, take the left button at x 500, radius 50, scale 2, and
    // the right one's rim at 650. The gap is 50, and the left zone starts at -50 with width 100 +
    // 12.5, covering window x 400 to 625.
    const float gap = (pr.x - right.radius * right.scale) - (pl.x + left.radius * left.scale);
    engine::Rect leftZone(static_cast<float>((win.width / 2 - pl.x) * invLeft), static_cast<float>(-pl.y * invLeft),
                          static_cast<float>((pl.x - win.width / 2) * invLeft + left.radius),
                          static_cast<float>((win.height / 2) * invLeft));
    engine::Rect rightZone(-right.radius, static_cast<float>(-pr.y * invRight),
                           static_cast<float>((win.width - pr.x) * invRight + right.radius),
                           static_cast<float>((win.height / 2) * invRight));
    leftZone.size.width += static_cast<float>((gap / 2) * invLeft);
    rightZone.origin.x -= static_cast<float>((gap / 2) * invRight);
    rightZone.size.width += static_cast<float>((gap / 2) * invRight);
    GetButtonSprite(left.slot)->GetButtonInput()->SetInputRect(leftZone);
    GetButtonSprite(right.slot)->GetButtonInput()->SetInputRect(rightZone);
}

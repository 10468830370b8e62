/*
 * Puts buttons A and B and the direction pad on the screen and turns their state into player
 * actions on every update. Each control is a pair: an input object this layer holds a reference
 * to, and a picture that is a child under the control's slot number. onEnter creates the pairs,
 * rotionView places them from the save or from the built-in defaults, and Update then polls them
 * through PadProcess. The pictures hold the live position, scale and opacity; the SetPre methods
 * copy these into fields, and the SavePre methods write those fields to the save, so a SetPre call
 * has to come first.
 */
#include "ingame/PadInputLayer.h"

#include <algorithm>
#include <cmath>

#include "core/BasicScene.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "data/DBManager.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "ingame/BasicButtonInput.h"
#include "ingame/BasicButtonSprite.h"
#include "ingame/BasicJoyStickInput.h"
#include "ingame/BasicPadSprite.h"
#include "map/MapManager.h"
#include "world/AnimationObject.h"
#include "world/BasicCharObject.h"
#include "world/ObjectManager.h"

namespace {

// Positions count from the window's bottom-left corner, where rotionView puts the layer's origin.
struct LayoutRow {
    float width, height;
    float a[3], b[3], pad[3];  // x, y, scale
};

// Built-in layouts by window size (portrait only).
constexpr LayoutRow kLayouts[CPadInputLayer::kLayoutCount] = {
    {640, 960, {418, 91, 1}, {542, 177, 1}, {160, 136, 1}},
    {320, 480, {209, 45, 0.5f}, {271, 88, 0.5f}, {80, 68, 0.5f}},
    {768, 1024, {614, 64, 0.75f}, {708, 155, 0.75f}, {98, 108, 0.75f}},
    {1536, 2048, {1228, 128, 1.51f}, {1416, 310, 1.51f}, {196, 216, 1.52f}},
    {480, 800, {314, 78, 0.75f}, {407, 168, 0.75f}, {120, 122, 0.76f}},
    {480, 854, {314, 97, 0.75f}, {407, 167, 0.75f}, {120, 131, 0.76f}},
    {480, 640, {345, 32, 0.51f}, {411, 97, 0.51f}, {93, 66, 0.51f}},
    {240, 320, {182, 16, 0.25f}, {215, 48, 0.25f}, {46, 33, 0.25f}},
    {600, 1024, {393, 109, 0.9f}, {506, 216, 0.9f}, {148, 161, 0.9f}},
    {720, 1280, {499, 207, 1.06f}, {625, 312, 1.06f}, {176, 256, 1.06f}},
    {800, 1280, {537, 130, 1.06f}, {666, 256, 1.06f}, {200, 190, 1.06f}},
    {540, 960, {360, 106, 0.75f}, {451, 197, 0.75f}, {136, 153, 0.76f}},
    {320, 533, {208, 53, 0.51f}, {273, 115, 0.51f}, {79, 83, 0.51f}},
};

// Points at three floats: x, y, scale. Any control other than A and B gets the pad's.
const float* LayoutOf(const LayoutRow& row, int control) {
    return control == CONTROL_SLOT_A ? row.a : control == CONTROL_SLOT_B ? row.b : row.pad;
}

// Window sizes off the table: positions scaled from the width. A button's x counts from
// the right edge, the pad's from the left.
struct FallbackRow {
    bool fromRight;
    float x, y;
};
// Indexed by control slot, so the rows must stay in the order A, B, pad. In a portrait window 1080
// wide the factor is 1080 / 640 = 1.6875, which puts A at x = 1080 - 198.9 * 1.6875, about 744,
// and y = 91.8 * 1.6875, about 155.
constexpr FallbackRow kFallback[CPadInputLayer::kControlCount] = {
    {true, 76.5f * 2.6f, 76.5f * 1.2f},
    {true, 76.5f, 76.5f * 2.3f},
    {false, 122.0f * 1.1f, 122.0f * 1.1f},
};

// The largest scale each control may be given, as a multiple of its base scale.
constexpr float kMinScaleFactor = 0.7f;
// Indexed by control slot like the fallback table.
constexpr float kMaxScaleFactor[CPadInputLayer::kControlCount] = {1.5f, 1.5f, 1.3f};

struct ButtonRow {
    int slot;
    engine::Color4B zone;
    const char* normal;
    const char* pressed;
};
// AddButtonA uses row 0 and AddButtonB row 1, so the order is fixed.
constexpr ButtonRow kButtons[] = {
    {CONTROL_SLOT_A, {255, 0, 0, 0}, "Images/ui_control_btn_a_1.png", "Images/ui_control_btn_a_2.png"},
    {CONTROL_SLOT_B, {0, 0, 255, 0}, "Images/ui_control_btn_b_1.png", "Images/ui_control_btn_b_2.png"},
};

struct ArrowRow {
    enPadDirectionType direction;
    const char* normal;
    const char* pressed;
};
// Only the four straight directions have pictures; the diagonals that the pad can also report have
// no row.
constexpr ArrowRow kArrows[] = {
    {PAD_DIR_RIGHT, "Images/ui_control_btn_r_01.png", "Images/ui_control_btn_r_02.png"},
    {PAD_DIR_DOWN, "Images/ui_control_btn_d_01.png", "Images/ui_control_btn_d_02.png"},
    {PAD_DIR_LEFT, "Images/ui_control_btn_l_01.png", "Images/ui_control_btn_l_02.png"},
    {PAD_DIR_UP, "Images/ui_control_btn_u_01.png", "Images/ui_control_btn_u_02.png"},
};

// Each control owns three slots in a row for x, y and scale times 100, kept apart by orientation:
// control 1 uses the base slot + 3 to + 5.
int LayoutSlot(int control) {
    const bool portrait =
        GetOrientation() == ORIENTATION_PORTRAIT || GetOrientation() == ORIENTATION_PORTRAIT_UPSIDE_DOWN;
    return (portrait ? SAVE_SLOT_LAYOUT_PORTRAIT : SAVE_SLOT_LAYOUT_LANDSCAPE) + control * 3;
}

// A and B share one slot and the pad has its own, each followed by its landscape twin.
int OpacitySlot(int control) {
    const bool portrait =
        GetOrientation() == ORIENTATION_PORTRAIT || GetOrientation() == ORIENTATION_PORTRAIT_UPSIDE_DOWN;
    return (control == CONTROL_SLOT_PAD ? SAVE_SLOT_PAD_OPACITY : SAVE_SLOT_BUTTON_OPACITY) + (portrait ? 0 : 1);
}

CDBManager* Saves() { return CSingleton<CDBManager>::GetSingleton(); }

// Needed ahead of the cast to uint8_t, where a stored 300 would wrap round to 44.
int ClampOpacity(int value) { return value < 0 ? 0 : value > 255 ? 255 : value; }

// Both sides must match exactly: 640x960 has a row, 640x961 gives null and so the scaled fallback.
const LayoutRow* LayoutForWindow(const engine::Size& win) {
    for (const LayoutRow& row : kLayouts) {
        if (row.width == win.width && row.height == win.height) return &row;
    }
    return nullptr;
}

}  // namespace

// Matters when the layer is destroyed while still holding its inputs; onLeave has already released
// them and set the fields to null.
CPadInputLayer::~CPadInputLayer() {
    engine::safeRelease(m_pButtonA);
    engine::safeRelease(m_pButtonB);
    engine::safeRelease(m_pPadInput);
}

bool CPadInputLayer::Portrait() {
    const enScreenOrientation o = CSingleton<CGameManager>::GetSingleton()->GetGameDeviceOrientation();
    return o == ORIENTATION_PORTRAIT || o == ORIENTATION_PORTRAIT_UPSIDE_DOWN;
}

void CPadInputLayer::onEnter() {
    // Type 1 is what lets Update poll the controls.
    m_nControlType = 1;
    AddButtonA();
    AddButtonB();
    AddPad();
    // Comes after the three Add calls, since it finds the pictures by tag and passes over one that
    // is missing.
    rotionView();
    schedule(selector(&CPadInputLayer::Update));
    engine::Layer::onEnter();
}

void CPadInputLayer::onLeave() {
    SetDispatcher(false);
    // Polling stops before the inputs are let go.
    unschedule(selector(&CPadInputLayer::Update));
    for (engine::Node* input : {static_cast<engine::Node*>(m_pButtonA), static_cast<engine::Node*>(m_pButtonB),
                                static_cast<engine::Node*>(m_pPadInput)}) {
        if (input != nullptr && input->parent() != nullptr) input->removeFromParent(true);
        // Gives back the reference taken when the input was created; the fields are cleared below
        // so that the destructor doesn't release it a second time.
        engine::safeRelease(input);
    }
    m_pButtonA = nullptr;
    m_pButtonB = nullptr;
    m_pPadInput = nullptr;
    engine::Layer::onLeave();
}

engine::Node* CPadInputLayer::GetControlSprite(int control) const { return getChildByTag(control); }

// Null for the pad, whose picture is of another class.
CBasicButtonSprite* CPadInputLayer::GetButtonSprite(int control) const {
    return control == CONTROL_SLOT_PAD ? nullptr : dynamic_cast<CBasicButtonSprite*>(GetControlSprite(control));
}

CBasicPadSprite* CPadInputLayer::GetPadSprite() const {
    return dynamic_cast<CBasicPadSprite*>(GetControlSprite(CONTROL_SLOT_PAD));
}

// The radius at scale 1, which the caller multiplies by the scale it needs. A button without an
// input counts as 0, a pad without one as kPadRadius.
float CPadInputLayer::ControlRadius(int control) const {
    if (control == CONTROL_SLOT_PAD) return m_pPadInput != nullptr ? m_pPadInput->GetJoystickRadius() : kPadRadius;
    const CBasicButtonInput* input = control == CONTROL_SLOT_A ? m_pButtonA : m_pButtonB;
    return input != nullptr ? input->GetRadius() : 0.0f;
}

void CPadInputLayer::AddButtonA() { AddButton(0, m_pButtonA); }

void CPadInputLayer::AddButtonB() { AddButton(1, m_pButtonB); }

// The field is passed by reference so that one routine fills either member.
void CPadInputLayer::AddButton(int row, CBasicButtonInput*& field) {
    const ButtonRow& button = kButtons[row];
    auto* input = new CBasicButtonInput();
    // The new object starts with one reference and the field adds its own; the release after it
    // drops the first, leaving the layer as holder. Releasing before retaining would destroy the
    // input.
    engine::assignRetained(field, input);
    input->release();
    input->Init();
    input->SetHoldable(true);
    input->SetColorLayer(button.zone);

    auto* picture = new CBasicButtonSprite();
    picture->init();
    const engine::Vec2 centre(0.5f, 0.5f);
    // Default, activated and disabled all use the normal picture, so only a press changes the
    // look.
    picture->SetDefaultSprite(engine::Sprite::create(button.normal), centre);
    picture->SetActivatedSprite(engine::Sprite::create(button.normal), centre);
    picture->SetDisabledSprite(engine::Sprite::create(button.normal), centre);
    picture->SetPressSprite(engine::Sprite::create(button.pressed), centre);
    picture->SetButtonInput(input);
    picture->Init();
    // The tag is the control slot, by which the rest of the layer finds the picture. The child
    // list keeps it alive after the release below.
    addChild(picture, 0, button.slot);
    picture->release();
}

void CPadInputLayer::AddPad() {
    auto* input = new CBasicJoyStickInput();
    engine::assignRetained(m_pPadInput, input);
    input->release();
    input->Init();
    input->SetAutoCenter(true);
    input->SetDeadPad(true);
    input->SetJoystickRadius(kPadRadius);

    auto* pad = new CBasicPadSprite();
    pad->init();
    // Only a provisional place; rotionControl moves the pad as soon as rotionView runs.
    pad->setPosition(kPadRadius * 1.2f, kPadRadius * 1.2f);
    pad->SetBackgroundSprite(engine::Sprite::create("Images/ui_control_idle.png"));
    for (const ArrowRow& row : kArrows) {
        // As with the buttons, an arrow changes its look only when pressed.
        pad->SetDirectionSprite(row.direction, engine::Sprite::create(row.normal), engine::Sprite::create(row.normal),
                                engine::Sprite::create(row.normal), engine::Sprite::create(row.pressed));
    }
    pad->SetJoyStickInput(input);
    addChild(pad, 0, CONTROL_SLOT_PAD);
    pad->release();
}

void CPadInputLayer::rotionView() {
    const engine::Size win = CSingleton<CGameManager>::GetSingleton()->GetGameWinSize();
    // The scene's origin is the window centre: this puts the layer's at the bottom-left corner.
    setPosition(-win.width / 2, -win.height / 2);
    // A's stored x decides for all three controls: 0 means that no layout has been saved for this
    // orientation.
    const bool fromSave = Saves()->GetSaveData(LayoutSlot(CONTROL_SLOT_A)) != 0;
    SetMinMax();  // a stored layout is clamped into these
    rotionBtnA(fromSave, true);
    rotionBtnB(fromSave, true);
    rotionPadJoystick(fromSave, true);
    // Copies back what was really placed, after clamping, so the fields agree with the pictures
    // and the save below writes the defaults just applied.
    SetPreControlInfo();
    SetPreOpacity();
    // The first time in an orientation stores the defaults, so the next call finds a saved layout.
    if (!fromSave) {
        const engine::Settings::Batch together;  // one wait for the disk for the whole layout
        SavePreControlInfo();
        SavePreOpacity();
    }
}

void CPadInputLayer::rotionBtnA(bool fromSave, bool resetOpacity) {
    rotionControl(CONTROL_SLOT_A, fromSave, resetOpacity);
}

void CPadInputLayer::rotionBtnB(bool fromSave, bool resetOpacity) {
    rotionControl(CONTROL_SLOT_B, fromSave, resetOpacity);
}

void CPadInputLayer::rotionPadJoystick(bool fromSave, bool resetOpacity) {
    rotionControl(CONTROL_SLOT_PAD, fromSave, resetOpacity);
}

// The table applies only in portrait and on an exact window size. Otherwise the factor s scales
// position and control alike: a landscape window 960 wide gives s = 1, with A at (761.1, 91.8) and
// the pad at (134.2, 134.2).
sControlInfo CPadInputLayer::DefaultControlInfo(enControlSlot control) const {
    const engine::Size win = CSingleton<CGameManager>::GetSingleton()->GetGameWinSize();
    sControlInfo info;
    float s = win.width / 960.0f;
    if (Portrait()) {
        if (const LayoutRow* row = LayoutForWindow(win)) {
            const float* layout = LayoutOf(*row, control);
            info.SetInfo(layout[0], layout[1], layout[2]);
            return info;
        }
        s = win.width / 640.0f;
    }
    const FallbackRow& fallback = kFallback[control];
    info.SetInfo(fallback.fromRight ? win.width - fallback.x * s : fallback.x * s, fallback.y * s, s);
    return info;
}

// Places one control. SetMinMax must have run before this is called with fromSave, because the
// scale limits are read here.
void CPadInputLayer::rotionControl(enControlSlot control, bool fromSave, bool resetOpacity) {
    engine::Node* picture = GetControlSprite(control);
    if (picture == nullptr) return;
    // A reference, so a loaded or default opacity also lands in the field. A and B share one field
    // and one save slot and therefore look alike.
    int& opacity = control == CONTROL_SLOT_PAD ? m_nPadOpacity : m_nBtnOpacity;
    sControlInfo info;
    if (fromSave) {
        const int slot = LayoutSlot(control);
        // Stored numbers are trusted only as far as the editor could have made them: the
        // scale within its range, the position within the drag bounds of the smallest
        // scale (a control dragged small may be made larger where it stands).
        const float scale = std::clamp(static_cast<float>(Saves()->GetSaveData(slot + 2)) / 100.0f,
                                       GetMinScale(control), GetMaxScale(control));
        const engine::Vec2 stored(static_cast<float>(Saves()->GetSaveData(slot)),
                                  static_cast<float>(Saves()->GetSaveData(slot + 1)));
        const engine::Vec2 at = ClampToBounds(control, stored, ControlRadius(control) * GetMinScale(control));
        info.SetInfo(at.x, at.y, scale);
        opacity = ClampOpacity(Saves()->GetSaveData(OpacitySlot(control)));
    } else {
        info = DefaultControlInfo(control);
        // Without resetOpacity a return to the default layout keeps the opacity in force.
        if (resetOpacity) opacity = control == CONTROL_SLOT_PAD ? kDefaultPadOpacity : kDefaultButtonOpacity;
    }
    picture->setPosition(info.position);
    if (control == CONTROL_SLOT_PAD) {
        // The static casts rely on the tags: AddPad puts a CBasicPadSprite under the pad's slot
        // and AddButton a CBasicButtonSprite under the others.
        auto* pad = static_cast<CBasicPadSprite*>(picture);
        pad->SetScale(engine::Vec2(info.scale, info.scale));
        pad->SetOpacity(static_cast<uint8_t>(opacity));
    } else {
        auto* button = static_cast<CBasicButtonSprite*>(picture);
        button->SetScale(engine::Vec2(info.scale, info.scale));
        button->SetOpacity(static_cast<uint8_t>(opacity));
    }
}

// Reads the pictures and not the save, so it catches the layout as it is on the screen. The entry
// of a missing picture stays as it was.
void CPadInputLayer::SetPreControlInfo() {
    for (int control = 0; control < kControlCount; ++control) {
        if (const engine::Node* picture = GetControlSprite(control))
            m_sControlInfo[control].SetInfo(picture->position().x, picture->position().y, picture->scale());
    }
    UpdateRect(false);
}

void CPadInputLayer::SetPreOpacity() {
    // Reading A is enough, as B shares its opacity.
    if (const engine::Node* a = GetControlSprite(CONTROL_SLOT_A)) m_nBtnOpacity = a->opacity();
    if (const engine::Node* pad = GetControlSprite(CONTROL_SLOT_PAD)) m_nPadOpacity = pad->opacity();
}

void CPadInputLayer::SetMinMax() {
    const engine::Size win = CSingleton<CGameManager>::GetSingleton()->GetGameWinSize();
    const LayoutRow* row = Portrait() ? LayoutForWindow(win) : nullptr;
    const float fallback = Portrait() ? win.width / 640.0f : win.width / 960.0f;
    for (int control = 0; control < kControlCount; ++control) {
        const float base = row != nullptr ? LayoutOf(*row, control)[2] : fallback;
        m_fMinScale[control] = kMinScaleFactor * base;
        m_fMaxScale[control] = kMaxScaleFactor[control] * base;
    }
}

// An index outside the controls, such as -1 for no selection, gives 0 instead of reading past the
// array.
float CPadInputLayer::GetMinScale(int control) const {
    return control >= 0 && control < kControlCount ? m_fMinScale[control] : 0.0f;
}

float CPadInputLayer::GetMaxScale(int control) const {
    return control >= 0 && control < kControlCount ? m_fMaxScale[control] : 0.0f;
}

// Writes the copied fields and not the pictures, so SetPreControlInfo has to run first. The
// fraction of a position is dropped: 134.2 is stored as 134.
void CPadInputLayer::SavePreControlInfo() {
    for (int control = 0; control < kControlCount; ++control) {
        if (GetControlSprite(control) == nullptr) continue;
        const sControlInfo& info = m_sControlInfo[control];
        const int slot = LayoutSlot(control);
        Saves()->SetSaveData(slot, static_cast<int>(info.position.x));
        Saves()->SetSaveData(slot + 1, static_cast<int>(info.position.y));
        // Rounded, so that saving the layout just loaded stores the same numbers.
        Saves()->SetSaveData(slot + 2, static_cast<int>(std::lround(info.scale * 100.0f)));
    }
}

void CPadInputLayer::SavePreOpacity() {
    Saves()->SetSaveData(OpacitySlot(CONTROL_SLOT_A), m_nBtnOpacity);
    Saves()->SetSaveData(OpacitySlot(CONTROL_SLOT_PAD), m_nPadOpacity);
}

void CPadInputLayer::Update(float elapsed) {
    if (m_nControlType == 1) PadProcess(elapsed);
}

namespace {

// The player the controls drive now: alive, not between maps, taking input, no pop-up open;
// otherwise null.
CBasicCharObject* DrivenPlayer() {
    CBasicCharObject* player = CSingleton<CObjectManager>::GetSingleton()->GetPlayer();
    auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene());
    // The null test on the player comes first because the tests after it use the pointer. Without
    // a CBasicScene running, no pop-up is taken to be open.
    const bool driven = player != nullptr && !player->GetDead() &&
                        !CSingleton<CMapManager>::GetSingleton()->GetMoveMap() && player->GetKeyInput() &&
                        (scene == nullptr || scene->GetPopUpLayer() == nullptr);
    return driven ? player : nullptr;
}

// Button A: snow, or, set against a full ball (from its side or standing on it), the kick.
void PressAttack(CBasicCharObject* player) {
    // During a snowball ride the attack button does nothing.
    if (player->GetSnowRide()) return;
    if (player->GetSnowBallEnemy() != nullptr) player->Act_AttackSnowBall();
    else player->Act_Attack();
}

// In the super form up and down fly; any other direction hovers.
void SteerSuperFlight(CBasicCharObject* player, enPadDirectionType dir) {
    // Outside the super form the two flight flags are left untouched.
    if (player->GetCharacterState() != CHAR_STATE_SUPER) return;
    if (dir == PAD_DIR_UP_RIGHT || dir == PAD_DIR_UP || dir == PAD_DIR_UP_LEFT) {
        player->SetMoveUp(true);
    } else if (dir == PAD_DIR_DOWN_LEFT || dir == PAD_DIR_DOWN || dir == PAD_DIR_DOWN_RIGHT) {
        player->SetMoveDown(true);
    } else {
        player->SetMoveUp(false);
        player->SetMoveDown(false);
    }
}

// Button B: a jump, or out of the ridden snowball.
void PressJump(CBasicCharObject* player) {
    if (player->GetSnowRide()) player->Act_SnowRideOut();
    else player->Act_JumpUp();
}

// Left and right walk (the walk starts once from standing, on a bubble every frame); no
// direction stands.
void WalkOrStand(CBasicCharObject* player, enPadDirectionType dir) {
    // Diagonals count as walking; straight up and straight down fall through to standing.
    const bool left = dir == PAD_DIR_UP_LEFT || dir == PAD_DIR_LEFT || dir == PAD_DIR_DOWN_LEFT;
    const bool right = dir == PAD_DIR_RIGHT || dir == PAD_DIR_UP_RIGHT || dir == PAD_DIR_DOWN_RIGHT;
    if (left || right) {
        // Tests the move flag before it is set below. With the order reversed, GetMove() would
        // already be true and the walk on the ground would never start.
        if ((!player->GetMove() && player->GetCollBottom() && player->GetCharacterState() != CHAR_STATE_JUMP_UP) ||
            player->GetBubbleRide())
            player->Act_Move();
        player->SetMove(true);
        player->SetDirectionState(left ? DIRECTION_LEFT : DIRECTION_RIGHT);
    } else {
        player->SetMove(false);
        // The idle action is restricted by these tests, so letting go of the pad in mid-air
        // doesn't replace the action in progress, except on a bubble.
        if ((player->GetCollBottom() && player->GetGravityType() == GRAVITY_RISE && player->GetSpriteType() != 8) ||
            player->GetBubbleRide())
            player->Act_Idle();
    }
}

}  // namespace

void CPadInputLayer::PadProcess(float elapsed) {
    CBasicCharObject* player = DrivenPlayer();
    // All three inputs must exist; with one missing, none of them drives the player.
    if (player != nullptr && m_pButtonA != nullptr && m_pPadInput != nullptr && m_pButtonB != nullptr) {
        if (m_pButtonA->GetActive()) PressAttack(player);
        const enPadDirectionType dir = m_pPadInput->GetPadDirectionType();
        SteerSuperFlight(player, dir);
        if (m_pButtonB->GetActive()) PressJump(player);
        // The ride is asked about after the buttons have acted, because button B may just have
        // ended it. While riding, the pad neither walks nor stands the player.
        if (!player->GetSnowRide()) WalkOrStand(player, dir);
    }
    // Outside the player test on purpose: an open pop-up makes DrivenPlayer return null, yet the
    // zones must still pulse while the layout is edited.
    if (m_bEditMode) PulseZones(elapsed);
}

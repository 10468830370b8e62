#pragma once

#include <cstdint>

#include "core/BasicInputLayer.h"
#include "engine/Geometry.h"

class CBasicButtonInput;
class CBasicJoyStickInput;
class CBasicButtonSprite;
class CBasicPadSprite;

// An on-screen control of the game scene; also its picture's child tag in the input layer
// and the index of every per-control array.
enum enControlSlot : int32_t {
    CONTROL_SLOT_A = 0,    // attack
    CONTROL_SLOT_B = 1,    // jump
    CONTROL_SLOT_PAD = 2,  // direction pad
    CONTROL_SLOT_NONE = 3,
};

// Position (window points from the bottom-left corner) and uniform scale of one control.
struct sControlInfo {
    virtual ~sControlInfo() = default;
    virtual void SetInfo(float x, float y, float size) {
        position = engine::Vec2(x, y);
        scale = size;
    }
    engine::Vec2 position;
    float scale = 0.0f;
};

// Work record of one button while the touch zones are laid out and overlaps resolved.
struct sSortPadTag {
    int slot = CONTROL_SLOT_NONE;
    engine::Vec2 position;
    float radius = 0.0f;  // unscaled
    float scale = 1.0f;
    float left = 0.0f;  // window points
    float right = 0.0f;
    bool selected = false;
    bool moveLeft = true;
    bool moveRight = true;
};

// The touch controls of the game scene: buttons A and B and the eight-way pad, laid out by
// window size and orientation from the stored layout or the built-in one; every frame their
// state becomes the player's actions. While the control settings show their position-and-size
// page the layer takes the touches itself to select, drag and resize the controls.
class CPadInputLayer : public CBasicInputLayer {
public:
    static constexpr int kControlCount = 3;
    static constexpr int kLayoutCount = 13;
    static constexpr int kDefaultButtonOpacity = 80;
    static constexpr int kDefaultPadOpacity = 150;
    static constexpr float kPadRadius = 122.0f;

    CPadInputLayer() = default;
    ~CPadInputLayer() override;

    void onEnter() override;
    void onLeave() override;
    void draw(engine::RenderContext& ctx) override { engine::Node::draw(ctx); }
    void Init() override {}
    // Lays the controls out for the current window and orientation.
    void rotionView() override;

    // The edit touches (only while the control settings' position-and-size page shows).
    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;
    void touchesCancelled(const engine::TouchSet& touches) override;

    void Update(float elapsed);
    void PadProcess(float elapsed);
    void AddButtonA();
    void AddButtonB();
    void AddPad();
    void rotionBtnA(bool fromSave, bool resetOpacity);
    void rotionBtnB(bool fromSave, bool resetOpacity);
    void rotionPadJoystick(bool fromSave, bool resetOpacity);
    void SetPreControlInfo();
    void SetPreOpacity();
    void SetMinMax();
    void SavePreControlInfo();
    void SavePreOpacity();
    // Puts the buttons back at their records and gives them their touch zones; with resolve
    // an unselected button that the selected one overlaps is first pushed aside.
    void UpdateRect(bool resolve);

    // Layout editing, for the control-settings pop-up.
    void SetDispatcher(bool on);
    void UpdatePreControlInfo();
    void SaveCurControlInfo();
    void SaveDefaultControInfo();
    float GetBtnScale(int control) const;
    void SetBtnScale(float scale);
    void UpdatePreOpacity();
    void SaveCurOpacity();
    void SaveDefaultOpacity();
    int GetAOpacity() const;
    int GetPadOpacity() const;
    void SetAOpacity(int opacity);
    void SetPadOpacity(int opacity);
    void SelectBtn(const engine::Vec2& point);
    float GetMinScale(int control) const;
    float GetMaxScale(int control) const;
    // A control's unscaled touch radius (the pad's stick radius).
    float ControlRadius(int control) const;

    CBasicButtonInput* GetButtonA() const { return m_pButtonA; }
    CBasicButtonInput* GetButtonB() const { return m_pButtonB; }
    CBasicJoyStickInput* GetPadInput() const { return m_pPadInput; }
    CBasicButtonSprite* GetButtonSprite(int control) const;
    CBasicPadSprite* GetPadSprite() const;
    enControlSlot GetSelectControl() const { return m_eSelectControl; }
    const sControlInfo& GetControlInfo(int control) const { return m_sControlInfo[control]; }
    bool GetEditMode() const { return m_bEditMode; }
    float GetPulseOpacity() const { return m_fPulseOpacity; }

private:
    // Button row 0 (A) or 1 (B) of the button table; the layer keeps a reference to its input.
    void AddButton(int row, CBasicButtonInput*& field);
    void rotionControl(enControlSlot control, bool fromSave, bool resetOpacity);
    // Built-in layout for this window, or the one scaled from the window width.
    sControlInfo DefaultControlInfo(enControlSlot control) const;
    engine::Node* GetControlSprite(int control) const;
    void ApplyOpacities();
    void PulseZones(float elapsed);
    // When the selected button's circle lies over the other's, the other is pushed clear.
    void ResolveOverlap(sSortPadTag& left, sSortPadTag& right) const;
    // The edit drag's bounds: buttons right of the middle line, the pad left of it, all
    // below half the window's height.
    engine::Vec2 ClampToBounds(enControlSlot control, engine::Vec2 position, float reach) const;
    static bool Portrait();

    CBasicButtonInput* m_pButtonA = nullptr;
    CBasicButtonInput* m_pButtonB = nullptr;
    CBasicJoyStickInput* m_pPadInput = nullptr;
    int m_nControlType = 0;
    enControlSlot m_eSelectControl = CONTROL_SLOT_NONE;
    float m_fSelectRadius = 0.0f;
    float m_fSelectStartScale = 1.0f;
    engine::Vec2 m_ptTouch;
    sControlInfo m_sControlInfo[kControlCount];
    int m_nBtnOpacity = kDefaultButtonOpacity;
    int m_nPadOpacity = kDefaultPadOpacity;
    bool m_bEditTouch = false;
    bool m_bEditMode = false;
    float m_fPulseOpacity = 0.0f;
    bool m_bPulseFalling = false;
    float m_fMinScale[kControlCount] = {};
    float m_fMaxScale[kControlCount] = {};
};

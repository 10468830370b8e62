/*
 * Turns what the game shows into touches, one decision a frame. Step takes a snapshot, picks the
 * play for the situation, lets it decide an intent, and passes that intent through corrections
 * whose order matters, since a later one can overrule an earlier one. Press then compares the
 * final intent with the fingers already down and sends the touch dispatcher only the changes. The
 * held fingers, the stuck count and the current fight's play carry over from frame to frame.
 */
#include "tests/support/Autoplayer.h"

#include <cmath>

#include "bosses/BossCharObject.h"
#include "core/BasicScene.h"
#include "core/GameManager.h"
#include "engine/Director.h"
#include "ingame/BasicButtonInput.h"
#include "ingame/BasicJoyStickInput.h"
#include "ingame/PadInputLayer.h"
#include "map/MapManager.h"
#include "tests/support/AutoplayerCore.h"
#include "tests/support/AutoplayerLook.h"
#include "world/BasicCharObject.h"
#include "world/ObjectManager.h"

namespace testsupport {

using namespace autoplay;

namespace {

// The player is there to play: on screen, alive, taking keys, past his entrance.
bool InPlay(const CBasicCharObject* player) {
    // The null test stands first because the tests after it call through the pointer.
    if (player == nullptr || player->GetDead() || !player->GetKeyInput() || CMapManager::GetSingleton()->GetMoveMap())
        return false;
    switch (player->GetCharacterState()) {
        case CHAR_STATE_CREATE:
        case CHAR_STATE_SHOW:
        case CHAR_STATE_DYING:
        case CHAR_STATE_DEAD:
        case CHAR_STATE_STAGE_MOVE: return false;
        // A state not listed above counts as playing, so a new one that takes no keys has to be
        // added to the list.
        default: return true;
    }
}

}  // namespace

Autoplayer::Autoplayer() : m_pStagePlay(MakeStagePlay()) {}

Autoplayer::~Autoplayer() = default;

void Autoplayer::Step() {
    const CBasicCharObject* player = CObjectManager::GetSingleton()->GetPlayer();
    if (!InPlay(player)) {
        // Keys held when the player leaves play are let go, so they do not carry on into his next
        // entrance.
        LiftAll();
        return;
    }
    // Look.
    m_look.Take(player);
    // PlayNow reads the snapshot for a live boss, so the look must be taken first.
    Play& play = PlayNow();
    play.Watch(m_look);
    if (m_look.hero.snowRide) {
        // A rolling ball carries the player off; he jumps off at once.
        Intent off;
        off.jump = true;
        Press(off);
        return;
    }
    // Decide, then keep clear of what kills on touch.
    const Core core(m_look, play, m_nPadWalk);
    Intent intent = play.Decide(core);
    // This comes before Steady and Dodge, so both still get to see and change the added jump.
    JumpWhenStuck(play, intent);
    play.Steady(core, intent);
    if (play.Dodges()) core.Dodge(intent);
    play.Settle(core, intent);
    // The headroom test runs last, so it also stops a jump that an earlier step added.
    if (intent.jump && play.GetStance().headClearJumps && !core.HeadClear()) intent.jump = false;
    // Press.
    Press(intent);
}

// Within one level the fight's play is kept even while no boss lives, so it resumes with what it
// has gathered. A change of level drops it.
Play& Autoplayer::PlayNow() {
    const int level = CGameManager::GetSingleton()->GetCurrentLevel();
    if (level != m_nFightLevel) {
        m_nFightLevel = level;
        m_pFightPlay.reset();
    }
    if (m_look.liveBoss == nullptr) return *m_pStagePlay;
    if (m_pFightPlay == nullptr) m_pFightPlay = MakeFightPlay(m_look.liveBoss->boss->GetObjectTag());
    // With no fight play for this boss's tag, the normal stage play goes on.
    return m_pFightPlay != nullptr ? *m_pFightPlay : *m_pStagePlay;
}

// Counts frames in a row where a walk is wanted on the floor but the middle moved under half a
// unit: 100.0 to 100.3 counts, 100.0 to 100.6 starts again from zero.
void Autoplayer::JumpWhenStuck(const Play& play, Intent& intent) {
    const Hero& player = m_look.hero;
    const float x = CentreX(player.body);
    if (intent.walk != 0 && player.onFloor && std::fabs(x - m_fLastX) < 0.5f) ++m_nStuckFrames;
    else m_nStuckFrames = 0;
    m_fLastX = x;
    // While pushing, or when the stance forbids it, the count is kept, so the jump can come as
    // soon as that ends. A jump resets it, which leaves time to get clear before the next.
    if (m_nStuckFrames >= kStuckFrames && !player.pushing && play.GetStance().jumpsWhenStuck) {
        intent.jump = true;
        m_nStuckFrames = 0;
    }
}

// ---------------------------------------------------------------------------
// Pressing, with fingers on the on-screen controls

namespace {

constexpr int kPadFinger = 21, kButtonAFinger = 22, kButtonBFinger = 23;
constexpr float kPadPush = 0.6f;  // how far out on the pad the finger goes, of its radius

// Looked up on each press, since the running scene can change between frames; the result is null
// where the scene has no control layer.
CPadInputLayer* Controls() {
    auto* scene = dynamic_cast<CBasicScene*>(engine::Director::shared().runningScene());
    return scene != nullptr ? dynamic_cast<CPadInputLayer*>(scene->getChildByTag(TAG_INPUT_LAYER)) : nullptr;
}

}  // namespace

// Sends a touch only when the state changes: a button wanted for three frames gets one touchBegan,
// then one touchEnded on the first frame it is not wanted.
void Autoplayer::Hold(int finger, bool& held, bool down, const engine::Vec2& at) {
    engine::TouchDispatcher& touches = engine::Director::shared().touchDispatcher();
    if (down && !held) touches.touchBegan(finger, at);
    if (!down && held) touches.touchEnded(finger, at);
    held = down;
}

void Autoplayer::LiftAll() {
    Hold(kButtonAFinger, m_bHoldA, false, m_ptA);
    Hold(kButtonBFinger, m_bHoldB, false, m_ptB);
    if (m_nPadWalk != 0) engine::Director::shared().touchDispatcher().touchEnded(kPadFinger, m_ptPad);
    m_nPadWalk = 0;
}

void Autoplayer::Press(const Intent& intent) {
    const CPadInputLayer* controls = Controls();
    if (controls == nullptr || controls->GetButtonA() == nullptr || controls->GetButtonB() == nullptr ||
        controls->GetPadInput() == nullptr) {
        LiftAll();
        return;
    }
    // The middle of each button, and a point left or right of the pad's centre.
    if (!m_bHoldA) m_ptA = controls->GetButtonA()->convertToWorldSpace(engine::Vec2());
    if (!m_bHoldB) m_ptB = controls->GetButtonB()->convertToWorldSpace(engine::Vec2());
    Hold(kButtonAFinger, m_bHoldA, intent.attack, m_ptA);
    Hold(kButtonBFinger, m_bHoldB, intent.jump, m_ptB);

    const CBasicJoyStickInput* pad = controls->GetPadInput();
    engine::TouchDispatcher& touches = engine::Director::shared().touchDispatcher();
    if (intent.walk == m_nPadWalk) return;
    if (intent.walk == 0) {
        touches.touchEnded(kPadFinger, m_ptPad);
    } else {
        // With a walk of -1 and a radius of 50, the finger goes 30 left of the pad's centre.
        m_ptPad = pad->convertToWorldSpace(
            engine::Vec2(static_cast<float>(intent.walk) * kPadPush * pad->GetJoystickRadius(), 0.0f));
        if (m_nPadWalk == 0) touches.touchBegan(kPadFinger, m_ptPad);
        else touches.touchMoved(kPadFinger, m_ptPad);
    }
    m_nPadWalk = intent.walk;
}

}  // namespace testsupport

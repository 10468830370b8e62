/*
 * Registers the control for touches on entering and removes it on leaving, so an override of
 * either method must call this one; the helpers give derived inputs local coordinates and the
 * pause state.
 */
#include "ingame/BasicInput.h"

#include "core/GameHelper.h"
#include "core/GameManager.h"

void CBasicInput::onEnter() {
    GetDirector()->touchDispatcher().addTargetedDelegate(this, this, 0, false);
    engine::Node::onEnter();
}

void CBasicInput::onLeave() {
    GetDirector()->touchDispatcher().removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    engine::Node::onLeave();
}

engine::Vec2 CBasicInput::LocalPoint(const engine::Touch* touch) const { return convertToNodeSpace(touch->location()); }

bool CBasicInput::GamePaused() { return CSingleton<CGameManager>::GetSingleton()->GetPause(); }

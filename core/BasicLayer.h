#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"

// Tag of an interface layer's child label that shows the credit count.
constexpr int TAG_COIN_LABEL = 54321;

// Base of every layer of the game's scenes: the game hooks (all empty here) and the back
// key, which raises the game state's back-key flag for the running scene to act on. Its
// enter and leave steps are empty, so a layer that keeps them stays inert: it gets no keys,
// touches or scheduled steps, and its children are never entered.
class CBasicLayer : public engine::Layer {
public:
    CBasicLayer();
    ~CBasicLayer() override;

    void onEnter() override {}
    void onLeave() override {}
    void keyBackClicked() override;
    void keyMenuClicked() override {}

    virtual void Init() {}
    virtual void ShowEyeCatch(int /*level*/) {}
    virtual void ShowResult(int /*score*/, int /*halfStars*/, bool /*oneKill*/) {}
    virtual void CloseResult() {}
    virtual void LayerStart() {}
    virtual void remove() {}
    virtual void Tick(float /*dt*/) {}
    virtual void JoyStickController(engine::Vec2 /*stick*/) {}
    virtual void rotionView() {}
};

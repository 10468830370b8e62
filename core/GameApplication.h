#pragma once

#include "engine/Application.h"

// The game's application object: the engine calls its launch hook once, and the
// background and foreground hooks as the app leaves and comes back. Destroying it tears
// the process-wide managers down.
class CGameApplication : public engine::Application {
public:
    CGameApplication() = default;
    ~CGameApplication() override;

    bool launch() override;
    void enterBackground() override;
    void enterForeground() override;

    // Destroys every manager in the teardown order (the credit manager lives on); the tests'
    // fixtures and the benchmarks end their games the same way.
    static void DestroyManagers();
};

#pragma once
#include <chrono>

#include "engine/Action.h"
#include "engine/Geometry.h"
#include "engine/Render.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

namespace engine {

class Scene;
class View;

// Owns the frame loop: runs the current scene, switches scenes at frame boundaries,
// steps actions and schedules, and builds the frame's draw list.
class Director {
public:
    static Director& shared();

    // --- surface ---
    void setView(View* view);
    View* view() const { return m_view; }
    // Window size in points (the view's frame size, or the reshaped projection size).
    Size winSize() const;
    void reshapeProjection(const Size& s);
    float contentScaleFactor() const { return 1.f; }
    // Window location (y down, as the platform reports it) to points with y up.
    Vec2 convertToGL(const Vec2& windowPoint) const;
    Vec2 convertToUI(const Vec2& glPoint) const;
    void setDisplayStats(bool on) { m_displayStats = on; }
    bool displayStats() const { return m_displayStats; }
    void setDefaultValues();

    // --- scenes ---
    void runWithScene(Scene* scene);
    // The switch happens at the start of the next frame: old scene leaves, the new one
    // becomes the running scene, then it enters.
    void replaceScene(Scene* scene);
    Scene* runningScene() const { return m_running; }
    Scene* nextScene() const { return m_next; }

    // --- frame loop ---
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    void setAnimationInterval(double seconds) { m_interval = seconds; }
    double animationInterval() const { return m_interval; }
    void stopAnimation() { m_animating = false; }
    void startAnimation();
    bool isAnimating() const { return m_animating; }
    // Every frame advances exactly 1/60 s when on (tests, replays).
    void setFixedStep(bool on) { m_fixedStep = on; }
    bool fixedStep() const { return m_fixedStep; }
    // One frame: scene switch, actions and schedules (unless paused), drawing, pool drain.
    void mainLoop();
    // Runs one frame with a given time step, whatever the clock says.
    void stepFrame(float dt);
    unsigned long frameCount() const { return m_frames; }
    float lastDelta() const { return m_lastDelta; }
    // Ends the running scene and clears the frame loop's state, the view included: the next
    // surface starts a new run.
    void end();
    // Drops cached pictures and frames that nothing holds.
    void purgeCachedData();

    Scheduler& scheduler() { return m_scheduler; }
    ActionManager& actionManager() { return m_actions; }
    TouchDispatcher& touchDispatcher() { return m_touch; }
    KeyDispatcher& keyDispatcher() { return m_keys; }
    // The draw list of the last drawn frame.
    const RenderContext& renderContext() const { return m_render; }
    // Off: frames build no draw list (it stays empty), for a run that turns only some
    // frames into pixels; on again by reset. buildDrawList makes the list of the frame
    // just stepped after all, as its step would have.
    void setBuildsDrawList(bool on) { m_buildsDrawList = on; }
    bool buildsDrawList() const { return m_buildsDrawList; }
    void buildDrawList();
    RenderContext& renderContext() { return m_render; }

    // Back to a fresh director (tests): ends, and forgets the interval, the frame count and
    // the draw-list switch too.
    void reset();

private:
    Director() = default;
    void switchScene();
    float frameDelta();

    View* m_view = nullptr;
    Size m_projection;
    bool m_hasProjection = false;
    bool m_displayStats = false;
    Scene* m_running = nullptr;
    Scene* m_next = nullptr;
    bool m_paused = false;
    bool m_animating = true;
    bool m_fixedStep = false;
    bool m_buildsDrawList = true;
    double m_interval = 1.0 / 60;
    unsigned long m_frames = 0;
    float m_lastDelta = 0;
    bool m_clockStarted = false;
    std::chrono::steady_clock::time_point m_last;
    Scheduler m_scheduler;
    ActionManager m_actions;
    TouchDispatcher m_touch;
    KeyDispatcher m_keys;
    RenderContext m_render;
};

}  // namespace engine

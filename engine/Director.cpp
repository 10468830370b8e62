/*
 * Runs the game frame by frame: a waiting scene is switched in, actions and then schedules advance
 * unless paused, the draw list is rebuilt, and the autorelease pool is drained last. mainLoop
 * supplies the time step and stepFrame does the work. The running and the waiting scene each hold
 * one reference, which passes along when the waiting scene takes over. Shutting down lets go of
 * both scenes before the caches are purged.
 */
#include "engine/Director.h"

#include <cmath>

#include "engine/Scene.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "engine/View.h"

namespace engine {

View& View::shared() {
    static View view;
    return view;
}

GraphicsState& GraphicsState::shared() {
    static GraphicsState state;
    return state;
}

Director& Director::shared() {
    // Never destroyed: nodes released during process exit still reach the scheduler.
    static Director* director = new Director();
    return *director;
}

void Director::setView(View* view) {
    m_view = view;
    // A null view leaves the last projection size in place, so winSize still gives that size.
    if (view) reshapeProjection(view->frameSize());
}

Size Director::winSize() const {
    if (m_hasProjection) return m_projection;
    return m_view ? m_view->frameSize() : Size();
}

void Director::reshapeProjection(const Size& s) {
    m_projection = s;
    m_hasProjection = true;
}

// The flip is its own inverse, hence the same formula in both directions: with height 320, y 20
// becomes 300 and 300 becomes 20.
Vec2 Director::convertToGL(const Vec2& p) const { return {p.x, winSize().height - p.y}; }

Vec2 Director::convertToUI(const Vec2& p) const { return {p.x, winSize().height - p.y}; }

void Director::setDefaultValues() { m_displayStats = false; }

void Director::runWithScene(Scene* scene) { replaceScene(scene); }

void Director::replaceScene(Scene* scene) {
    if (!scene || scene == m_next) return;
    scene->retain();
    // A scene that was still waiting is dropped without ever entering, so the last request before
    // the frame wins.
    if (m_next) m_next->release();
    m_next = scene;
}

// Needs a waiting scene: m_next is used unchecked, and stepFrame tests it before calling.
void Director::switchScene() {
    Scene* old = m_running;
    if (old) {
        old->onLeave();
        old->cleanup();
    }
    m_running = m_next;
    // Cleared before onEnter, so a replaceScene made from there waits for the next frame. One made
    // while the old scene leaves is picked up by the line above.
    m_next = nullptr;
    if (old) old->release();
    m_running->onEnter();
}

void Director::pause() { m_paused = true; }

void Director::resume() {
    m_paused = false;
    m_clockStarted = false;  // no jump in time after a pause
}

void Director::startAnimation() {
    m_animating = true;
    m_clockStarted = false;
}

float Director::frameDelta() {
    if (m_fixedStep) return 1.f / 60.f;
    auto now = std::chrono::steady_clock::now();
    float dt = 0;
    // The first frame after a start or resume has no earlier time to measure from and gets a step
    // of 0.
    if (m_clockStarted) dt = std::chrono::duration<float>(now - m_last).count();
    m_last = now;
    m_clockStarted = true;
    return std::max(0.f, dt);
}

void Director::mainLoop() {
    if (!m_animating) return;
    stepFrame(frameDelta());
}

void Director::stepFrame(float dt) {
    if (m_next) switchScene();
    m_lastDelta = dt;
    if (!m_paused) {
        m_actions.update(dt);
        m_scheduler.update(dt);
    }
    m_render.begin();
    if (m_buildsDrawList && m_running) m_running->visit(m_render);
    ++m_frames;
    // Drained after drawing, so objects autoreleased during the frame last until it is complete.
    AutoreleasePool::shared().drain();
}

void Director::buildDrawList() {
    m_render.begin();
    if (m_running) m_running->visit(m_render);
}

void Director::end() {
    if (m_next) {
        m_next->release();
        m_next = nullptr;
    }
    if (m_running) {
        Scene* old = m_running;
        // Cleared before the callbacks, so runningScene() is already null while the scene leaves.
        m_running = nullptr;
        old->onLeave();
        old->cleanup();
        old->release();
    }
    m_touch.removeAllDelegates();
    m_render.begin();
    // Drained before the purge, since objects waiting in the pool may still hold frames or
    // textures that would then count as used.
    AutoreleasePool::shared().drain();
    purgeCachedData();
    // The engine is shut down: a later surface launches the game anew, and nothing of this
    // run (a pause, a stopped loop, touches switched off) holds the next one.
    m_view = nullptr;
    m_hasProjection = false;
    m_projection = {};
    m_paused = false;
    m_animating = true;
    m_clockStarted = false;
    m_touch.setDispatchEvents(true);
}

void Director::purgeCachedData() {
    // Frames go first, so a texture held only by a dropped frame can go in the same pass.
    SpriteFrameCache::shared().removeUnusedSpriteFrames();
    TextureCache::shared().removeUnusedTextures();
}

void Director::reset() {
    end();
    m_interval = 1.0 / 60;
    m_frames = 0;
    m_lastDelta = 0;
    m_buildsDrawList = true;
}

}  // namespace engine

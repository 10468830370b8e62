#include "host/Host.h"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/Random.h"
#include "engine/Texture.h"
#include "host/MessageOverlay.h"
#include "host/MixerAudioBackend.h"
#include "host/PngWriter.h"
#include "host/Renderer.h"
#include "host/Surface.h"

namespace host {
namespace {

const int kAudioChunk = 1024;  // samples per mixer buffer
const int kHeadlessAudioChunk = 256;

engine::Vec2 toGL(const Surface& s, float x, float y) {
    auto& d = engine::Director::shared();
    const engine::Size win = d.winSize();
    engine::Vec2 p{x, y};
    // The game may lay its points out on another size than the surface's pixels.
    if (win.width > 0 && win.height > 0)
        p = {x * win.width / static_cast<float>(s.width()), y * win.height / static_cast<float>(s.height())};
    return d.convertToGL(p);
}

// The activity's three alerts. Each answer calls the native method the game expects for
// it; No goes on where the game stood.
const ActivityAlert kAlerts[] = {
    {"openShortageCoinAlert", "No coins left", "A game costs one coin. Open the coin store?", &GameEntries::openStore,
     &GameEntries::resumeGame},
    {"openCautionAlert", "Start a new game?",
     "A stored game can be continued. Start a new game from the first stage instead?", &GameEntries::openGameStart,
     &GameEntries::resumeGame},
    {"openGameOverShortageCoinAlert", "No coins left", "Continuing costs one coin. Go to the coin store on the title?",
     &GameEntries::openGStore, &GameEntries::resumeGame},
};

const ActivityAlert* findAlert(const std::string& method) {
    for (const ActivityAlert& alert : kAlerts)
        if (method == alert.method) return &alert;
    return nullptr;
}

bool readableFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(path.c_str(), R_OK | X_OK) == 0;
}

}  // namespace

Host::Host(const Options& options, const GameEntries& entries, ReplayScript script)
    : m_options(options), m_entries(entries), m_script(std::move(script)) {}

Host::~Host() { finish(); }

int Host::run() {
    if (!start()) {
        finish();
        return 1;
    }
    engine::Director& director = engine::Director::shared();
    while (!m_quit) {
        if (m_surface->isWindow()) pollEvents();
        if (m_quit) break;
        ++m_frame;
        replay();
        const unsigned long before = director.frameCount();
        const bool lastFrame = m_options.frames && m_frame >= m_options.frames;
        // Headless, only the written frame is ever seen: the others build no draw list.
        director.setBuildsDrawList(m_surface->isWindow() || (!m_options.screenshot.empty() && lastFrame));
        if (m_entries.stepFrame) m_entries.stepFrame();
        // A stopped frame loop leaves the last picture standing, as on the device.
        if (director.frameCount() != before) {
            if (m_surface->isWindow()) drawFrame();
            else if (!m_options.screenshot.empty()) keepOrSkipFrame();
        } else {
            catchUpSkippedFrame();  // the loop has stopped: the last frame stepped stands
        }
        answerActivity();
        if (lastFrame) break;
        if (m_surface->isWindow()) pace();
    }
    catchUpSkippedFrame();
    if (m_frameKept) {
        m_renderer->begin();
        m_renderer->draw(m_kept);
        m_renderer->end();
        m_surface->present();
        ++m_framesDrawn;
        dropKeptFrame();
    }
    const bool shot = m_options.screenshot.empty() || writeScreenshot();
    if (m_entries.closeApp) m_entries.closeApp();
    finish();
    return shot ? 0 : 1;
}

bool Host::start() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    if (SDL_Init(m_options.headless ? 0 : SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "tandrel: cannot start SDL: %s\n", SDL_GetError());
        return false;
    }
    m_sdlStarted = true;

    std::string error;
    m_surface = m_options.headless ? Surface::offscreen(m_options.width, m_options.height, error)
                                   : Surface::window(m_options.width, m_options.height, "Tandrel", error);
    if (!m_surface) {
        std::fprintf(stderr, "tandrel: %s%s\n", error.c_str(), m_options.headless ? "" : " (try --headless)");
        return false;
    }
    m_renderer =
        std::make_unique<Renderer>(m_surface->renderer(), m_surface->width(), m_surface->height(), m_surface->pixels());
    m_overlay = std::make_unique<MessageOverlay>();

    // Without an audio device the engine keeps its silent recording backend. A headless
    // run plays sound only into a device the environment names; its short buffer lets the
    // run end without waiting for the device to drain.
    const bool soundWanted = !m_options.headless || std::getenv("SDL_AUDIODRIVER") != nullptr;
    if (soundWanted) {
        if (auto mixer = MixerAudioBackend::open(m_options.headless ? kHeadlessAudioChunk : kAudioChunk))
            engine::Audio::shared().setBackend(std::move(mixer));
    }

    if (!m_options.data.empty()) engine::FileSystem::shared().setDataRoot(m_options.data);
    const std::string& root = engine::FileSystem::shared().dataRoot();
    if (!readableFolder(root))
        engine::reportError("content folder \"%s\" is missing or unreadable; going on without it", root.c_str());

    s_running = this;
    if (m_entries.setActivityHandler) m_entries.setActivityHandler(&Host::activityCalled);

    auto& director = engine::Director::shared();
    const bool fixed = m_options.headless || m_options.fixedStep;
    director.setFixedStep(fixed);
    if (m_options.seeded) engine::seedRandom(m_options.seed);
    if (m_entries.surfaceCreated) m_entries.surfaceCreated(m_surface->width(), m_surface->height());
    // The launch may seed from the clock and set up the director its own way.
    director.setFixedStep(fixed);
    if (m_options.seeded) engine::seedRandom(m_options.seed);
    m_nextDeadline = SDL_GetPerformanceCounter();
    return true;
}

void Host::finish() {
    if (s_running == this) {
        if (m_entries.setActivityHandler) m_entries.setActivityHandler(nullptr);
        s_running = nullptr;
    }
    m_activityCalls.clear();
    m_alerts.clear();
    m_skippedFrame = false;
    dropKeptFrame();
    engine::Director::shared().setBuildsDrawList(true);
    // The boxes still up close with the window, as the activity's dialogs end with it.
    engine::clearMessageBoxes();
    m_overlay.reset();
    m_renderer.reset();
    m_surface.reset();
    if (!m_sdlStarted) return;
    // The mixer goes before SDL does; the engine is left with a silent recorder.
    if (!engine::Audio::shared().recorder()) engine::Audio::shared().setBackend(nullptr);
    SDL_Quit();
    m_sdlStarted = false;
}

Host* Host::s_running = nullptr;

int32_t Host::activityCalled(const char* method, int32_t argument) {
    if (s_running == nullptr || method == nullptr) return 0;
    if (std::strcmp(method, "getScreenOrientation") == 0) return s_running->m_nOrientation;
    s_running->m_activityCalls.push_back({method, argument});
    return 0;
}

void Host::turnScreen(int32_t orientation) {
    m_nOrientation = orientation;
    const bool portrait = orientation == 1 || orientation == 2;
    const int shorter = std::min(m_surface->width(), m_surface->height());
    const int longer = std::max(m_surface->width(), m_surface->height());
    const int width = portrait ? shorter : longer;
    const int height = portrait ? longer : shorter;
    if (width != m_surface->width()) {
        // A new surface of the turned size; the kept frame's pictures belong to the old one.
        dropKeptFrame();
        m_renderer.reset();
        std::string error;
        std::unique_ptr<Surface> turned = m_surface->isWindow() ? Surface::window(width, height, "Tandrel", error)
                                                                : Surface::offscreen(width, height, error);
        m_surface = std::move(turned);
        if (!m_surface) {
            std::fprintf(stderr, "tandrel: cannot turn the surface: %s\n", error.c_str());
            m_quit = true;
            return;
        }
        m_renderer = std::make_unique<Renderer>(m_surface->renderer(), m_surface->width(), m_surface->height(),
                                                m_surface->pixels());
    }
    // The director has the new size from the game already; the game lays itself out again.
    engine::Director::shared().reshapeProjection(
        engine::Size(static_cast<float>(m_surface->width()), static_cast<float>(m_surface->height())));
    if (m_entries.screenTurned) m_entries.screenTurned();
}

void Host::answerActivity() {
    std::vector<ActivityCall> calls;
    calls.swap(m_activityCalls);  // answers may bring more calls: those wait for the next frame
    for (const ActivityCall& call : calls) {
        const std::string& method = call.method;
        if (method == "setScreenOrientation") {
            if (m_surface) turnScreen(call.argument);
        } else if (method == "showInterstitial") {
            // No advertisement here: it is closed as soon as it is asked for.
            if (m_entries.advertisementClosed) m_entries.advertisementClosed();
        } else if (method == "AppEnd") {
            m_quit = true;  // the activity ends the app: the same close as the window's
        } else if (method == "buyCoins") {
            answerPurchase(call.argument);
        } else if (const ActivityAlert* alert = findAlert(method)) {
            m_alerts.push_back(alert);
            showAlert();
        } else {
            engine::engineLog("host: no stand-in for the activity's %s", method.c_str());
        }
    }
}

void Host::showAlert() {
    if (m_alerts.empty()) {
        if (m_overlay) m_overlay->setQuestion(nullptr);
        return;
    }
    const ActivityAlert& alert = *m_alerts.front();
    const MessageOverlay::Question question{alert.title, alert.text, "Yes", "No"};
    if (m_overlay) m_overlay->setQuestion(&question);
    engine::Director::shared().pause();
}

void Host::answerAlert(bool yes) {
    if (m_alerts.empty()) {
        engine::engineLog("host: no alert to answer");
        return;
    }
    const ActivityAlert& alert = *m_alerts.front();
    m_alerts.pop_front();
    showAlert();  // the next one, if the game asked for more; the answer below resumes
    if (void (*entry)() = m_entries.*(yes ? alert.yes : alert.no)) entry();
    if (!m_alerts.empty()) engine::Director::shared().pause();
}

void Host::answerPurchase(int32_t code) {
    // No platform store here: a purchase goes through at once, as a bought pack would.
    if (m_cancelPurchase) {
        m_cancelPurchase = false;
        if (m_entries.closeStore) m_entries.closeStore();
        return;
    }
    if (m_entries.packBought) m_entries.packBought(code);
}

void Host::touchDown(int finger, float x, float y) {
    if (m_overlay && m_overlay->showing()) {
        // Nothing under the box reaches the game; a message box goes at any touch, the
        // alert only at a touch on an answer.
        if (!m_overlay->asking()) m_overlay->dismiss();
        else if (m_surface) switch (m_overlay->answerAt(m_surface->width(), m_surface->height(), x, y)) {
                case MessageOverlay::Answer::Yes: answerAlert(true); break;
                case MessageOverlay::Answer::No: answerAlert(false); break;
                case MessageOverlay::Answer::None: break;
            }
        m_swallowed.insert(finger);
        return;
    }
    m_swallowed.erase(finger);
    engine::Director::shared().touchDispatcher().touchBegan(finger, toGL(*m_surface, x, y));
}

void Host::touchMove(int finger, float x, float y) {
    if (m_swallowed.count(finger)) return;
    engine::Director::shared().touchDispatcher().touchMoved(finger, toGL(*m_surface, x, y));
}

void Host::touchUp(int finger, float x, float y) {
    if (m_swallowed.erase(finger)) return;
    engine::Director::shared().touchDispatcher().touchEnded(finger, toGL(*m_surface, x, y));
}

void Host::backKey() {
    if (m_overlay && m_overlay->showing()) {
        // The back key cancels an alert, as it does a dialog on the phone.
        if (m_overlay->asking()) answerAlert(false);
        else m_overlay->dismiss();
        return;
    }
    engine::Director::shared().keyDispatcher().dispatchBack();
}

void Host::menuKey() {
    if (m_overlay && m_overlay->showing()) {
        if (!m_overlay->asking()) m_overlay->dismiss();
        return;
    }
    engine::Director::shared().keyDispatcher().dispatchMenu();
}

void Host::focusLost() {
    if (m_background) return;
    m_background = true;
    catchUpSkippedFrame();  // the frame loop stops in the background
    if (m_entries.enterBackground) m_entries.enterBackground();
}

void Host::focusGained() {
    if (!m_background) return;  // the first focus of a new window is no return from the background
    m_background = false;
    if (m_entries.enterForeground) m_entries.enterForeground();
}

void Host::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: m_quit = true; break;
            case SDL_WINDOWEVENT: windowEvent(e); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION: mouseEvent(e); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: fingerEvent(e); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: keyEvent(e); break;
            default: break;
        }
    }
}

// Focus lost and gained: the app going to the background and back.
void Host::windowEvent(const SDL_Event& e) {
    if (e.window.windowID != m_surface->windowId()) return;
    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusLost();
    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focusGained();
}

// The left mouse button is touch 0; touches that SDL also reports as the mouse are left
// to fingerEvent.
void Host::mouseEvent(const SDL_Event& e) {
    if (e.type == SDL_MOUSEMOTION) {
        if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return;
        const engine::Vec2 p = m_surface->toSurface(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        touchMove(0, p.x, p.y);
        return;
    }
    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
    const engine::Vec2 p = m_surface->toSurface(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    if (e.type == SDL_MOUSEBUTTONDOWN) touchDown(0, p.x, p.y);
    else touchUp(0, p.x, p.y);
}

// A touch screen's fingers, each given the lowest touch id from 1 not in use.
void Host::fingerEvent(const SDL_Event& e) {
    // Finger positions come normalised to the window.
    const float x = e.tfinger.x * static_cast<float>(m_surface->width());
    const float y = e.tfinger.y * static_cast<float>(m_surface->height());
    auto it = m_fingers.find(e.tfinger.fingerId);
    if (e.type == SDL_FINGERDOWN) {
        int id = 1;
        for (bool taken = true; taken;) {
            taken = false;
            for (auto& kv : m_fingers)
                if (kv.second == id) {
                    taken = true;
                    ++id;
                }
        }
        m_fingers[e.tfinger.fingerId] = id;
        touchDown(id, x, y);
    } else if (it != m_fingers.end()) {
        if (e.type == SDL_FINGERMOTION) {
            touchMove(it->second, x, y);
        } else {
            const int id = it->second;
            m_fingers.erase(it);
            touchUp(id, x, y);
        }
    }
}

// Escape and F1 are the back and menu keys; arrows and WASD hold the pad, Z or J is A,
// X, K or Space is B. Any other key closes a message box (an alert wants an answer).
void Host::keyEvent(const SDL_Event& e) {
    if (e.key.repeat) return;
    const bool down = e.type == SDL_KEYDOWN;
    const SDL_Keycode k = e.key.keysym.sym;
    struct KeyRow {
        SDL_Keycode key;
        ControlKey control;
    };
    static const KeyRow kControlKeys[] = {
        {SDLK_LEFT, ControlKey::Left}, {SDLK_a, ControlKey::Left}, {SDLK_RIGHT, ControlKey::Right},
        {SDLK_d, ControlKey::Right},   {SDLK_UP, ControlKey::Up},  {SDLK_w, ControlKey::Up},
        {SDLK_DOWN, ControlKey::Down}, {SDLK_s, ControlKey::Down}, {SDLK_z, ControlKey::A},
        {SDLK_j, ControlKey::A},       {SDLK_x, ControlKey::B},    {SDLK_k, ControlKey::B},
        {SDLK_SPACE, ControlKey::B},
    };
    for (const KeyRow& row : kControlKeys) {
        if (row.key != k) continue;
        // A message box takes the key as any other; a key let go always lets go.
        if (down && m_overlay->showing()) break;
        controlKey(row.control, down);
        return;
    }
    if (!down) return;
    if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) backKey();
    else if (k == SDLK_F1 || k == SDLK_MENU) menuKey();
    else if (m_overlay->showing() && !m_overlay->asking()) m_overlay->dismiss();
}

void Host::controlKey(ControlKey key, bool down) {
    int& held = m_keysHeld[static_cast<int>(key)];
    held = down ? held + 1 : std::max(0, held - 1);
    pressControls();
}

void Host::pressControls() {
    // The keyboard's touches are fingers of their own, past the replay's 0-9 and the
    // touch screen's.
    const int kFirstKeyFinger = 100;
    const float kPadPress = 0.6f;  // of the pad's radius out from its centre
    auto held = [this](ControlKey key) { return m_keysHeld[static_cast<int>(key)] > 0 ? 1.0f : 0.0f; };
    for (int control = 0; control < 3; ++control) {
        KeyTouch& touch = m_keyTouches[control];
        const int finger = kFirstKeyFinger + control;
        float dx = 0, dy = 0;  // the pad's direction, y up
        bool wanted = false;
        if (control == 2) {
            dx = held(ControlKey::Right) - held(ControlKey::Left);
            dy = held(ControlKey::Up) - held(ControlKey::Down);
            wanted = dx != 0 || dy != 0;
        } else {
            wanted = held(control == 0 ? ControlKey::A : ControlKey::B) > 0;
        }
        if (!wanted) {
            if (touch.down) {
                touch.down = false;
                touchUp(finger, touch.x, touch.y);
            }
            continue;
        }
        float x = 0, y = 0, reach = 0;
        if (!m_entries.controlPoint || !m_surface || !m_entries.controlPoint(control, &x, &y, &reach)) continue;
        if (control == 2) {
            const float length = std::sqrt(dx * dx + dy * dy);
            x += dx / length * reach * kPadPress;
            y += dy / length * reach * kPadPress;
        }
        // From the game's window points to the surface's, y down.
        auto& director = engine::Director::shared();
        const engine::Size win = director.winSize();
        engine::Vec2 p = director.convertToUI(engine::Vec2(x, y));
        if (win.width > 0 && win.height > 0)
            p = {p.x * static_cast<float>(m_surface->width()) / win.width,
                 p.y * static_cast<float>(m_surface->height()) / win.height};
        if (!touch.down) {
            touch = {true, p.x, p.y};
            touchDown(finger, p.x, p.y);
        } else if (p.x != touch.x || p.y != touch.y) {
            touch.x = p.x;
            touch.y = p.y;
            touchMove(finger, p.x, p.y);
        }
    }
}

void Host::replay() {
    const auto& events = m_script.events();
    for (; m_nextEvent < events.size() && events[m_nextEvent].frame <= m_frame; ++m_nextEvent) {
        const ReplayEvent& e = events[m_nextEvent];
        switch (e.kind) {
            case ReplayEvent::Kind::Down: touchDown(e.finger, e.x, e.y); break;
            case ReplayEvent::Kind::Move: touchMove(e.finger, e.x, e.y); break;
            case ReplayEvent::Kind::Up: touchUp(e.finger, e.x, e.y); break;
            case ReplayEvent::Kind::Back: backKey(); break;
            case ReplayEvent::Kind::Menu: menuKey(); break;
            case ReplayEvent::Kind::Control: controlKey(e.key, e.pressed); break;
            case ReplayEvent::Kind::Yes: answerAlert(true); break;
            case ReplayEvent::Kind::No: answerAlert(false); break;
            case ReplayEvent::Kind::StoreCancel: m_cancelPurchase = true; break;
        }
    }
}

void Host::drawFrame() {
    m_renderer->begin();
    m_renderer->draw(engine::Director::shared().renderContext().commands());
    m_renderer->draw(m_overlay->commands(m_surface->width(), m_surface->height()));
    m_renderer->end();
    m_surface->present();
    ++m_framesDrawn;
}

void Host::keepOrSkipFrame() {
    engine::Director& director = engine::Director::shared();
    // A frame after which the loop may step no more is the one to write: its list is
    // made now, before anything else touches the game.
    const bool appEnds = std::any_of(m_activityCalls.begin(), m_activityCalls.end(),
                                     [](const ActivityCall& call) { return call.method == "AppEnd"; });
    if (!director.buildsDrawList() && (appEnds || !director.isAnimating())) director.buildDrawList();
    if (director.buildsDrawList() || appEnds || !director.isAnimating()) {
        keepFrame();
        m_skippedFrame = false;
    } else {
        m_skippedFrame = true;
    }
}

void Host::catchUpSkippedFrame() {
    if (!m_skippedFrame) return;
    m_skippedFrame = false;
    engine::Director::shared().buildDrawList();
    keepFrame();
}

void Host::keepFrame() {
    // The game may free a picture before the frame is drawn: hold each until then.
    std::vector<engine::Texture*> previous;
    previous.swap(m_keptTextures);
    m_kept = engine::Director::shared().renderContext().commands();
    const std::vector<engine::DrawCommand> over = m_overlay->commands(m_surface->width(), m_surface->height());
    m_kept.insert(m_kept.end(), over.begin(), over.end());
    const engine::Texture* last = nullptr;
    for (const engine::DrawCommand& cmd : m_kept) {
        if (!cmd.texture || cmd.texture == last) continue;
        last = cmd.texture;
        auto* tex = const_cast<engine::Texture*>(cmd.texture);  // only its count changes
        if (std::find(m_keptTextures.begin(), m_keptTextures.end(), tex) != m_keptTextures.end()) continue;
        tex->retain();
        m_keptTextures.push_back(tex);
    }
    for (engine::Texture* tex : previous) tex->release();
    m_frameKept = true;
}

void Host::dropKeptFrame() {
    for (engine::Texture* tex : m_keptTextures) tex->release();
    m_keptTextures.clear();
    m_kept.clear();
    m_frameKept = false;
}

void Host::pace() {
    double interval = engine::Director::shared().animationInterval();
    if (!(interval >= 1.0 / 240 && interval <= 1.0)) interval = 1.0 / 60;
    const uint64_t freq = SDL_GetPerformanceFrequency();
    const uint64_t step = static_cast<uint64_t>(interval * static_cast<double>(freq));
    m_nextDeadline += step;
    uint64_t now = SDL_GetPerformanceCounter();
    if (now > m_nextDeadline + step) {  // fell behind: no burst of frames to catch up
        m_nextDeadline = now;
        return;
    }
    while (now < m_nextDeadline) {
        const uint64_t ms = (m_nextDeadline - now) * 1000 / freq;
        SDL_Delay(static_cast<Uint32>(ms > 1 ? ms - 1 : 0));
        now = SDL_GetPerformanceCounter();
        if (ms <= 1) break;
    }
}

bool Host::writeScreenshot() {
    if (!m_surface) {
        engine::reportError("screenshot: cannot read the frame: no surface");
        return false;
    }
    // In memory: each row goes into the file as it is read.
    const Surface& surface = *m_surface;
    return writePng(m_options.screenshot, surface.width(), surface.height(),
                    [&surface](int y, unsigned char* row) { surface.readRow(y, row); });
}

}  // namespace host

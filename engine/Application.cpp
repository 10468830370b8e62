/*
 * Keeps a static pointer to the most recently constructed application and forwards the frame
 * interval to the Director.
 */
#include "engine/Application.h"

#include "engine/Director.h"

namespace engine {

Application* Application::s_current = nullptr;

Application::Application() { s_current = this; }

Application::~Application() {
    // Destroying an older instance leaves a newer one current.
    if (s_current == this) s_current = nullptr;
}

Application* Application::current() { return s_current; }

void Application::setAnimationInterval(double seconds) { Director::shared().setAnimationInterval(seconds); }

bool Application::run() { return launch(); }

}  // namespace engine

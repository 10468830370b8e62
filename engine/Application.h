#pragma once
#include <string>

namespace engine {

// The game's application object derives from this. Constructing one makes it the
// process's current application; `run` calls the launch hook once.
class Application {
public:
    Application();
    virtual ~Application();
    static Application* current();

    virtual bool launch() = 0;
    virtual void enterBackground() {}
    virtual void enterForeground() {}
    virtual void setAnimationInterval(double seconds);
    virtual std::string currentLanguage() const { return "en"; }
    virtual std::string targetPlatform() const { return "android"; }

    // Calls the launch hook; returns its answer.
    bool run();

private:
    static Application* s_current;
};

}  // namespace engine

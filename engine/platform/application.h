#pragma once

namespace engine {

/// The game's side of the app lifecycle. Exactly one exists; the game's start
/// hook creates it, and the platform calls it.
class Application {
public:
    Application();
    virtual ~Application();
    static Application* instance();

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

} // namespace engine

/// The game's application start hook, called once by the platform's start-up
/// before anything else, with the JNI environment where there is one (null on
/// the desktop). The game defines it and creates its Application in it.
extern "C" void engine_application_start(void* jniEnv);

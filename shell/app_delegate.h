#pragma once

// The game's side of the app lifecycle: view set-up, first-run keys, the first
// scene, and pausing with the app.

#include "engine/platform/application.h"

class AppDelegate final : public engine::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;
};

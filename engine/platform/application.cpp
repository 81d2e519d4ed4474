#include "engine/platform/application.h"

namespace engine {

namespace {
// The platform reaches the game's delegate through this; the game's start hook
// creates exactly one.
Application* s_application = nullptr;
} // namespace

Application::Application() {
    s_application = this;
}

Application::~Application() {
    if (s_application == this)
        s_application = nullptr;
}

Application* Application::instance() {
    return s_application;
}

} // namespace engine

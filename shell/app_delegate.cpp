/*
 * Brings the game up and keeps it in step with the app's state. Launch makes sure a view exists,
 * writes the first-run keys, sets the frame interval and the design space, and only then runs the
 * first scene. Going to the background pauses the director, the music and the effects; coming back
 * resumes all three.
 */
#include "shell/app_delegate.h"

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "shell/design_size.h"
#include "shell/game_state.h"
#include "shell/language.h"
#include "shell/parents.h"
#include "shell/scene_links.h"

namespace {

constexpr double frame_interval = 1.0 / 60;

engine::Director& director() {
    return engine::Director::instance();
}

} // namespace

AppDelegate::~AppDelegate() = default;

void AppDelegate::initGLContextAttrs() {
    engine::View::setGLContextAttrs(engine::GLContextAttrs{8, 8, 8, 8, 24, 8});
}

bool AppDelegate::applicationDidFinishLaunching() {
    // The host's own words (its questions to grown-ups) follow the game's language, as the title does.
    director().setShownLanguage([] { return std::string(language_code(shown_language_number())); });
    if (director().getOpenGLView() == nullptr) {
        director().setOpenGLView(director().createView("FirstGame"));
    }
    engine::View* view = director().getOpenGLView();

    const engine::Size frame = view->frameSize();
    if (frame == engine::Size{320, 568}) {
        engine::log("iphone");
    } else if (frame == engine::Size{640, 1136}) {
        engine::log("iphone1");
    }
    engine::log("iphone1");

    // Done before the first scene is created, so anything that scene reads from the store is
    // already there.
    write_first_run_keys();

    director().setDisplayStats(false);
    director().setAnimationInterval(frame_interval);
    // ExactFit stretches each axis on its own: a 2048 × 768 frame doubles widths and leaves
    // heights alone.
    view->setDesignResolutionSize(design_size.width, design_size.height, engine::ScalePolicy::ExactFit);

    director().runWithScene(create_first_scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    director().pause();
    director().audio().pauseMusic();
    director().audio().pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
    director().resume();
    director().audio().resumeMusic();
    director().audio().resumeAllEffects();
}

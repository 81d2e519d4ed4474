#include "game/game.h"

#include "engine/platform/application.h"
#include "game/scenes.h"
#include "shell/app_delegate.h"
#include "shell/design_size.h"

#include <SDL.h>

#ifdef __ANDROID__
#include <android/log.h>
#endif

// The build says where an install keeps the assets; an Android build reads them from its APK.
#ifndef PIZZA_INSTALL_ASSET_DIR
#define PIZZA_INSTALL_ASSET_DIR "/usr/local/share/pizza/assets"
#endif
#ifndef PIZZA_RELATIVE_ASSET_DIR
#define PIZZA_RELATIVE_ASSET_DIR "../share/pizza/assets"
#endif

extern "C" void engine_application_start(void* /*jniEnv*/) {
#ifdef __ANDROID__
    __android_log_print(ANDROID_LOG_DEBUG, "main", "engine_application_start");
#else
    SDL_LogDebug(SDL_LOG_CATEGORY_APPLICATION, "main: engine_application_start");
#endif
    install_scene_links(game_scene_links());
    // One delegate for the life of the process; a restarted engine keeps it.
    if (engine::Application::instance() == nullptr) {
        new AppDelegate();
    }
}

engine::AppIdentity game_identity() {
    engine::AppIdentity identity;
    identity.title = "Pizza Kitchen";
    identity.windowIcon = "icon_64.png";
    // The hint hand's drawing, at the size the stages show it: its fingertip is its centre.
    identity.pointerImage = "hand.png";
    identity.pointerScale = 0.4f;
    identity.organisation = "pizzakitchen";
    identity.name = "pizza";
    identity.storeFile = "pizza.db";
    identity.relativeAssetDir = PIZZA_RELATIVE_ASSET_DIR;
    identity.installAssetDir = PIZZA_INSTALL_ASSET_DIR;
    identity.dataAssetDir = "pizza/assets";
    // The asset generator writes its manifest last.
    identity.assetMarker = "manifest.txt";
    identity.designSize = design_size;
    return identity;
}

engine::Runner::Options game_runner_options() {
    engine::Runner::Options options;
    options.identity = game_identity();
    options.startHook = &engine_application_start;
    return options;
}

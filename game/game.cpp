#include "game/game.h"

#include "engine/platform/application.h"

// The build says where an install keeps the assets; an Android build reads them from its APK.
#ifndef PIZZA_INSTALL_ASSET_DIR
#define PIZZA_INSTALL_ASSET_DIR "/usr/local/share/pizza/assets"
#endif
#ifndef PIZZA_RELATIVE_ASSET_DIR
#define PIZZA_RELATIVE_ASSET_DIR "../share/pizza/assets"
#endif

engine::AppIdentity game_identity() {
    engine::AppIdentity identity;
    identity.title = "Pizza Kitchen";
    identity.windowIcon = "icon_64.png";
    identity.organisation = "pizzakitchen";
    identity.name = "pizza";
    identity.storeFile = "pizza.db";
    identity.relativeAssetDir = PIZZA_RELATIVE_ASSET_DIR;
    identity.installAssetDir = PIZZA_INSTALL_ASSET_DIR;
    identity.dataAssetDir = "pizza/assets";
    // The asset generator writes its manifest last.
    identity.assetMarker = "manifest.txt";
    identity.designSize = {1024, 768};
    return identity;
}

engine::Runner::Options game_runner_options() {
    engine::Runner::Options options;
    options.identity = game_identity();
    options.startHook = &engine_application_start;
    return options;
}

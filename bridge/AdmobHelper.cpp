#include "bridge/AdmobHelper.h"

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/host_bridge.h"

#ifdef ENGINE_HAVE_JNI
#include <jni.h>
#endif

const char* AppActivityClassName = "org/pizzakitchen/game/AppActivity";

namespace {

engine::HostBridge& host() {
    return engine::Director::instance().host();
}

// Finds the host method and calls it when the host has it; a missing method is
// skipped (the bridge logs its own line). Returns whether the call was made.
bool call_void(const char* name) {
    engine::HostMethod method;
    if (!host().getStaticMethodInfo(method, AppActivityClassName, name, "()V")) {
        return false;
    }
    host().callStaticVoidMethod(method);
    host().deleteLocalRef(method);
    return true;
}

} // namespace

void AdmobHelper::MORE_GAME_BUTTON() {
    call_void("MORE_GAME_BUTTON");
}

void AdmobHelper::showAdFullScreen() {
    call_void("showFullAd");
    engine::log("Android full screen called");
}

void AdmobHelper::getScale_View(float& scale_view) {
    engine::HostMethod method;
    if (!host().getStaticMethodInfo(method, AppActivityClassName, "getScaleLevel", "()F")) {
        return;
    }
    // Stored as the host reports it: the host owns the meaning of its level.
    scale_view = host().callStaticFloatMethod(method);
    host().deleteLocalRef(method);
    engine::log("Get Scale Height %f", scale_view);
}

void AdmobHelper::shareApp() {
    call_void("shareApp");
}

void AdmobHelper::rateUs() {
    call_void("rateUs");
}

void AdmobHelper::moreGames() {
    call_void("moreGames");
}

void AdmobHelper::exitDialog() {
    call_void("extiDialog");
}

void AdmobHelper::AppLovin_FullAd() {
    call_void("AppLovin_FullAd");
    engine::log("AppLovin_FullAd CALLED");
}

// The host activity's native methods (class org.pizzakitchen.game.AppActivity,
// the path in AppActivityClassName). Both are notifications the game has no
// use for: they touch no state.
#ifdef ENGINE_HAVE_JNI
extern "C" JNIEXPORT void JNICALL Java_org_pizzakitchen_game_AppActivity_callCppMethod(JNIEnv*, jobject) {}
extern "C" JNIEXPORT void JNICALL Java_org_pizzakitchen_game_AppActivity_TimerStart(JNIEnv*, jobject) {}
#else
extern "C" __attribute__((visibility("default"))) void
Java_org_pizzakitchen_game_AppActivity_callCppMethod(void* /*env*/, void* /*object*/) {}
extern "C" __attribute__((visibility("default"))) void
Java_org_pizzakitchen_game_AppActivity_TimerStart(void*, void*) {}
#endif

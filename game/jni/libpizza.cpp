// The game as the native library of a Java host activity. JNI_OnLoad keeps the
// VM and the activity class, and registers the natives through which a host
// that keeps its own loop creates the game, steps it frame by frame, touches
// it, pauses and destroys it. Each native does what the desktop program does
// through the runner; the game's calls into the host go through the JNI host.
// On Android, SDL's activity runs the game's loop instead (SDL_main below).

#include "bridge/AdmobHelper.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/platform/desktop_loop.h"
#include "engine/platform/jni_host.h"
#include "engine/platform/runner.h"
#include "engine/storage/key_value_store.h"
#include "game/game.h"
#include "shell/game_state.h"

#include <cmath>
#include <cstddef>
#include <deque>
#include <jni.h>
#include <string>

#ifdef __ANDROID__
#include <SDL.h>
#include <SDL_main.h>
#include <android/log.h>
#endif

namespace {

// Event lines wait here until the host takes them; a host that never does
// keeps only the latest ones.
constexpr std::size_t max_events = 4096;
// A frame longer than this is a stall, not a frame: the windowed loop caps it the same way.
constexpr float max_frame_seconds = 0.1f;
constexpr int max_view_side = 16384;

// Process-wide, like the VM: host calls may come after the game is destroyed and re-created.
engine::JniHost* s_host = nullptr;
engine::Runner* s_runner = nullptr;
std::deque<std::string> s_events;

void push_event(const std::string& line) {
    if (s_events.size() == max_events)
        s_events.pop_front();
    s_events.push_back(line);
}

// A Java string as UTF-8; false for null.
bool to_string(JNIEnv* env, jstring text, std::string& out) {
    if (!text)
        return false;
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars)
        return false;
    out = chars;
    env->ReleaseStringUTFChars(text, chars);
    return true;
}

engine::EventDispatcher* input() {
    return s_runner ? &s_runner->director().eventDispatcher() : nullptr;
}

bool finite_point(jfloat x, jfloat y) {
    return std::isfinite(x) && std::isfinite(y);
}

// --- The lifecycle natives, registered on the activity class.

jboolean nativeCreate(JNIEnv* env, jclass, jstring assets, jstring data, jint width, jint height) {
    std::string assets_dir, data_dir;
    if (s_runner) {
        engine::log("nativeCreate: the game is already created");
        return JNI_FALSE;
    }
    if (!to_string(env, assets, assets_dir) || !to_string(env, data, data_dir) || assets_dir.empty() ||
        data_dir.empty()) {
        engine::log("nativeCreate: an assets folder and a data folder are needed");
        return JNI_FALSE;
    }
    if (width <= 0 || height <= 0 || width > max_view_side || height > max_view_side) {
        engine::log("nativeCreate: view size %dx%d out of range", int(width), int(height));
        return JNI_FALSE;
    }
    engine::Runner::Options options = game_runner_options();
    options.headless = true;
    options.assetDirs = {assets_dir};
    options.dataDir = data_dir;
    options.viewSize = {float(width), float(height)};
    options.host = s_host;
    options.onEvent = push_event;
    s_events.clear();
    s_runner = new engine::Runner(options);
    s_runner->launch();
    return JNI_TRUE;
}

void nativeStep(JNIEnv*, jclass, jfloat seconds) {
    if (!s_runner)
        return;
    if (!std::isfinite(seconds) || seconds < 0 || seconds > max_frame_seconds) {
        engine::log("nativeStep: frame length %f out of range", double(seconds));
        return;
    }
    s_runner->stepFrame(seconds);
}

// Touches come in view pixels, origin top-left, as a platform reports them.
void nativeTouchDown(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    if (engine::EventDispatcher* in = input(); in && finite_point(x, y))
        in->touchBegan(id, {x, y});
}
void nativeTouchMove(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    if (engine::EventDispatcher* in = input(); in && finite_point(x, y))
        in->touchMoved(id, {x, y});
}
void nativeTouchUp(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    if (engine::EventDispatcher* in = input(); in && finite_point(x, y))
        in->touchEnded(id, {x, y});
}

void nativeBackKey(JNIEnv*, jclass) {
    if (engine::EventDispatcher* in = input()) {
        in->keyPressed(engine::kKeyBack);
        in->keyReleased(engine::kKeyBack);
    }
}

void nativePause(JNIEnv*, jclass) {
    if (s_runner)
        s_runner->enterBackground();
}
void nativeResume(JNIEnv*, jclass) {
    if (s_runner)
        s_runner->enterForeground();
}

void nativeDestroy(JNIEnv*, jclass) {
    delete s_runner;
    s_runner = nullptr;
}

// The saved value of a key (0 when absent or when no game runs).
jint nativeSavedInt(JNIEnv* env, jclass, jstring key) {
    std::string name;
    if (!s_runner || !to_string(env, key, name))
        return 0;
    return s_runner->store().getInteger(name);
}

// The event lines since the last call ("log TEXT", "sound FILE", "scene CLASS",
// "exit"), as the desktop program prints them; the host reads the game's log here.
jobjectArray nativeTakeEvents(JNIEnv* env, jclass) {
    jclass string_class = env->FindClass("java/lang/String");
    if (!string_class)
        return nullptr;
    jobjectArray lines = env->NewObjectArray(jsize(s_events.size()), string_class, nullptr);
    env->DeleteLocalRef(string_class);
    if (!lines)
        return nullptr;
    jsize i = 0;
    for (const std::string& line : s_events) {
        jstring text = env->NewStringUTF(line.c_str());
        if (!text)
            return nullptr; // OutOfMemoryError stays pending for the caller
        env->SetObjectArrayElement(lines, i++, text);
        env->DeleteLocalRef(text);
    }
    s_events.clear();
    return lines;
}

// The desktop JDK's jni.h spells the names as char*, the NDK's as const char*.
JNINativeMethod native(const char* name, const char* signature, void* function) {
    return {const_cast<char*>(name), const_cast<char*>(signature), function};
}

const JNINativeMethod lifecycle_natives[] = {
    native("nativeCreate", "(Ljava/lang/String;Ljava/lang/String;II)Z",
           reinterpret_cast<void*>(nativeCreate)),
    native("nativeStep", "(F)V", reinterpret_cast<void*>(nativeStep)),
    native("nativeTouchDown", "(IFF)V", reinterpret_cast<void*>(nativeTouchDown)),
    native("nativeTouchMove", "(IFF)V", reinterpret_cast<void*>(nativeTouchMove)),
    native("nativeTouchUp", "(IFF)V", reinterpret_cast<void*>(nativeTouchUp)),
    native("nativeBackKey", "()V", reinterpret_cast<void*>(nativeBackKey)),
    native("nativePause", "()V", reinterpret_cast<void*>(nativePause)),
    native("nativeResume", "()V", reinterpret_cast<void*>(nativeResume)),
    native("nativeDestroy", "()V", reinterpret_cast<void*>(nativeDestroy)),
    native("nativeSavedInt", "(Ljava/lang/String;)I", reinterpret_cast<void*>(nativeSavedInt)),
    native("nativeTakeEvents", "()[Ljava/lang/String;", reinterpret_cast<void*>(nativeTakeEvents)),
};

// One by one, so that an activity that runs the game through another loop
// (SDL's, on Android) declares only the natives it uses.
void register_lifecycle_natives(JNIEnv* env, jclass activity) {
    for (const JNINativeMethod& native : lifecycle_natives) {
        if (env->RegisterNatives(activity, &native, 1) != JNI_OK)
            env->ExceptionClear(); // NoSuchMethodError: the activity does not declare it
    }
}

} // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK)
        return JNI_ERR;
#ifdef __ANDROID__
    engine::addLogSink([](std::string_view line) {
        __android_log_print(ANDROID_LOG_DEBUG, "pizza", "%.*s", int(line.size()), line.data());
    });
#endif
    s_host = new engine::JniHost(vm);
    // This thread runs System.loadLibrary in the app's class loader; a thread
    // attached later from native code would not find the activity class.
    if (s_host->rememberClass(AppActivityClassName))
        register_lifecycle_natives(env, s_host->rememberedClass());
    else
        engine::log("host activity class not found: %s", AppActivityClassName);
    return JNI_VERSION_1_6;
}

#ifdef __ANDROID__
// SDL's activity loads the library and calls this on its own thread, which SDL
// has attached to the VM. The window, touches, the back key and the lifecycle
// come through SDL's events, as on the desktop.
extern "C" int SDL_main(int, char**) {
    engine::Runner::Options options = game_runner_options();
    options.headless = false;
    options.assetDirs = {""}; // relative names: SDL reads them from the APK's assets
    if (const char* internal = SDL_AndroidGetInternalStoragePath())
        options.dataDir = internal;
    options.host = s_host;
    options.fullscreen = true;
    engine::Runner runner(options);
    runner.launch();
    return engine::runDesktopLoop(runner);
}
#endif

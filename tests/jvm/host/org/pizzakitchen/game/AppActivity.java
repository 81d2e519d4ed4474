package org.pizzakitchen.game;

/**
 * The test host activity: every static method the game calls, each recording
 * its call, and the library's natives.
 */
public final class AppActivity {
    private AppActivity() {}

    public static void MORE_GAME_BUTTON() {
        HostCalls.record("MORE_GAME_BUTTON", "()V");
    }

    public static void showFullAd() {
        HostCalls.record("showFullAd", "()V");
    }

    public static float getScaleLevel() {
        HostCalls.record("getScaleLevel", "()F");
        return HostCalls.scaleLevel;
    }

    public static void shareApp() {
        HostCalls.record("shareApp", "()V");
    }

    public static void rateUs() {
        HostCalls.record("rateUs", "()V");
    }

    public static void moreGames() {
        HostCalls.record("moreGames", "()V");
    }

    public static void extiDialog() {
        HostCalls.record("extiDialog", "()V");
    }

    public static void AppLovin_FullAd() {
        HostCalls.record("AppLovin_FullAd", "()V");
    }

    public static native void callCppMethod();
    public static native void TimerStart();

    static native boolean nativeCreate(String assets, String data, int width, int height);
    static native void nativeStep(float seconds);
    static native void nativeTouchDown(int id, float x, float y);
    static native void nativeTouchMove(int id, float x, float y);
    static native void nativeTouchUp(int id, float x, float y);
    static native void nativeBackKey();
    static native void nativePause();
    static native void nativeResume();
    static native void nativeDestroy();
    static native int nativeSavedInt(String key);
    static native String[] nativeTakeEvents();
}

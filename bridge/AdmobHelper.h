#pragma once

// The game's calls into its host activity: ads, dialogs, the more-games page
// and the vertical scale level. Every call is fire-and-forget; a method the
// host lacks is skipped.

/// The host activity every host call is made on (and whose native methods the bridge exports).
extern const char* AppActivityClassName;

class AdmobHelper {
public:
    AdmobHelper() = delete;

    static void MORE_GAME_BUTTON();
    /// "showFullAd"; logs "Android full screen called".
    static void showAdFullScreen();
    /// "getScaleLevel"; stores the answer in `scale_view` and logs "Get Scale Height %f". A host
    /// without the method leaves it as it was.
    static void getScale_View(float& scale_view);
    static void shareApp();
    static void rateUs();
    static void moreGames();
    /// "extiDialog" (the host's spelling).
    static void exitDialog();
    /// Logs "AppLovin_FullAd CALLED".
    static void AppLovin_FullAd();
};

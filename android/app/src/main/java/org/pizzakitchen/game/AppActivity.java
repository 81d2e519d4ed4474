package org.pizzakitchen.game;

import android.app.AlertDialog;
import android.content.ActivityNotFoundException;
import android.content.DialogInterface;
import android.content.Intent;
import android.net.Uri;
import android.os.Bundle;
import android.util.Log;

import org.libsdl.app.SDLActivity;

/**
 * The host activity. SDL's activity gives the game its GL ES surface, touches,
 * the back key, the lifecycle and the packed assets, and runs the game's loop
 * (SDL_main in libpizza) on its own thread. The static methods below are the
 * ones the game calls through JNI, by these names and signatures; they run on
 * that thread, so anything that touches the user interface is posted to the UI
 * thread. Java 7 (no lambdas): the packaging test dexes it with a dexer
 * that reads nothing newer.
 */
public class AppActivity extends SDLActivity {
    private static final String TAG = "pizza";
    /** The publisher's name in the store, for the more-games page. */
    private static final String PUBLISHER = "Pizza Kitchen";

    /** The running activity; the static host methods act on it. */
    private static volatile AppActivity current;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        current = this;
        super.onCreate(savedInstanceState);
    }

    @Override
    protected void onDestroy() {
        if (current == this) {
            current = null;
        }
        super.onDestroy();
    }

    /** SDL and its two companions first; the last one is the library whose SDL_main runs. */
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "pizza"};
    }

    // --- The host methods the game calls.

    /**
     * The vertical scale level. This host shows no banner, so the game keeps
     * its full height; 1 also tells the game to ask again, one call a frame.
     */
    public static float getScaleLevel() {
        return 1.0f;
    }

    /** Ads: no ad network is wired in. Hook one here (on the UI thread). */
    public static void showFullAd() {
        Log.d(TAG, "showFullAd: no ad network");
    }

    /** Ads: no ad network is wired in. Hook one here (on the UI thread). */
    public static void AppLovin_FullAd() {
        Log.d(TAG, "AppLovin_FullAd: no ad network");
    }

    /** Called when the main screen is built: a place for cross-promotion, nothing by default. */
    public static void moreGames() {
        Log.d(TAG, "moreGames: no cross-promotion");
    }

    /** The settings panel's more-games button: the store's page of this app's publisher. */
    public static void MORE_GAME_BUTTON() {
        openStore("market://search?q=pub:" + Uri.encode(PUBLISHER),
                "https://play.google.com/store/search?q=pub:" + Uri.encode(PUBLISHER));
    }

    public static void rateUs() {
        AppActivity activity = current;
        if (activity == null) {
            return;
        }
        String id = activity.getPackageName();
        openStore("market://details?id=" + id, "https://play.google.com/store/apps/details?id=" + id);
    }

    public static void shareApp() {
        final AppActivity activity = current;
        if (activity == null) {
            return;
        }
        activity.runOnUiThread(new Runnable() {
            @Override
            public void run() {
                String link = "https://play.google.com/store/apps/details?id=" + activity.getPackageName();
                Intent send = new Intent(Intent.ACTION_SEND);
                send.setType("text/plain");
                send.putExtra(Intent.EXTRA_TEXT, activity.getString(R.string.share_text, link));
                activity.startActivity(Intent.createChooser(send, null));
            }
        });
    }

    /** The spelling is the game's. Yes closes the app; closing is the host's decision. */
    public static void extiDialog() {
        final AppActivity activity = current;
        if (activity == null) {
            return;
        }
        activity.runOnUiThread(new Runnable() {
            @Override
            public void run() {
                new AlertDialog.Builder(activity)
                        .setMessage(R.string.exit_question)
                        .setPositiveButton(R.string.exit_yes, new DialogInterface.OnClickListener() {
                            @Override
                            public void onClick(DialogInterface dialog, int which) {
                                activity.finish();
                            }
                        })
                        .setNegativeButton(R.string.exit_no, null)
                        .show();
            }
        });
    }

    // --- The natives that libpizza exports for this class. The game has no use
    // for either; they are declared so that the host may call them.

    public static native void callCppMethod();

    public static native void TimerStart();

    // --- Helpers.

    /** The store app when there is one, the store's web page otherwise. */
    private static void openStore(final String storeUri, final String webUri) {
        final AppActivity activity = current;
        if (activity == null) {
            return;
        }
        activity.runOnUiThread(new Runnable() {
            @Override
            public void run() {
                try {
                    activity.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(storeUri)));
                } catch (ActivityNotFoundException noStore) {
                    try {
                        activity.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(webUri)));
                    } catch (ActivityNotFoundException noBrowser) {
                        Log.d(TAG, "no store and no browser");
                    }
                }
            }
        });
    }
}

package org.libsdl.app;

import android.app.Activity;
import android.os.Bundle;

/** The members of SDL 2.26's activity that AppActivity overrides. */
public class SDLActivity extends Activity {
    @Override
    protected void onCreate(Bundle savedInstanceState) {}

    @Override
    protected void onDestroy() {}

    protected String[] getLibraries() {
        throw new RuntimeException("Stub!");
    }
}

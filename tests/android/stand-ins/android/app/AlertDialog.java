package android.app;

import android.content.Context;
import android.content.DialogInterface;

public class AlertDialog {
    protected AlertDialog(Context context) {}

    public static class Builder {
        public Builder(Context context) {}

        public Builder setMessage(int messageId) {
            throw new RuntimeException("Stub!");
        }

        public Builder setPositiveButton(int textId, DialogInterface.OnClickListener listener) {
            throw new RuntimeException("Stub!");
        }

        public Builder setNegativeButton(int textId, DialogInterface.OnClickListener listener) {
            throw new RuntimeException("Stub!");
        }

        public AlertDialog show() {
            throw new RuntimeException("Stub!");
        }
    }
}

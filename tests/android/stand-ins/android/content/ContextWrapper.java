package android.content;

public class ContextWrapper extends Context {
    public ContextWrapper(Context base) {}

    public String getPackageName() {
        throw new RuntimeException("Stub!");
    }

    public void startActivity(Intent intent) {}
}

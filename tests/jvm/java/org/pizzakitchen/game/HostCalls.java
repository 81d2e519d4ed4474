package org.pizzakitchen.game;

import java.util.ArrayList;
import java.util.List;

/** What the test hosts were asked to do, and what they answer. */
final class HostCalls {
    private HostCalls() {}

    /** Each call as "NAME SIGNATURE", in order. */
    static final List<String> calls = new ArrayList<>();
    /** The answer to "getScaleLevel". */
    static float scaleLevel = 1.0f;
    /** The next call of this method throws, once. */
    static String throwOnce;

    static void record(String name, String signature) {
        calls.add(name + " " + signature);
        if (name.equals(throwOnce)) {
            throwOnce = null;
            throw new IllegalStateException("test host fails in " + name);
        }
    }
}

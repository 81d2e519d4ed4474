package org.pizzakitchen.game;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Collectors;
import java.util.stream.Stream;

/**
 * Loads libpizza into this JVM, plays the game through its natives the way a
 * host activity does, and checks from the Java side what the game asked of
 * the host. Usage: JvmHostTest LIBPIZZA ASSET_DIR full|without-scale
 * The last line says how it went; the exit status is 0 only when every check passed.
 */
public final class JvmHostTest {
    // A small 16:9 view: the design is stretched unevenly, so touches really are converted.
    private static final int VIEW_WIDTH = 640;
    private static final int VIEW_HEIGHT = 360;
    private static final float FRAME = 1.0f / 60;
    private static final String ACTIVITY = "org/pizzakitchen/game/AppActivity";

    private static int checks;
    private static final List<String> failures = new ArrayList<>();
    /** Every event line the game has reported so far. */
    private static final List<String> events = new ArrayList<>();

    public static void main(String[] args) throws IOException {
        if (args.length != 3 || !(args[2].equals("full") || args[2].equals("without-scale"))) {
            System.err.println("usage: JvmHostTest LIBPIZZA ASSET_DIR full|without-scale");
            System.exit(2);
        }
        System.load(Paths.get(args[0]).toAbsolutePath().toString());
        Path data = Files.createTempDirectory("pizza-jvm-");
        try {
            if (args[2].equals("full")) {
                playToStageOne(args[1], data.toString());
                savedKeysStayInTheDataFolder(args[1], data);
            } else {
                missingScaleLevelKeepsAsking(args[1], data.toString());
            }
        } finally {
            deleteTree(data);
        }
        String name = "jvm host test (" + args[2] + ")";
        if (failures.isEmpty()) {
            System.out.println(name + ": all " + checks + " checks passed");
        } else {
            failures.forEach(f -> System.out.println("FAILED: " + f));
            System.out.println(name + ": " + failures.size() + " of " + checks + " checks failed");
            System.exit(1);
        }
    }

    // --- The scenarios.

    private static void playToStageOne(String assets, String data) {
        check(AppActivity.nativeCreate(assets, data, VIEW_WIDTH, VIEW_HEIGHT), "the game is created");
        check(!AppActivity.nativeCreate(assets, data, VIEW_WIDTH, VIEW_HEIGHT), "a second game is refused");
        frames(30);
        check(sawEvent("scene MainScreen"), "the main screen runs");
        check(!HostCalls.calls.isEmpty() && HostCalls.calls.get(0).equals("moreGames ()V"),
                "the main screen first asks for more games");

        // The host cannot tell a level yet: the game asks again every frame.
        int before = count("getScaleLevel ()F");
        frames(10);
        check(count("getScaleLevel ()F") - before == 10, "\"getScaleLevel\" is asked once a frame while it answers 1");
        check(sawEvent("log Get Scale Height 1.000000"), "each answer is logged");

        // A level method that throws is logged, cleared and taken as no answer.
        HostCalls.throwOnce = "getScaleLevel";
        frames(2);
        check(sawEvent("log host method threw: " + ACTIVITY + ".getScaleLevel ()F"),
                "the throwing level call is logged");
        check(!sawEvent("log Get Scale Height 0.000000"), "a level call that threw does not flatten the scene");

        // The notifications the host sends change nothing.
        int calls = HostCalls.calls.size();
        AppActivity.callCppMethod();
        AppActivity.TimerStart();
        check(HostCalls.calls.size() == calls && takeEvents().isEmpty(), "callCppMethod and TimerStart change nothing");

        calls = HostCalls.calls.size();
        AppActivity.nativeBackKey();
        frames(1);
        check(namedSince(calls).equals(Arrays.asList("extiDialog ()V")),
                "the back key on the main screen asks the host for its exit dialog");

        // The map's ad throws: the game logs it, clears it and goes on.
        HostCalls.throwOnce = "showFullAd";
        tap(695, 225); // play
        frames(90);
        check(sawEvent("scene LevelScreen"), "play opens the level map");
        check(sawEvent("log host method threw: " + ACTIVITY + ".showFullAd ()V"), "the throwing ad call is logged");
        check(sawEvent("log Android full screen called"), "the game goes on after the ad call");

        tap(495, 400); // tile 1
        frames(90);
        check(sawEvent("scene Shopping_masala"), "tile 1 opens the spice shop");
        drag(990, 198, 565, 259, 0.5); // a listed spice onto the trolley
        frames(30);
        check(sawEvent("sound chack.mp3"), "a spice dropped on the trolley is bought");

        List<String> named = namedSince(0);
        check(named.equals(Arrays.asList("moreGames ()V", "extiDialog ()V", "showFullAd ()V")),
                "the host methods come by name and signature in play order: " + named);

        // A level other than 1 ends the polling everywhere.
        HostCalls.scaleLevel = 0.75f;
        frames(2);
        check(sawEvent("log Get Scale Height 0.750000"), "the host's level is taken");
        before = count("getScaleLevel ()F");
        frames(10);
        check(count("getScaleLevel ()F") == before, "the game stops asking once the host has told a level");

        // Bad values from the host are refused with a line and change nothing.
        AppActivity.nativeStep(Float.NaN);
        AppActivity.nativeStep(-1);
        AppActivity.nativeTouchDown(0, Float.NaN, 10);
        check(count(takeEvents(), "log nativeStep: frame length") == 2, "bad frame lengths are refused");

        AppActivity.nativePause();
        AppActivity.nativeResume();
        frames(1);
        AppActivity.nativeDestroy();
        AppActivity.nativeDestroy(); // twice is harmless
    }

    private static void savedKeysStayInTheDataFolder(String assets, Path data) {
        check(Files.isRegularFile(data.resolve("pizza.db")), "the store lives in the data folder");
        // A new game on the same folder reads what the first one wrote.
        check(AppActivity.nativeCreate(assets, data.toString(), VIEW_WIDTH, VIEW_HEIGHT), "the game is created again");
        String[] firstRunKeys = {"temp", "pizza_level", "pizza_no", "lvl", "cutting[1]", "cutting[2]", "cutting[3]"};
        for (String key : firstRunKeys) {
            check(AppActivity.nativeSavedInt(key) == 1, "first-run key " + key + " is 1");
        }
        AppActivity.nativeDestroy();
        check(AppActivity.nativeSavedInt("temp") == 0, "no game, no keys");
    }

    private static void missingScaleLevelKeepsAsking(String assets, String data) {
        check(AppActivity.nativeCreate(assets, data, VIEW_WIDTH, VIEW_HEIGHT), "the game is created");
        frames(30);
        String notFound = "log host method not found: " + ACTIVITY + ".getScaleLevel ()F";
        int before = count(events, notFound);
        frames(10);
        check(count(events, notFound) - before == 10, "the missing level method is looked for once a frame");
        check(events.stream().noneMatch(e -> e.startsWith("log Get Scale Height")), "no level is ever logged");
        tap(695, 225);
        frames(90);
        check(sawEvent("scene LevelScreen"), "the game goes on to the level map");
        check(HostCalls.calls.equals(Arrays.asList("moreGames ()V", "showFullAd ()V")),
                "the other host methods are still called: " + HostCalls.calls);
        AppActivity.nativeDestroy();
    }

    // --- Driving the game as a host does: view pixels, origin top-left, one frame at a time.

    private static float viewX(float x) {
        return x * VIEW_WIDTH / 1024;
    }

    private static float viewY(float y) {
        return (768 - y) * VIEW_HEIGHT / 768;
    }

    private static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            AppActivity.nativeStep(FRAME);
        }
        events.addAll(takeEvents());
    }

    private static void tap(float x, float y) {
        AppActivity.nativeTouchDown(0, viewX(x), viewY(y));
        frames(1);
        AppActivity.nativeTouchUp(0, viewX(x), viewY(y));
        frames(1);
    }

    private static void drag(float x1, float y1, float x2, float y2, double seconds) {
        AppActivity.nativeTouchDown(0, viewX(x1), viewY(y1));
        frames(1);
        int steps = (int) Math.ceil(seconds * 60);
        for (int i = 1; i <= steps; ++i) {
            float t = (float) i / steps;
            AppActivity.nativeTouchMove(0, viewX(x1 + (x2 - x1) * t), viewY(y1 + (y2 - y1) * t));
            frames(1);
        }
        AppActivity.nativeTouchUp(0, viewX(x2), viewY(y2));
        frames(1);
    }

    // --- Checks.

    private static List<String> takeEvents() {
        return Arrays.asList(AppActivity.nativeTakeEvents());
    }

    private static boolean sawEvent(String line) {
        return events.contains(line);
    }

    private static int count(String call) {
        return count(HostCalls.calls, call);
    }

    private static int count(List<String> lines, String prefix) {
        return (int) lines.stream().filter(l -> l.startsWith(prefix)).count();
    }

    /** The host calls from index `from` on, without the level polls. */
    private static List<String> namedSince(int from) {
        return HostCalls.calls.subList(from, HostCalls.calls.size()).stream()
                .filter(c -> !c.startsWith("getScaleLevel "))
                .collect(Collectors.toList());
    }

    private static void check(boolean ok, String what) {
        ++checks;
        if (!ok) {
            failures.add(what);
        }
    }

    private static void deleteTree(Path root) throws IOException {
        try (Stream<Path> paths = Files.walk(root)) {
            for (Path p : paths.sorted(Comparator.reverseOrder()).collect(Collectors.toList())) {
                Files.delete(p);
            }
        }
    }
}

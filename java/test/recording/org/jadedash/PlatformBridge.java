package org.jadedash;

import java.util.ArrayList;
import java.util.List;

/**
 * A test double of the bridge: remembers every call in order, and answers isJniMusic with the
 * system property jadedash.test.music (true unless it says "false").
 */
public final class PlatformBridge {
    public static final List<String> calls = new ArrayList<>();

    private PlatformBridge() {}

    public static void exitGame() {
        calls.add("exitGame");
    }

    public static void gameAbout() {
        calls.add("gameAbout");
    }

    public static void moreGame() {
        calls.add("moreGame");
    }

    public static boolean isJniMusic() {
        calls.add("isJniMusic");
        return !"false".equals(System.getProperty("jadedash.test.music"));
    }
}

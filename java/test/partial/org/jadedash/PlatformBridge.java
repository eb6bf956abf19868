package org.jadedash;

import java.util.ArrayList;
import java.util.List;

/**
 * A bridge that lacks what the game looks for: no gameAbout, moreGame that is not static, an
 * isJniMusic of the wrong signature, and an exitGame that throws. The game must skip each, answer
 * true for the music, and leave no Java exception pending.
 */
public final class PlatformBridge {
    public static final List<String> calls = new ArrayList<>();

    private PlatformBridge() {}

    public static void exitGame() {
        calls.add("exitGame");
        throw new IllegalStateException("exitGame of the partial bridge always throws");
    }

    public void moreGame() {
        calls.add("moreGame");
    }

    public static int isJniMusic() {
        calls.add("isJniMusic");
        return 0;
    }
}

package org.jadedash;

/**
 * The four calls the game makes into its host, as the desktop JVM host answers them. The native
 * library looks each one up by name and signature at every call, so the class may be left out
 * entirely: the game then skips the three pages and starts with music on.
 */
public final class PlatformBridge {
    private PlatformBridge() {}

    /** The game's exit: the desktop host ends its frame loop. */
    public static void exitGame() {
        DesktopHost.requestExit();
    }

    /** The about page, as a few lines on the console. */
    public static void gameAbout() {
        System.out.println("Jade Dash: run, jump and fly through 24 stages, collecting jewels as gold.");
    }

    /** The more-games page. */
    public static void moreGame() {
        System.out.println("More games: none yet. Thank you for playing Jade Dash.");
    }

    /** Music and sound start on unless the JVM was started with -Djadedash.mute=true. */
    public static boolean isJniMusic() {
        return !Boolean.getBoolean("jadedash.mute");
    }
}

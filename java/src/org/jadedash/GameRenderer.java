package org.jadedash;

/**
 * The native side of the game's renderer. A host loads libjadedash first (System.load) and then
 * calls these from the one thread that renders: nativeInit each time its drawing surface is made,
 * nativeRender once a frame, and the lifecycle and input calls as they happen. The first
 * nativeSetPaths or nativeInit makes its thread the game's; a call from any other thread does
 * nothing and throws IllegalStateException, and so does any other call before the first nativeInit.
 */
public final class GameRenderer {
    /** The Android back key. */
    public static final int KEY_BACK = 4;

    private GameRenderer() {}

    /** Where Res/ and the save live; optional, and only before the first nativeInit. */
    public static native void nativeSetPaths(String resources, String saveDir);

    /** The drawing surface was made: the first call launches the game, later ones restore graphics. */
    public static native void nativeInit(int width, int height);

    /**
     * One frame. False once the game has ended itself (the player confirmed the quit question):
     * the host then ends its loop; the save is already closed.
     */
    public static native boolean nativeRender();

    /** The activity went to the background: frames stop and the music pauses. */
    public static native void nativeOnPause();

    /** The activity came back: frames and music go on. */
    public static native void nativeOnResume();

    /** A finger went down, in view pixels with the origin at the top left. */
    public static native void nativeTouchesBegin(int id, float x, float y);

    /** A finger went up. */
    public static native void nativeTouchesEnd(int id, float x, float y);

    /** A key went down; only KEY_BACK means anything to the game. */
    public static native void nativeKeyDown(int keyCode);
}

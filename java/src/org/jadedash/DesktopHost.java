package org.jadedash;

import java.io.File;

/**
 * Runs the game library on a desktop JVM with no window: loads it by absolute path, gives it its
 * folders, makes the "surface" and drives frames, paced at 60 a second or back to back.
 *
 * <pre>
 * java -cp classes org.jadedash.DesktopHost --library build/libjadedash.so [--resources DIR]
 *      [--save-dir DIR] [--size WxH] [--frames N] [--fps N] [--back-after N] [--tap-after N:X,Y]
 * </pre>
 *
 * The host stops when the game asks to exit (PlatformBridge.exitGame), when the game has ended
 * itself (the quit question confirmed: nativeRender answers false), or after --frames frames (0 runs
 * until the game exits). --back-after presses the back key once after that many frames; --tap-after
 * N:X,Y taps the view pixel (X, Y) once after N frames (it may be given several times). The exit status is 0 when the game asked to
 * exit or ended, 3 when the frame limit ended the run.
 */
public final class DesktopHost {
    private static volatile boolean exitRequested = false;

    private DesktopHost() {}

    /** Called by the desktop PlatformBridge: ends the frame loop after the current frame. */
    public static void requestExit() {
        exitRequested = true;
    }

    public static boolean isExitRequested() {
        return exitRequested;
    }

    public static void main(String[] args) throws InterruptedException {
        String library = null;
        String resources = "";
        String saveDir = "";
        int width = 800;
        int height = 480;
        long frames = 0;
        int fps = 60;
        long backAfter = -1;
        // Taps to give, each as {after N frames, x, y}; --tap-after may be given several times.
        java.util.List<long[]> taps = new java.util.ArrayList<>();
        for (int i = 0; i < args.length; ++i) {
            String option = args[i];
            String value = i + 1 < args.length ? args[i + 1] : null;
            if (value == null) {
                usage("missing value for " + option);
            }
            ++i;
            switch (option) {
                case "--library": library = value; break;
                case "--resources": resources = new File(value).getAbsolutePath(); break;
                case "--save-dir": saveDir = new File(value).getAbsolutePath(); break;
                case "--frames": frames = parseCount(option, value); break;
                case "--fps": fps = (int) parseCount(option, value); break;
                case "--back-after": backAfter = parseCount(option, value); break;
                case "--tap-after": {
                    String[] parts = value.split("[:,]");
                    if (parts.length != 3) {
                        usage("--tap-after wants N:X,Y, not " + value);
                    }
                    taps.add(new long[] {parseCount(option, parts[0]), parseCount(option, parts[1]),
                                         parseCount(option, parts[2])});
                    break;
                }
                case "--size": {
                    String[] sides = value.split("[xX]");
                    if (sides.length != 2) {
                        usage("--size wants WxH, not " + value);
                    }
                    width = (int) parseCount(option, sides[0]);
                    height = (int) parseCount(option, sides[1]);
                    break;
                }
                default: usage("unknown option " + option);
            }
        }
        if (library == null) {
            usage("--library is required");
        }
        // System.load takes absolute paths only.
        System.load(new File(library).getAbsolutePath());
        GameRenderer.nativeSetPaths(resources, saveDir);
        GameRenderer.nativeInit(width, height);

        long frameNanos = fps > 0 ? 1_000_000_000L / fps : 0;
        long next = System.nanoTime();
        long played = 0;
        boolean ended = false;
        while (!exitRequested && !ended && (frames == 0 || played < frames)) {
            ended = !GameRenderer.nativeRender();
            ++played;
            if (played == backAfter) {
                GameRenderer.nativeKeyDown(GameRenderer.KEY_BACK);
            }
            for (long[] tap : taps) {
                if (played == tap[0]) {
                    GameRenderer.nativeTouchesBegin(1, tap[1], tap[2]);
                    GameRenderer.nativeTouchesEnd(1, tap[1], tap[2]);
                }
            }
            if (frameNanos > 0) {
                next += frameNanos;
                long wait = next - System.nanoTime();
                if (wait > 0) {
                    Thread.sleep(wait / 1_000_000L, (int) (wait % 1_000_000L));
                } else {
                    // Late: start counting again from now rather than racing to catch up.
                    next = System.nanoTime();
                }
            }
        }
        String reason = exitRequested ? "the game asked to exit" : ended ? "the game ended" : "frame limit";
        System.out.println("host: " + played + " frames, " + reason);
        System.exit(exitRequested || ended ? 0 : 3);
    }

    private static long parseCount(String option, String value) {
        try {
            long count = Long.parseLong(value);
            if (count < 0) {
                usage(option + " wants a number of 0 or more, not " + value);
            }
            return count;
        } catch (NumberFormatException e) {
            usage(option + " wants a number, not " + value);
            return 0;
        }
    }

    private static void usage(String reason) {
        System.err.println("DesktopHost: " + reason);
        System.err.println("usage: DesktopHost --library PATH [--resources DIR] [--save-dir DIR] [--size WxH]"
                + " [--frames N] [--fps N] [--back-after N] [--tap-after N:X,Y]");
        System.exit(2);
    }
}

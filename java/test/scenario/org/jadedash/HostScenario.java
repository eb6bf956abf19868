package org.jadedash;

import java.io.File;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;

/**
 * The JVM host's test: loads the library, launches, renders frames, goes to the background and
 * back, re-creates the surface, taps the cover's about, more-games and exit buttons, confirms the
 * quit question the back key asks (the game then ends), and checks the calls the bridge double
 * remembers.
 *
 * <pre>
 * HostScenario --library PATH --resources DIR --save-dir DIR --expect-calls a,b,c|absent
 * </pre>
 *
 * "absent" means the run has no PlatformBridge class at all. Exit status 0 when everything held.
 */
public final class HostScenario {
    private static final int WIDTH = 800;
    private static final int HEIGHT = 480;

    private HostScenario() {}

    public static void main(String[] args) throws Exception {
        String library = null;
        String resources = "";
        String saveDir = "";
        String expected = null;
        for (int i = 0; i + 1 < args.length; i += 2) {
            switch (args[i]) {
                case "--library": library = args[i + 1]; break;
                case "--resources": resources = new File(args[i + 1]).getAbsolutePath(); break;
                case "--save-dir": saveDir = new File(args[i + 1]).getAbsolutePath(); break;
                case "--expect-calls": expected = args[i + 1]; break;
                default: fail("unknown option " + args[i]);
            }
        }
        if (library == null || expected == null) {
            fail("--library and --expect-calls are required");
        }

        System.load(new File(library).getAbsolutePath());
        GameRenderer.nativeSetPaths(resources, saveDir);
        GameRenderer.nativeInit(WIDTH, HEIGHT);
        render(60);

        // In the background nothing is taken: frames stand still and a tap does nothing.
        GameRenderer.nativeOnPause();
        render(30);
        tap(1, 100, 240);
        GameRenderer.nativeOnResume();
        render(30);

        // The surface is made again (the context was lost): the game restores its graphics only.
        GameRenderer.nativeInit(WIDTH, HEIGHT);
        render(10);

        // The cover, in view pixels (origin top left). A sign-in board the launch may have opened is
        // closed first; with none open, the tap lands on nothing of the cover.
        tap(2, 622, 100);
        render(40);
        tap(3, 150, 350); // about
        render(1);
        tap(4, 150, 395); // more games
        render(1);
        tap(5, 150, 440); // exit
        render(1);
        GameRenderer.nativeKeyDown(24); // volume up: means nothing to the game
        // The back key asks the quit question; its confirm button ends the game, and the next frame
        // tells the host so.
        GameRenderer.nativeKeyDown(GameRenderer.KEY_BACK);
        render(20);
        if (!GameRenderer.nativeRender()) {
            fail("the game ended before the quit question was answered");
        }
        tap(6, 293, 283);
        if (GameRenderer.nativeRender()) {
            fail("the game goes on after the quit question was confirmed");
        }

        checkCalls(expected);
        System.out.println("scenario: passed");
    }

    private static void render(int frames) {
        for (int i = 0; i < frames; ++i) {
            GameRenderer.nativeRender();
        }
    }

    private static void tap(int id, float x, float y) {
        GameRenderer.nativeTouchesBegin(id, x, y);
        GameRenderer.nativeTouchesEnd(id, x, y);
    }

    @SuppressWarnings("unchecked")
    private static void checkCalls(String expected) throws Exception {
        Class<?> bridge;
        try {
            bridge = Class.forName("org.jadedash.PlatformBridge");
        } catch (ClassNotFoundException e) {
            bridge = null;
        }
        if (expected.equals("absent")) {
            if (bridge != null) {
                fail("a PlatformBridge class is on the class path of a run that expects none");
            }
            return;
        }
        if (bridge == null) {
            fail("no PlatformBridge class on the class path");
        }
        List<String> calls = (List<String>) bridge.getField("calls").get(null);
        List<String> wanted =
                expected.isEmpty() ? Collections.emptyList() : Arrays.asList(expected.split(","));
        System.out.println("scenario: bridge calls " + calls);
        if (!calls.equals(wanted)) {
            fail("the bridge was called " + calls + ", expected " + wanted);
        }
    }

    private static void fail(String reason) {
        System.out.println("scenario: FAILED: " + reason);
        System.exit(1);
    }
}

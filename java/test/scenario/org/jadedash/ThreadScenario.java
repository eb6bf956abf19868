package org.jadedash;

import java.io.File;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicInteger;

/**
 * The library called from several threads, as a careless host would: two threads make the first
 * nativeInit at the same moment, then other threads render, tap, press keys and make the surface
 * again while the thread that won renders. The library must take exactly one thread as the one that
 * renders, refuse every call from another with an IllegalStateException that says so, and lose
 * nothing: the first-play gift is saved, and the game ends through its quit question on its thread.
 *
 * <pre>
 * ThreadScenario --library PATH --resources DIR --save-dir DIR
 * </pre>
 */
public final class ThreadScenario {
    private static final int WIDTH = 800;
    private static final int HEIGHT = 480;
    /** Frames the owner renders while the other threads call in. */
    private static final int CONTESTED_FRAMES = 120;
    private static final int INTRUDERS = 4;

    private static final CountDownLatch start = new CountDownLatch(1);
    private static final CountDownLatch launched = new CountDownLatch(1);
    private static final AtomicBoolean contested = new AtomicBoolean(true);
    private static final AtomicInteger launches = new AtomicInteger();
    private static final AtomicInteger refusedInits = new AtomicInteger();
    private static final AtomicInteger refusedCalls = new AtomicInteger();
    private static final AtomicInteger acceptedIntrusions = new AtomicInteger();
    private static volatile boolean ended;

    private ThreadScenario() {}

    public static void main(String[] args) throws Exception {
        String library = null;
        String resources = "";
        String saveDir = "";
        for (int i = 0; i + 1 < args.length; i += 2) {
            switch (args[i]) {
                case "--library": library = args[i + 1]; break;
                case "--resources": resources = new File(args[i + 1]).getAbsolutePath(); break;
                case "--save-dir": saveDir = new File(args[i + 1]).getAbsolutePath(); break;
                default: fail("unknown option " + args[i]);
            }
        }
        if (library == null) {
            fail("--library is required");
        }
        System.load(new File(library).getAbsolutePath());

        List<Thread> threads = new ArrayList<>();
        for (int i = 0; i < 2; ++i) {
            threads.add(new Thread(starter(resources, saveDir), "starter-" + i));
        }
        for (int i = 0; i < INTRUDERS; ++i) {
            threads.add(new Thread(ThreadScenario::intrude, "intruder-" + i));
        }
        for (Thread thread : threads) {
            thread.start();
        }
        start.countDown();
        for (Thread thread : threads) {
            thread.join();
        }

        System.out.println("scenario: " + launches.get() + " launch, " + refusedInits.get() + " init refused, "
                + refusedCalls.get() + " calls from other threads refused");
        if (launches.get() != 1 || refusedInits.get() != 1) {
            fail("expected one launch and one refused init");
        }
        if (acceptedIntrusions.get() != 0) {
            fail(acceptedIntrusions.get() + " calls from other threads were taken");
        }
        if (refusedCalls.get() == 0) {
            fail("no call from another thread was made");
        }
        if (!ended) {
            fail("the game did not end through its quit question");
        }
        System.out.println("scenario: passed");
    }

    /** Both starters try to launch; the one that wins renders and plays on, the other is refused. */
    private static Runnable starter(String resources, String saveDir) {
        return () -> {
            try {
                start.await();
                GameRenderer.nativeSetPaths(resources, saveDir);
                GameRenderer.nativeInit(WIDTH, HEIGHT);
            } catch (IllegalStateException refused) {
                System.out.println("scenario: refused: " + refused.getMessage());
                refusedInits.incrementAndGet();
                return;
            } catch (InterruptedException e) {
                fail("interrupted");
            }
            launches.incrementAndGet();
            launched.countDown();
            render(CONTESTED_FRAMES);
            contested.set(false);
            // The cover's sign-in board is closed, the back key asks the quit question and its
            // confirm button ends the game.
            tap(2, 622, 100);
            render(40);
            GameRenderer.nativeKeyDown(GameRenderer.KEY_BACK);
            render(20);
            tap(6, 293, 283);
            ended = !GameRenderer.nativeRender();
        };
    }

    /** Calls every entry point from a thread that is not the one rendering, until the owner is done. */
    private static void intrude() {
        try {
            launched.await();
        } catch (InterruptedException e) {
            fail("interrupted");
        }
        int id = 100;
        while (contested.get()) {
            attempt(GameRenderer::nativeRender);
            final int finger = ++id;
            attempt(() -> GameRenderer.nativeTouchesBegin(finger, 400, 240));
            attempt(() -> GameRenderer.nativeTouchesEnd(finger, 400, 240));
            attempt(() -> GameRenderer.nativeKeyDown(GameRenderer.KEY_BACK));
            attempt(GameRenderer::nativeOnPause);
            attempt(GameRenderer::nativeOnResume);
            attempt(() -> GameRenderer.nativeInit(WIDTH, HEIGHT));
            attempt(() -> GameRenderer.nativeSetPaths("", ""));
        }
    }

    private static void attempt(Runnable call) {
        try {
            call.run();
            acceptedIntrusions.incrementAndGet();
        } catch (IllegalStateException refused) {
            refusedCalls.incrementAndGet();
        }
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

    private static void fail(String reason) {
        System.out.println("scenario: FAILED: " + reason);
        System.exit(1);
    }
}

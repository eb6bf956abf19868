// The native methods of org.jadedash.GameRenderer and the library's load hook. Each entry point checks
// that it is called on the game's one thread (the host's renderer thread, the first to set the game
// up), then only translates its arguments and hands the event to the embedded game.

#include "game/app/embedded_app.h"
#include "game/app/jni/jni_bridge.h"
#include "game/app/jni/render_thread.h"
#include "game/core/platform_bridge.h"

#include "engine/platform/jni/java_vm.h"

#include <jni.h>

#include <memory>
#include <string>

namespace {

// The game lives as long as the process: it is never destroyed, so nothing of it is torn down while
// the VM shuts the process down around it.
game::EmbeddedApp& embeddedApp() {
    static game::EmbeddedApp* app = new game::EmbeddedApp();
    return *app;
}

std::string textOf(JNIEnv* env, jstring text) {
    if (text == nullptr) {
        return {};
    }
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (chars == nullptr) {
        // Out of memory: the VM has raised an error that must not stay pending.
        engine::jni::clearPendingException(env);
        return {};
    }
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

} // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::jni::setJavaVM(vm);
    game::PlatformBridge::setBackend(std::make_unique<game::JniBridge>());
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_org_jadedash_GameRenderer_nativeSetPaths(JNIEnv* env, jclass /*renderer*/,
                                                                     jstring resources, jstring saveDir) {
    if (!game::isOnGameThread(env, "nativeSetPaths", true)) {
        return;
    }
    embeddedApp().setPaths(textOf(env, resources), textOf(env, saveDir));
}

JNIEXPORT void JNICALL Java_org_jadedash_GameRenderer_nativeInit(JNIEnv* env, jclass /*renderer*/, jint width,
                                                                 jint height) {
    if (!game::isOnGameThread(env, "nativeInit", true)) {
        return;
    }
    embeddedApp().surfaceCreated(width, height);
}

// False once the game has ended itself: the host ends its loop (on a phone, the activity finishes).
JNIEXPORT jboolean JNICALL Java_org_jadedash_GameRenderer_nativeRender(JNIEnv* env, jclass /*renderer*/) {
    if (!game::isOnGameThread(env, "nativeRender")) {
        return JNI_TRUE;
    }
    return embeddedApp().renderFrame() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_jadedash_GameRenderer_nativeOnPause(JNIEnv* env, jclass /*renderer*/) {
    if (!game::isOnGameThread(env, "nativeOnPause")) {
        return;
    }
    embeddedApp().pause();
}

JNIEXPORT void JNICALL Java_org_jadedash_GameRenderer_nativeOnResume(JNIEnv* env, jclass /*renderer*/) {
    if (!game::isOnGameThread(env, "nativeOnResume")) {
        return;
    }
    embeddedApp().resume();
}

JNIEXPORT void JNICALL Java_org_jadedash_GameRenderer_nativeTouchesBegin(JNIEnv* env, jclass /*renderer*/,
                                                                         jint id, jfloat x, jfloat y) {
    if (!game::isOnGameThread(env, "nativeTouchesBegin")) {
        return;
    }
    embeddedApp().touchBegan(id, x, y);
}

JNIEXPORT void JNICALL Java_org_jadedash_GameRenderer_nativeTouchesEnd(JNIEnv* env, jclass /*renderer*/,
                                                                       jint id, jfloat x, jfloat y) {
    if (!game::isOnGameThread(env, "nativeTouchesEnd")) {
        return;
    }
    embeddedApp().touchEnded(id, x, y);
}

JNIEXPORT void JNICALL Java_org_jadedash_GameRenderer_nativeKeyDown(JNIEnv* env, jclass /*renderer*/,
                                                                    jint keyCode) {
    if (!game::isOnGameThread(env, "nativeKeyDown")) {
        return;
    }
    embeddedApp().keyDown(keyCode);
}

} // extern "C"

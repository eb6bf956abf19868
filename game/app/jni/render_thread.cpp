#include "game/app/jni/render_thread.h"

#include "engine/base/log.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>

namespace game {
namespace {

// The kernel's id of the calling thread: what a person reading the log can match with the JVM's
// thread dump (its "nid").
long threadId() {
    return static_cast<long>(::syscall(SYS_gettid));
}

struct GameThread {
    std::mutex mutex;
    // 0 until the first set-up call claims it.
    long id = 0;
    std::atomic<bool> refusalLogged{false};
};

GameThread& gameThread() {
    // Never destroyed: a late call during the VM's shutdown still finds it.
    static auto* thread = new GameThread();
    return *thread;
}

void refuse(JNIEnv* env, const std::string& why) {
    GameThread& thread = gameThread();
    if (!thread.refusalLogged.exchange(true)) {
        engine::log("jni: " + why + " (further refusals are not logged)");
    }
    // A refusal already pending on this thread stands; a second ThrowNew would be a JNI error.
    if (env->ExceptionCheck()) {
        return;
    }
    jclass illegalState = env->FindClass("java/lang/IllegalStateException");
    if (illegalState != nullptr) {
        env->ThrowNew(illegalState, ("Jade Dash: " + why).c_str());
        env->DeleteLocalRef(illegalState);
    }
}

} // namespace

bool isOnGameThread(JNIEnv* env, const char* entryPoint, bool mayClaim) {
    GameThread& thread = gameThread();
    const long caller = threadId();
    long owner = 0;
    {
        std::lock_guard<std::mutex> hold(thread.mutex);
        if (thread.id == 0 && mayClaim) {
            thread.id = caller;
        }
        owner = thread.id;
    }
    if (owner == caller) {
        return true;
    }
    if (owner == 0) {
        refuse(env, std::string(entryPoint) + " was called before nativeInit; the game has not started");
    } else {
        refuse(env, std::string(entryPoint) + " was called from thread " + std::to_string(caller) +
                        ", but the game runs on thread " + std::to_string(owner) +
                        ", the one that set it up; calls from any other thread are refused");
    }
    return false;
}

} // namespace game

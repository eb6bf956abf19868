/*
 * Holds one process-wide VM pointer and looks up the JNI environment from it at each call, because
 * an environment belongs to a single thread. setJavaVM has to run before currentEnv can give
 * anything but null.
 */
#include "engine/platform/jni/java_vm.h"

namespace engine::jni {
namespace {

// Written once by the load hook and read on the engine's thread afterwards.
JavaVM* storedVM = nullptr;

} // namespace

void setJavaVM(JavaVM* vm) {
    storedVM = vm;
}

JavaVM* javaVM() {
    return storedVM;
}

JNIEnv* currentEnv() {
    if (storedVM == nullptr) {
        return nullptr;
    }
    void* env = nullptr;
    const jint status = storedVM->GetEnv(&env, JNI_VERSION_1_4);
    if (status == JNI_OK) {
        return static_cast<JNIEnv*>(env);
    }
    // Attaching helps only a detached thread; another status, such as an unsupported version,
    // gives null.
    if (status != JNI_EDETACHED) {
        return nullptr;
    }
    JNIEnv* attached = nullptr;
    if (storedVM->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) {
        return nullptr;
    }
    return attached;
}

bool clearPendingException(JNIEnv* env) {
    if (env == nullptr || !env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionClear();
    return true;
}

} // namespace engine::jni

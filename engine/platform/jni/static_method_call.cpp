#include "engine/platform/jni/static_method_call.h"

#include "engine/base/log.h"
#include "engine/platform/jni/java_vm.h"

#include <jni.h>

namespace engine::jni {
namespace {

// A class found for one call, released when the call is over so no local reference piles up in a
// frame that Java never returns to (the engine's thread may call in many times per native call).
class FoundClass {
public:
    FoundClass(JNIEnv* env, const char* className) : env_(env), class_(env->FindClass(className)) {
        // A missing class raises NoClassDefFoundError, which must not survive this call.
        if (clearPendingException(env)) {
            class_ = nullptr;
        }
    }
    ~FoundClass() {
        if (class_ != nullptr) {
            env_->DeleteLocalRef(class_);
        }
    }
    FoundClass(const FoundClass&) = delete;
    FoundClass& operator=(const FoundClass&) = delete;

    jclass get() const { return class_; }

private:
    JNIEnv* env_;
    jclass class_;
};

jmethodID findStaticMethod(JNIEnv* env, jclass owner, const char* method, const char* signature) {
    jmethodID id = env->GetStaticMethodID(owner, method, signature);
    // A missing method raises NoSuchMethodError.
    if (clearPendingException(env)) {
        return nullptr;
    }
    return id;
}

void reportThrown(const char* className, const char* method) {
    logf("jni: %s.%s threw an exception; the game goes on as if it had returned", className, method);
}

} // namespace

CallOutcome callStaticVoid(const char* className, const char* method) {
    JNIEnv* env = currentEnv();
    if (env == nullptr) {
        return CallOutcome::NoVM;
    }
    FoundClass owner(env, className);
    if (owner.get() == nullptr) {
        return CallOutcome::Missing;
    }
    jmethodID id = findStaticMethod(env, owner.get(), method, "()V");
    if (id == nullptr) {
        return CallOutcome::Missing;
    }
    env->CallStaticVoidMethod(owner.get(), id);
    if (clearPendingException(env)) {
        reportThrown(className, method);
        return CallOutcome::Threw;
    }
    return CallOutcome::Returned;
}

std::optional<bool> callStaticBoolean(const char* className, const char* method, CallOutcome* outcome) {
    CallOutcome result = CallOutcome::NoVM;
    std::optional<bool> answer;
    if (JNIEnv* env = currentEnv()) {
        FoundClass owner(env, className);
        jmethodID id = owner.get() == nullptr ? nullptr : findStaticMethod(env, owner.get(), method, "()Z");
        if (id == nullptr) {
            result = CallOutcome::Missing;
        } else {
            const jboolean value = env->CallStaticBooleanMethod(owner.get(), id);
            if (clearPendingException(env)) {
                reportThrown(className, method);
                result = CallOutcome::Threw;
            } else {
                result = CallOutcome::Returned;
                answer = value != JNI_FALSE;
            }
        }
    }
    if (outcome != nullptr) {
        *outcome = result;
    }
    return answer;
}

} // namespace engine::jni

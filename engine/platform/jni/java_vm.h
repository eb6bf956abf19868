#pragma once

#include <jni.h>

namespace engine::jni {

// The Java virtual machine that loaded the library, stored once at load and used by every later call
// into Java.
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// The JNI environment of the calling thread. A thread the VM does not know yet is attached (as a
// daemon, so it never holds the VM open). Null when no VM was stored or attaching fails.
JNIEnv* currentEnv();

// Clears the Java exception pending on `env`, if any; true when there was one. Every JNI call that
// can raise one is followed by this, since the next call with an exception pending is an error.
bool clearPendingException(JNIEnv* env);

} // namespace engine::jni

#pragma once

#include <jni.h>

namespace game {

// The game runs on one thread, the host's renderer thread, and nothing in it is locked. The first
// nativeSetPaths or nativeInit makes its caller that thread; every entry point then checks its
// caller against it. A call from any other thread (or any call before the first init) is refused:
// it does nothing to the game, and raises java.lang.IllegalStateException in the caller, naming the
// entry point and both threads. The first refusal is also logged.
//
// `mayClaim`: the entry point may make its caller the game's thread when none is yet.
bool isOnGameThread(JNIEnv* env, const char* entryPoint, bool mayClaim = false);

} // namespace game

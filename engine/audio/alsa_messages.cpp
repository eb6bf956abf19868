#include "engine/audio/alsa_messages.h"

#include "engine/base/log.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace engine {
namespace {

// ALSA's error handler type and setter, looked up at run time: SDL itself loads ALSA only when it
// chooses that driver, so the engine does not link it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);

constexpr const char* kAlsaLibrary = "libasound.so.2";

void alsaMessageToLog(const char* file, int line, const char* function, int /*error*/, const char* format,
                      ...) {
    char message[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    logf(LogLevel::Debug, "ALSA lib %s:%d:(%s) %s", file != nullptr ? file : "?", line,
         function != nullptr ? function : "?", message);
}

} // namespace

void routeAlsaMessagesToLog() {
    // The library stays loaded for the life of the process, so the handler outlives every device.
    static void* library = dlopen(kAlsaLibrary, RTLD_LAZY | RTLD_GLOBAL);
    if (library == nullptr) {
        return;
    }
    auto setHandler = reinterpret_cast<AlsaSetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
    if (setHandler != nullptr) {
        setHandler(&alsaMessageToLog);
    }
}

} // namespace engine

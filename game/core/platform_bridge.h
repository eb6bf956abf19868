#pragma once

#include <memory>
#include <optional>
#include <string_view>

namespace game {

// What answers the game's calls into the platform: the Java side (through JNI), local operations on
// the desktop, or a test double. Methods are asked for by name at every call and nothing is kept
// between calls, so a host may change what it offers at any time.
class PlatformBridgeBackend {
public:
    virtual ~PlatformBridgeBackend() = default;
    // Runs the method `name` that takes nothing and gives nothing. False when there is no such
    // method (or no class to hold it).
    virtual bool callVoid(std::string_view name) = 0;
    // Runs the method `name` that answers a boolean. Nothing when there is no such method.
    virtual std::optional<bool> callBoolean(std::string_view name) = 0;
};

// The four calls the game makes into the platform. When the platform offers no such method, the
// three that give nothing are skipped and `isJniMusic` answers true, so a host without the bridge
// plays on with music and sound switched on.
class PlatformBridge {
public:
    // Ends the app (the cover menu's exit). The game does nothing before or after.
    static void exitGame();
    // Shows the about page.
    static void gameAbout();
    // Shows the more-games page.
    static void moreGame();
    // Whether music and sound start switched on (asked once per launch).
    static bool isJniMusic();

    // Installs what answers the calls; null leaves none, so every call takes its fall-back. Returns
    // the backend it replaces.
    static std::unique_ptr<PlatformBridgeBackend> setBackend(std::unique_ptr<PlatformBridgeBackend> backend);
    static PlatformBridgeBackend* backend();
};

} // namespace game

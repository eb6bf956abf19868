#pragma once

#include "game/core/comfort_settings.h"
#include "game/core/game_actions.h"

#include "engine/platform/input_action.h"
#include "engine/platform/input_code.h"
#include "engine/scene/director.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Controller;
}

namespace game {

// One line of the settings file that gives an action its own keys or pad buttons.
struct BindingSetting {
    engine::InputAction action = action::Jump;
    engine::InputCode::Device device = engine::InputCode::Device::Key;
    // Empty: the action has no input of that device.
    std::vector<engine::InputCode> inputs;
};

// What a desktop player can set outside the game's own screens. The saved state (save.db) keeps only
// the game's own keys; these live in a plain text file beside it that a person can edit.
struct DesktopSettings {
    // 0 … 100, scaling what the game's music and sound switches let play.
    int musicVolume = 100;
    int effectsVolume = 100;
    ComfortSettings comfort;
    // Letterbox keeps circles round on any screen; exact stretches as the phone does.
    engine::FitPolicy fit = engine::FitPolicy::Letterbox;
    // In the order given; each replaces the defaults of its action and device.
    std::vector<BindingSetting> bindings;
};

// A line of the file that was not understood, and why (the default stays for it).
struct SettingsProblem {
    int line = 0;
    std::string reason;
};

struct ReadSettings {
    DesktopSettings settings;
    std::vector<SettingsProblem> problems;
};

// The settings file's name, beside save.db.
inline constexpr const char* kSettingsFileName = "settings.txt";

// Reads the text of a settings file: "name = value" a line, "#" starts a comment, blank lines are
// skipped. Names: music-volume, effects-volume (0 … 100), reduce-motion, reduce-flashes, readout
// (on/off, yes/no, true/false, 1/0), fit (letterbox, exact, integer), key.ACTION and pad.ACTION
// (a comma-separated list of key or pad names, or nothing to leave the action without one).
ReadSettings parseSettings(std::string_view text);

// Reads the file at `path`. A missing file is no problem (the defaults hold); one that cannot be read
// is reported as a problem of line 0.
ReadSettings readSettingsFile(const std::string& path);

// A file holding the defaults and explaining every line, for a player to edit.
std::string defaultSettingsText();

// Gives the controller the bindings of `settings`, over its defaults.
void applyBindings(const DesktopSettings& settings, engine::Controller& controller);

// Says each problem in the log, as "settings.txt:LINE: reason".
void reportSettingsProblems(const std::string& fileName, const std::vector<SettingsProblem>& problems);

} // namespace game

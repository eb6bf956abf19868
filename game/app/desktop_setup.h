#pragma once

#include "game/app/command_line.h"
#include "game/app/desktop_settings.h"

#include <string>

namespace game {

// Where the settings file of this run is: `--settings FILE`, or settings.txt beside the save (the
// `--save-dir` folder, or the user's data folder). Empty when the system gives no folder.
std::string settingsPathFor(const CommandLine& line);

// The settings of this run: the file's (its bad lines reported in the log, each with its line
// number), then the command line's options over them. A window run with no settings file yet writes
// one holding the defaults, for the player to find and edit. Headless runs and scripts read a file
// only when `--settings` names one, so they play the same for everyone.
DesktopSettings loadDesktopSettings(const CommandLine& line);

// Puts the settings to work where the engine and the run read them: volumes and comfort choices.
void applyDesktopSettings(const DesktopSettings& settings);

} // namespace game

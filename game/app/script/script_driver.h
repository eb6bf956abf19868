#pragma once

#include "game/trial/segment_trial_run.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace game {

// Where a scripted run finds its files.
struct ScriptSettings {
    // The shipped resources (Res/).
    std::string resourceFolder = "Res";
    // Folders searched before the shipped ones (`--resources`), in order.
    std::vector<std::string> resourceOverlays;
    // Where save.db lives. Empty: a fresh save in a temporary folder, removed at the end, so a
    // script never touches the player's own save and always starts from the same state.
    std::string saveDir;
    // `--seed`: srand before the first line (a `seed` line seeds again).
    std::optional<unsigned> seed;
    // `--record FILE`: the session is recorded into FILE as it plays.
    std::string recordFile;
    // `--replay FILE`: the recording is played first (its starting save into the fresh save), then
    // the script's lines run on from where it ended.
    std::string replayFile;
    // `--try-segment`: the session opens a designer's trial of one segment before the first line.
    std::optional<TrialSettings> trial;
};

// The exit statuses of a scripted run.
inline constexpr int kScriptOk = 0;
// The machine failed the script: a screenshot could not be written, the surface not made.
inline constexpr int kScriptFailed = 1;
// The script itself is wrong: a line not understood, a release with no touch held, a missing file.
inline constexpr int kScriptBad = 2;

// Runs the script `text` headless: one JSON object per `dump` on `out`, the reason for a bad line
// (with its line number) on `err`. Returns the exit status. A replay that cannot be read, or was made
// by a newer game, is a bad script: nothing runs.
int runScript(const std::string& text, const ScriptSettings& settings, std::ostream& out, std::ostream& err);

// As runScript, for the script file at `path`.
int runScriptFile(const std::string& path, const ScriptSettings& settings, std::ostream& out,
                  std::ostream& err);

} // namespace game

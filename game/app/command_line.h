#pragma once

#include "game/trial/segment_trial_run.h"

#include "engine/platform/platform.h"
#include "engine/scene/director.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

// What the desktop executable was asked to do.
struct CommandLine {
    // --resources DIR (repeatable): folders searched before the shipped Res/, in the order given.
    std::vector<std::string> resourceOverlays;
    // --save-dir DIR: where save.db lives; empty for the user's data folder.
    std::string saveDir;
    // --window WxH
    int windowWidth = 800;
    int windowHeight = 480;
    bool fullscreen = false;
    // --fit exact|letterbox|integer; unset, the settings file decides (letterbox by default).
    std::optional<engine::FitPolicy> fit;
    // --renderer auto|software|accelerated: which of SDL's renderers draws the window.
    engine::RendererKind renderer = engine::RendererKind::Automatic;
    // --mute: music and sound start switched off, as when the platform's music answer is false.
    bool mute = false;
    // --stage N: open a run of stage index N directly.
    std::optional<int> stage;
    bool headless = false;
    // --script FILE: drive the game from a script of taps and keys.
    std::string scriptFile;
    // --seed N: the seed of rand(), for runs that repeat exactly.
    std::optional<unsigned> seed;
    // --verbose: the console shows every line of the log, not only warnings and errors.
    bool verbose = false;
    // --autoplay: the bot plays, from the cover on, for a person to watch.
    bool autoplay = false;
    // --settings FILE: read (and keep) the settings there instead of beside the save.
    std::string settingsFile;
    // --music-volume N, --effects-volume N (0 … 100), --reduce-motion, --reduce-flashes, --readout:
    // over what the settings file says.
    std::optional<int> musicVolume;
    std::optional<int> effectsVolume;
    bool reduceMotion = false;
    bool reduceFlashes = false;
    bool readout = false;
    // --record FILE: write what the player does (with the seed and the starting save) to FILE.
    std::string recordFile;
    // --replay FILE: play a recording back instead of taking the player's input.
    std::string replayFile;
    // --try-segment FILE_OR_NAME: a designer's trial of one segment, at --pace running|big|flight.
    std::string trySegment;
    TrialPace pace = TrialPace::Running;
    bool showVersion = false;
    bool showHelp = false;
};

struct CommandLineResult {
    // Set when the arguments made sense.
    std::optional<CommandLine> commandLine;
    // Otherwise one line saying what was wrong.
    std::string error;
};

// Reads the arguments after the program's name. Both "--option value" and "--option=value" are
// taken. Only the form of each value is checked here; whether a folder exists is the caller's.
CommandLineResult parseCommandLine(const std::vector<std::string>& arguments);

// Every option the command line reads: those that take a value, or those that take none.
std::vector<std::string> optionNames(bool withValues);

// The usage text, several lines ending in a newline.
std::string usageText();

} // namespace game

// The desktop game: reads the command line, finds the resources and the save, opens the window (or
// the headless surface), launches the game and runs its frame loop.

#include "game/app/app_delegate.h"
#include "game/app/command_line.h"
#include "game/app/desktop_bridge.h"
#include "game/app/desktop_controls.h"
#include "game/app/desktop_setup.h"
#include "game/app/first_scene.h"
#include "game/app/game_identity.h"
#include "game/app/notice_board.h"
#include "game/app/replay/replay_player.h"
#include "game/app/replay/replay_recorder.h"
#include "game/app/resource_location.h"
#include "game/app/script/script_driver.h"
#include "game/app/second_copy.h"
#include "game/autoplay/autoplay.h"
#include "game/core/platform_bridge.h"
#include "game/data/game_version.h"
#include "game/data/saved_keys.h"
#include "game/data/saved_state.h"
#include "game/play/game_play_scene.h"

#include "engine/base/log.h"
#include "engine/io/resource_paths.h"
#include "engine/io/saved_store.h"
#include "engine/platform/platform.h"
#include "engine/scene/director.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kBadArguments = 2;

int badArguments(const std::string& reason) {
    std::cerr << "jadedash: " << reason << "\n" << game::usageText();
    return kBadArguments;
}

// The checks the parser leaves to the caller: the folders given must be there.
std::string checkFolders(const game::CommandLine& line) {
    for (const std::string& folder : line.resourceOverlays) {
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) {
            return "--resources: no folder \"" + folder + "\"";
        }
    }
    return {};
}

// --stage N opens a run of that stage directly, in place of the front end the launch opened.
void openStageOption(const game::CommandLine& line) {
    if (line.stage) {
        engine::Director::shared().replaceScene(game::GamePlayScene::GameScene(*line.stage));
    }
}

// --try-segment FILE_OR_NAME [--stage N] [--pace P]: a designer's trial of one segment.
std::optional<game::TrialSettings> trialSettings(const game::CommandLine& line) {
    if (line.trySegment.empty()) {
        return std::nullopt;
    }
    return game::TrialSettings{.segment = line.trySegment, .stage = line.stage, .pace = line.pace};
}

// The trial opens in place of the front end the launch opened; false (after saying why) when there
// is no such segment.
bool openTrialOption(const game::CommandLine& line) {
    const std::optional<game::TrialSettings> trial = trialSettings(line);
    if (!trial) {
        return true;
    }
    game::SavedState::setBool(game::saved_keys::kIsGuide, false);
    std::string error;
    engine::Scene* scene = game::SegmentTrialRun::openScene(*trial, error);
    if (scene == nullptr) {
        std::cerr << "jadedash: " << error << "\n";
        return false;
    }
    engine::Director::shared().replaceScene(scene);
    return true;
}

// --script FILE drives the game headless from a script of taps and keys and returns the exit
// status of the scripted run (so does --headless --replay FILE, with or without a script to follow).
// The driver sets up its own view, search paths and save.
std::optional<int> runScriptOption(const game::CommandLine& line, const char* argv0) {
    if (line.scriptFile.empty() && !(line.headless && !line.replayFile.empty())) {
        return std::nullopt;
    }
    std::string resources = game::findShippedResources(game::executableFolder(argv0));
    game::ScriptSettings settings{.resourceFolder = resources.empty() ? "Res" : resources,
                                  .resourceOverlays = line.resourceOverlays,
                                  .saveDir = line.saveDir,
                                  .seed = line.seed,
                                  .recordFile = line.recordFile,
                                  .replayFile = line.replayFile,
                                  .trial = trialSettings(line)};
    if (line.scriptFile.empty()) {
        return game::runScript("", settings, std::cout, std::cerr);
    }
    return game::runScriptFile(line.scriptFile, settings, std::cout, std::cerr);
}

std::string shippedResources(const char* argv0) {
    const std::string besideMe = game::executableFolder(argv0);
    std::string found = game::findShippedResources(besideMe);
    if (found.empty()) {
        engine::log("resources: no Res folder beside " + besideMe +
                    " nor in share/jadedash/Res; looking in ./Res");
        return "Res";
    }
    return found;
}

engine::PlatformOptions platformOptions(const game::CommandLine& line, engine::FitPolicy fit,
                                        const std::string& resources) {
    engine::PlatformOptions options;
    options.windowWidth = line.windowWidth;
    options.windowHeight = line.windowHeight;
    options.fullscreen = line.fullscreen;
    options.fit = fit;
    options.renderer = line.renderer;
    options.headless = line.headless;
    options.title = game::kGameTitle;
    options.dataFolderName = game::kGameFolderName;
    options.windowClass = game::kGameAppId;
    options.iconFile = resources + "/" + game::kWindowIconFile;
    return options;
}

// A recording played in the window: its session steps done as the game does them at launch.
class WindowReplayHost : public game::ReplayHost {
public:
    explicit WindowReplayHost(game::AppDelegate& delegate) : delegate_(delegate) {}
    void perform(const game::ReplayEvent& event) override {
        using Kind = game::ReplayEvent::Kind;
        switch (event.kind) {
        case Kind::Launch:
            delegate_.applicationDidFinishLaunching();
            break;
        case Kind::Stage:
            engine::Director::shared().replaceScene(
                game::GamePlayScene::GameScene(static_cast<int>(event.number)));
            break;
        case Kind::Background:
            delegate_.applicationDidEnterBackground();
            break;
        case Kind::Foreground:
            delegate_.applicationWillEnterForeground();
            break;
        case Kind::Clock:
            // The day the recording was played on stands for the rest of this session.
            game::GameClock::setShared(std::make_unique<game::FixedClock>(game::dateOfNumber(event.number)));
            break;
        default:
            game::performSeedOrSet(event);
            break;
        }
    }

private:
    game::AppDelegate& delegate_;
};

// A replay in the window never touches the player's own save: it plays on a fresh one.
std::string temporarySaveFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "jadedash-replay-XXXXXX").string();
    return mkdtemp(pattern.data()) == nullptr ? std::string() : pattern;
}

} // namespace

int main(int argc, char** argv) {
    const game::CommandLineResult parsed =
        game::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.commandLine) {
        return badArguments(parsed.error);
    }
    const game::CommandLine& line = *parsed.commandLine;
    // The save and the settings live in the game's own folder of the user's data folder.
    engine::SavedStore::setApplicationFolderName(game::kGameFolderName);
    // A player's console shows what went wrong; the game's own progress lines need --verbose.
    if (!line.verbose) {
        engine::setConsoleLevel(engine::LogLevel::Warning);
    }
    if (line.showHelp) {
        std::cout << game::usageText();
        return 0;
    }
    if (line.showVersion) {
        std::cout << "jadedash " << game::kVersionName << " (" << game::kVersionCode << ")\n";
        return 0;
    }
    if (std::string problem = checkFolders(line); !problem.empty()) {
        return badArguments(problem);
    }
    const game::DesktopSettings settings = game::loadDesktopSettings(line);
    game::applyDesktopSettings(settings);
    if (std::optional<int> status = runScriptOption(line, argv[0])) {
        return *status;
    }

    std::optional<game::Replay> replay;
    if (!line.replayFile.empty()) {
        game::ReplayRead read = game::readReplayFile(line.replayFile);
        if (!read.replay) {
            std::cerr << "jadedash: replay: " << read.error << "\n";
            return kBadArguments;
        }
        replay = std::move(read.replay);
    }
    const unsigned seed = line.seed ? *line.seed : static_cast<unsigned>(std::time(nullptr));
    const bool mute = replay ? replay->mute : line.mute;
    std::srand(seed);
    for (const std::string& folder : line.resourceOverlays) {
        engine::ResourcePaths::shared().addOverlay(folder);
    }
    std::string replaySave;
    // A replay, and a designer's trial, never touch the player's own save: they play on a fresh one.
    if (replay || !line.trySegment.empty()) {
        replaySave = temporarySaveFolder();
        engine::SavedStore::setSharedFolder(replaySave);
    } else if (!line.saveDir.empty()) {
        engine::SavedStore::setSharedFolder(line.saveDir);
    }

    // A second copy on a save another copy holds says so before anything is played: a line when
    // headless, a board of its own in a window.
    const bool anotherCopyRunning = !replay && game::isAnotherCopyRunning();
    if (anotherCopyRunning && line.headless) {
        std::cerr << "jadedash: " << game::kAlreadyRunning << "\n";
        return game::kAlreadyRunningStatus;
    }

    // The first scene's pictures decode on other threads while the window and renderer are made.
    const std::string resources = shippedResources(argv[0]);
    game::startDecodingFirstScene(resources);
    std::unique_ptr<engine::Platform> platform =
        engine::Platform::create(platformOptions(line, settings.fit, resources));
    if (!platform->start()) {
        return 1;
    }
    if (anotherCopyRunning) {
        engine::Platform* window = platform.get();
        game::showAlreadyRunning(shippedResources(argv[0]), [window] { window->requestQuit(); });
        platform->run();
        return game::kAlreadyRunningStatus;
    }
    game::bindDesktopControls(*platform);
    game::applyBindings(settings, platform->controller());
    engine::Platform* running = platform.get();
    game::PlatformBridge::setBackend(game::makeDesktopBridge({
        .quit = [running] { running->requestQuit(); },
        // The pages are boards drawn in the game itself, so they need nothing of the desktop.
        .notice = [](const std::string& picture) { game::NoticeBoard::show(picture); },
        .music = !mute,
    }));

    game::AppDelegate delegate(*platform, {.resourceFolder = resources, .fit = settings.fit});
    WindowReplayHost host(delegate);
    std::unique_ptr<game::ReplayPlayer> player;
    std::unique_ptr<game::ReplayRecorder> recorder;
    int replayListener = 0;
    bool trialFailed = false;
    if (replay) {
        player = std::make_unique<game::ReplayPlayer>(std::move(*replay), platform->controller(), host);
        player->prepare();
        platform->controller().setLiveInputEnabled(false);
        replayListener =
            engine::Director::shared().addBeforeFrameListener([&player, running](std::uint64_t frame) {
                if (!player) {
                    return;
                }
                player->playUpTo(frame);
                if (player->isOver(frame)) {
                    player->playRest();
                    player.reset();
                    running->controller().setLiveInputEnabled(true);
                    engine::logInfo("replay: the recording ends here; the game is yours");
                }
            });
    } else {
        if (!line.recordFile.empty()) {
            recorder = std::make_unique<game::ReplayRecorder>(platform->controller(), seed, mute);
            recorder->note(game::ReplayEvent::Kind::Launch);
        }
        delegate.applicationDidFinishLaunching();
        game::startDecodingRunPicturesAfterTheFirstFrame();
        if (line.stage && recorder) {
            recorder->note(game::ReplayEvent::Kind::Stage, *line.stage);
        }
        if (line.trySegment.empty()) {
            openStageOption(line);
        } else if (!openTrialOption(line)) {
            trialFailed = true;
            platform->requestQuit();
        }
    }
    // A replay holds the bot's presses as inputs of their own; the bot plays only a live session.
    if (line.autoplay && !player) {
        if (recorder) {
            recorder->note(game::ReplayEvent::Kind::Autoplay, 1);
        }
        game::sharedAutoplay().attach(platform->controller());
    }
    int status = platform->run();
    if (recorder) {
        if (recorder->save(line.recordFile)) {
            engine::logInfo("replay: the session is recorded in " + line.recordFile);
        } else {
            // The player asked for a recording and has none: the exit status says so.
            std::cerr << "jadedash: the recording could not be written to " << line.recordFile << "\n";
            status = status == 0 ? 1 : status;
        }
    }
    recorder.reset();
    engine::Director::shared().removeBeforeFrameListener(replayListener);
    player.reset();
    game::PlatformBridge::setBackend(nullptr);
    // Every change was written when it was made; closing folds the save's journal into its file.
    engine::SavedStore::closeShared();
    if (!replaySave.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(replaySave, ignored);
    }
    return trialFailed ? kBadArguments : status;
}

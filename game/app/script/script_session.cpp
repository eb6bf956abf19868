#include "game/app/script/script_session.h"

#include "game/core/design_area.h"

#include "game/autoplay/autoplay.h"
#include "game/core/game_actions.h"

#include "game/app/desktop_controls.h"
#include "game/app/script/script_dump.h"
#include "game/app/second_copy.h"
#include "game/data/saved_keys.h"
#include "game/data/saved_state.h"
#include "game/frontend/front_end_routes.h"
#include "game/play/game_play_scene.h"

#include "engine/io/resource_paths.h"
#include "engine/io/saved_store.h"
#include "engine/scene/director.h"
#include "engine/scene/touch_dispatcher.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <unistd.h>

namespace game {
namespace {

// The script's view: the design area at one pixel per point, so a screenshot is the design area.
constexpr int kViewWidth = static_cast<int>(kDesignSize.width);
constexpr int kViewHeight = static_cast<int>(kDesignSize.height);
// Touch ids the script's fingers use, from here up (the mouse is 0, keys start at 1000).
constexpr int kFirstScriptTouchId = 1;

std::string makeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "jadedash-script-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so the string returned below names the
    // new folder. An empty result means failure.
    if (mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    return pattern;
}

} // namespace

ScriptSession::ScriptSession(const ScriptSettings& settings, bool drawing, std::ostream& out,
                             std::ostream& err)
    : settings_(settings), drawing_(drawing), out_(out), err_(err) {}

// The order matters. The autoplay hook calls into the game, so it goes first; the recorder was
// given the platform's controller and the delegate the platform itself, so both go before
// platform_.
ScriptSession::~ScriptSession() {
    sharedAutoplay().detach();
    recorder_.reset();
    delegate_.reset();
    engine::TouchDispatcher::shared().reset();
    engine::Director::shared().reset();
    engine::AutoreleasePool::drain();
    platform_.reset();
    engine::SavedStore::closeShared();
    if (!temporarySaveDir_.empty()) {
        std::error_code ignored;
        // The error_code overload lets a failed delete pass quietly instead of throwing out of a
        // destructor. The store was closed above, before its folder goes.
        std::filesystem::remove_all(temporarySaveDir_, ignored);
        engine::SavedStore::setSharedFolder({});
    }
    engine::AudioEngine::setShared(std::move(previousAudio_));
    // Without a clock command previousClock_ is null, and handing it over would take the shared
    // clock away.
    if (clockInstalled_) {
        GameClock::setShared(std::move(previousClock_));
    }
    // The sink captures this, so it must be replaced before the session is gone. Doing it last
    // still catches lines logged by the teardown.
    engine::setLogSink(std::move(previousLog_));
}

bool ScriptSession::start() {
    // Every line logged from here on is kept for the next dump (and passed on to a sink a host had
    // installed, such as a test's capture).
    previousLog_ = engine::setLogSink([this](std::string_view line) {
        logLines_.emplace_back(line);
        if (previousLog_) {
            previousLog_(line);
        }
    });
    auto audio = std::make_unique<engine::RecordingAudio>();
    audio_ = audio.get();
    previousAudio_ = engine::AudioEngine::setShared(std::move(audio));

    if (settings_.saveDir.empty()) {
        temporarySaveDir_ = makeTemporaryFolder();
        if (temporarySaveDir_.empty()) {
            err_ << "script: cannot make a temporary folder for the save\n";
            return false;
        }
        engine::SavedStore::setSharedFolder(temporarySaveDir_);
    } else {
        engine::SavedStore::setSharedFolder(settings_.saveDir);
        // A script on a save that a game is playing on would play without saving: it does not start.
        if (isAnotherCopyRunning()) {
            err_ << "jadedash: " << kAlreadyRunning << "\n";
            return false;
        }
    }

    engine::ResourcePaths& paths = engine::ResourcePaths::shared();
    paths.reset();
    for (const std::string& overlay : settings_.resourceOverlays) {
        paths.addOverlay(overlay);
    }
    paths.addSearchPath(settings_.resourceFolder);

    engine::Director::shared().reset();
    engine::TouchDispatcher::shared().reset();
    // A script may open a stage without launching; its HUD still leaves for the stage selection.
    registerFrontEndRoutes();
    engine::PlatformOptions options;
    options.headless = true;
    options.headlessDrawing = drawing_;
    options.audio = false;
    options.windowWidth = kViewWidth;
    options.windowHeight = kViewHeight;
    platform_ = engine::Platform::create(options);
    if (!platform_->start()) {
        err_ << "script: the headless surface could not be made\n";
        return false;
    }
    // The desktop player's keys, so that `key space` jumps as it does in the window, and actions
    // (the script's press and lift, a replay's) mean what they mean on the desktop.
    bindDesktopControls(*platform_);
    // A script may open a stage without launching: the view is attached here as the launch would.
    engine::Director::shared().setViewAttached(true);
    if (settings_.seed) {
        std::srand(*settings_.seed);
    }
    if (!settings_.recordFile.empty()) {
        recorder_ = std::make_unique<ReplayRecorder>(platform_->controller(), settings_.seed, false);
    }
    return !settings_.trial || openTrial(*settings_.trial);
}

// A trial runs past the tutorial, on the session's own save.
bool ScriptSession::openTrial(const TrialSettings& trial) {
    SavedState::setBool(saved_keys::kIsGuide, false);
    std::string error;
    engine::Scene* scene = SegmentTrialRun::openScene(trial, error);
    if (scene == nullptr) {
        err_ << error << "\n";
        return false;
    }
    engine::Director::shared().runWithScene(scene);
    return true;
}

// Does nothing when no recording is made, so callers need not ask. They note a step before doing
// it, which puts it ahead of anything the step itself causes.
void ScriptSession::note(ReplayEvent::Kind kind, long long number, std::string key, bool isBool) {
    if (recorder_) {
        recorder_->note(kind, number, std::move(key), isBool);
    }
}

void ScriptSession::playReplay(Replay replay) {
    ReplayPlayer player(std::move(replay), platform_->controller(), *this);
    player.prepare();
    // Recording a replay again makes a copy of it: it starts from the replay's own save and seed.
    if (recorder_) {
        recorder_.reset();
        recorder_ = std::make_unique<ReplayRecorder>(platform_->controller(), player.seed(), false);
    }
    const int listener = engine::Director::shared().addBeforeFrameListener(
        [&player](std::uint64_t frame) { player.playUpTo(frame); });
    // Frames stand still in the background; the foreground comes back within the same frame's events.
    // A game that ended (its quit question confirmed) makes no more frames: the replay ends with it.
    while (!player.isOver(engine::Director::shared().getTotalFrames()) && !platform_->isInBackground() &&
           !gameEnded()) {
        stepFrames(1);
    }
    engine::Director::shared().removeBeforeFrameListener(listener);
    player.playRest();
}

void ScriptSession::perform(const ReplayEvent& event) {
    ScriptCommand command;
    using Kind = ReplayEvent::Kind;
    switch (event.kind) {
    case Kind::Input:
    // The bot's presses are in the recording as inputs: it is not started again.
    case Kind::Autoplay:
        return;
    case Kind::Launch:
        command.kind = ScriptCommand::Kind::Launch;
        break;
    case Kind::Stage:
        command.kind = ScriptCommand::Kind::Stage;
        break;
    case Kind::Seed:
        command.kind = ScriptCommand::Kind::Seed;
        break;
    case Kind::Set:
        command.kind = ScriptCommand::Kind::Set;
        break;
    case Kind::Background:
        command.kind = ScriptCommand::Kind::Background;
        break;
    case Kind::Foreground:
        command.kind = ScriptCommand::Kind::Foreground;
        break;
    case Kind::Clock:
        command.kind = ScriptCommand::Kind::Clock;
        command.date = dateOfNumber(event.number);
        command.clockMovesDays = false;
        break;
    }
    command.number = event.number;
    command.text = event.key;
    command.isBool = event.isBool;
    run(command);
}

bool ScriptSession::finish() {
    if (recorder_ && !recorder_->save(settings_.recordFile)) {
        err_ << "script: cannot write the recording \"" << settings_.recordFile << "\"\n";
        return false;
    }
    return true;
}

int ScriptSession::run(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
    case Kind::Seed:
        note(ReplayEvent::Kind::Seed, command.number);
        std::srand(static_cast<unsigned>(command.number));
        break;
    case Kind::Set:
        note(ReplayEvent::Kind::Set, command.number, command.text, command.isBool);
        if (command.isBool) {
            SavedState::setBool(command.text, command.number != 0);
        } else {
            SavedState::setInt(command.text, static_cast<int>(command.number));
        }
        break;
    case Kind::Launch:
        launch();
        break;
    case Kind::Stage:
        openStage(static_cast<int>(command.number));
        break;
    case Kind::Frames:
        stepFrames(command.number);
        break;
    case Kind::Touch:
        beginTouch(command.point, false);
        break;
    case Kind::Release:
        return endTouch(command);
    case Kind::Tap:
        beginTouch(command.point, true);
        break;
    case Kind::KeyBack:
        platform_->controller().actionDown(action::Back);
        platform_->controller().actionUp(action::Back);
        break;
    case Kind::Press:
    case Kind::Lift:
        if (const auto action = actionFromName(command.text)) {
            if (command.kind == Kind::Press) {
                platform_->controller().actionDown(*action);
            } else {
                platform_->controller().actionUp(*action);
            }
        }
        break;
    case Kind::Key:
        if (const auto key = engine::keyNamed(command.text)) {
            platform_->pressKey(*key);
            keysToRelease_.push_back(*key);
        }
        break;
    case Kind::Background:
        note(ReplayEvent::Kind::Background);
        enterBackground();
        break;
    case Kind::Foreground:
        note(ReplayEvent::Kind::Foreground);
        enterForeground();
        break;
    case Kind::Dump:
        dump();
        break;
    case Kind::Clock:
        setClock(command);
        break;
    case Kind::Autoplay:
        note(ReplayEvent::Kind::Autoplay, command.number != 0 ? 1 : 0);
        if (command.number != 0) {
            sharedAutoplay().attach(platform_->controller());
        } else {
            sharedAutoplay().detach();
        }
        break;
    case Kind::Screenshot:
        if (!platform_->saveScreenshot(command.text)) {
            return fail(command, kScriptFailed, "cannot write the screenshot \"" + command.text + "\"");
        }
        break;
    }
    return kScriptOk;
}

int ScriptSession::fail(const ScriptCommand& command, int status, const std::string& reason) {
    err_ << "line " << command.line << ": " << reason << "\n";
    return status;
}

void ScriptSession::enterBackground() {
    // Input caused by going to the background is kept out of the recording, since the Background
    // event run() has just noted will cause it again on replay.
    if (recorder_) {
        recorder_->setPaused(true);
    }
    if (delegate_) {
        delegate_->applicationDidEnterBackground();
    } else {
        platform_->enterBackground();
    }
    if (recorder_) {
        recorder_->setPaused(false);
    }
}

void ScriptSession::enterForeground() {
    if (delegate_) {
        delegate_->applicationWillEnterForeground();
    } else {
        platform_->enterForeground();
    }
}

// The first clock line puts a clock of the script's own in place of the wall clock; `clock +N` moves
// whichever clock is in use, starting from today when none was set.
void ScriptSession::setClock(const ScriptCommand& command) {
    // Offsets add up, because today() comes from the clock set last: from the 10th, two lines of
    // +1 give the 11th and then the 12th.
    const LocalDate date =
        command.clockMovesDays ? GameClock::shared().today().plusDays(command.number) : command.date;
    note(ReplayEvent::Kind::Clock, dateNumber(date));
    std::unique_ptr<GameClock> replaced = GameClock::setShared(std::make_unique<FixedClock>(date));
    // Only the first clock replaced is the host's. Later ones are the script's own, and keeping
    // one of those would lose the original.
    if (!clockInstalled_) {
        clockInstalled_ = true;
        previousClock_ = std::move(replaced);
    }
}

void ScriptSession::launch() {
    note(ReplayEvent::Kind::Launch);
    // From here on, background and foreground commands go through the delegate instead of straight
    // to the platform.
    delegate_ =
        std::make_unique<AppDelegate>(*platform_, LaunchSettings{.resourceFolder = settings_.resourceFolder});
    delegate_->applicationDidFinishLaunching();
}

void ScriptSession::openStage(int stage) {
    note(ReplayEvent::Kind::Stage, stage);
    engine::Scene* scene = GamePlayScene::GameScene(stage);
    engine::Director& director = engine::Director::shared();
    if (director.getRunningScene() == nullptr) {
        director.runWithScene(scene);
    } else {
        // A run opened over a paused one (its pause board up) starts running, as a run the boards
        // open does: left paused, its HUD would take taps that nothing could ever answer.
        director.resume();
        director.replaceScene(scene);
    }
}

bool ScriptSession::gameEnded() const {
    return engine::Director::shared().hasEnded();
}

// In the background the frame loop stands still: frames asked for then do not pass, nor do they
// once the game has ended.
void ScriptSession::stepFrames(long long count) {
    // The conditions are checked before every frame, so if the game ends in frame 3 of 100, the
    // other 97 are skipped and frames_ grows by 3.
    for (long long i = 0; i < count && !platform_->isInBackground() && !gameEnded(); ++i) {
        platform_->stepFrames(1);
        ++frames_;
        // Taps are lifted after the first frame stepped, not after the whole count, so the game
        // sees each one down for a single frame.
        for (int id : tapsToRelease_) {
            const auto held =
                std::find_if(held_.begin(), held_.end(), [id](const HeldTouch& t) { return t.id == id; });
            if (held != held_.end()) {
                platform_->controller().touchEnded(id, held->point, engine::TouchSpace::DesignPoints);
                held_.erase(held);
            }
        }
        tapsToRelease_.clear();
        for (engine::Key key : keysToRelease_) {
            platform_->releaseKey(key);
        }
        keysToRelease_.clear();
    }
}

void ScriptSession::beginTouch(engine::Vec2 point, bool releaseAfterNextFrame) {
    // Takes the lowest free id: with 1 and 3 held, the new touch gets 2. An id is used again once
    // its touch has ended.
    int id = kFirstScriptTouchId;
    while (std::any_of(held_.begin(), held_.end(), [id](const HeldTouch& t) { return t.id == id; })) {
        ++id;
    }
    held_.push_back({id, point});
    platform_->controller().touchBegan(id, point, engine::TouchSpace::DesignPoints);
    if (releaseAfterNextFrame) {
        tapsToRelease_.push_back(id);
    }
}

// A release ends the held touch that began nearest to its point (the oldest of equals).
int ScriptSession::endTouch(const ScriptCommand& command) {
    if (held_.empty()) {
        return fail(command, kScriptBad, "release: no touch is held");
    }
    // held_ is in starting order and min_element keeps the first of equals, so the oldest wins.
    // With touches begun at x 100 and 400 on one height, a release at x 350 ends the second (50
    // away against 250).
    auto nearest = std::min_element(held_.begin(), held_.end(), [&](const HeldTouch& a, const HeldTouch& b) {
        return a.point.distanceTo(command.point) < b.point.distanceTo(command.point);
    });
    // Copied out because erasing the entry makes the iterator invalid.
    const int id = nearest->id;
    held_.erase(nearest);
    // A tap released by hand must leave this list too, or the next frame could end a later touch
    // that was given the same id.
    tapsToRelease_.erase(std::remove(tapsToRelease_.begin(), tapsToRelease_.end(), id), tapsToRelease_.end());
    // The touch ends at the release's own point, which may be far from where it began; a tap ends
    // where it began.
    platform_->controller().touchEnded(id, command.point, engine::TouchSpace::DesignPoints);
    return kScriptOk;
}

void ScriptSession::dump() {
    DumpContext context;
    context.frame = frames_;
    context.sounds = audio_->takeEffectsPlayed();
    context.music = audio_->musicState();
    context.log = std::move(logLines_);
    // A moved-from vector has no promised contents, so it is cleared to make the next dump start
    // with only new lines.
    logLines_.clear();
    context.touchesHeld = engine::TouchDispatcher::shared().activeTouchCount();
    out_ << dumpState(context) << '\n' << std::flush;
}

} // namespace game

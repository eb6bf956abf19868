#pragma once

#include "game/app/app_delegate.h"
#include "game/app/replay/replay_player.h"
#include "game/app/replay/replay_recorder.h"
#include "game/app/script/script_command.h"
#include "game/app/script/script_driver.h"
#include "game/core/game_clock.h"

#include "engine/audio/recording_audio.h"
#include "engine/base/log.h"
#include "engine/platform/platform.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace game {

// One scripted run: the headless platform, the recording audio, the captured log and the touches
// the script holds down. Commands run one at a time; each says whether the script may go on.
class ScriptSession : private ReplayHost {
public:
    ScriptSession(const ScriptSettings& settings, bool drawing, std::ostream& out, std::ostream& err);
    ~ScriptSession();
    ScriptSession(const ScriptSession&) = delete;
    ScriptSession& operator=(const ScriptSession&) = delete;

    // False (after saying why on `err`) when the platform could not start.
    bool start();
    // Runs one command; returns kScriptOk, or the status to stop with (after saying why on `err`).
    int run(const ScriptCommand& command);
    // Plays a recording through to its end (after `start`, before the script's own lines).
    void playReplay(Replay replay);
    // Writes the recording, when one is being made; false (after saying why) when it cannot.
    bool finish();
    // True once the game has ended itself (the quit question confirmed): the script stops there.
    bool gameEnded() const;
    // The last dump, written when the game has ended.
    void dumpEnd() { dump(); }

private:
    struct HeldTouch {
        int id;
        engine::Vec2 point;
    };

    void stepFrames(long long count);
    void beginTouch(engine::Vec2 point, bool releaseAfterNextFrame);
    int endTouch(const ScriptCommand& command);
    void launch();
    void setClock(const ScriptCommand& command);
    void openStage(int stage);
    bool openTrial(const TrialSettings& trial);
    void enterBackground();
    void enterForeground();
    // A replayed session step, done as the script line that made it would.
    void perform(const ReplayEvent& event) override;
    void note(ReplayEvent::Kind kind, long long number = 0, std::string key = {}, bool isBool = false);
    void dump();
    int fail(const ScriptCommand& command, int status, const std::string& reason);

    ScriptSettings settings_;
    bool drawing_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<engine::Platform> platform_;
    std::unique_ptr<AppDelegate> delegate_;
    engine::RecordingAudio* audio_ = nullptr;
    std::unique_ptr<engine::AudioEngine> previousAudio_;
    engine::LogSink previousLog_;
    std::vector<std::string> logLines_;
    std::vector<HeldTouch> held_;
    // Taps whose touch ends after the next frame.
    std::vector<int> tapsToRelease_;
    // Keys that go up after the next frame.
    std::vector<engine::Key> keysToRelease_;
    std::uint64_t frames_ = 0;
    std::string temporarySaveDir_;
    std::unique_ptr<ReplayRecorder> recorder_;
    // The clock the script replaced with its own, given back at the end.
    std::unique_ptr<GameClock> previousClock_;
    bool clockInstalled_ = false;
};

} // namespace game

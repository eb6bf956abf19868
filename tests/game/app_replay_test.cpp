// Recording and playing back: a scripted session recorded with --record and played with --replay
// reaches exactly the same final state; what the file says is read back as written; a file from a
// newer game, or a broken one, is refused before anything runs.

#include "game/app/replay/replay.h"
#include "game/app/script/script_driver.h"
#include "game/core/game_actions.h"

#include "../support/game_test.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class ReplayTest : public game_test::GameTest {
protected:
    struct Run {
        int status = 0;
        std::string out;
        std::string err;
    };
    // The tests pass an empty string for the record or replay side they do not use. Both streams
    // are local to the call, so nothing from an earlier run can show up in the texts compared.
    Run script(const std::string& text, const std::string& record, const std::string& replay) {
        game::ScriptSettings settings;
        settings.resourceFolder = JADE_RES_DIR;
        settings.recordFile = record;
        settings.replayFile = replay;
        std::ostringstream out, err;
        Run run;
        run.status = game::runScript(text, settings, out, err);
        run.out = out.str();
        run.err = err.str();
        return run;
    }
    // Picks the dump out of the output, which the tests place last. The final newline does not
    // count as one more empty line, since getline then finds nothing to read; an empty text gives
    // an empty string.
    static std::string lastLine(const std::string& text) {
        std::istringstream lines(text);
        std::string last;
        for (std::string line; std::getline(lines, line);) {
            last = line;
        }
        return last;
    }
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = (folder / name).string();
        // Binary mode keeps the newlines exactly as given on any platform. The stream is a
        // temporary that closes at the end of this statement, so the file is complete before its
        // path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    game_test::TempFolder replays_;
    const std::filesystem::path& folder = replays_.path();
};

// A run with taps, held touches, actions, the back key, saved values and a trip to the background:
// replayed, it ends in the very same dump (the run, the runner, the save, sounds, music and log).
TEST_F(ReplayTest, ARecordedSessionReplaysToTheSameFinalState) {
    const std::string recording = (folder / "run.jdr").string();
    const Run recorded = script("seed 11\n"
                                "clock 2026-05-04\n"
                                "launch\n"
                                "frames 20\n"
                                "clock +1\n"
                                "set isGuide bool false\n"
                                "set moneyCount int 300\n"
                                "stage 2\n"
                                "frames 40\n"
                                "tap 700 75\n"
                                "frames 12\n"
                                "press jump\n"
                                "frames 3\n"
                                "lift jump\n"
                                "frames 20\n"
                                "press attack\n"
                                "frames 1\n"
                                "lift attack\n"
                                "touch 650 200\n"
                                "frames 15\n"
                                "release 650 200\n"
                                "background\n"
                                "frames 5\n"
                                "foreground\n"
                                "key back\n"
                                "frames 90\n"
                                "dump\n",
                                recording, "");
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    // The script holds nothing but the dump: seed, date, launch and input must all come out of the
    // recording.
    const Run replayed = script("dump\n", "", recording);
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(lastLine(replayed.out), lastLine(recorded.out));
    // The script asks for 20+40+12+3+20+1+15+5+90 = 206 frames, but the 5 between background and
    // foreground do not count, which leaves 201. The check also keeps the comparison above from
    // passing on two dumps that are equal but empty.
    EXPECT_NE(lastLine(recorded.out).find("\"frame\":201"), std::string::npos) << lastLine(recorded.out);

    // Recording the replay again writes the same session.
    const std::string copy = (folder / "copy.jdr").string();
    // An empty script is enough here: the session is driven by the replay, and only the new
    // recording is of interest.
    ASSERT_EQ(script("", copy, recording).status, 0);
    std::ifstream a(recording), b(copy);
    std::stringstream first, second;
    first << a.rdbuf();
    second << b.rdbuf();
    EXPECT_EQ(first.str(), second.str());
}

TEST_F(ReplayTest, TheTextReadsBackAsWritten) {
    game::Replay replay;
    replay.seed = 4000000000u;
    replay.mute = true;
    replay.date = game::LocalDate{2027, 2, 28};
    replay.startingSave = {{"moneyCount", engine::SavedStore::ValueType::Int, -3},
                           {"isGuide", engine::SavedStore::ValueType::Bool, 1}};
    using engine::InputEvent;
    game::ReplayEvent touch;
    touch.frame = 7;
    touch.input = {InputEvent::Kind::TouchMoved, engine::InputAction::Back, 2, {123.456f, 0.1f}};
    game::ReplayEvent action;
    action.frame = 7;
    action.input = {InputEvent::Kind::ActionUp, game::action::Shield, 0, {}};
    game::ReplayEvent set;
    set.frame = 9;
    set.kind = game::ReplayEvent::Kind::Set;
    set.key = "defense";
    set.number = 5;
    game::ReplayEvent botStops;
    botStops.frame = 11;
    botStops.kind = game::ReplayEvent::Kind::Autoplay;
    botStops.number = 0;
    replay.events = {touch, action, set, botStops};
    replay.endFrame = 12;

    game::ReplayRead read = game::readReplay(game::writeReplay(replay));
    ASSERT_TRUE(read.replay) << read.error;
    EXPECT_EQ(read.replay->seed, replay.seed);
    EXPECT_TRUE(read.replay->mute);
    EXPECT_EQ(read.replay->date, replay.date);
    ASSERT_EQ(read.replay->startingSave.size(), 2u);
    EXPECT_EQ(read.replay->startingSave[0].value, -3);
    EXPECT_EQ(read.replay->startingSave[1].type, engine::SavedStore::ValueType::Bool);
    ASSERT_EQ(read.replay->events.size(), 4u);
    EXPECT_EQ(read.replay->events[0].input, touch.input) << "points come back to the bit";
    EXPECT_EQ(read.replay->events[1].input, action.input);
    EXPECT_EQ(read.replay->events[2].key, "defense");
    EXPECT_EQ(read.replay->events[3].kind, game::ReplayEvent::Kind::Autoplay);
    EXPECT_EQ(read.replay->events[3].number, 0) << "autoplay off";
    EXPECT_EQ(read.replay->endFrame, 12u);
}

TEST_F(ReplayTest, ANewerOrBrokenReplayIsRefusedWithAClearMessage) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"jadedash-replay 4\nseed 1\nend 3\n",
         "made by a newer Jade Dash: replay format 4, this game plays formats up to 3"},
        {"a shopping list\n", "not a Jade Dash replay"},
        {"", "not a Jade Dash replay"},
        {"jadedash-replay 1\nseed 1\nat 3 down jump\n", "cut short"},
        {"jadedash-replay 1\nat 5 down jump\nat 4 up jump\nend 9\n", "line 3: events go back in time"},
        {"jadedash-replay 1\nat 5 down fly\nend 9\n", "line 2: no action \"fly\""},
        {"jadedash-replay 1\nat x launch\nend 9\n", "line 2: expected \"at FRAME EVENT\""},
        // Every field is held to what a real session can hold.
        {"jadedash-replay 1\nat 1 stage 4294967296\nend 9\n", "line 2: stage"},
        {"jadedash-replay 1\nat 1 stage -1\nend 9\n", "line 2: stage"},
        {"jadedash-replay 1\nat 1 stage 24\nend 9\n", "line 2: stage"},
        {"jadedash-replay 1\ndate 2027-02-30\nend 9\n", "line 2: date"},
        {"jadedash-replay 1\nat 1 clock 2026-04-31\nend 9\n", "line 2: clock"},
        {"jadedash-replay 3\nsave int moneyCount 4294967296\nend 9\n", "line 2: save"},
        {"jadedash-replay 3\nsave bool isGuide 7\nend 9\n", "line 2: save"},
        {"jadedash-replay 3\nat 1 set int moneyCount -9999999999\nend 9\n", "line 2: set"},
        {"jadedash-replay 1\nat 1 seed 99999999999\nend 9\n", "line 2: seed"},
        {"jadedash-replay 1\nat 1 began 99999999999 1 2\nend 9\n", "line 2: a touch"},
        {"jadedash-replay 1\nat 1 began 1 nan 2\nend 9\n", "line 2: a touch"},
        {"jadedash-replay 1\nend 4000000000\n", "line 2: end"},
        {"jadedash-replay 1\nat 100000000000 launch\nend 9\n", "line 2: "},
        {"jadedash-replay 1\nat 10 launch\nend 9\n", "after the recording's end"},
    };
    for (const Case& c : cases) {
        const std::string path = write("bad.jdr", c.text);
        const Run run = script("dump\n", "", path);
        EXPECT_EQ(run.status, game::kScriptBad) << c.text;
        EXPECT_TRUE(run.out.empty()) << "nothing runs";
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // More events in one frame than a session can make there.
    std::string crowded = "jadedash-replay 1\n";
    for (int i = 0; i < 100000; ++i) {
        crowded += "at 3 stage 1\n";
    }
    crowded += "end 9\n";
    const Run flood = script("dump\n", "", write("crowded.jdr", crowded));
    EXPECT_EQ(flood.status, game::kScriptBad);
    EXPECT_NE(flood.err.find("events in frame 3"), std::string::npos) << flood.err;

    const Run missing = script("dump\n", "", (folder / "none.jdr").string());
    EXPECT_EQ(missing.status, game::kScriptBad);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
}

// Saved keys are whatever a save holds, blanks and all: what the recorder writes, its reader reads
// back, key for key and value for value.
TEST_F(ReplayTest, OddKeysAndValuesComeBackAsWritten) {
    using Type = engine::SavedStore::ValueType;
    game::Replay replay;
    replay.startingSave = {{"a key", Type::Int, 5},        {"", Type::Int, 6},
                           {"tab\there", Type::Bool, 1},   {"100%", Type::Int, -2147483648LL},
                           {"%41", Type::Int, 2147483647}, {"line\nbreak", Type::Int, 0},
                           {"#hash", Type::Bool, 0}};
    game::ReplayEvent set;
    set.frame = 2;
    set.kind = game::ReplayEvent::Kind::Set;
    set.key = "two words";
    set.number = 3;
    replay.events = {set};
    replay.endFrame = 4;
    game::ReplayRead read = game::readReplay(game::writeReplay(replay));
    ASSERT_TRUE(read.replay) << read.error << "\n" << game::writeReplay(replay);
    ASSERT_EQ(read.replay->startingSave.size(), replay.startingSave.size());
    for (std::size_t i = 0; i < replay.startingSave.size(); ++i) {
        EXPECT_EQ(read.replay->startingSave[i].key, replay.startingSave[i].key);
        EXPECT_EQ(read.replay->startingSave[i].type, replay.startingSave[i].type);
        EXPECT_EQ(read.replay->startingSave[i].value, replay.startingSave[i].value);
    }
    ASSERT_EQ(read.replay->events.size(), 1u);
    EXPECT_EQ(read.replay->events[0].key, "two words");

    // A save may hold what the game can only read pinned: a boolean stored as 7, a number past an
    // int. The recording holds what the game reads, and so reads back.
    replay.startingSave = {{"isGuide", Type::Bool, 7}, {"moneyCount", Type::Int, 99999999999LL}};
    read = game::readReplay(game::writeReplay(replay));
    ASSERT_TRUE(read.replay) << read.error;
    EXPECT_EQ(read.replay->startingSave[0].value, 1);
    EXPECT_EQ(read.replay->startingSave[1].value, 2147483647);
}

// A frame busier than a replay may hold (a stalled frame's queued inputs) is cut where the reader's
// limit is, so the recording still plays.
TEST_F(ReplayTest, TheRecorderKeepsToWhatItsReaderTakes) {
    std::string busy = "launch\n";
    for (int i = 0; i < 3000; ++i) {
        busy += "press jump\nlift jump\n";
    }
    busy += "frames 2\n";
    const std::string recording = (folder / "busy.jdr").string();
    const Run recorded = script(busy, recording, "");
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    const game::ReplayRead read = game::readReplayFile(recording);
    ASSERT_TRUE(read.replay) << read.error;
    EXPECT_LE(read.replay->events.size(), game::kMaxReplayEventsPerFrame + 1);
}

// Replays older than the blanks in keys are read as they always were.
TEST_F(ReplayTest, AnOlderReplayStillReads) {
    game::ReplayRead read =
        game::readReplay("jadedash-replay 1\nseed 3\nmute 0\nsave int 100%done 4\nat 1 launch\nend 2\n");
    ASSERT_TRUE(read.replay) << read.error;
    EXPECT_EQ(read.replay->startingSave[0].key, "100%done");

    // Their recorders wrote a save's values as the file held them: read as the game reads them.
    read =
        game::readReplay("jadedash-replay 1\nsave int moneyCount 4294967296\nsave bool isGuide 7\nend 0\n");
    ASSERT_TRUE(read.replay) << read.error;
    EXPECT_EQ(read.replay->startingSave[0].value, 2147483647);
    EXPECT_EQ(read.replay->startingSave[1].value, 1);
}

// A recording whose game ended (the quit question confirmed) before the frame its end claims ends
// with its game when played: it never waits for frames that cannot come.
TEST_F(ReplayTest, AReplayEndsWhenItsGameEnds) {
    const std::string recording = (folder / "quit.jdr").string();
    const Run recorded = script("clock 2026-06-01\nset preDay int 151\nlaunch\nframes 2\nkey back\n"
                                "frames 15\ntap 293 197\nframes 5\n",
                                recording, "");
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    ASSERT_TRUE(std::filesystem::exists(recording)) << "a session that quits is recorded too";
    std::ifstream in(recording);
    std::stringstream text;
    text << in.rdbuf();
    std::string edited = text.str();
    const std::size_t end = edited.rfind("end ");
    ASSERT_NE(end, std::string::npos);
    edited = edited.substr(0, end) + "end 100000\n";
    const Run replayed = script("dump\n", "", write("late.jdr", edited));
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_NE(lastLine(replayed.out).find("\"scene\":\"ended\""), std::string::npos) << replayed.out;

    // A session that quits and cannot write its recording says so by its exit status.
    const Run unwritten = script("clock 2026-06-01\nset preDay int 151\nlaunch\nframes 2\nkey back\n"
                                 "frames 15\ntap 293 197\nframes 5\n",
                                 "/dev/full", "");
    EXPECT_EQ(unwritten.status, game::kScriptFailed);
    EXPECT_NE(unwritten.err.find("cannot write the recording"), std::string::npos) << unwritten.err;
}

} // namespace

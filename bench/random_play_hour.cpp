// The soak: an hour of simulated play with random input through the whole game, in a process of its
// own. The game launches into its cover and a player who never reads anything taps anywhere, presses
// every action (jump, attack, items, pause, confirm, the arrows), now and then goes back, opens a
// random stage over whatever is on screen (often with a key held; the shop is left by its back key
// first) and goes to the background and back; between inputs a random number of frames pass. A game that ends
// itself (the quit question confirmed by a lucky tap) is started again. The resident set is read after the
// first minute, after ten, after thirty and at the end.
//   build/bench/random_play_hour            (JADE_SOAK_MINUTES=5 for a shorter run)
// Counters: "rss_MB_1_min", "rss_MB_10_min", "rss_MB_30_min", "rss_MB_end", "growth_MB" (end less 1
// min), "growth_after_10_min_MB" (end less 10 min, once the caches hold every screen and stage; the
// target is at most 1), "heap_MB_10_min" and "heap_MB_end" (the heap in use, which tells a leak from
// the allocator's fragmentation), "heap_beside_pictures_MB_10_min" and "_end" (the same less the
// pictures, which fill up to every picture the game has as screens are seen; the target: flat),
// "inputs" given, "stages" opened, "restarts" after the game ended, "frames".

#include "stage_fixture.h"

#include "game/app/script/script_command.h"
#include "game/app/script/script_session.h"
#include "game/frontend/game_shop_scene.h"

#include "engine/scene/director.h"
#include "engine/sprite/texture2d.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <random>
#include <string>

namespace {

constexpr long long kFramesPerMinute = 60 * 60;
constexpr int kDefaultMinutes = 60;
// The seed of the player's hand (the game's own rand() is seeded by the session's seed line).
constexpr unsigned kInputSeed = 2027;
// The longest pause between two inputs, in frames; a higher value gives the game more time alone.
constexpr int kMostFramesBetweenInputs = 40;

const char* const kActions[] = {"jump", "attack", "pill", "shield", "pause", "confirm",
                                "up",   "down",   "left", "right",  "back"};

// What the heap holds in use, in megabytes: unlike the resident set, blind to the allocator keeping
// freed pages, so it tells a leak from fragmentation.
double heapInUseMegabytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// The same less the pictures' pixels (4 bytes each): the pictures fill up as new screens and stages
// are seen, to at most every picture the game has; what is left is everything else.
double heapBesidePicturesMegabytes() {
    return heapInUseMegabytes() -
           static_cast<double>(engine::Texture2D::livePixels()) * 4 / (1024.0 * 1024.0);
}

int soakMinutes() {
    const char* set = std::getenv("JADE_SOAK_MINUTES");
    return set != nullptr && std::atoi(set) > 0 ? std::atoi(set) : kDefaultMinutes;
}

// A stream that swallows the dumps and messages nobody reads here.
class Nowhere : public std::ostream {
public:
    Nowhere() : std::ostream(nullptr) {}
};

class RandomPlayer {
public:
    RandomPlayer() : random_(kInputSeed) { startGame(); }

    // The session keeps what the game logged and the sounds it played for the next dump; a dump
    // (read by nobody) hands them over, as a script's dump lines would.
    void dump() { run(ScriptCommand::Kind::Dump); }

    // Plays until `frames` frames have passed since the start.
    void playUntil(long long frames) {
        while (framesPlayed < frames) {
            giveOneInput();
            const int pause = std::uniform_int_distribution<int>(1, kMostFramesBetweenInputs)(random_);
            run(ScriptCommand::Kind::Frames, pause);
            framesPlayed += pause;
            if (session_->gameEnded()) {
                ++restarts;
                startGame();
            }
        }
    }

    long long framesPlayed = 0;
    long long inputs = 0;
    long long stages = 0;
    long long restarts = 0;

private:
    using ScriptCommand = game::ScriptCommand;

    void startGame() {
        session_.reset();
        game::ScriptSettings settings;
        settings.resourceFolder = JADE_RES_DIR;
        session_ = std::make_unique<game::ScriptSession>(settings, false, nowhere_, nowhere_);
        if (!session_->start()) {
            std::abort();
        }
        run(ScriptCommand::Kind::Seed, static_cast<long long>(random_() % 1000));
        // The jump tutorial holds the first run still until it is answered; a soak wants play.
        ScriptCommand noTutorial;
        noTutorial.kind = ScriptCommand::Kind::Set;
        noTutorial.text = "isGuide";
        noTutorial.isBool = true;
        session_->run(noTutorial);
        run(ScriptCommand::Kind::Launch);
    }

    void run(ScriptCommand::Kind kind, long long number = 0, std::string text = {}, engine::Vec2 point = {}) {
        ScriptCommand command;
        command.kind = kind;
        command.number = number;
        command.text = std::move(text);
        command.point = point;
        session_->run(command);
    }

    void giveOneInput() {
        ++inputs;
        const int roll = std::uniform_int_distribution<int>(0, 99)(random_);
        if (roll < 45) {
            const float x = std::uniform_real_distribution<float>(0, 800)(random_);
            const float y = std::uniform_real_distribution<float>(0, 480)(random_);
            run(ScriptCommand::Kind::Tap, 0, {}, {x, y});
        } else if (roll < 93) {
            // Mostly the game's own actions; "back" (the last) comes least often, as it may quit.
            const int last = static_cast<int>(std::size(kActions)) - (roll < 90 ? 2 : 1);
            const char* action = kActions[std::uniform_int_distribution<int>(0, last)(random_)];
            run(ScriptCommand::Kind::Press, 0, action);
            // Held for a while now and then: a scene may change under the held key.
            if (std::uniform_int_distribution<int>(0, 3)(random_) != 0) {
                run(ScriptCommand::Kind::Frames, 1);
                ++framesPlayed;
            }
            run(ScriptCommand::Kind::Lift, 0, action);
        } else if (roll < 97 && shopShows()) {
            // The shop is left the way a player leaves it, by its back key.
            run(ScriptCommand::Kind::Press, 0, "back");
            run(ScriptCommand::Kind::Lift, 0, "back");
        } else if (roll < 97) {
            run(ScriptCommand::Kind::Press, 0, "confirm");
            run(ScriptCommand::Kind::Stage, std::uniform_int_distribution<int>(0, 23)(random_));
            run(ScriptCommand::Kind::Frames, 1);
            ++framesPlayed;
            run(ScriptCommand::Kind::Lift, 0, "confirm");
            ++stages;
        } else if (roll >= 97) {
            run(ScriptCommand::Kind::Background);
            run(ScriptCommand::Kind::Frames, 5);
            run(ScriptCommand::Kind::Foreground);
        }
    }

    // A script's stage replaces the scene on top; over the shop, which is pushed, the scene under
    // it would wait under the run for the rest of the session, which is no play a person can make.
    static bool shopShows() {
        const engine::Scene* running = engine::Director::shared().getRunningScene();
        if (running == nullptr) {
            return false;
        }
        for (const engine::Node* child : running->getChildren()) {
            if (dynamic_cast<const game::GameShopScene*>(child) != nullptr) {
                return true;
            }
        }
        return false;
    }

    std::mt19937 random_;
    Nowhere nowhere_;
    std::unique_ptr<game::ScriptSession> session_;
};

void randomPlayHour(benchmark::State& state) {
    const int minutes = soakMinutes();
    for (auto _ : state) {
        RandomPlayer player;
        double afterOne = 0, afterTen = 0, afterThirty = 0, heapAfterTen = 0, besideAfterTen = 0;
        for (int minute = 1; minute <= minutes; ++minute) {
            player.playUntil(minute * kFramesPerMinute);
            player.dump();
            if (minute == 1) {
                afterOne = bench::residentMegabytes();
            } else if (minute == 10) {
                afterTen = bench::residentMegabytes();
                heapAfterTen = heapInUseMegabytes();
                besideAfterTen = heapBesidePicturesMegabytes();
            } else if (minute == 30) {
                afterThirty = bench::residentMegabytes();
            }
        }
        const double atEnd = bench::residentMegabytes();
        state.counters["rss_MB_1_min"] = afterOne;
        state.counters["rss_MB_10_min"] = afterTen;
        state.counters["rss_MB_30_min"] = afterThirty;
        state.counters["rss_MB_end"] = atEnd;
        state.counters["growth_MB"] = atEnd - afterOne;
        // Once every screen and stage has been seen its pictures and maps are cached; past that the
        // resident set must not move.
        state.counters["growth_after_10_min_MB"] = atEnd - afterTen;
        state.counters["heap_MB_10_min"] = heapAfterTen;
        state.counters["heap_MB_end"] = heapInUseMegabytes();
        state.counters["heap_beside_pictures_MB_10_min"] = besideAfterTen;
        state.counters["heap_beside_pictures_MB_end"] = heapBesidePicturesMegabytes();
        state.counters["inputs"] = static_cast<double>(player.inputs);
        state.counters["stages"] = static_cast<double>(player.stages);
        state.counters["restarts"] = static_cast<double>(player.restarts);
        state.counters["frames"] = static_cast<double>(player.framesPlayed);
    }
}
BENCHMARK(randomPlayHour)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();

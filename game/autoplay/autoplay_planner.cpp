#include "game/autoplay/autoplay_planner.h"

#include "game/play/enemy_kinds.h"
#include "game/play/game_play_scene.h"
#include "game/play/motion_rules.h"
#include "game/play/runner_fall.h"
#include "game/play/segment_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace game {
namespace {

// What the bot knows of hazards from watching them, not from the code: a fire waits about 72 frames
// at the right edge, then crosses 1000 points in about 42 frames, and burns a 50-point square at
// the runner's feet; an enemy's strike lands about 40 points above its feet and reaches 50 points
// either side of the runner and 80 points up.
constexpr int kFireWaitFrames = 72;
constexpr float kFireCrossingSpeed = 1000.0f / 42.0f;
constexpr float kFireNearPoint = 10;
constexpr float kFireFarPoint = 50;
constexpr float kRunnerSquare = 50;
constexpr float kStrikeHeight = 40;
constexpr float kStrikeReachSide = 50;
constexpr float kStrikeReachHeight = 80;
// A striking runner beats an enemy whose point, 50 points above its feet, comes within 90 points in
// front of it and 112 points up.
constexpr float kStrikePointHeight = 50;
constexpr float kStrikeZoneWidth = 90;
constexpr float kStrikeZoneHeight = 112;
// Below the screen's bottom edge nothing carries the runner any more.
constexpr float kLostBelowY = -40;

struct Runner {
    float y = 0;
    float vy = 0;
    int taps = 0;
    bool flying = false;
};

void applyTap(Runner& runner, const RunSight& sight) {
    ++runner.taps;
    if (runner.taps == kFirstJump || runner.taps == kSecondJump) {
        runner.vy = kJumpSpeed;
        return;
    }
    if (sight.power <= kFlightPower || sight.big) {
        return;
    }
    if (runner.taps == kFlightStart && !runner.flying) {
        runner.vy = kFlightStartSpeed;
        runner.flying = true;
    } else if (runner.flying) {
        runner.vy = kWingBeatSpeed;
    }
}

// The fall or landing of one frame, by the run's own rule.
void fallOrLand(Runner& runner, const TerrainReader::Place& place, const RunSight& sight) {
    FeetTile feet;
    feet.outside = place.row < 0;
    feet.row = place.row;
    feet.surfaceHeights = place.tile->surfaces;
    const Fall fall = fallOneFrame(runner.y, runner.vy, feet, {runner.flying, sight.big, false});
    runner.y = fall.y;
    runner.vy = fall.speed;
    if (fall.kind == Fall::Kind::Landed || fall.kind == Fall::Kind::BigFloor) {
        runner.taps = 0;
    }
}

bool fireBurns(const RunSight& sight, float runnerY, int frame) {
    if (sight.big || sight.flying) {
        return false;
    }
    for (const RunSight::Fire& fire : sight.fires) {
        // Fires only move left: one that has passed the runner is gone for it.
        if (fire.at.x + kFireFarPoint < sight.runner.x) {
            continue;
        }
        float x = fire.at.x;
        if (fire.speed > 0) {
            x -= fire.speed * static_cast<float>(frame + 1);
        } else {
            x -= kFireCrossingSpeed *
                 static_cast<float>(std::max(0, frame + 1 - (kFireWaitFrames - fire.waited)));
        }
        const engine::Rect square(sight.runner.x, runnerY, kRunnerSquare, kRunnerSquare);
        if (square.containsPoint({x + kFireNearPoint, fire.at.y}) ||
            square.containsPoint({x + kFireFarPoint, fire.at.y})) {
            return true;
        }
    }
    return false;
}

// The frames on which an enemy's blow lands: it swings a wind-up, strikes, follows through and starts
// again, and begins once it comes within its kind's distance of the runner's side of the screen.
struct Blows {
    std::vector<bool> landsAt;

    Blows(const RunSight::Enemy& enemy, const EnemyKind& kind, const std::vector<float>& shifts) {
        constexpr float kFramesPerSecond = 60;
        const int windUp = static_cast<int>(
            std::lround(static_cast<float>(kind.windUp.length) * kind.windUpSeconds * kFramesPerSecond));
        const int cycle =
            windUp + static_cast<int>(std::lround(static_cast<float>(kind.followThrough.length) *
                                                  kind.followThroughSeconds * kFramesPerSecond));
        landsAt.assign(shifts.size(), false);
        int first = 0;
        if (enemy.swingingFor >= 0) {
            first = windUp - enemy.swingingFor % cycle;
            if (first < -1) {
                first += cycle;
            }
        } else {
            std::size_t starts = 0;
            while (starts < shifts.size() && enemy.at.x - shifts[starts] >= kind.strikeBelowX) {
                ++starts;
            }
            first = static_cast<int>(starts) + 1 + windUp;
        }
        // The bot's count of the swing may be a frame off either way.
        for (int blow = first; blow - 1 < static_cast<int>(landsAt.size()); blow += cycle) {
            for (int frame = blow - 1; frame <= blow + 1; ++frame) {
                if (frame >= 0 && frame < static_cast<int>(landsAt.size())) {
                    landsAt[static_cast<std::size_t>(frame)] = true;
                }
            }
        }
    }
};

// Enemies still standing in the prediction; a strike takes them out of it.
struct Foes {
    std::vector<RunSight::Enemy> standing;
    std::vector<Blows> blows;

    Foes(const RunSight& sight, const std::vector<float>& shifts) {
        for (const RunSight::Enemy& enemy : sight.enemies) {
            standing.push_back(enemy);
            blows.emplace_back(enemy, *enemyKindOf(enemy.kind), shifts);
        }
    }

    // A strike beats an enemy whose point comes within reach in front of the runner.
    void beat(engine::Vec2 feet, float shift) {
        const engine::Rect strikeZone(feet.x, feet.y, kStrikeZoneWidth, kStrikeZoneHeight);
        for (std::size_t i = 0; i < standing.size();) {
            const engine::Vec2 at(standing[i].at.x - shift, standing[i].at.y + kStrikePointHeight);
            if (strikeZone.containsPoint(at)) {
                standing.erase(standing.begin() + static_cast<std::ptrdiff_t>(i));
                blows.erase(blows.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }

    bool blowReaches(float runnerX, float runnerY, float shift, int frame) const {
        const engine::Rect reach(runnerX - kStrikeReachSide, runnerY, 2 * kStrikeReachSide,
                                 kStrikeReachHeight);
        for (std::size_t i = 0; i < standing.size(); ++i) {
            if (!blows[i].landsAt[static_cast<std::size_t>(frame)]) {
                continue;
            }
            const RunSight::Enemy& enemy = standing[i];
            const EnemyKind* kind = enemyKindOf(enemy.kind);
            const engine::Vec2 strike(enemy.at.x - shift + kind->strikeShiftX, enemy.at.y + kStrikeHeight);
            if (reach.containsPoint(strike)) {
                return true;
            }
        }
        return false;
    }
};

} // namespace

namespace {

// How far the world will have scrolled after each coming frame: the speed goes on changing as it
// has been (easing back after a flight, speeding up while big), never below the running speed nor
// above the flight's.
constexpr float kRunningSpeed = 8;
constexpr float kFastestSpeed = 21;
std::vector<float> shiftsAhead(const RunSight& sight, int frames) {
    std::vector<float> shifts(static_cast<std::size_t>(frames));
    float speed = sight.scrollSpeed;
    float shift = 0;
    for (int frame = 0; frame < frames; ++frame) {
        if (sight.speedChange < 0 && speed > kRunningSpeed) {
            speed = std::max(kRunningSpeed, speed + sight.speedChange);
        } else if (sight.speedChange > 0 && speed < kFastestSpeed) {
            speed = std::min(kFastestSpeed, speed + sight.speedChange);
        }
        shift += speed;
        shifts[static_cast<std::size_t>(frame)] = shift;
    }
    return shifts;
}

// Where the search can tap. Near frames are tried one by one; far ones more coarsely, which keeps
// the number of states small and matters little (the bot searches again every frame).
bool mayTapAt(int frame) {
    return frame < 24 || (frame < 56 ? frame % 2 == 0 : frame % 4 == 0);
}

struct SearchState {
    Runner runner;
    // Which first moves lead here: bit 0 waiting on this frame, bit 1 tapping on it.
    unsigned firstMoves = 0;
    bool tapped = false;
};

// Rounds half away from zero, as lround does, without its cost.
std::int64_t rounded(float value) {
    return value >= 0 ? static_cast<std::int64_t>(value + 0.5f) : -static_cast<std::int64_t>(0.5f - value);
}

std::uint64_t keyOf(const SearchState& state) {
    const auto y = static_cast<std::uint64_t>(rounded(state.runner.y * 4) & 0xFFFFF);
    const auto vy = static_cast<std::uint64_t>(rounded(state.runner.vy * 20) & 0xFFFF);
    return y | (vy << 20) | (static_cast<std::uint64_t>(state.runner.taps & 0xF) << 36) |
           (static_cast<std::uint64_t>(state.runner.flying) << 40) |
           (static_cast<std::uint64_t>(state.tapped) << 41);
}

} // namespace

JumpPlanner::FirstMoves JumpPlanner::search(const GamePlayScene& play, const RunSight& sight,
                                            int strikeFrames) {
    constexpr unsigned kWait = 1;
    constexpr unsigned kTap = 2;
    FirstMoves lasts;
    std::vector<SearchState> states;
    const Runner start{sight.runner.y, sight.verticalSpeed, sight.jumpCount, sight.flying};
    states.push_back({start, kWait, false});
    SearchState tapped{start, kTap, true};
    applyTap(tapped.runner, sight);
    states.push_back(tapped);
    const TerrainReader::Stream stream = terrain_.read(play, sight.segments);
    // States met this frame, by key: a small open-addressed table, emptied by raising its generation.
    constexpr std::size_t kSlots = 4096;
    std::vector<std::uint64_t> slotKeys(kSlots);
    std::vector<std::uint32_t> slotIndex(kSlots);
    std::vector<std::uint32_t> slotGeneration(kSlots, 0);
    std::uint32_t generation = 0;
    std::vector<SearchState> next;
    const std::vector<float> shifts = shiftsAhead(sight, kSearchHorizon);
    Foes foes(sight, shifts);
    for (int frame = 0; frame < kSearchHorizon && !states.empty(); ++frame) {
        const float shift = shifts[static_cast<std::size_t>(frame)];
        next.clear();
        ++generation;
        const auto keep = [&](const SearchState& state) {
            const std::uint64_t key = keyOf(state);
            std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 52) & (kSlots - 1);
            while (slotGeneration[slot] == generation) {
                if (slotKeys[slot] == key) {
                    next[slotIndex[slot]].firstMoves |= state.firstMoves;
                    return;
                }
                slot = (slot + 1) & (kSlots - 1);
            }
            if (next.size() >= kSlots / 2) {
                return;
            }
            slotGeneration[slot] = generation;
            slotKeys[slot] = key;
            slotIndex[slot] = static_cast<std::uint32_t>(next.size());
            next.push_back(state);
        };
        const TerrainReader::Column column = TerrainReader::columnAt(stream, sight.runner.x, shift);
        for (SearchState& state : states) {
            Runner& runner = state.runner;
            const float feetY = runner.y;
            const TerrainReader::Place place = column.at(static_cast<int>(feetY));
            if (place.tile == nullptr) {
                // The stream has not made the world this far yet: what is known is survived.
                keep(state);
                continue;
            }
            const bool striking = (frame < strikeFrames && !state.tapped) || sight.big || runner.flying;
            fallOrLand(runner, place, sight);
            const bool safe = frame < sight.invulnerableFrames;
            const bool hurt = (place.row >= 0 && place.tile->harmful && !runner.flying) ||
                              fireBurns(sight, feetY, frame) ||
                              (!striking && foes.blowReaches(sight.runner.x, feetY, shift, frame));
            if ((hurt && !safe) || runner.y < kLostBelowY) {
                continue;
            }
            keep(state);
            const bool canTap = runner.taps < kSecondJump || (sight.power > kFlightPower && !sight.big);
            if (canTap && mayTapAt(frame + 1)) {
                SearchState tapping = state;
                tapping.tapped = true;
                applyTap(tapping.runner, sight);
                keep(tapping);
            }
        }
        // An enemy within the strike's reach while it plays is beaten, whatever the path.
        if (frame < strikeFrames) {
            foes.beat({sight.runner.x, sight.runner.y}, shift);
        }
        states.swap(next);
        for (const SearchState& state : states) {
            if (state.firstMoves & kWait) {
                lasts.waitLasts = frame + 1;
            }
            if (state.firstMoves & kTap) {
                lasts.tapLasts = frame + 1;
            }
        }
    }
    return lasts;
}

bool JumpPlanner::shouldTapNow(const GamePlayScene& play, const RunSight& sight, int strikeFrames) {
    const FirstMoves lasts = search(play, sight, strikeFrames);
    // Waiting is kept whenever it stays unhurt as long as tapping does: taps are not wasted.
    return lasts.tapLasts > lasts.waitLasts;
}

} // namespace game

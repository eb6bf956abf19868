#include "game/autoplay/autoplay_planner.h"

#include "game/play/enemy_kinds.h"
#include "game/play/game_play_scene.h"
#include "game/play/motion_rules.h"
#include "game/play/runner_fall.h"
#include "game/play/segment_grid.h"

#include "engine/tilemap/tmx_tiled_map.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// What the bot knows of hazards from watching them, not from the code: a fire waits 73 frames at
// the right edge after its warning shows, then crosses 1000 points in about 42 frames, and burns a
// 50-point square at the runner's feet (the bot keeps kFireMargin points to spare either side); an
// enemy's strike lands about 40 points above its feet and reaches 50 points either side of the
// runner and 80 points up.
constexpr int kFireWaitFrames = 73;
constexpr float kFireMargin = 12;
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
// A hit leaves the runner safe for this many frames; a harmful tile knocks a flying runner out of
// its flight upwards with a somersault that protects it for about kKnockOutFrames.
constexpr int kHitSafeFrames = 100;
constexpr float kKnockOutSpeed = 17;
constexpr int kKnockOutFrames = 20;
// Jewels count only this many frames ahead: nearer ones are sure, and beyond it the search needs
// only to find one safe way, which is quick.
constexpr int kJewelFrames = 40;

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

// The frames on which an enemy's blow lands: it swings a wind-up, strikes, follows through and starts
// again, and begins once it comes within its kind's distance of the runner's side of the screen.
std::vector<bool> blowFrames(const RunSight::Enemy& enemy, const EnemyKind& kind,
                             const std::vector<float>& shifts) {
    const float windUpSeconds = static_cast<float>(kind.windUp.length) * kind.windUpSeconds;
    const int windUp = framesInto(windUpSeconds);
    const int cycle =
        framesInto(windUpSeconds + static_cast<float>(kind.followThrough.length) * kind.followThroughSeconds);
    std::vector<bool> landsAt(shifts.size(), false);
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
    return landsAt;
}

// Rounds half away from zero, as lround does, without its cost.
std::int64_t rounded(float value) {
    return value >= 0 ? static_cast<std::int64_t>(value + 0.5f) : -static_cast<std::int64_t>(0.5f - value);
}

} // namespace

std::uint64_t JumpPlanner::PathState::key(int frame, int strikeFrames) const {
    const auto yBits = static_cast<std::uint64_t>(rounded(y * 4) & 0x3FFFF);
    const auto vyBits = static_cast<std::uint64_t>(rounded(vy * 20) & 0x3FFF);
    // A tap after the strike has ended is the same as none for the rest of the way.
    const auto tapBits = static_cast<std::uint64_t>(std::min({firstTap, strikeFrames, 127}));
    return yBits | (vyBits << 18) | (static_cast<std::uint64_t>(taps & 0xF) << 32) |
           (static_cast<std::uint64_t>(flying) << 36) | (static_cast<std::uint64_t>(grounded) << 37) |
           (tapBits << 38) | (static_cast<std::uint64_t>(std::min(safeFrames, 127)) << 45) |
           (static_cast<std::uint64_t>(hits & 0x3) << 52) | (static_cast<std::uint64_t>(frame) << 54);
}

namespace {

// The table of weighed states, and how many of them a search may weigh (well under the table's
// size, so probing stays short).
constexpr std::size_t kMemoSlots = 1 << 17;
constexpr int kMemoBudget = 80000;

} // namespace

void JumpPlanner::tap(PathState& state) const {
    ++state.taps;
    if (state.taps == kFirstJump || state.taps == kSecondJump) {
        state.vy = kJumpSpeed;
    } else if (mayFly(state)) {
        state.vy = state.taps == kFlightStart && !state.flying ? kFlightStartSpeed : kWingBeatSpeed;
        state.flying = true;
    }
}

// The tutorial run teaches the flight itself: until it is over the bot flies only when the lesson
// asks (it answers the lesson by itself).
bool JumpPlanner::mayFly(const PathState& state) const {
    return sight_->power > kFlightPower && !sight_->big && !state.grounded && !sight_->tutorial;
}

bool JumpPlanner::mayTap(const PathState& state) const {
    return state.taps < kSecondJump || mayFly(state);
}

// One frame of the way: the fall by the run's rule over the tile at the feet, the jewels there, then
// the hazards — the tile at the feet before the fall, the fire where the fall ends, an enemy's blow
// where it began. False when the way ends on this frame (the run lost, or the map not made yet);
// `worth` has then the way's last worth.
bool JumpPlanner::stepFrame(int frame, PathState& state, float& worth) const {
    const Frame& ahead = frames_[static_cast<std::size_t>(frame)];
    const float feetY = state.y;
    const TerrainReader::Place place = ahead.column.at(static_cast<int>(feetY));
    if (place.tile == nullptr) {
        // The stream has not made the world this far yet: what is known is survived.
        return false;
    }
    const bool striking = (frame < strikeFrames_ && state.firstTap > frame) || sight_->big || state.flying;
    const auto lands = [&state, frame, feetY](Band b) {
        const bool beaten = b.beatenAt >= 0 && frame > b.beatenAt && state.firstTap > b.beatenAt;
        return !beaten && b.holds(feetY);
    };
    const bool blowLands = !striking && std::any_of(ahead.blows.begin(), ahead.blows.end(), lands);
    const bool harmful = place.row >= 0 && place.tile->harmful;
    const bool wasFlying = state.flying;

    FeetTile feet;
    feet.outside = place.row < 0;
    feet.row = place.row;
    feet.surfaceHeights = place.tile->surfaces;
    const Fall fall = fallOneFrame(state.y, state.vy, feet, {state.flying, sight_->big, false});
    state.y = fall.y;
    state.vy = fall.speed;
    if (fall.kind == Fall::Kind::Landed || fall.kind == Fall::Kind::BigFloor) {
        state.taps = 0;
    }
    if (countingJewels_ && ahead.jewels != nullptr && place.row >= 0) {
        for (int row = std::max(0, place.row - 1); row <= place.row; ++row) {
            const engine::Sprite* jewel = ahead.jewels->getTileAt(ahead.jewelColumn, row);
            worth += jewel != nullptr && jewel->isVisible() ? kJewelWorth : 0;
        }
    }

    const bool safe = state.safeFrames > 0;
    if (state.safeFrames > 0) {
        --state.safeFrames;
    }
    bool hurt = false;
    if (!safe && harmful && wasFlying) {
        // Knocked out of the flight: no life goes, but the power does.
        state.flying = false;
        state.grounded = true;
        state.vy = kKnockOutSpeed;
        state.taps = 0;
        state.safeFrames = kKnockOutFrames;
        worth += kFlightLostWorth;
    } else if (!safe) {
        const float burntY = state.y;
        const bool burns =
            !sight_->big && !state.flying &&
            std::any_of(ahead.fire.begin(), ahead.fire.end(), [burntY](Band b) { return b.holds(burntY); });
        hurt = harmful || burns || blowLands;
    }
    if (hurt) {
        ++state.hits;
        state.safeFrames = kHitSafeFrames;
        const int shieldHits = sight_->shielded ? 1 : 0;
        if (state.hits <= shieldHits) {
            worth += kShieldLostWorth;
        } else if (sight_->lives - (state.hits - shieldHits) <= 0) {
            worth += kRunLostWorth + static_cast<float>(frame);
            return false;
        } else {
            worth += kHitWorth;
        }
    }
    if (state.y < kLostBelowY) {
        // A fall loses the run whatever the lives; the pet's rescue only saves it once.
        worth += (sight_->hasPet ? kHitWorth : kRunLostWorth) + static_cast<float>(frame);
        return false;
    }
    return true;
}

float JumpPlanner::stepAndGo(int frame, PathState state) {
    const std::uint64_t key = state.key(frame, strikeFrames_);
    std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 40) & (kMemoSlots - 1);
    while (memoGeneration_[slot] == generation_) {
        if (memoKeys_[slot] == key) {
            return memoWorth_[slot];
        }
        slot = (slot + 1) & (kMemoSlots - 1);
    }
    float worth = 0;
    // Past the budget the rest of a way counts as clean: the search is cut short, never stuck.
    if (stepFrame(frame, state, worth) && frame + 1 < kSearchHorizon && weighed_ < kMemoBudget) {
        worth += bestFrom(frame + 1, state);
        // The ways weighed meanwhile may have taken the slot.
        while (memoGeneration_[slot] == generation_) {
            slot = (slot + 1) & (kMemoSlots - 1);
        }
    }
    if (weighed_ < kMemoBudget) {
        ++weighed_;
        memoGeneration_[slot] = generation_;
        memoKeys_[slot] = key;
        memoWorth_[slot] = worth;
    }
    return worth;
}

// Waiting is weighed first: when it is already as good as anything can be from here (a clean way),
// tapping is not weighed at all.
float JumpPlanner::bestFrom(int frame, const PathState& state) {
    float best = stepAndGo(frame, state);
    if (best < 0 && mayTap(state) && mayTapAt(frame)) {
        PathState tapping = state;
        tapping.firstTap = std::min(tapping.firstTap, frame);
        tap(tapping);
        best = std::max(best, stepAndGo(frame, tapping));
    }
    return best;
}

JumpPlanner::FirstMoves JumpPlanner::search(const GamePlayScene& play, const RunSight& sight,
                                            int strikeFrames) {
    sight_ = &sight;
    strikeFrames_ = strikeFrames;
    if (memoKeys_.empty()) {
        memoKeys_.assign(kMemoSlots, 0);
        memoWorth_.assign(kMemoSlots, 0);
        memoGeneration_.assign(kMemoSlots, 0);
    }
    ++generation_;
    weighed_ = 0;

    // Everything about the coming frames that does not depend on the runner's way.
    const TerrainReader::Stream stream = terrain_.read(play, sight.segments);
    const std::vector<float> shifts = shiftsAhead(sight, kSearchHorizon);
    frames_.assign(kSearchHorizon, Frame{});
    const std::vector<RunSight::Enemy>& standing = sight.enemies;
    std::vector<std::vector<bool>> blows;
    for (const RunSight::Enemy& enemy : standing) {
        blows.push_back(blowFrames(enemy, *enemyKindOf(enemy.kind), shifts));
    }
    // The frame on which the strike now playing beats each enemy (its point comes within the
    // strike's reach), -1 when it does not; only ways that have not tapped by then beat it.
    std::vector<int> beatenAt(standing.size(), -1);
    const engine::Rect zone(sight.runner.x, sight.runner.y, kStrikeZoneWidth, kStrikeZoneHeight);
    for (std::size_t i = 0; i < standing.size(); ++i) {
        for (int frame = 0; frame < std::min(strikeFrames, kSearchHorizon) && beatenAt[i] < 0; ++frame) {
            const float shift = shifts[static_cast<std::size_t>(frame)];
            if (zone.containsPoint({standing[i].at.x - shift, standing[i].at.y + kStrikePointHeight})) {
                beatenAt[i] = frame;
            }
        }
    }
    const float runnerX = sight.runner.x;
    for (int frame = 0; frame < kSearchHorizon; ++frame) {
        Frame& ahead = frames_[static_cast<std::size_t>(frame)];
        const float shift = shifts[static_cast<std::size_t>(frame)];
        ahead.column = TerrainReader::columnAt(stream, runnerX, shift);
        for (const RunSight::Fire& fire : sight.fires) {
            float x = fire.at.x;
            if (fire.speed > 0) {
                x -= fire.speed * static_cast<float>(frame + 1);
            } else {
                x -= kFireCrossingSpeed *
                     static_cast<float>(std::max(0, frame + 1 - (kFireWaitFrames - fire.waited)));
            }
            const auto reaches = [&](float point) {
                return x + point + kFireMargin >= runnerX &&
                       x + point - kFireMargin <= runnerX + kRunnerSquare;
            };
            if (reaches(kFireNearPoint) || reaches(kFireFarPoint)) {
                ahead.fire.push_back({fire.at.y - kRunnerSquare, fire.at.y});
            }
        }
        for (std::size_t i = 0; i < standing.size(); ++i) {
            if (!blows[i][static_cast<std::size_t>(frame)]) {
                continue;
            }
            const EnemyKind* kind = enemyKindOf(standing[i].kind);
            const float strikeX = standing[i].at.x - shift + kind->strikeShiftX;
            const float strikeY = standing[i].at.y + kStrikeHeight;
            if (strikeX >= runnerX - kStrikeReachSide && strikeX <= runnerX + kStrikeReachSide) {
                ahead.blows.push_back({strikeY - kStrikeReachHeight, strikeY, beatenAt[i]});
            }
        }
        if (sight.goldGoal && frame < kJewelFrames) {
            for (std::size_t s = 0; s < stream.size(); ++s) {
                const float left = stream[s].left - shift;
                if (left <= runnerX && runnerX < left + kSegmentWidth) {
                    ahead.jewels = sight.segments[s]->getLayer(kJewelLayer);
                    ahead.jewelColumn = (static_cast<int>(runnerX) - static_cast<int>(left)) / kTileSide;
                    break;
                }
            }
        }
    }
    PathState start;
    start.y = sight.runner.y;
    start.vy = sight.verticalSpeed;
    start.taps = sight.jumpCount;
    start.flying = sight.flying;
    start.safeFrames = sight.invulnerableFrames;
    PathState tapped = start;
    tapped.firstTap = 0;
    tap(tapped);

    FirstMoves moves;
    moves.wait = stepAndGo(0, start);
    moves.tap = stepAndGo(0, tapped);
    // Waiting the margin's frames before any tap: the frames' own worth along the way, then the
    // best from there.
    PathState waiting = start;
    float worth = 0;
    bool goesOn = true;
    for (int frame = 0; frame < kMarginFrames && goesOn; ++frame) {
        goesOn = stepFrame(frame, waiting, worth);
    }
    moves.waitLonger = goesOn ? worth + bestFrom(kMarginFrames, waiting) : worth;
    if (sight.goldGoal) {
        int arc = kJewelFrames;
        moves.jewelsByTap = jewelsOnTheArc(start, true, arc);
        moves.jewelsByWait = jewelsOnTheArc(start, false, arc);
    }
    sight_ = nullptr;
    return moves;
}

// The jewels on the way that taps now (or waits now) and then leaves the runner to its arc, over
// `frames` frames; a tap's arc ends where it lands, and `frames` becomes its length. Where a jewel
// hangs, a player jumps into it.
float JumpPlanner::jewelsOnTheArc(PathState state, bool tapNow, int& frames) {
    if (tapNow) {
        if (!mayTap(state)) {
            return 0;
        }
        state.firstTap = 0;
        tap(state);
    }
    countingJewels_ = true;
    float jewels = 0;
    const int limit = frames;
    for (int frame = 0; frame < limit; ++frame) {
        float worth = 0;
        const bool goesOn = stepFrame(frame, state, worth);
        jewels += std::max(0.0f, worth);
        const bool landed = tapNow && state.taps == 0 && state.vy == 0;
        if (!goesOn || worth < 0 || landed) {
            frames = frame + 1;
            break;
        }
    }
    countingJewels_ = false;
    return jewels;
}

bool JumpPlanner::shouldTap(const FirstMoves& moves) {
    constexpr float kSame = 0.01f;
    if (moves.tap > moves.wait + kSame) {
        return true;
    }
    // Just as safe, and it takes jewels that waiting leaves.
    if (moves.tap >= moves.wait - kSame && moves.jewelsByTap > moves.jewelsByWait + kSame) {
        return true;
    }
    // As good as the best, and waiting longer would lose something: act now, with the margin.
    return moves.tap >= moves.wait - kSame && moves.waitLonger < moves.tap - kSame;
}

} // namespace game

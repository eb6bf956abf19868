#include "tools/verify/segment_world.h"

#include "game/avatar/player_sprite.h"
#include "game/data/saved_keys.h"
#include "game/data/saved_state.h"
#include "game/hud/game_play_menu_layer.h"
#include "game/play/enemy_kinds.h"
#include "game/play/game_play_scene.h"
#include "game/play/segment_grid.h"

#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio.h"
#include "engine/base/ref.h"
#include "engine/io/saved_store.h"
#include "engine/scene/director.h"
#include "engine/ui/menu_item_image.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace verify {
namespace {

// The runner's x, which it keeps for the whole run.
constexpr int kRunnerX = 220;
// The segment under test starts a few points right of the runner, so the first scroll step brings
// its first column under the runner's feet.
constexpr float kFirstSegmentX = kRunnerX + 5;
// The pickup probes the motion step looks at around the runner's tile.
constexpr int kProbeCount = 8;
// Measuring how the runner stands or cruises: frames allowed to settle, and the height a settling
// runner starts from.
constexpr int kSettleFrames = 400;
constexpr float kSettleFromY = 300;
constexpr float kHighFlightY = 450;
// A big runner stays big for as long as the verifier needs; counting down is the frame's business,
// which the verifier does not run.
constexpr int kBigForGood = 1000000;
constexpr float kBigScale = 1.5f;
// Flying needs a nearly full power bar for every wing beat.
constexpr int kFullPower = 100;
// From the fourth tap of a flight on, every tap is the same wing beat; counting further only makes
// states that differ in nothing the game reads.
constexpr int kWingBeatTaps = 4;
// On foot, a third tap in the air is refused without power.
constexpr int kTapsOnFoot = 2;
// Each step starts from full lives, so a hurt shows as a life gone.
constexpr int kFullLives = 3;

} // namespace

const char* paceName(Pace pace) {
    switch (pace) {
    case Pace::Running:
        return "running";
    case Pace::Big:
        return "big, speeding up";
    case Pace::BigFull:
        return "big at full pace";
    case Pace::Flying:
        return "flying";
    }
    return "?";
}

SegmentWorld::SegmentWorld(int stage) {
    saveFolder_ =
        (std::filesystem::temp_directory_path() / ("jadedash-verify-" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(saveFolder_);
    std::filesystem::create_directories(saveFolder_);
    engine::Director::shared().reset();
    engine::AutoreleasePool::drain();
    engine::SavedStore::closeShared();
    engine::SavedStore::setSharedFolder(saveFolder_);
    engine::AudioEngine::setShared(std::make_unique<engine::RecordingAudio>());
    // An ordinary run past the tutorial, without a pet.
    game::SavedState::setBool(game::saved_keys::kIsGuide, false);
    engine::Director::shared().runWithScene(game::GamePlayScene::GameScene(stage));
    for (const char* file : play().run().mapFiles) {
        files_.emplace_back(file);
    }
    flatFile_ = files_.front();
    standing_ = measureStanding();
}

SegmentWorld::~SegmentWorld() {
    underTest_ = nullptr;
    after_ = nullptr;
    engine::Director::shared().reset();
    engine::AutoreleasePool::drain();
    engine::SavedStore::closeShared();
    engine::SavedStore::setSharedFolder("");
    engine::AudioEngine::setShared(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(saveFolder_, ignored);
}

std::vector<std::string> SegmentWorld::segmentFiles() const {
    return files_;
}

game::GamePlayScene& SegmentWorld::play() const {
    return *dynamic_cast<game::GamePlayScene*>(
        engine::Director::shared().getRunningScene()->getChildByTag(game::kPlayLayerTag));
}

void SegmentWorld::clearSegments() {
    game::GamePlayScene& p = play();
    for (const auto& segment : std::vector(p.run().segments)) {
        p.removeChild(segment.get(), true);
    }
    p.runForFixtures().segments.clear();
    p.runForFixtures().lastSegment = nullptr;
    settled_.clear();
    engine::AutoreleasePool::drain();
}

void SegmentWorld::layOut(const std::string& file, Pace pace) {
    game::GamePlayScene& p = play();
    clearSegments();
    pace_ = pace;
    setPace();
    // The stream reads its files by pointer; these strings live in the world.
    const std::vector<const char*> layout{flatFile_.c_str(), file.c_str()};
    p.runForFixtures().mapFiles = layout;
    p.runForFixtures().mapCount = static_cast<int>(layout.size());
    p.createTMXTiledMap(0);
    p.createTMXTiledMap(1);
    p.createTMXTiledMap(0);
    // Whatever the stream appends from now on is flat.
    p.runForFixtures().mapFiles = {flatFile_.c_str()};
    p.runForFixtures().mapCount = 1;
    underTest_ = p.run().segments[1];
    after_ = p.run().segments[2];
    const float shift = kFirstSegmentX - underTest_->getPositionX();
    for (const auto& segment : p.run().segments) {
        segment->setPositionX(segment->getPositionX() + shift);
    }

    do {
        advance();
    } while (underTest_->getPositionX() > static_cast<float>(kRunnerX));
}

// The flags of the pace on the play layer and the runner, and the scroll speed the game's own
// scroll step gives them: a run settles at its running pace first, big mode speeds up from there
// (to its full pace, for BigFull), and a flight scrolls at its own pace at once.
void SegmentWorld::setPace() {
    game::GamePlayScene& p = play();
    game::PlayerSprite& runner = *p.run().player;
    p.runForFixtures().isWon = false;
    p.runForFixtures().runOver = false;
    p.runForFixtures().reviving = false;
    p.runForFixtures().isAttacking = false;
    p.runForFixtures().isFlying = false;
    runner.setScale(1.0f);
    runner.bigFrames = 0;
    p.runForFixtures().scrollSpeed = 0;
    p.scrollWorld();
    const bool big = pace_ == Pace::Big || pace_ == Pace::BigFull;
    p.runForFixtures().isFlying = pace_ == Pace::Flying;
    runner.setScale(big ? kBigScale : 1.0f);
    runner.bigFrames = big ? kBigForGood : 0;
    if (pace_ == Pace::BigFull) {
        for (int frame = 0; frame < kSettleFrames; ++frame) {
            const float before = p.run().scrollSpeed;
            p.scrollWorld();
            if (p.run().scrollSpeed == before) {
                break;
            }
        }
    }
}

void SegmentWorld::advance() {
    game::GamePlayScene& p = play();
    p.scrollWorld();
    settled_.clear();
    for (const auto& segment : p.run().segments) {
        settled_.emplace_back(segment.get(), segment->getChildren());
    }
    if (auto* audio = dynamic_cast<engine::RecordingAudio*>(&engine::AudioEngine::shared())) {
        audio->clear();
    }
    engine::AutoreleasePool::drain();
}

bool SegmentWorld::pastSegment() const {
    return after_->getPositionX() <= static_cast<float>(kRunnerX);
}

// Counted from the segment after it, which is still scrolled when the one under test is gone.
int SegmentWorld::column() const {
    const float left = after_->getPositionX() - game::kSegmentWidth;
    return (kRunnerX - static_cast<int>(left)) / game::kTileSide;
}

std::vector<JewelCell> SegmentWorld::jewels() const {
    std::vector<JewelCell> cells;
    engine::TMXLayer* layer = underTest_->getLayer(game::kJewelLayer);
    if (layer == nullptr) {
        return cells;
    }
    for (int row = 0; row < game::kSegmentRows; ++row) {
        for (int column = 0; column < game::kSegmentColumns; ++column) {
            if (layer->getTileAt(column, row) != nullptr) {
                cells.push_back({column, row});
            }
        }
    }
    return cells;
}

float SegmentWorld::segmentX() const {
    return after_->getPositionX() - game::kSegmentWidth;
}

const engine::TmxTemplate& SegmentWorld::segmentMap() const {
    return underTest_->getTemplate();
}

float SegmentWorld::runnerX() {
    return static_cast<float>(kRunnerX);
}

namespace {

engine::Rect onScreen(const engine::Node& node) {
    const engine::Rect box = node.getBoundingBox();
    const engine::Node* parent = node.getParent();
    if (parent == nullptr) {
        return box;
    }
    const engine::Vec2 low = parent->convertToWorldSpace({box.minX(), box.minY()});
    const engine::Vec2 high = parent->convertToWorldSpace({box.maxX(), box.maxY()});
    return {low, {high.x - low.x, high.y - low.y}};
}

} // namespace

std::vector<engine::Rect> SegmentWorld::controlsAhead() const {
    std::vector<engine::Rect> rects;
    const game::GamePlayScene& p = play();
    std::vector<const engine::Node*> controls{p.run().jumpButton};
    if (const game::GamePlayMenuLayer* hud = p.hud()) {
        controls.push_back(hud->bigButton);
        controls.push_back(hud->shieldButton);
    }
    for (const engine::Node* control : controls) {
        if (control != nullptr) {
            rects.push_back(onScreen(*control));
        }
    }
    return rects;
}

bool SegmentWorld::mayTap(const RunnerState& state) const {
    return pace_ == Pace::Flying || state.jumps < kTapsOnFoot;
}

float SegmentWorld::scrollSpeed() const {
    return play().run().scrollSpeed;
}

bool SegmentWorld::handsOver(const RunnerState& state) const {
    return pace_ == Pace::Flying || state.jumps < kTapsOnFoot;
}

StepResult SegmentWorld::step(const RunnerState& state, bool tap) {
    game::GamePlayScene& p = play();
    game::PlayerSprite& runner = *p.run().player;
    runner.setPositionY(state.y);
    runner.verticalSpeed = state.speed;
    runner.jumpCount = state.jumps;
    runner.lives = kFullLives;
    runner.power = pace_ == Pace::Flying ? kFullPower : 0;
    p.runForFixtures().isInvincible = false;
    p.runForFixtures().shakeSteps = 0;
    if (tap) {
        p.jump(nullptr);
    }
    // The probes of this frame's pickup, from the tile at the runner's feet before it moves.
    const engine::Vec2 feet = p.getPoint(kRunnerX, static_cast<int>(runner.getPositionY()),
                                         static_cast<int>(underTest_->getPositionX()),
                                         static_cast<int>(underTest_->getPositionY()));
    p.movePlayer();

    StepResult result;
    result.after = {runner.getPositionY(), runner.verticalSpeed, runner.jumpCount};
    result.feet = {static_cast<int>(feet.x), static_cast<int>(feet.y)};
    if (pace_ == Pace::Flying) {
        result.after.jumps = std::min(result.after.jumps, kWingBeatTaps);
    }
    result.hurt = p.run().shakeSteps != 0 || runner.lives != kFullLives;
    engine::TMXLayer* layer = pastSegment() ? nullptr : underTest_->getLayer(game::kJewelLayer);
    if (layer != nullptr) {
        for (int index = 1; index <= kProbeCount; ++index) {
            const engine::Vec2 probe = p.jewelProbeTile(feet, index);
            const int column = static_cast<int>(probe.x);
            const int row = static_cast<int>(probe.y);
            if (column < 0 || column >= game::kSegmentColumns || row < 0 || row >= game::kSegmentRows) {
                continue;
            }
            engine::Sprite* jewel = layer->getTileAt(column, row);
            if (jewel != nullptr && !jewel->isVisible()) {
                result.jewels.push_back({column, row});
                jewel->setVisible(true);
            }
        }
    }
    undoFrameEffects();
    return result;
}

// Landing dust, jump flashes and pickup flashes are children the frame added to a segment; the
// runner's animations and the layer's thump are actions. None of them moves the runner.
void SegmentWorld::undoFrameEffects() {
    game::GamePlayScene& p = play();
    p.run().player->stopAllActions();
    p.stopAllActions();
    for (auto& [segment, children] : settled_) {
        if (segment->getChildrenCount() == children.size()) {
            continue;
        }
        for (engine::Node* child : std::vector(segment->getChildren())) {
            if (std::find(children.begin(), children.end(), child) == children.end()) {
                segment->removeChild(child, true);
            }
        }
    }
}

void SegmentWorld::layOutForRealFrames(const std::string& file, const RunnerState& state) {
    layOut(file, Pace::Running);
    game::GamePlayScene& p = play();
    for (int tag = game::kFirstEnemyTag; tag <= game::kLastEnemyTag; ++tag) {
        while (underTest_->getChildByTag(tag) != nullptr) {
            underTest_->removeChildByTag(tag, true);
        }
    }
    for (const auto& segment : p.run().segments) {
        segment->setPositionX(segment->getPositionX() + p.run().scrollSpeed);
    }
    game::PlayerSprite& runner = *p.run().player;
    runner.setPositionY(state.y);
    runner.verticalSpeed = state.speed;
    runner.jumpCount = state.jumps;
    runner.lives = kFullLives;
    runner.power = 0;
    // The search's pickups counted into the run; a real frame would take them for a stage won.
    runner.runMoney = 0;
    runner.distance = 0;
    runner.playJumpAction(runner.getRunAction());
    p.runForFixtures().isInvincible = false;
    p.runForFixtures().invincibleFrames = 0;
    p.runForFixtures().shakeSteps = 0;
    engine::AutoreleasePool::drain();
}

RunnerState SegmentWorld::runner() const {
    const game::PlayerSprite& runner = *play().run().player;
    return {runner.getPositionY(), runner.verticalSpeed, runner.jumpCount};
}

bool SegmentWorld::runnerHurt() const {
    return play().run().player->lives != kFullLives || play().run().shakeSteps != 0;
}

RunnerState SegmentWorld::measureStanding() {
    layOut(flatFile_, Pace::Running);
    RunnerState state{kSettleFromY, 0, kTapsOnFoot};
    for (int frame = 0; frame < kSettleFrames; ++frame) {
        advance();
        state = step(state, false).after;
        if (state.jumps == 0 && state.speed == 0) {
            break;
        }
    }
    return state;
}

RunnerState SegmentWorld::bigFloor() const {
    auto& self = const_cast<SegmentWorld&>(*this);
    self.layOut(flatFile_, Pace::Big);
    // The game lifts a big runner from the ground to its floor.
    return self.step(standing_, false).after;
}

RunnerState SegmentWorld::lowFlight() const {
    auto& self = const_cast<SegmentWorld&>(*this);
    self.layOut(flatFile_, Pace::Flying);
    // A flight left alone sinks until the game holds it at its lowest.
    RunnerState state{kHighFlightY, 0, kWingBeatTaps};
    for (int frame = 0; frame < kSettleFrames; ++frame) {
        self.advance();
        const RunnerState next = self.step(state, false).after;
        if (next == state) {
            break;
        }
        state = next;
    }
    return state;
}

} // namespace verify

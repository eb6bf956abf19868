#include "game/play/game_play_scene.h"

#include "game/avatar/player_sprite.h"
#include "game/core/node_helpers.h"
#include "game/play/enemy_kinds.h"

#include "engine/base/log.h"
#include "engine/tilemap/tmx_tiled_map.h"
#include "engine/ui/progress_timer.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace game {
namespace {

// The segment every list starts with: plain ground the runner cannot come to grief on. The stream
// falls back on it wherever a hard stretch would be unfair.
constexpr int kSafeSegment = 0;
// The segment the tutorial's attack and power-pill lessons are played on.
constexpr int kLessonSegment = 2;
// Below this power-bar percentage a flight is about to end, so the next segment must be safe.
constexpr float kFlightEndingPercent = 20;
// In its last frames, big mode hands over to safe segments so the runner does not shrink over a gap.
constexpr int kBigEndingFrames = 149;

// Scroll speeds in points per frame. Running settles at kRunSpeed; a flight scrolls at kFlightSpeed
// and eases back by kSlowDownStep a frame after it; a rescue or the win dash speeds up by
// kRevivingSpeedUp a frame to kFlightSpeed; big mode speeds up by kBigSpeedUp a frame to kBigSpeed;
// after the run is over the world coasts to a stop, kCoastStep slower a frame.
constexpr float kRunSpeed = 8;
constexpr float kFlightSpeed = 21;
constexpr float kBigSpeed = 14;
constexpr double kSlowDownStep = 0.3;
constexpr double kRevivingSpeedUp = 0.2;
constexpr double kBigSpeedUp = 0.1;
constexpr double kCoastStep = 0.05;
// Distance grows by scrollSpeed / kSpeedPerDistance for every live segment each frame.
constexpr float kSpeedPerDistance = 7;

// The big board drawn on segments while the runner is big; it blinks (5 frames on, 5 off) in the
// last kBoardBlinkFrames + 1 frames of big mode.
constexpr const char* kBigBoardImage = "bigBoard.png";
constexpr engine::Vec2 kBigBoardAt{0, 123};
constexpr int kBigBoardZOrder = 20;
constexpr int kBoardBlinkFrames = 99;
constexpr int kBoardBlinkPeriod = 5;

// Enemies draw above the tiles of their segment.
constexpr int kEnemyZOrder = 50;

float addInDouble(float value, double step) {
    return static_cast<float>(static_cast<double>(value) + step);
}

// A map with the segment's size and nothing in it: no ground, no jewels, no enemies.
std::shared_ptr<const engine::TmxTemplate> emptySegmentTemplate(const std::string& name) {
    static const std::string kEmptyMap = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                         "<map version=\"1.8\" orientation=\"orthogonal\" "
                                         "renderorder=\"right-down\" width=\"25\" height=\"15\""
                                         " tilewidth=\"32\" tileheight=\"32\" infinite=\"0\"></map>\n";
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(kEmptyMap.data());
    return engine::TmxTemplate::parse({bytes, kEmptyMap.size()}, name, name + " (empty stand-in)");
}

} // namespace

void GamePlayScene::createTMXTiledMap() {
    if (trial) {
        appendSegment(trial->nextSegment(*this));
        return;
    }
    int index = std::rand() % mapCount;
    if (isFlying && powerBar->getPercentage() < kFlightEndingPercent) {
        index = kSafeSegment;
    }
    if (reviving) {
        index = kSafeSegment;
    }
    if (tutorialActive) {
        index = (tutorialStep == 2 || tutorialStep == 4) ? kLessonSegment : kSafeSegment;
    }
    if (player->bigFrames >= 1 && player->bigFrames <= kBigEndingFrames) {
        index = kSafeSegment;
    }
    createTMXTiledMap(index);
}

void GamePlayScene::createTMXTiledMap(int index) {
    if (index < 0 || index >= static_cast<int>(mapFiles.size())) {
        engine::logf("GamePlayScene: no segment file %d in a list of %zu; using the first", index,
                     mapFiles.size());
        index = kSafeSegment;
    }
    appendSegment(loadSegment(mapFiles[static_cast<std::size_t>(index)]));
}

void GamePlayScene::appendSegment(engine::TMXTiledMap* segment) {
    if (segment == nullptr) {
        return;
    }
    segment->setAnchorPoint({0, 0});
    const float x = lastSegment == nullptr ? 0 : lastSegment->getPositionX() + kSegmentWidth;
    segment->setPosition(x, 0);
    lastSegment = segment;
    addChild(segment, 0, kSegmentTag);
    segments.emplace_back(segment);
    addEnemies(segment);
}

// A file that cannot be loaded has been named in the log with its fault by the map loader; the run
// goes on over an empty stretch of the same width in its place.
engine::TMXTiledMap* GamePlayScene::loadSegment(const char* file) {
    if (engine::TMXTiledMap* segment = engine::TMXTiledMap::create(file)) {
        return segment;
    }
    return engine::TMXTiledMap::createWithTemplate(emptySegmentTemplate(file));
}

void GamePlayScene::addEnemies(engine::TMXTiledMap* segment) {
    const engine::TmxObjectGroup* group = segment->getObjectGroup("enemy");
    if (group == nullptr) {
        return;
    }
    for (const engine::TmxObject& object : group->objects) {
        const int x = std::atoi(object.text("x").c_str());
        const int y = std::atoi(object.text("y").c_str());
        const int kind = std::rand() % (kLastEnemyTag - kFirstEnemyTag + 1) + kFirstEnemyTag;
        if (engine::Sprite* enemy = getEnemySprite(x, y, kind)) {
            segment->addChild(enemy, kEnemyZOrder, kind);
        }
    }
}

void GamePlayScene::scrollWorld() {
    updateScrollSpeed();
    const auto& children = getChildren();
    for (std::size_t i = 0; i < children.size();) {
        auto* segment =
            children[i]->getTag() == kSegmentTag ? dynamic_cast<engine::TMXTiledMap*>(children[i]) : nullptr;
        if (segment == nullptr) {
            ++i;
            continue;
        }
        scrollSegment(segment);
        if (segment->getPositionX() + kSegmentWidth < 0) {
            dropSegment(segment);
            continue;
        }
        ++i;
    }
    if (lastSegment != nullptr && lastSegment->getPositionX() < kAppendBeforeX) {
        createTMXTiledMap();
    }
}

void GamePlayScene::updateScrollSpeed() {
    if (runOver) {
        scrollSpeed = scrollSpeed > 0 ? addInDouble(scrollSpeed, -kCoastStep) : 0;
        return;
    }
    const bool big = isBig();
    if (!reviving && !big) {
        if (isFlying && !isWon) {
            scrollSpeed = kFlightSpeed;
        } else {
            scrollSpeed = scrollSpeed > kRunSpeed ? addInDouble(scrollSpeed, -kSlowDownStep) : kRunSpeed;
        }
    }
    if (reviving && scrollSpeed < kFlightSpeed) {
        scrollSpeed = addInDouble(scrollSpeed, kRevivingSpeedUp);
    }
    if (big && scrollSpeed < kBigSpeed) {
        scrollSpeed = addInDouble(scrollSpeed, kBigSpeedUp);
    }
}

void GamePlayScene::scrollSegment(engine::TMXTiledMap* segment) {
    segment->setPositionX(segment->getPositionX() - scrollSpeed);
    // The fraction is dropped every time, once for every live segment.
    player->distance =
        static_cast<int>(static_cast<float>(player->distance) + scrollSpeed / kSpeedPerDistance);
    if (isBig()) {
        showBigBoard(segment);
        if (player->bigFrames <= kBoardBlinkFrames) {
            segment->getChildByTag(kBigBoardTag)
                ->setVisible((player->bigFrames / kBoardBlinkPeriod) % 2 == 1);
        }
    } else if (engine::Node* board = segment->getChildByTag(kBigBoardTag)) {
        board->setVisible(false);
    }
}

void GamePlayScene::showBigBoard(engine::Node* node) {
    engine::Node* board = node->getChildByTag(kBigBoardTag);
    if (board == nullptr) {
        engine::Sprite* sprite = spriteOrEmpty(kBigBoardImage);
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(kBigBoardAt);
        node->addChild(sprite, kBigBoardZOrder, kBigBoardTag);
    } else if (!board->isVisible()) {
        board->setVisible(true);
    }
}

void GamePlayScene::dropSegment(engine::TMXTiledMap* segment) {
    // Held until it has left both the tree and the list, so removing it from either is safe.
    engine::RefPtr<engine::TMXTiledMap> keep(segment);
    removeChild(segment, true);
    segments.erase(std::remove(segments.begin(), segments.end(), keep), segments.end());
    if (lastSegment == segment) {
        lastSegment = nullptr;
    }
}

} // namespace game

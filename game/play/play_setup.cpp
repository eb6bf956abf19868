#include "game/play/game_play_scene.h"

#include "game/avatar/player_sprite.h"
#include "game/core/node_helpers.h"
#include "game/data/saved_keys.h"
#include "game/data/stage_tasks.h"
#include "game/play/play_controls.h"

#include "engine/action/repeat.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/sprite/animate.h"
#include "engine/sprite/sprite_batch_node.h"
#include "engine/sprite/sprite_frame_cache.h"
#include "engine/ui/label_atlas.h"
#include "engine/ui/progress_timer.h"

#include <cstdio>

namespace game {
namespace {

// Draw order of the play layer: segments (0) under the avatar (1), the hurt overlay above both,
// every control and indicator above that, and the fire warnings above everything.
constexpr int kHurtOverlayZOrder = 11;
constexpr int kControlsZOrder = 50;
constexpr int kWarningLayerZOrder = 500;

// The sheets of the run's effects and enemies. The revival's sheet and the result board's fireworks
// load when they are first needed (most runs need neither): the first frame comes sooner.
constexpr const char* kSheetsBeforeWarning[] = {"eat.plist", "fire.plist"};
constexpr const char* kSheetsAfterWarning[] = {
    "root.plist",       "jump_light.plist", "enemy_att.plist", "enemy2_att.plist",
    "enemy3_att.plist", "power.plist",      "load_new.plist",  "bigLoad.plist",
};

// The set-up's fire stands at the end of a sweep, its warning at the left edge, both hidden from
// the runner until the first real fire replaces them.
constexpr engine::Vec2 kFirstFireAt{-200, 100};
constexpr engine::Vec2 kFirstWarningAt{0, 100};

// The coin strip "coin.png" holds three 32 × 32 coins side by side.
constexpr const char* kCoinStrip = "coin.png";
constexpr float kCoinSide = 32;

// The goal board in the upper-left corner, its goal picture and its progress marker. The marker
// pulses to 1.2 over 0.4 s and back to 1 over 0.2 s; longer times make it beat slower.
constexpr engine::Vec2 kGoalBoardAt{10, 438};
constexpr engine::Vec2 kGoalTypeIconAt{100, 40};
constexpr engine::Vec2 kGoalMarkerAt{39, 15};
constexpr float kMarkerPulseScale = 1.2f;
constexpr float kMarkerPulseUpSeconds = 0.4f;
constexpr float kMarkerPulseDownSeconds = 0.2f;

// The power bar: its frame, the filling drawn inside it and the glow shown when power is nearly full.
constexpr engine::Vec2 kPowerBarFrameAt{296, 50};
constexpr engine::Vec2 kPowerBarAt{295, 50};
constexpr engine::Vec2 kPowerGlowAt{319, 80};

// One life icon per life, 50 points apart along the top of the screen.
constexpr float kFirstLifeIconX = 245;
constexpr float kLifeIconSpacing = 50;
constexpr float kLifeIconY = 430;

// The run's gold as digits; never shown, but the result board copies its text.
constexpr engine::Vec2 kGoldLabelAt{108, 405};
constexpr int kGoldDigitWidth = 16;
constexpr int kGoldDigitHeight = 20;

// How often the big-step tremor is tested, in seconds; a shorter interval shakes more often.
constexpr float kRootTremorInterval = 0.2f;

engine::Sprite* placedSprite(const std::string& image, engine::Vec2 anchor, engine::Vec2 at) {
    engine::Sprite* sprite = spriteOrEmpty(image);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    return sprite;
}

int* counterFor(PlayerSprite& player, GoalType type) {
    switch (type) {
    case GoalType::Gold:
        return &player.runMoney;
    case GoalType::Distance:
        return &player.distance;
    case GoalType::AllKills:
        return &player.killCount;
    case GoalType::Enemy3Kills:
        return &player.enemy3Kills;
    case GoalType::Enemy1Kills:
        return &player.enemy1Kills;
    case GoalType::Enemy2Kills:
        return &player.enemy2Kills;
    }
    return nullptr;
}

} // namespace

bool GamePlayScene::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    tutorialStep = 0;
    droppedTool = nullptr;
    userDefaults = SavedState{};
    chooseTutorialRun();
    goalDoneMark = nullptr;
    const CatalogueRun files = segmentListForStyle(mapStyle);
    mapFiles.clear();
    for (int n = 1; n <= files.length; ++n) {
        mapFiles.push_back(files.frame(n));
    }
    mapCount = files.length;
    warningLayer = engine::Node::create();
    addChild(warningLayer, kWarningLayerZOrder);
    goalValue = stageTaskFor(stageIndex).value;

    runOver = false;
    isInvincible = true;
    reviving = false;
    scrollSpeed = 7;
    invincibleFrames = 0;
    shakeSteps = 0;
    frameCount = 0;
    lastSegment = nullptr;
    isWon = false;

    loadSheets();
    registerWholeImageFrames();
    createFireSprite();
    setTag(kPlayLayerTag);
    setTouchEnabled(true);
    segments.clear();
    schedule("createRootSprite", kRootTremorInterval, [this](float dt) { createRootSprite(dt); });
    scheduleUpdate();
    createPlayer();
    pointGoalCounter();
    // The run starts on two copies of the list's first, safe segment.
    createTMXTiledMap(0);
    createTMXTiledMap(0);
    createOverlayAndCoinBatch();
    createButtons();
    createGoalBoard();
    createPowerBarFrameAndFireLayer();
    createBarsAndGlow();
    createLifeIcons();
    createGoldLabel();
    return true;
}

// Only the first run ever is the tutorial run; it stays the only one even if it is abandoned.
void GamePlayScene::chooseTutorialRun() {
    if (userDefaults.getBool(saved_keys::kIsGuide, true)) {
        tutorialActive = true;
        userDefaults.setBool(saved_keys::kIsGuide, false);
    } else {
        tutorialActive = false;
    }
}

void GamePlayScene::loadSheets() {
    auto& frames = engine::SpriteFrameCache::shared();
    for (const char* sheet : kSheetsBeforeWarning) {
        frames.addSpriteFramesWithFile(sheet);
    }
    fireWarning = makeFireWarning(kFirstWarningAt);
    fireWarning->setVisible(false);
    addChild(fireWarning, kControlsZOrder);
    for (const char* sheet : kSheetsAfterWarning) {
        frames.addSpriteFramesWithFile(sheet);
    }
}

// The pieces of defeated enemies are whole pictures. Registering them as frames now loads their
// textures before the first defeat, so that frame does not wait on the disk.
void GamePlayScene::registerWholeImageFrames() {
    auto& frames = engine::SpriteFrameCache::shared();
    const char* pieces[] = {kCatalogueEnemy1Hurt.frame(1), kCatalogueEnemy1Hurt.frame(2),
                            kCatalogueEnemy2Hurt.frame(2), kCatalogueEnemy3Hurt.frame(2)};
    for (const char* piece : pieces) {
        if (engine::SpriteFrame* frame = engine::SpriteFrame::create(piece)) {
            frames.addSpriteFrame(frame, piece);
        }
    }
    for (int n = 1; n <= kCatalogueCoins.length; ++n) {
        const engine::Rect square(kCoinSide * static_cast<float>(n - 1), 0, kCoinSide, kCoinSide);
        if (engine::SpriteFrame* frame = engine::SpriteFrame::create(kCoinStrip, square)) {
            frames.addSpriteFrame(frame, kCatalogueCoins.frame(n));
        }
    }
}

void GamePlayScene::createFireSprite() {
    fireSprite = makeFire(kFirstFireAt);
    addChild(fireSprite, kControlsZOrder);
}

// The tutorial run always has the pet, so the first run shows what the shop sells.
void GamePlayScene::createPlayer() {
    player = PlayerSprite::create();
    addChild(player, kPlayerZOrder, kPlayerTag);
    if (userDefaults.getBool(saved_keys::kIsPetHava, false) || tutorialActive) {
        addChild(player->petSprite.get(), kPetZOrder);
    } else {
        player->petSprite = nullptr;
    }
}

void GamePlayScene::pointGoalCounter() {
    goalCounter = counterFor(*player, stageTaskFor(stageIndex).type);
}

void GamePlayScene::createOverlayAndCoinBatch() {
    hurtOverlay = placedSprite("hurt.png", {0, 0}, {0, 0});
    // The overlay shows only while the runner is invulnerable, which the frame update tells it from
    // the first frame on; until then it stays clear.
    hurtOverlay->setOpacity(0);
    addChild(hurtOverlay, kHurtOverlayZOrder);
    coinBatch.reset(engine::SpriteBatchNode::create(kCoinStrip));
    if (coinBatch && player->petSprite) {
        player->petSprite->addChild(coinBatch.get(), kControlsZOrder);
    }
}

void GamePlayScene::createButtons() {
    attackButton = placedSprite("attMenu.png", {0.5f, 0.5f}, kAttackButtonAt);
    attackButtonLocked = placedSprite("attMenuLock.png", {0.5f, 0.5f}, kAttackButtonAt);
    attackButtonLocked->setVisible(false);
    jumpButton = placedSprite("jumpMenu.png", {0.5f, 0.5f}, kJumpButtonAt);
    jumpButtonLocked = placedSprite("jumpMenuLock.png", {0.5f, 0.5f}, kJumpButtonAt);
    jumpButtonLocked->setVisible(false);
    addChild(attackButton, kControlsZOrder);
    addChild(attackButtonLocked, kControlsZOrder);
    addChild(jumpButton, kControlsZOrder);
    addChild(jumpButtonLocked, kControlsZOrder);
}

void GamePlayScene::createGoalBoard() {
    goalBoard = placedSprite("taskBoardInGame.png", {0, 0.5f}, kGoalBoardAt);
    addChild(goalBoard, kControlsZOrder);
    char icon[32];
    std::snprintf(icon, sizeof icon, "taskType%d.png", static_cast<int>(stageTaskFor(stageIndex).type));
    goalTypeIcon = placedSprite(icon, {0.5f, 0.5f}, kGoalTypeIconAt);
    goalMarker = placedSprite("taskIndex.png", {0.5f, 0.5f}, kGoalMarkerAt);
    goalBoard->addChild(goalTypeIcon);
    goalBoard->addChild(goalMarker);
    goalMarker->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(kMarkerPulseUpSeconds, kMarkerPulseScale),
                                  engine::ScaleTo::create(kMarkerPulseDownSeconds, 1.0f)})));
}

void GamePlayScene::createPowerBarFrameAndFireLayer() {
    addChild(placedSprite(ResourceCatalogue[kCataloguePowerBar], {0, 0}, kPowerBarFrameAt), kControlsZOrder);
    fireLayer = engine::Node::create();
    addChild(fireLayer, kControlsZOrder);
    addFire();
}

void GamePlayScene::createBarsAndGlow() {
    powerBar = engine::ProgressTimer::create(spriteOrEmpty(ResourceCatalogue[kCataloguePowerProgress]));
    powerBar->setType(engine::ProgressTimerType::Bar);
    powerBar->setMidpoint({0, 0});
    powerBar->setBarChangeRate({1, 0});
    powerBar->setAnchorPoint({0, 0});
    powerBar->setPosition(kPowerBarAt);
    powerBar->setPercentage(0);
    addChild(powerBar, kControlsZOrder);

    attackCooldown = engine::ProgressTimer::create(spriteOrEmpty("CD.png"));
    attackCooldown->setType(engine::ProgressTimerType::Radial);
    attackCooldown->setAnchorPoint({0.5f, 0.5f});
    attackCooldown->setPosition(kAttackButtonAt);
    attackCooldown->setPercentage(0);
    addChild(attackCooldown, kControlsZOrder);

    engine::Sprite* glow = getPowerSprite();
    glow->setAnchorPoint({0.5f, 0.5f});
    glow->setPosition(kPowerGlowAt);
    glow->setVisible(false);
    addChild(glow, kControlsZOrder, kPowerGlowTag);
}

void GamePlayScene::createLifeIcons() {
    for (int i = 0; i < kLifeCount; ++i) {
        const engine::Vec2 at{kFirstLifeIconX + kLifeIconSpacing * static_cast<float>(i), kLifeIconY};
        addChild(placedSprite("blood.png", {0.5f, 0.5f}, at), kControlsZOrder, kFirstLifeIconTag + i);
    }
}

void GamePlayScene::createGoldLabel() {
    goldLabel = engine::LabelAtlas::create("1", "runNum.png", kGoldDigitWidth, kGoldDigitHeight, '0');
    goldLabel->setAnchorPoint({0, 0.5f});
    goldLabel->setPosition(kGoldLabelAt);
    goldLabel->setVisible(false);
    addChild(goldLabel, kControlsZOrder);
}

} // namespace game

#include "game/hud/game_play_menu_layer.h"

#include "game/play/game_play_scene.h"

#include "engine/sprite/sprite_batch_node.h"
#include "engine/sprite/sprite_frame_cache.h"
#include "engine/ui/menu_item_image.h"

namespace game {
namespace {

// The result board's fireworks: their sheet, its picture, and their place under everything else.
constexpr const char* kFireworkSheet = "firework.plist";
constexpr const char* kFireworkPicture = "firework.png";
constexpr int kFireworkZOrder = 0;

} // namespace

GamePlayMenuLayer* GamePlayMenuLayer::create() {
    return engine::createAutoreleased<GamePlayMenuLayer>();
}

GamePlayMenuLayer::~GamePlayMenuLayer() = default;

// The HUD is built bottom to top: the buttons with their counters, the revival button, the menu the
// tutorial pictures join, then the boards. The pieces live in hud_layout.cpp. The firework batch
// and the tutorial pictures are made when first shown: they are large pictures most runs never
// show, and decoding them would delay the first frame.
bool GamePlayMenuLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    bonusShown = 0;
    runGold = 0;
    fireworksLeft = kFireworkCount;
    setTag(kHudLayerTag);
    boardSpeed = 7.0f;
    scheduleUpdate();
    createGoldStore();
    createResultTitle();
    createHudButtons();
    createItemLabels();
    createReliveButton();
    createTeacherItems();
    createBoards();
    // The Back key has no action of its own during a run, but the layer listens for it.
    setKeypadEnabled(true);
    return true;
}

// Runs only while the engine runs: the pause board and the tutorial pictures stop it.
void GamePlayMenuLayer::update(float /*frame-based: dt is not used*/) {
    refreshItemCounts();
    GamePlayScene* play = playLayer();
    if (play == nullptr) {
        return;
    }
    if (play->run().runOver) {
        advanceResultBoard();
    }
    if (reliveButton != nullptr && reliveButton->isVisible()) {
        advanceReliveWindow();
    }
}

engine::SpriteBatchNode* GamePlayMenuLayer::fireworks() {
    if (fireworkBatch == nullptr) {
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kFireworkSheet);
        fireworkBatch = engine::SpriteBatchNode::create(kFireworkPicture);
        addChild(fireworkBatch, kFireworkZOrder);
    }
    return fireworkBatch;
}

GamePlayScene* GamePlayMenuLayer::playLayer() const {
    engine::Node* parent = getParent();
    return parent == nullptr ? nullptr : dynamic_cast<GamePlayScene*>(parent->getChildByTag(kPlayLayerTag));
}

} // namespace game

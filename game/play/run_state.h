#pragma once

#include "game/data/saved_state.h"
#include "game/play/segment_trial.h"

#include "engine/base/ref_ptr.h"
#include "engine/sprite/sprite_batch_node.h"
#include "engine/tilemap/tmx_tiled_map.h"

#include <memory>
#include <vector>

namespace engine {
class LabelAtlas;
class Node;
class ProgressTimer;
class Sprite;
} // namespace engine

namespace game {

class PlayerSprite;

// Everything one run is, in the order the run describes it: the avatar, the stream of segments, the
// stage goal, the flags of the run's phase and the controls and indicators the play layer draws.
// The play layer's steps change it; the HUD, the bot and the dump read it through
// `GamePlayScene::run()` and change it only through the play layer's named functions.
struct RunState {
    int shakeSteps = 0;
    engine::Sprite* hurtOverlay = nullptr;
    engine::Sprite* goalBoard = nullptr;
    engine::Sprite* goalTypeIcon = nullptr;
    engine::Sprite* goalDoneMark = nullptr;
    // Held by the layer as well as by the pet it is drawn on, so a run that loses its pet keeps a
    // valid batch (a run without a pet never draws it).
    engine::RefPtr<engine::SpriteBatchNode> coinBatch;
    engine::ProgressTimer* powerBar = nullptr;
    engine::ProgressTimer* attackCooldown = nullptr;
    engine::TMXTiledMap* lastSegment = nullptr;
    // The live segments, oldest first.
    std::vector<engine::RefPtr<engine::TMXTiledMap>> segments;
    engine::Sprite* reviveSprite = nullptr;
    engine::Sprite* fireSprite = nullptr;
    engine::Sprite* fireWarning = nullptr;
    engine::Sprite* attackButton = nullptr;
    engine::Sprite* attackButtonLocked = nullptr;
    engine::Sprite* jumpButton = nullptr;
    engine::Sprite* jumpButtonLocked = nullptr;
    engine::Sprite* goalMarker = nullptr;
    engine::Node* fireLayer = nullptr;
    engine::Node* warningLayer = nullptr;
    int frameCount = 0;
    int invincibleFrames = 0;
    engine::Sprite* droppedTool = nullptr;
    SavedState userDefaults;
    int winStepCount = 0;
    bool isAttacking = false;
    bool isFlying = false;
    engine::LabelAtlas* goldLabel = nullptr;
    float scrollSpeed = 7;
    PlayerSprite* player = nullptr;
    bool isWon = false;
    std::vector<const char*> mapFiles;
    int mapCount = 0;
    bool tutorialActive = false;
    int tutorialStep = 0;
    int mapStyle = 0;
    int stageIndex = 0;
    bool runOver = false;
    bool isInvincible = true;
    bool reviving = false;
    int goalValue = 0;
    int* goalCounter = nullptr;
    // Set for a designer's trial of one segment; null in every ordinary run.
    std::shared_ptr<SegmentTrial> trial;
};

} // namespace game

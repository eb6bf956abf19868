#include "game/play/game_play_scene.h"

#include "game/avatar/player_sprite.h"
#include "game/core/node_helpers.h"
#include "game/core/sound_effect.h"

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/fade.h"
#include "engine/action/move_by.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/sprite/animate.h"
#include "engine/sprite/sprite_frame_cache.h"

namespace game {
namespace {

// The pet swoops down to the runner's place, growing, in kPetSwoopSeconds.
constexpr engine::Vec2 kPetSwoopTo{370, 170};
constexpr float kPetSwoopScale = 1.7f;
constexpr float kPetSwoopSeconds = 0.8f;
// After a revival the pet fades away over this long and leaves the run.
constexpr float kPetFadeSeconds = 1;

// The revival animation stands over the runner's place above everything; it waits
// kReviveDelaySeconds, sounds, and plays its 15 frames at kReviveFrameSeconds (2.8 s in all).
// Longer times keep the run waiting longer.
constexpr engine::Vec2 kReviveAt{230, 130};
constexpr engine::Vec2 kReviveAnchor{0.5f, 0};
constexpr int kReviveZOrder = 500;
constexpr float kReviveDelaySeconds = 1.3f;
constexpr const char* kReviveFrameFormat = "revive (%d).png";
// The revival's frames, loaded at the first revival: a large sheet most runs never show.
constexpr const char* kReviveSheet = "revive.plist";
constexpr int kReviveFrameCount = 15;
constexpr float kReviveFrameSeconds = 0.1f;
constexpr const char* kReviveSound = "addLife.ogg";
// A runner revived with a pill starts again at this height, above any floor of a segment.
constexpr float kReviveHeight = 190;

} // namespace

// The pet rescues a runner that fell into a gap; no life is lost, but the pet leaves afterwards.
void GamePlayScene::startPetRescue() {
    clearFires();
    if (engine::Sprite* pet = player->petSprite.get()) {
        pet->runAction(engine::MoveTo::create(kPetSwoopSeconds, kPetSwoopTo));
        pet->runAction(engine::ScaleTo::create(kPetSwoopSeconds, kPetSwoopScale));
    }
    player->setVisible(false);
    playReviveAnimation();
}

// The player took the revival offer (the HUD takes the pill): the runner is lifted above any floor
// and revived.
void GamePlayScene::reviveWithPill() {
    reviving = true;
    player->setPositionY(kReviveHeight);
    startPillRevival();
}

// The tutorial run's last lesson is done; the run goes on as an ordinary one.
void GamePlayScene::endTutorial() {
    tutorialActive = false;
}

// The revival offer closed unused: the run is over.
void GamePlayScene::endRun() {
    runOver = true;
}

// The revival with a power pill, once `reviving` is set and the runner lifted.
void GamePlayScene::startPillRevival() {
    playSoundEffect(kReviveSound);
    clearFires();
    player->setVisible(false);
    for (int i = 0; i < kLifeCount; ++i) {
        if (engine::Node* icon = getChildByTag(kFirstLifeIconTag + i)) {
            icon->setScale(1);
            icon->stopAllActions();
        }
    }
    // A pill revival gives every life back.
    player->lives = kMaxLives;
    playReviveAnimation();
}

void GamePlayScene::playReviveAnimation() {
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kReviveSheet);
    reviveSprite = engine::Sprite::create();
    reviveSprite->setAnchorPoint(kReviveAnchor);
    reviveSprite->setPosition(kReviveAt);
    reviveSprite->runAction(engine::Sequence::create({
        engine::DelayTime::create(kReviveDelaySeconds),
        engine::CallFunc::create([this] { playReviveSound(); }),
        engine::Animate::create(animationOfFormat(engine::SpriteFrameCache::shared(), kReviveFrameFormat, 1,
                                                  kReviveFrameCount, kReviveFrameSeconds)),
        engine::CallFuncN::create([this](engine::Node* node) { deleteNodeCallBack(node); }),
    }));
    addChild(reviveSprite, kReviveZOrder);
}

void GamePlayScene::playReviveSound() {
    playSoundEffect(kReviveSound);
}

// The end of a revival animation, or of the pet's fade. After either kind of revival the run goes
// on without a pet.
void GamePlayScene::deleteNodeCallBack(engine::Node* node) {
    removeChild(node, true);
    if (node != reviveSprite) {
        return;
    }
    reviveSprite = nullptr;
    player->setVisible(true);
    reviving = false;
    if (engine::Sprite* pet = player->petSprite.get()) {
        pet->runAction(engine::Sequence::create({
            engine::FadeOut::create(kPetFadeSeconds),
            engine::CallFuncN::create([this](engine::Node* faded) { deleteNodeCallBack(faded); }),
        }));
    }
    player->petSprite = nullptr;
}

} // namespace game

#include "game/avatar/player_sprite.h"

#include "game/core/node_helpers.h"
#include "game/core/sound_effect.h"
#include "game/data/resource_catalogue.h"

#include "engine/action/call_func.h"
#include "engine/action/repeat.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/sprite/animate.h"

namespace game {
namespace {

// The runner's feet sit near the bottom of its pictures; the terrain rules treat the position as
// the feet. It enters the run high above the first segment and falls in.
constexpr engine::Vec2 kPlayerAnchor{0.5f, 0.15f};
constexpr engine::Vec2 kPlayerStart{220, 350};
// The runner enters with the somersault of a double jump, so it counts as two jumps in the air.
constexpr int kStartJumpCount = 2;
// Frames of big mode a power pill gives; longer makes the pill last longer.
constexpr int kBigModeFrames = 500;

// The pet runs behind the runner, a little lower on the screen.
constexpr engine::Vec2 kPetStart{33, 200};

// The sheets that together hold every frame of the runner, its shield and its pet.
constexpr const char* kAvatarSheets[] = {
    "broken.plist", "protect.plist", "att.plist",        "jump_new.plist", "petRun.plist",
    "run.plist",    "fly.plist",     "playerLoad.plist", "petLight.plist",
};
// Two frames cut from single pictures of the same name.
constexpr engine::Rect kSinglePictureFrame{0, 0, 99, 97};

// The shield: where it sits on the runner, its picture, and its pop from nothing to a little over
// full size; a longer pop time makes it grow slower.
constexpr engine::Vec2 kShieldAnchor{0.4f, 0.5f};
constexpr engine::Vec2 kShieldAt{50, 50};
constexpr const char* kShieldFrameFormat = "protect (%d).png";
constexpr int kShieldFrame = 9;
constexpr float kShieldFrameSeconds = 0.1f;
constexpr float kShieldPopScale = 1.2f;
constexpr float kShieldPopSeconds = 0.2f;
// The shield breaking: four frames, 0.07 s each; the shield counts until they have played.
constexpr const char* kBrokenFrameFormat = "broken%d.png";
constexpr int kBrokenFrameCount = 4;
constexpr float kBrokenFrameSeconds = 0.07f;
constexpr const char* kBrokenSound = "broken.ogg";

} // namespace

PlayerSprite* PlayerSprite::create() {
    return engine::createAutoreleased<PlayerSprite>();
}

bool PlayerSprite::init() {
    if (!engine::Sprite::init()) {
        return false;
    }
    resetCounters();
    setAnchorPoint(kPlayerAnchor);
    setPosition(kPlayerStart);
    loadSpriteFrame();
    runAction(getJump2Action());
    setTag(kPlayerTag);
    createPet();
    return true;
}

void PlayerSprite::resetCounters() {
    shieldSprite = nullptr;
    lives = kMaxLives;
    distance = 0;
    runMoney = 0;
    killCount = 0;
    enemy3Kills = 0;
    enemy1Kills = 0;
    enemy2Kills = 0;
    bigFrames = 0;
    jumpCount = kStartJumpCount;
    verticalSpeed = 0.0f;
    power = 0;
}

void PlayerSprite::createPet() {
    petSprite.reset(engine::Sprite::create());
    petSprite->runAction(getPetRunAction());
    petSprite->setAnchorPoint({0, 0});
    petSprite->setPosition(kPetStart);
    petSprite->runAction(getPetMoveAction());
}

void PlayerSprite::loadSpriteFrame() {
    frameCache.reset(&engine::SpriteFrameCache::shared());
    for (const char* sheet : kAvatarSheets) {
        frameCache->addSpriteFramesWithFile(sheet);
    }
    for (int entry : {kCatalogueLoad, kCataloguePlayerHurt}) {
        const char* name = ResourceCatalogue[entry];
        if (engine::SpriteFrame* frame = engine::SpriteFrame::create(name, kSinglePictureFrame)) {
            frameCache->addSpriteFrame(frame, name);
        }
    }
}

void PlayerSprite::playJumpAction(engine::Action* action) {
    stopAllActions();
    runAction(action);
}

void PlayerSprite::playRunAction() {
    playJumpAction(jumpCount != 0 ? getJumpAction() : getRunAction());
}

void PlayerSprite::addProtect() {
    shieldSprite = engine::Sprite::create();
    shieldSprite->setAnchorPoint(kShieldAnchor);
    shieldSprite->setPosition(kShieldAt);
    engine::Animation* glow =
        animationOfFormat(*frameCache, kShieldFrameFormat, kShieldFrame, kShieldFrame, kShieldFrameSeconds);
    shieldSprite->runAction(engine::RepeatForever::create(engine::Animate::create(glow)));
    shieldSprite->setScale(0);
    shieldSprite->runAction(engine::ScaleTo::create(kShieldPopSeconds, kShieldPopScale));
    addChild(shieldSprite);
}

void PlayerSprite::protectBroken() {
    playSoundEffect(kBrokenSound);
    engine::Animation* breaking =
        animationOfFormat(*frameCache, kBrokenFrameFormat, 1, kBrokenFrameCount, kBrokenFrameSeconds);
    shieldSprite->runAction(engine::Sequence::create(
        {engine::Animate::create(breaking), engine::CallFunc::create([this] { deleteCallBack(); })}));
}

void PlayerSprite::deleteCallBack() {
    if (shieldSprite == nullptr) {
        return;
    }
    removeChild(shieldSprite, true);
    shieldSprite = nullptr;
}

void PlayerSprite::growBig() {
    bigFrames = kBigModeFrames;
}

} // namespace game

#include "game/avatar/player_sprite.h"

#include "game/core/node_helpers.h"
#include "game/data/resource_catalogue.h"

#include "engine/action/call_func.h"
#include "engine/action/move_by.h"
#include "engine/action/repeat.h"
#include "engine/action/sequence.h"
#include "engine/sprite/animate.h"

namespace game {
namespace {

// Seconds each frame of a body animation shows. A longer time slows that animation down; the
// run loop's 0.05 s makes ten frames a stride of half a second.
constexpr float kRunFrameSeconds = 0.05f;
constexpr float kJumpFrameSeconds = 0.15f;
constexpr float kSomersaultFrameSeconds = 0.05f;
constexpr float kFlyFrameSeconds = 0.07f;
constexpr float kAttackFrameSeconds = 0.05f;
constexpr float kHurtFrameSeconds = 0.1f;
constexpr float kLandingFrameSeconds = 0.06f;
constexpr float kPetRunFrameSeconds = 0.1f;
constexpr float kPetLightFrameSeconds = 0.15f;

// The pet bobs down by this much and back up, each way over kPetBobSeconds.
constexpr engine::Vec2 kPetBob{0, -50};
constexpr float kPetBobSeconds = 2;

} // namespace

engine::Action* PlayerSprite::getRunAction() {
    engine::Action* loop = engine::RepeatForever::create(
        engine::Animate::create(animationOfRun(*frameCache, kCatalogueRun, kRunFrameSeconds)));
    loop->setTag(kRunLoopTag);
    return loop;
}

engine::Action* PlayerSprite::getJumpAction() {
    return engine::RepeatForever::create(
        engine::Animate::create(animationOfRun(*frameCache, kCatalogueFirstJump, kJumpFrameSeconds)));
}

// Played once with no hand-back: the runner keeps the last somersault frame until another
// animation starts.
engine::Action* PlayerSprite::getJump2Action() {
    return engine::Animate::create(
        animationOfRun(*frameCache, kCatalogueSecondJump, kSomersaultFrameSeconds));
}

engine::Action* PlayerSprite::getFlyAction() {
    engine::Action* loop = engine::RepeatForever::create(
        engine::Animate::create(animationOfRun(*frameCache, kCatalogueFly, kFlyFrameSeconds)));
    loop->setTag(kFlyLoopTag);
    return loop;
}

// The swing out and back, then the run or fall loop; the tag covers the whole sequence, so the
// attack counts as running until the hand-back.
engine::Action* PlayerSprite::getAttAction() {
    engine::Animation* swing = animationOfRun(*frameCache, kCatalogueAttack, kAttackFrameSeconds);
    engine::Action* attack = engine::Sequence::create({
        engine::Animate::create(swing),
        engine::Animate::create(swing->reversed()),
        engine::CallFunc::create([this] { playRunAction(); }),
    });
    attack->setTag(kAttackTag);
    return attack;
}

engine::Action* PlayerSprite::getHurtAction() {
    engine::Animation* hurt = animationOfRun(*frameCache, {kCataloguePlayerHurt, 1}, kHurtFrameSeconds);
    return engine::Sequence::create(
        {engine::Animate::create(hurt), engine::CallFunc::create([this] { playRunAction(); })});
}

engine::Action* PlayerSprite::getPlayerLoadAction() {
    engine::Animation* landing = animationOfRun(*frameCache, kCataloguePlayerLoad, kLandingFrameSeconds);
    return engine::Sequence::create(
        {engine::Animate::create(landing), engine::CallFunc::create([this] { playRunAction(); })});
}

engine::Action* PlayerSprite::getPetRunAction() {
    engine::Action* loop = engine::RepeatForever::create(
        engine::Animate::create(animationOfRun(*frameCache, kCataloguePetRun, kPetRunFrameSeconds)));
    loop->setTag(kPetFlapTag);
    return loop;
}

// The pet's flash, then its run loop again. Nothing in the run plays it yet.
engine::Action* PlayerSprite::getPetLightAction() {
    engine::Animation* light = animationOfRun(*frameCache, kCataloguePetLight, kPetLightFrameSeconds);
    return engine::Sequence::create({
        engine::Animate::create(light),
        engine::CallFuncN::create([this](engine::Node* pet) { pet->runAction(getPetRunAction()); }),
    });
}

engine::Action* PlayerSprite::getPetMoveAction() {
    engine::MoveBy* down = engine::MoveBy::create(kPetBobSeconds, kPetBob);
    return engine::RepeatForever::create(engine::Sequence::create({down, down->reverse()}));
}

} // namespace game

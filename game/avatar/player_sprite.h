#pragma once

#include "engine/base/ref_ptr.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/sprite_frame_cache.h"

namespace engine {
class Action;
}

namespace game {

// Tags other steps of the run look for on the avatar and its pet.
inline constexpr int kPlayerTag = 6;
inline constexpr int kRunLoopTag = 8;
inline constexpr int kFlyLoopTag = 11;
inline constexpr int kAttackTag = 18;
inline constexpr int kPetFlapTag = 1;
// The somersault that knocks the runner out of a flight (a strike or a hazard) carries this tag; the
// runner takes no hit while it plays.
inline constexpr int kKnockOutTag = 12;
// Power counts from 0 to a full bar of this many points.
inline constexpr int kFullPower = 100;
// The runner never has more lives than this; a run starts with all of them.
inline constexpr int kMaxLives = 3;
// The avatar draws above the map segments (z-order 0) and below every control and indicator.
inline constexpr int kPlayerZOrder = 1;
// The pet draws with the controls, above the avatar.
inline constexpr int kPetZOrder = 50;

// The runner: a sprite with no picture of its own, shown through its frame animations, holding the
// run's counters, its shield overlay and its pet. It decides nothing; the play layer moves it,
// chooses its animations and changes its counters.
class PlayerSprite : public engine::Sprite {
public:
    static PlayerSprite* create();
    bool init() override;

    void loadSpriteFrame();

    // Stops every action on the avatar and runs `action`: a new body animation always cuts the
    // previous one off.
    void playJumpAction(engine::Action* action);
    // The fall loop while airborne (`jumpCount` non-zero), else the run loop; the hand-back of
    // every one-shot body animation.
    void playRunAction();

    engine::Action* getRunAction();
    engine::Action* getJumpAction();
    engine::Action* getJump2Action();
    engine::Action* getFlyAction();
    engine::Action* getAttAction();
    engine::Action* getHurtAction();
    engine::Action* getPlayerLoadAction();
    engine::Action* getPetRunAction();
    engine::Action* getPetLightAction();
    engine::Action* getPetMoveAction();

    // Callers call it only while `shieldSprite` is null.
    void addProtect();
    // Callers call it only while `shieldSprite` is set; the shield counts until the breaking
    // animation has played.
    void protectBroken();
    void deleteCallBack();
    void growBig();

    engine::RefPtr<engine::SpriteFrameCache> frameCache;
    // A child of the avatar while a shield is on; null means no shield.
    engine::Sprite* shieldSprite = nullptr;
    // Held by the avatar and drawn as a child of the play layer; null when the run has no pet.
    engine::RefPtr<engine::Sprite> petSprite;
    int lives = 0;
    int distance = 0;
    int runMoney = 0;
    int killCount = 0;
    int enemy3Kills = 0;
    int enemy1Kills = 0;
    int enemy2Kills = 0;
    int bigFrames = 0;
    int jumpCount = 0;
    float verticalSpeed = 0;
    int power = 0;

protected:
    PlayerSprite() = default;
    template <class T, class... Args> friend T* engine::createAutoreleased(Args&&... args);

private:
    void resetCounters();
    void createPet();
};

} // namespace game

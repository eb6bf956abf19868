/*
 * Shows one full-screen layer, a picture or a plain colour, and turns taps and the back key into
 * PlatformBridge calls. StandInScene::init() creates the layer, whose own init() adds the
 * background and then switches touch and keys on. The layer keeps no state of its own between
 * events.
 */
#include "game/app/stand_in_scene.h"

#include "game/app/platform_bridge.h"

#include "engine/io/resource_paths.h"
#include "engine/sprite/sprite.h"

namespace game {
namespace {

// The cover's picture, shown full screen.
constexpr const char* kPictureName = "mainBackground.jpg";
constexpr float kDesignWidth = 800;
constexpr float kDesignHeight = 480;

} // namespace

StandInLayer* StandInLayer::create() {
    return engine::createAutoreleased<StandInLayer>();
}

bool StandInLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    addPicture();
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

void StandInLayer::addPicture() {
    // Asking first keeps a resource folder without the picture from logging a missing image.
    if (engine::ResourcePaths::shared().exists(kPictureName)) {
        // A file that exists may still give no sprite; the plain colour below then fills the
        // screen.
        if (engine::Sprite* picture = engine::Sprite::create(kPictureName)) {
            picture->setPosition(kDesignWidth / 2, kDesignHeight / 2);
            addChild(picture);
            return;
        }
    }
    addChild(engine::LayerColor::create(0x2e, 0x8b, 0x57, 0xff));
}

void StandInLayer::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    for (const engine::Touch* touch : touches) {
        // Each touch lifted counts by itself: x 399 opens the about page, x 400 more games.
        if (touch->location.x < kDesignWidth / 2) {
            PlatformBridge::gameAbout();
        } else {
            PlatformBridge::moreGame();
        }
    }
}

void StandInLayer::onKeyBackClicked() {
    PlatformBridge::exitGame();
}

StandInScene* StandInScene::create() {
    return engine::createAutoreleased<StandInScene>();
}

bool StandInScene::init() {
    if (!Scene::init()) {
        return false;
    }
    StandInLayer* layer = StandInLayer::create();
    if (layer == nullptr) {
        return false;
    }
    addChild(layer);
    return true;
}

} // namespace game

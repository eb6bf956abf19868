// The cover's set-up and its ways out: start, about, more games and exit.

#include "game/frontend/game_cover_layer.h"

#include "game/core/node_helpers.h"
#include "game/core/platform_bridge.h"
#include "game/core/sound_effect.h"
#include "game/data/saved_keys.h"
#include "game/frontend/cover_layout.h"
#include "game/frontend/game_stage_layer.h"
#include "game/frontend/game_start_scene.h"

#include "engine/base/log.h"
#include "engine/sprite/sprite_frame_cache.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item_image.h"

#include <string>

namespace game {
namespace {

using namespace cover_layout;

// The shop's glow frames; the cover loads them so the shop finds them in the frame cache.
constexpr const char* kHighlightSheet = "highlight.plist";

// A button of the cover: the pressed picture is the normal one with "Lock" before ".png".
engine::MenuItemImage* button(const std::string& name, engine::MenuCallback callback,
                              const std::string& disabledPicture = {}) {
    return engine::MenuItemImage::create(name + ".png", name + "Lock.png", disabledPicture,
                                         std::move(callback));
}

engine::MenuItemImage* columnButton(const std::string& name, engine::Vec2 at, engine::MenuCallback callback,
                                    const std::string& disabledPicture = {}) {
    engine::MenuItemImage* item = button(name, std::move(callback), disabledPicture);
    item->setPosition(at);
    item->setScale(kColumnScale);
    return item;
}

// A switch shows the same picture pressed or not; it starts folded under the settings button and
// deaf to touches.
engine::MenuItemImage* switchButton(const std::string& picture, engine::MenuCallback callback) {
    engine::MenuItemImage* item = engine::MenuItemImage::create(picture, picture, std::move(callback));
    item->setPosition(kSettingsAt);
    item->setEnabled(false);
    return item;
}

} // namespace

GameCoverLayer* GameCoverLayer::create() {
    return engine::createAutoreleased<GameCoverLayer>();
}

GameCoverLayer::~GameCoverLayer() = default;

bool GameCoverLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    quitPanelOpen = false;
    versionPanelOpen = false;
    setKeypadEnabled(true);
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kHighlightSheet);
    setTag(kCoverTag);

    engine::Sprite* background = spriteOrEmpty("mainBackground.jpg");
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    addChild(background);

    engine::Node* container = engine::Node::create();
    container->setAnchorPoint({0, 0});
    container->setPosition(0, 0);
    createMainButtons();
    createOffMarks();
    mainMenu = engine::Menu::create({startButton, versionButton, musicButton, soundButton, settingsButton,
                                     aboutButton, moreButton, exitButton});
    mainMenu->setPosition(kMainMenuAt);
    container->addChild(mainMenu, kMainMenuZOrder);
    addChild(container);

    engine::Sprite* title = spriteOrEmpty("game_title.png");
    title->setPosition(kTitleAt);
    addChild(title);
    container->setTag(kContainerTag);
    container->setVisible(true);

    createPanel();
    setKeypadEnabled(true);
    return true;
}

// The items in the order the main menu holds them is the order a touch is offered to them: the
// settings button comes after the folded switches, so it is drawn over them.
void GameCoverLayer::createMainButtons() {
    startButton = columnButton(
        "startMenu", kStartAt, [this](engine::Ref* sender) { start(sender); }, "map1.png");
    versionButton = columnButton("alpha", kVersionAt, [this](engine::Ref* sender) { showVersion(sender); });
    aboutButton = columnButton("aboutMenu", kAboutAt, [this](engine::Ref* sender) { about(sender); });
    moreButton = columnButton("moreMenu", kMoreAt, [this](engine::Ref* sender) { more(sender); });
    exitButton = columnButton("exitMenu", kExitAt, [this](engine::Ref* sender) { exit(sender); });
    settingsButton = button("setMenu", [this](engine::Ref* sender) { set(sender); });
    settingsButton->setPosition(kSettingsAt);
    musicButton = switchButton("musicOn.png", [this](engine::Ref* sender) { onOff(sender); });
    soundButton = switchButton("soundOn.png", [this](engine::Ref* sender) { onOff(sender); });
}

// Each mark covers its switch from the switch's lower-left corner while its switch reads off.
void GameCoverLayer::createOffMarks() {
    musicOffMark = spriteOrEmpty("musicOff.png");
    soundOffMark = spriteOrEmpty("soundOff.png");
    for (engine::Sprite* mark : {musicOffMark, soundOffMark}) {
        mark->setAnchorPoint({0, 0});
        mark->setPosition(0, 0);
    }
    musicButton->addChild(musicOffMark, kOffMarkZOrder);
    soundButton->addChild(soundOffMark, kOffMarkZOrder);
    musicOffMark->setVisible(!savedState.getBool(saved_keys::kIsMusicOn, true));
    soundOffMark->setVisible(!savedState.getBool(saved_keys::kIsSoundOn, true));
}

void GameCoverLayer::createPanel() {
    panel = engine::Node::create();
    panel->setAnchorPoint({0, 0});
    panelBoard = spriteOrEmpty("toastBoard.png");
    panelBoard->setPosition(kPanelBoardAt);
    panel->addChild(panelBoard);
    panelTitle = spriteOrEmpty(kQuitTitle);
    panelTitle->setPosition(kPanelTitleAt);
    panel->addChild(panelTitle);
    confirmButton = button("toastSure", [this](engine::Ref* sender) { sureOrCancer(sender); });
    confirmButton->setPosition(kConfirmAt);
    cancelButton = button("toastCancer", [this](engine::Ref* sender) { sureOrCancer(sender); });
    cancelButton->setPosition(kCancelAt);
    panelMenu = engine::Menu::create({confirmButton, cancelButton});
    panelMenu->setAnchorPoint({0, 0});
    panelMenu->setPosition(0, 0);
    panel->addChild(panelMenu);
    panel->setPosition(0, 0);
    addChild(panel);
    panel->setPositionY(kPanelHiddenY);
}

// The stage selection takes over: the cover hears nothing until its return button gives the menu
// and the back key back.
void GameCoverLayer::start(engine::Ref* /*sender*/) {
    playSoundEffect(kMenuClickSound);
    mainMenu->setEnabled(false);
    setKeypadEnabled(false);
    engine::logDebug("GameCoverLayer start");
    if (GameStartScene* scene = startScene(); scene != nullptr && scene->stageLayer != nullptr) {
        scene->stageLayer->showChoose();
    }
}

// The three pages of the platform make no click of their own.
void GameCoverLayer::about(engine::Ref* /*sender*/) {
    PlatformBridge::gameAbout();
}

void GameCoverLayer::more(engine::Ref* /*sender*/) {
    PlatformBridge::moreGame();
}

void GameCoverLayer::exit(engine::Ref* /*sender*/) {
    PlatformBridge::exitGame();
}

// Enter does what a finger on the default button would: confirm while the panel is open, else start
// while the start button would take a touch. The arrows choose stages on the selection; on the cover
// they do nothing (Up would otherwise press the run's jump control, where the settings button is).
// The arrows are the menu focus's: they move it between the cover's buttons, so a keyboard or a pad
// reaches every one of them. Enter starts, or answers the panel, unless the focus stands on a button.
bool GameCoverLayer::onKeyPressed(engine::Key key) {
    if (key != engine::Key::Enter) {
        return false;
    }
    if (quitPanelOpen || versionPanelOpen) {
        sureOrCancer(confirmButton);
    } else if (mainMenu->isEnabled() && startButton->isEnabled()) {
        start(startButton);
    }
    return true;
}

GameStartScene* GameCoverLayer::startScene() const {
    return dynamic_cast<GameStartScene*>(getParent());
}

} // namespace game

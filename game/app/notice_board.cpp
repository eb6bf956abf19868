#include "game/app/notice_board.h"

#include "game/core/node_helpers.h"

#include "engine/action/action_instant.h"
#include "engine/scene/director.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"

namespace game {
namespace {

// The screen dims behind the board; a higher alpha hides more of the screen under it.
constexpr std::uint8_t kDimAlpha = 110;
constexpr engine::Vec2 kBoardAt{400, 240};

void collectLayers(engine::Node& node, const engine::Node& except, std::vector<engine::Layer*>& layers) {
    if (&node == &except) {
        return;
    }
    if (auto* layer = dynamic_cast<engine::Layer*>(&node)) {
        layers.push_back(layer);
    }
    for (engine::Node* child : node.getChildren()) {
        collectLayers(*child, except, layers);
    }
}

} // namespace

NoticeBoard* NoticeBoard::show(const std::string& picture) {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    NoticeBoard* board = create(picture);
    if (board == nullptr) {
        return nullptr;
    }
    board->takeKeysFrom(*scene);
    scene->addChild(board, kZOrder);
    return board;
}

NoticeBoard* NoticeBoard::create(const std::string& picture) {
    return engine::createAutoreleased<NoticeBoard>(picture);
}

bool NoticeBoard::init(const std::string& picture) {
    if (!engine::Layer::init()) {
        return false;
    }
    picture_ = picture;
    addChild(engine::LayerColor::create(0, 0, 0, kDimAlpha));
    engine::Sprite* board = spriteOrEmpty(picture);
    board->setPosition(kBoardAt);
    addChild(board);
    // One item as large as the screen, on top of everything: a click anywhere lands on it, and the
    // menus under the board never see it.
    engine::MenuItem* everywhere = engine::MenuItem::create([this](engine::Ref*) { close(); });
    everywhere->setContentSize(engine::Director::shared().getDesignSize());
    everywhere->setAnchorPoint({0, 0});
    everywhere->setPosition(0, 0);
    engine::Menu* menu = engine::Menu::create({everywhere});
    menu->setPosition(0, 0);
    addChild(menu);
    setKeypadEnabled(true);
    return true;
}

void NoticeBoard::takeKeysFrom(engine::Node& scene) {
    std::vector<engine::Layer*> layers;
    collectLayers(scene, *this, layers);
    for (engine::Layer* layer : layers) {
        if (layer->isKeypadEnabled()) {
            layer->setKeypadEnabled(false);
            silenced_.emplace_back(layer);
        }
    }
}

void NoticeBoard::onKeyBackClicked() {
    close();
}

bool NoticeBoard::onKeyPressed(engine::Key key) {
    if (key == engine::Key::Enter || key == engine::Key::Escape || key == engine::Key::AcBack) {
        close();
    }
    // Nothing goes past an open board.
    return true;
}

// The board may be closing from its own menu's handler: it leaves at the next frame, not now.
void NoticeBoard::close() {
    if (closed_) {
        return;
    }
    closed_ = true;
    setVisible(false);
    setKeypadEnabled(false);
    for (const engine::RefPtr<engine::Layer>& layer : silenced_) {
        layer->setKeypadEnabled(true);
    }
    silenced_.clear();
    runAction(engine::RemoveSelf::create());
    if (onClose_) {
        onClose_();
    }
}

} // namespace game

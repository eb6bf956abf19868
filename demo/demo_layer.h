#pragma once

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/sprite/sprite.h"
#include "engine/ui/label_atlas.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item_image.h"
#include "engine/ui/progress_timer.h"

namespace demo {

// Where the demo's buttons stand, so the desktop keys can be bound to them.
inline constexpr engine::Vec2 kAddButtonAt{400, 90};
inline constexpr engine::Vec2 kPauseButtonAt{740, 430};
// Presses of the add button after which it disables itself, to show its disabled picture.
inline constexpr int kPressesUntilDisabled = 9;

// The engine on one screen: a runner from a sprite sheet playing its animation, a digit label
// counting presses of a menu button, a bar that fills with the count, a radial sweep started by any
// touch outside the menu, and a pause button that pauses the world while menus still react. The
// back key ends the demo.
class DemoLayer : public engine::Layer {
public:
    static DemoLayer* create();
    bool init() override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onKeyBackClicked() override;

    int presses() const { return presses_; }

private:
    void addRunner();
    void addCounter();
    void addMenu();
    void addPress(engine::Ref* sender);
    void togglePause(engine::Ref* sender);

    engine::LabelAtlas* countLabel_ = nullptr;
    engine::ProgressTimer* bar_ = nullptr;
    engine::ProgressTimer* sweep_ = nullptr;
    engine::Sprite* runner_ = nullptr;
    engine::MenuItemImage* addButton_ = nullptr;
    int presses_ = 0;
};

// A scene holding a dark background and the demo layer.
engine::Scene* createDemoScene();

} // namespace demo

/*
 * Builds the demo screen and answers its input. `init` adds the sprites, the counter and the menu;
 * after that the menu's call-backs lead to `addPress` and `togglePause`, while touches that reach
 * the layer restart the sweep. Pictures are asked for by bare file name, so they must be written
 * and their folder made a search path before `createDemoScene` runs, as main does.
 */
#include "demo_layer.h"

#include "engine/action/move_by.h"
#include "engine/action/repeat.h"
#include "engine/action/sequence.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/sprite/animate.h"
#include "engine/sprite/animation.h"
#include "engine/sprite/sprite_frame_cache.h"
#include "engine/ui/progress_actions.h"

#include <string>

namespace demo {

using namespace engine;

DemoLayer* DemoLayer::create() {
    return createAutoreleased<DemoLayer>();
}

bool DemoLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    setTouchEnabled(true);
    setKeypadEnabled(true);
    addRunner();
    addCounter();
    addMenu();
    return true;
}

void DemoLayer::addRunner() {
    SpriteFrameCache& frames = SpriteFrameCache::shared();
    // The sheet has to be loaded before its frames are looked up by name below.
    frames.addSpriteFramesWithFile("runner.plist");
    std::vector<SpriteFrame*> run;
    for (int i = 1; i <= 4; ++i) {
        run.push_back(frames.getSpriteFrameByName("runner" + std::to_string(i) + ".png"));
    }
    runner_ = Sprite::createWithSpriteFrameName("runner1.png");
    // Leaving here also leaves `sweep_` null, since it is made further down; `onTouchesBegan`
    // checks for that.
    if (runner_ == nullptr) {
        return;
    }
    runner_->setAnchorPoint({0.5f, 0});
    runner_->setPosition(120, 200);
    runner_->setScale(1.5f);
    addChild(runner_, 1);
    // A tenth of a second per frame: six frames of the game each.
    runner_->runAction(RepeatForever::create(Animate::create(Animation::createWithSpriteFrames(run, 0.1f))));
    // Back and forth across the left half, so pausing the world visibly stops it.
    runner_->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(2.0f, {360, 200}), MoveTo::create(2.0f, {120, 200}))));

    sweep_ = ProgressTimer::create(Sprite::create("sweep.png"));
    if (sweep_ != nullptr) {
        sweep_->setType(ProgressTimerType::Radial);
        sweep_->setPosition(600, 260);
        sweep_->setScale(1.5f);
        addChild(sweep_, 2);
    }
}

void DemoLayer::addCounter() {
    // Cell size and first character follow `writeDigits`: '0' is the leftmost cell, so '7' starts
    // at x = 112.
    countLabel_ = LabelAtlas::create("0", "digits.png", 16, 24, '0');
    countLabel_->setAnchorPoint({0.5f, 0.5f});
    countLabel_->setPosition(400, 400);
    countLabel_->setScale(2);
    addChild(countLabel_, 1);

    bar_ = ProgressTimer::create(Sprite::create("bar.png"));
    if (bar_ != nullptr) {
        bar_->setType(ProgressTimerType::Bar);
        bar_->setMidpoint({0, 0});
        bar_->setBarChangeRate({1, 0});
        bar_->setAnchorPoint({0, 0});
        bar_->setPosition(250, 30);
        addChild(bar_, 1);
    }
}

void DemoLayer::addMenu() {
    // The call-backs hold a bare `this`, so the items must not fire once the layer is gone; the
    // menu that holds them is the layer's own child.
    addButton_ = MenuItemImage::create("button.png", "buttonLock.png", "buttonDisable.png",
                                       [this](Ref* sender) { addPress(sender); });
    addButton_->setPosition(kAddButtonAt);
    // No disabled picture: it never needs one, and the item copes without.
    MenuItemImage* pause =
        MenuItemImage::create("pause.png", "pauseLock.png", [this](Ref* sender) { togglePause(sender); });
    pause->setPosition(kPauseButtonAt);
    Menu* menu = Menu::create({addButton_, pause});
    // With the menu at the origin, the items' positions are also the screen points that main taps
    // and binds keys to. Moving the menu would make those miss.
    menu->setPosition(0, 0);
    addChild(menu, 10);
}

void DemoLayer::addPress(Ref* /*sender*/) {
    ++presses_;
    countLabel_->setString(std::to_string(presses_));
    if (bar_ != nullptr) {
        // A quick second press may find the last fill still running; it is dropped so that two
        // actions don't drive the bar at once. The new target is the share of presses made: 3 of 9
        // gives about 33, 9 gives 100.
        bar_->stopAllActions();
        bar_->runAction(
            ProgressTo::create(0.3f, 100.0f * static_cast<float>(presses_) / kPressesUntilDisabled));
    }
    if (presses_ >= kPressesUntilDisabled) {
        addButton_->setEnabled(false);
    }
}

void DemoLayer::togglePause(Ref* /*sender*/) {
    Director& director = Director::shared();
    // The state is asked of the director, not kept in the layer, so the button stays right when
    // something else pauses or resumes.
    if (director.isPaused()) {
        director.resume();
    } else {
        director.pause();
    }
}

void DemoLayer::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty() || sweep_ == nullptr) {
        return;
    }
    logf("demo: touch at %d %d", static_cast<int>(touches[0]->location.x),
         static_cast<int>(touches[0]->location.y));
    // A touch during a sweep starts it over from 100 instead of running a second one beside it.
    sweep_->stopAllActions();
    sweep_->runAction(ProgressFromTo::create(1.0f, 100, 0));
}

void DemoLayer::onKeyBackClicked() {
    Director::shared().end();
}

Scene* createDemoScene() {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(24, 32, 56, 255));
    scene->addChild(DemoLayer::create());
    return scene;
}

} // namespace demo

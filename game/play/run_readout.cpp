#include "game/play/run_readout.h"

#include "game/avatar/player_sprite.h"
#include "game/play/game_play_scene.h"
#include "game/play/run_gold.h"

#include "engine/render/renderer.h"
#include "engine/ui/label_atlas.h"

#include <string>

namespace game {
namespace {

// The run's own digits (the gold label's strip): 16 × 20 cells from '0'.
constexpr const char* kDigits = "runNum.png";
constexpr int kDigitWidth = 16;
constexpr int kDigitHeight = 20;
// Under the goal board, left-aligned with it; the goal's numbers sit right of the gold, as
// "progress / goal" with a drawn stroke between them.
constexpr engine::Vec2 kGoldAt{24, 392};
constexpr engine::Vec2 kProgressAt{120, 392};
constexpr float kStrokeGap = 6;

engine::LabelAtlas* digits(engine::Node* parent, engine::Vec2 at) {
    engine::LabelAtlas* label = engine::LabelAtlas::create("0", kDigits, kDigitWidth, kDigitHeight, '0');
    if (label != nullptr) {
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(at);
        parent->addChild(label);
    }
    return label;
}

// The slash between progress and goal, drawn as a thin slanted bar.
class Stroke : public engine::Node {
public:
    static Stroke* create() { return engine::createAutoreleased<Stroke>(); }
    void draw(engine::Renderer& renderer, const engine::AffineTransform& toWorld, float opacity) override {
        renderer.fillRect(toWorld, engine::Rect(0, 0, 3, kDigitHeight), {255, 255, 255, 230}, opacity);
    }
};

} // namespace

RunReadout* RunReadout::create(GamePlayScene* play) {
    return engine::createAutoreleased<RunReadout>(play);
}

bool RunReadout::init(GamePlayScene* play) {
    if (!Node::init() || play == nullptr) {
        return false;
    }
    play_ = play;
    gold_ = digits(this, kGoldAt);
    progress_ = digits(this, kProgressAt);
    goal_ = digits(this, kProgressAt);
    scheduleUpdate();
    update(0);
    return gold_ != nullptr && progress_ != nullptr && goal_ != nullptr;
}

void RunReadout::update(float /*dt*/) {
    if (gold_ == nullptr || progress_ == nullptr || goal_ == nullptr) {
        return;
    }
    const int money = play_->run().player != nullptr ? play_->run().player->runMoney : 0;
    gold_->setString(std::to_string(money / kJewelValuePerGold));
    // A gold goal is counted in jewel value; its board, the gold label and the result board speak of
    // gold, and so does the readout.
    const bool countsGold =
        play_->run().player != nullptr && play_->run().goalCounter == &play_->run().player->runMoney;
    const int unit = countsGold ? kJewelValuePerGold : 1;
    progress_->setString(
        std::to_string((play_->run().goalCounter != nullptr ? *play_->run().goalCounter : 0) / unit));
    goal_->setString(std::to_string(play_->run().goalValue / unit));
    // The goal's value follows the progress, after the stroke.
    const float strokeX = kProgressAt.x + progress_->getContentSize().width + kStrokeGap;
    if (getChildByTag(1) == nullptr) {
        Stroke* stroke = Stroke::create();
        stroke->setTag(1);
        stroke->setRotation(20);
        addChild(stroke);
    }
    getChildByTag(1)->setPosition(strokeX, kProgressAt.y - kDigitHeight / 2.0f);
    goal_->setPositionX(strokeX + kStrokeGap + 3);
}

const std::string& RunReadout::goldText() const {
    return gold_->getString();
}

const std::string& RunReadout::progressText() const {
    return progress_->getString();
}

const std::string& RunReadout::goalText() const {
    return goal_->getString();
}

} // namespace game

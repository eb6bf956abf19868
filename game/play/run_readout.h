#pragma once

#include "engine/scene/node.h"

namespace engine {
class LabelAtlas;
}

namespace game {

class GamePlayScene;

// The desktop's optional readout (off unless the settings ask for it): the run's gold and the goal's
// progress towards its value, as digits just under the goal board. It only reads the run, once a
// frame, and changes nothing in it.
class RunReadout : public engine::Node {
public:
    static RunReadout* create(GamePlayScene* play);
    bool init(GamePlayScene* play);
    // The set-up of the base stays callable beside this one.
    using engine::Node::init;
    void update(float dt) override;

    // What the digits show now (tests read them).
    const std::string& goldText() const;
    const std::string& progressText() const;
    const std::string& goalText() const;

private:
    GamePlayScene* play_ = nullptr;
    engine::LabelAtlas* gold_ = nullptr;
    engine::LabelAtlas* progress_ = nullptr;
    engine::LabelAtlas* goal_ = nullptr;
};

// Where the readout stands in the play layer and how high it is drawn there (over the controls).
inline constexpr int kReadoutZOrder = 200;

} // namespace game

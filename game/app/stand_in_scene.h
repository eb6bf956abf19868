#pragma once

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

#include <vector>

namespace game {

// The first scene until the front end exists: the cover's picture (or a plain jade-green screen when
// the picture is not in the resources) and the cover's three ways out, so the platform bridge can be
// driven by hand or by a host. A tap on the left half asks for the about page, one on the right half
// for the more-games page, and the back key ends the app.
class StandInLayer : public engine::Layer {
public:
    static StandInLayer* create();
    bool init() override;

    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onKeyBackClicked() override;

private:
    void addPicture();
};

class StandInScene : public engine::Scene {
public:
    static StandInScene* create();
    bool init() override;
};

} // namespace game

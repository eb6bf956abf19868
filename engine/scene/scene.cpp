/*
 * Makes a root node that copies the Director's design size during init, so that size must be set
 * first.
 */
#include "engine/scene/scene.h"

#include "engine/scene/director.h"

namespace engine {

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

bool Scene::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0, 0));
    setContentSize(Director::shared().getDesignSize());
    return true;
}

} // namespace engine

#include "engine/scene/touch_dispatcher.h"

#include "engine/scene/director.h"
#include "engine/scene/draw_order.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <functional>

namespace engine {
namespace {

Node* rootOf(Node* node) {
    while (node->getParent() != nullptr) {
        node = node->getParent();
    }
    return node;
}

// A layer still hears touches only while it belongs to the running scene: a handler earlier in the
// same delivery may have removed it or replaced the scene.
bool inScene(Node* node, Scene* scene) {
    return scene != nullptr && rootOf(node) == scene;
}

// Every layer of `scene` for which `wanted` holds, in drawing order, held so that a handler removing
// one does not free it while the delivery still walks the list.
std::vector<RefPtr<Layer>> layersOf(Scene* scene, const std::function<bool(const Layer&)>& wanted) {
    std::vector<RefPtr<Layer>> layers;
    visitInDrawOrder(scene, false, [&](Node* node) {
        auto* layer = dynamic_cast<Layer*>(node);
        if (layer != nullptr && wanted(*layer)) {
            layers.emplace_back(layer);
        }
    });
    return layers;
}

// The menus of `scene` that are not inside a hidden node, the one drawn on top first.
std::vector<RefPtr<Node>> claimersOf(Scene* scene) {
    std::vector<RefPtr<Node>> claimers;
    visitInDrawOrder(scene, true, [&](Node* node) {
        if (dynamic_cast<TouchClaimer*>(node) != nullptr) {
            claimers.emplace_back(node);
        }
    });
    std::reverse(claimers.begin(), claimers.end());
    return claimers;
}

using LayerHandler = void (Layer::*)(const std::vector<Touch*>&);

void deliverToLayers(Scene* scene, const std::vector<Touch*>& touches, LayerHandler handler) {
    if (touches.empty()) {
        return;
    }
    for (const RefPtr<Layer>& layer : layersOf(scene, [](const Layer& l) { return l.isTouchEnabled(); })) {
        // Re-checked at each step: an earlier handler may have switched this layer off or taken it out.
        if (layer->isTouchEnabled() && inScene(layer.get(), Director::shared().getRunningScene())) {
            (layer.get()->*handler)(touches);
        }
    }
}

} // namespace

TouchDispatcher& TouchDispatcher::shared() {
    static TouchDispatcher dispatcher;
    return dispatcher;
}

Vec2 TouchDispatcher::viewToDesignClamped(Vec2 viewPixel) {
    const Director& director = Director::shared();
    Size frame = director.getFrameSize();
    Vec2 clamped(std::clamp(viewPixel.x, 0.0f, std::max(frame.width, 0.0f)),
                 std::clamp(viewPixel.y, 0.0f, std::max(frame.height, 0.0f)));
    return director.viewToDesign(clamped);
}

Vec2 TouchDispatcher::toDesign(const TouchInput& input, TouchSpace space) const {
    return space == TouchSpace::ViewPixels ? viewToDesignClamped(input.position) : input.position;
}

void TouchDispatcher::cancel(ActiveTouch& active) {
    if (active.claimer != nullptr) {
        active.claimer->claimedTouchCancelled(active.touch);
    }
}

bool TouchDispatcher::dropStaleTouches() {
    Director& director = Director::shared();
    Scene* running = director.getRunningScene();
    bool deliverable = !director.isInTransition() && running != nullptr;
    for (auto it = active_.begin(); it != active_.end();) {
        if (!deliverable || it->second.scene.get() != running) {
            ActiveTouch dropped = std::move(it->second);
            it = active_.erase(it);
            cancel(dropped);
        } else {
            ++it;
        }
    }
    return deliverable;
}

bool TouchDispatcher::offerToClaimers(Scene* scene, ActiveTouch& active) {
    for (const RefPtr<Node>& node : claimersOf(scene)) {
        auto* claimer = dynamic_cast<TouchClaimer*>(node.get());
        if (claimer->claimTouch(active.touch)) {
            active.claimerNode = node;
            active.claimer = claimer;
            return true;
        }
    }
    return false;
}

void TouchDispatcher::touchesBegan(const std::vector<TouchInput>& touches, TouchSpace space) {
    if (!dropStaleTouches()) {
        return;
    }
    Scene* scene = Director::shared().getRunningScene();
    Rect designArea(Vec2(), Director::shared().getDesignSize());
    std::vector<int> unclaimed;
    for (const TouchInput& input : touches) {
        // A finger that lands again under an id still held means its end was lost: forget the old one.
        touchesCancelled({input.id});
        Vec2 point = toDesign(input, space);
        if (!designArea.containsPoint(point)) {
            continue;
        }
        ActiveTouch active;
        active.touch = Touch{input.id, point, point};
        active.scene.reset(scene);
        bool claimed = offerToClaimers(scene, active);
        active_[input.id] = std::move(active);
        if (!claimed) {
            unclaimed.push_back(input.id);
        }
    }
    std::vector<Touch*> forLayers;
    for (int id : unclaimed) {
        forLayers.push_back(&active_.at(id).touch);
    }
    deliverToLayers(scene, forLayers, &Layer::onTouchesBegan);
}

void TouchDispatcher::touchesMoved(const std::vector<TouchInput>& touches, TouchSpace space) {
    if (!dropStaleTouches()) {
        return;
    }
    for (const TouchInput& input : touches) {
        auto it = active_.find(input.id);
        if (it == active_.end()) {
            continue;
        }
        Vec2 point = toDesign(input, space);
        it->second.touch.location = point;
        // Layers have no handler for moves; only the menu holding the touch follows the finger.
        if (it->second.claimer != nullptr) {
            RefPtr<Node> keepAlive = it->second.claimerNode;
            it->second.claimer->claimedTouchMoved(it->second.touch);
        }
    }
}

void TouchDispatcher::touchesEnded(const std::vector<TouchInput>& touches, TouchSpace space) {
    if (!dropStaleTouches()) {
        return;
    }
    Scene* scene = Director::shared().getRunningScene();
    // Taken out of the table before anyone hears of them, so a handler that starts a new touch or
    // cancels everything finds a consistent table.
    std::vector<ActiveTouch> ended;
    for (const TouchInput& input : touches) {
        auto it = active_.find(input.id);
        if (it == active_.end()) {
            continue;
        }
        it->second.touch.location = toDesign(input, space);
        ended.push_back(std::move(it->second));
        active_.erase(it);
    }
    std::vector<Touch*> forLayers;
    for (ActiveTouch& touch : ended) {
        if (touch.claimer != nullptr) {
            touch.claimer->claimedTouchEnded(touch.touch);
        } else {
            forLayers.push_back(&touch.touch);
        }
    }
    deliverToLayers(scene, forLayers, &Layer::onTouchesEnded);
}

void TouchDispatcher::touchesCancelled(const std::vector<int>& ids) {
    for (int id : ids) {
        auto it = active_.find(id);
        if (it == active_.end()) {
            continue;
        }
        ActiveTouch dropped = std::move(it->second);
        active_.erase(it);
        cancel(dropped);
    }
}

void TouchDispatcher::cancelAllTouches() {
    std::vector<int> ids;
    for (const auto& [id, touch] : active_) {
        ids.push_back(id);
    }
    touchesCancelled(ids);
}

void TouchDispatcher::tap(Vec2 designPoint, int id) {
    touchesBegan({{id, designPoint}}, TouchSpace::DesignPoints);
    touchesEnded({{id, designPoint}}, TouchSpace::DesignPoints);
}

void TouchDispatcher::keyBackClicked() {
    Director& director = Director::shared();
    Scene* scene = director.getRunningScene();
    if (director.isInTransition() || scene == nullptr) {
        return;
    }
    for (const RefPtr<Layer>& layer : layersOf(scene, [](const Layer& l) { return l.isKeypadEnabled(); })) {
        if (layer->isKeypadEnabled() && inScene(layer.get(), director.getRunningScene())) {
            layer->onKeyBackClicked();
        }
    }
}

bool TouchDispatcher::keyPressed(Key key) {
    Director& director = Director::shared();
    Scene* scene = director.getRunningScene();
    if (director.isInTransition() || scene == nullptr) {
        return false;
    }
    std::vector<RefPtr<Layer>> layers = layersOf(scene, [](const Layer& l) { return l.isKeypadEnabled(); });
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        if ((*it)->isKeypadEnabled() && inScene(it->get(), director.getRunningScene()) &&
            (*it)->onKeyPressed(key)) {
            return true;
        }
    }
    return false;
}

void TouchDispatcher::reset() {
    active_.clear();
}

} // namespace engine

/*
 * Keeps the tree of nodes and hands their actions and timers to the shared ActionManager and
 * Scheduler, which know them by node pointer. A parent holds one reference on a child from
 * addChild until detachChild or its own destructor. New actions and timers are registered with the
 * state from isEffectivelyPaused(), onEnter resumes them unless the node was paused, and onExit
 * holds them again. Removal runs onExit first, then cleanup if asked, and only then unlinks the
 * child. Transforms are worked out from the stored fields on each call, so there is no cached
 * matrix to refresh.
 */
#include "engine/scene/node.h"

#include "engine/action/action_manager.h"
#include "engine/base/log.h"
#include "engine/scene/scheduler.h"

#include <algorithm>

namespace engine {
namespace {

// Children added later break ties with earlier ones of the same z-order; one counter for the whole
// process keeps that order stable even when a child moves between parents.
std::uint64_t nextArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

} // namespace

Node::Node() = default;

Node::~Node() {
    // The scheduler does not own its targets, so a node that dies with timers still set takes them
    // with it. (Running actions keep their node alive, so none can be left here.)
    if (updateScheduled_ || hasTimers_) {
        Scheduler::shared().unscheduleAllForTarget(this);
    }
    // A child may outlive its parent when someone else retains it, so its parent_ is cleared
    // before the reference from addChild is given back; otherwise it would point at freed memory.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

Node* Node::create() {
    return createAutoreleased<Node>();
}

bool Node::init() {
    return true;
}

// ---- the tree --------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // The null tests here and in the next overload only guard the reads of zOrder_ and tag_; the
    // null child still reaches the three-argument version, which logs and refuses it.
    addChild(child, child != nullptr ? child->zOrder_ : 0);
}

void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child != nullptr ? child->tag_ : kNoTag);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (child == nullptr) {
        log("Node::addChild: child is null");
        return;
    }
    if (child->parent_ != nullptr) {
        log("Node::addChild: child already has a parent");
        return;
    }
    if (child == this) {
        log("Node::addChild: a node cannot be its own child");
        return;
    }
    // A cycle would make the recursive walks, such as onEnter and cleanup, run without end. The
    // direct self-add is tested apart because isDescendantOf starts at the parent and does not
    // count the node itself.
    if (isDescendantOf(child)) {
        log("Node::addChild: a node cannot be added under its own descendant");
        return;
    }
    // zOrder_ and arrival_ must be set before insertChildOrdered, which sorts by them.
    child->retain();
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->arrival_ = nextArrival();
    child->parent_ = this;
    insertChildOrdered(child);
    // Under a running parent the child gets both callbacks at once; otherwise it waits for the
    // parent's own onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

bool Node::isDescendantOf(const Node* ancestor) const {
    for (const Node* node = parent_; node != nullptr; node = node->parent_) {
        if (node == ancestor) {
            return true;
        }
    }
    return false;
}

void Node::insertChildOrdered(Node* child) {
    // With children at (z-order, arrival) (0, 3), (0, 7), (2, 5), a new (0, 9) goes in at index 2,
    // after its equals and before the 2. The list must already be sorted for this search.
    auto after =
        std::upper_bound(children_.begin(), children_.end(), child, [](const Node* a, const Node* b) {
            return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
        });
    children_.insert(after, child);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr || child->parent_ != this) {
        log("Node::removeChild: not a child of this node");
        return;
    }
    detachChild(child, cleanup);
}

// Callers must have checked that the child is in children_. onExit and cleanup run while the child
// is still linked, so overrides can still reach the parent.
void Node::detachChild(Node* child, bool cleanup) {
    if (child->running_) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    children_.erase(std::find(children_.begin(), children_.end(), child));
    child->parent_ = nullptr;
    // The node may still be in use by the frame that removed it (a callback of its own action, say);
    // its last reference goes with the pool at the end of the frame, never in the middle of it.
    child->autorelease();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    if (child == nullptr) {
        logf("Node::removeChildByTag: no child with tag %d", tag);
        return;
    }
    detachChild(child, cleanup);
}

// This and removeChildByTag go straight to detachChild, so an override of removeChild does not
// hear of them; removeFromParent does go through it. Testing the list afresh each round also takes
// children that an onExit adds meanwhile.
void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) {
        detachChild(children_.back(), cleanup);
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_ == nullptr) {
        log("Node::removeFromParent: the node has no parent");
        return;
    }
    parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (child == nullptr || child->parent_ != this) {
        log("Node::reorderChild: not a child of this node");
        return;
    }
    // The child is only moved, so its reference count stays as it is and no enter or exit
    // callbacks run. The fresh arrival puts it last among its equals, even when the z-order does
    // not change.
    children_.erase(std::find(children_.begin(), children_.end(), child));
    child->zOrder_ = zOrder;
    child->arrival_ = nextArrival();
    insertChildOrdered(child);
}

// ---- the transform -------------------------------------------------------------------------------

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}

AffineTransform Node::getNodeToParentTransform() const {
    // The anchor point sits on the position; scale and rotation turn about it.
    Vec2 anchor = getAnchorPointInPoints();
    // The steps apply from the innermost outwards. For a 100 by 100 node with anchor (0.5, 0.5),
    // scale 2, no rotation and position (10, 20), the point (100, 50) becomes (50, 0), then (100,
    // 0), then (110, 20).
    AffineTransform toAnchor = AffineTransform::translation(-anchor.x, -anchor.y);
    AffineTransform scale = AffineTransform::scaling(scaleX_, scaleY_);
    AffineTransform rotate = AffineTransform::rotationClockwise(rotation_);
    AffineTransform place = AffineTransform::translation(position_.x, position_.y);
    return place.after(rotate.after(scale.after(toAnchor)));
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform transform = getNodeToParentTransform();
    // Each ancestor's transform is applied after what has been gathered so far, from the nearest
    // parent up to the root.
    for (const Node* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
        transform = ancestor->getNodeToParentTransform().after(transform);
    }
    return transform;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const {
    // Children that stick out of the content size are not counted.
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---- actions -------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (action == nullptr) {
        log("Node::runAction: action is null");
        return nullptr;
    }
    // An action given to a node outside the running tree is added in the held state and waits for
    // onEnter.
    ActionManager::shared().addAction(action, this, isEffectivelyPaused());
    return action;
}

void Node::stopAllActions() {
    ActionManager::shared().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (action != nullptr) {
        ActionManager::shared().removeAction(action);
    }
}

void Node::stopActionByTag(int tag) {
    ActionManager::shared().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return ActionManager::shared().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return ActionManager::shared().getNumberOfRunningActionsInTarget(this);
}

// ---- schedules -----------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    // The flag keeps the node from being registered twice and tells the destructor that there is
    // something to unschedule.
    if (!updateScheduled_) {
        updateScheduled_ = true;
        Scheduler::shared().scheduleUpdate(this, isEffectivelyPaused());
    }
}

void Node::unscheduleUpdate() {
    if (updateScheduled_) {
        updateScheduled_ = false;
        Scheduler::shared().unscheduleUpdate(this);
    }
}

void Node::update(float /*dt*/) {}

void Node::schedule(const std::string& key, float interval, std::function<void(float)> callback) {
    // unschedule leaves this flag set, since timers under other keys may remain;
    // unscheduleAllCallbacks clears it.
    hasTimers_ = true;
    Scheduler::shared().schedule(this, key, interval, std::move(callback), isEffectivelyPaused());
}

void Node::unschedule(const std::string& key) {
    Scheduler::shared().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return Scheduler::shared().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    updateScheduled_ = false;
    hasTimers_ = false;
    Scheduler::shared().unscheduleAllForTarget(this);
}

void Node::pause() {
    paused_ = true;
    pauseSchedulesAndActions();
}

void Node::resume() {
    paused_ = false;
    // Outside the running tree only the flag is cleared, and the next onEnter does the resuming.
    if (running_) {
        resumeSchedulesAndActions();
    }
}

void Node::pauseSchedulesAndActions() {
    ActionManager::shared().pauseTarget(this);
    Scheduler::shared().pauseTarget(this);
}

void Node::resumeSchedulesAndActions() {
    ActionManager::shared().resumeTarget(this);
    Scheduler::shared().resumeTarget(this);
}

// ---- the running tree ----------------------------------------------------------------------------

// A node outside the running tree keeps its actions and schedules waiting: a scene built ahead of a
// fade starts to play only when it takes over the screen.
void Node::onEnter() {
    // Set before the children are walked, so a child added to this node during the walk is entered
    // by addChild; it is not in the copy and so is not entered twice.
    running_ = true;
    if (!paused_) {
        resumeSchedulesAndActions();
    }
    // Children may be added or removed by a child's own onEnter; walk a copy.
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) {
        // A child removed by a sibling's onEnter is still in the copy but no longer has this
        // parent, so it is passed over.
        if (child->parent_ == this) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) {
        if (child->parent_ == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExit() {
    running_ = false;
    pauseSchedulesAndActions();
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) {
        // The running_ test spares a child that has already left, for example one removed and
        // added back during this walk, a second onExit.
        if (child->parent_ == this && child->running_) {
            child->onExit();
        }
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    // The tree itself stays as it was: this stops work in the subtree but detaches no one.
    for (Node* child : children_) {
        child->cleanup();
    }
}

void Node::draw(Renderer& /*renderer*/, const AffineTransform& /*toWorld*/, float /*displayedOpacity*/) {}

} // namespace engine

#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;

// Tags name nodes and actions; a node without a tag has kNoTag.
inline constexpr int kNoTag = -1;

// A node of the scene tree: a transform (position, anchor, scale, rotation), visibility, opacity,
// ordered children, running actions and scheduled callbacks. Scenes, layers, sprites, menus and
// tile maps are all nodes.
class Node : public Ref {
public:
    static Node* create();
    virtual bool init();

    // ---- the tree ----------------------------------------------------------------------------
    // Children draw by z-order, then by the order they were added. Adding a node that already has a
    // parent, the node itself or one of its ancestors is refused with a log line and changes nothing.
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // Clean-up stops the removed node's actions and schedules (and those of its subtree).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    // A node without a parent (removed already, or never added) is left alone, with a log line.
    void removeFromParent(bool cleanup = true);
    void reorderChild(Node* child, int zOrder);

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int getLocalZOrder() const { return zOrder_; }
    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // ---- the transform -----------------------------------------------------------------------
    // The transform setters are plain stores, inline and not virtual: move, scale and rotate
    // actions call them for every node on every frame, and no kind of node needs to hear of the
    // change (drawing reads the fields when it walks the tree).
    const Vec2& getPosition() const { return position_; }
    void setPosition(const Vec2& position) { position_ = position; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    // The anchor is a fraction of the content size: (0.5, 0.5) puts the position at the centre.
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    virtual void setAnchorPoint(const Vec2& anchor);
    Vec2 getAnchorPointInPoints() const;
    const Size& getContentSize() const { return contentSize_; }
    virtual void setContentSize(const Size& size);

    // getScale is the x scale; callers that set x and y apart read them apart.
    float getScale() const { return scaleX_; }
    void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setScaleX(float scale) { scaleX_ = scale; }
    void setScaleY(float scale) { scaleY_ = scale; }
    void setScale(float scaleX, float scaleY) {
        scaleX_ = scaleX;
        scaleY_ = scaleY;
    }

    // Degrees, clockwise.
    float getRotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }

    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    // 0 … 255; a node's opacity multiplies into all of its children as they are drawn.
    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }

    // The rectangle the node covers in its parent's coordinates.
    Rect getBoundingBox() const;
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;

    // ---- actions -------------------------------------------------------------------------------
    // Running a null action is refused with a log line.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // ---- schedules -----------------------------------------------------------------------------
    // The per-frame update: `update(dt)` runs once a frame, in the order nodes were scheduled.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // An interval timer, named by `key` so it can be cancelled; an interval of 0 fires every frame.
    void schedule(const std::string& key, float interval, std::function<void(float)> callback);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Pausing a node stops only its own actions and schedules; its children go on. A node that is
    // not in the running tree is held the same way until it enters.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // ---- the running tree ----------------------------------------------------------------------
    // Entering and leaving the running scene's tree (children follow their parent).
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops this node's actions and schedules and those of every descendant.
    virtual void cleanup();

    // ---- drawing -------------------------------------------------------------------------------
    // Draws this node alone (not its children) with its world transform and the opacity it shows
    // once its parents' opacities are multiplied in (0 … 1). A plain node draws nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& toWorld, float displayedOpacity);

    // Public so that createAutoreleased can build any node kind; the destructor stays protected
    // because only the last release may free a node.
    Node();

protected:
    ~Node() override;

private:
    bool isEffectivelyPaused() const { return paused_ || !running_; }
    void pauseSchedulesAndActions();
    void resumeSchedulesAndActions();
    void insertChildOrdered(Node* child);
    // True when `ancestor` is this node's parent, or its parent's parent, and so on.
    bool isDescendantOf(const Node* ancestor) const;
    void detachChild(Node* child, bool cleanup);

    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    int tag_ = kNoTag;
    int zOrder_ = 0;
    // Order of addition, which breaks ties between children of the same z-order.
    std::uint64_t arrival_ = 0;
    std::string name_;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;

    bool running_ = false;
    bool paused_ = false;
    bool updateScheduled_ = false;
    bool hasTimers_ = false;
};

} // namespace engine

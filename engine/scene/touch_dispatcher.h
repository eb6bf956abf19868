#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/scene/key.h"
#include "engine/scene/touch.h"

#include <cstddef>
#include <map>
#include <vector>

namespace engine {

class Node;
class Scene;

// A node that wants to see touches before the layers do (menus). The dispatcher offers every new
// touch to the claimers of the running scene, top-most first; the first that claims it receives the
// rest of that touch alone, and the layers never hear of it.
class TouchClaimer {
public:
    virtual ~TouchClaimer() = default;
    // Asked when a touch begins; true takes the touch.
    virtual bool claimTouch(const Touch& touch) = 0;
    virtual void claimedTouchMoved(const Touch& touch) = 0;
    virtual void claimedTouchEnded(const Touch& touch) = 0;
    // The touch was taken away (a fade began, the scene changed, the app went to the background):
    // undo any pressed look and do not act.
    virtual void claimedTouchCancelled(const Touch& touch) = 0;
};

// Which coordinates an incoming touch is given in.
enum class TouchSpace {
    // Pixels of the window or surface, origin at the top left (what the platform reports).
    ViewPixels,
    // Design points, origin at the lower left (keys bound to buttons, scripts, tests).
    DesignPoints,
};

// One finger, the mouse or a key standing in for a finger, as the platform reports it.
struct TouchInput {
    int id = 0;
    Vec2 position;
};

// Turns the platform's touches and back key into the engine's events.
//
// A touch that begins is mapped to design points and offered to the menus (every TouchClaimer) of
// the running scene, the one drawn on top first. Claimers inside a hidden node are not asked. The
// first claimer to take the touch gets its moves and its end. A touch no claimer takes goes, with
// the others that began in the same call, as one set to the touch-enabled layers of the running
// scene, in the order they are drawn (depth first, children by z-order then by order of addition),
// and so does its end. Visibility does not matter for layers: a touch-enabled layer hears touches
// wherever it is.
//
// During a fade nothing is delivered, and touches still held when a fade or a scene change comes are
// cancelled: their end never reaches the new scene. The back key goes to the keypad-enabled layers
// of the running scene in drawing order, and is dropped during a fade.
//
// A view position outside the window (a drag that left it) is clamped to its edge. A touch that
// begins outside the design area (in the bars of a letterboxed view) is ignored.
class TouchDispatcher {
public:
    static TouchDispatcher& shared();

    void touchesBegan(const std::vector<TouchInput>& touches, TouchSpace space = TouchSpace::ViewPixels);
    void touchesMoved(const std::vector<TouchInput>& touches, TouchSpace space = TouchSpace::ViewPixels);
    void touchesEnded(const std::vector<TouchInput>& touches, TouchSpace space = TouchSpace::ViewPixels);
    // The platform lost the touches (focus loss, the system took them): claimers undo their pressed
    // look; nothing is delivered to layers.
    void touchesCancelled(const std::vector<int>& ids);
    void cancelAllTouches();
    // Cancels the touches held from a scene that no longer runs, or all of them during a fade. The
    // platforms call it after every frame, so a finger held across a scene change does not keep the
    // old scene alive until the next input event.
    void cancelStaleTouches() { dropStaleTouches(); }

    // A whole tap at a design point: began, then ended, with the given id.
    void tap(Vec2 designPoint, int id = 0);

    void keyBackClicked();
    // Offers a key that went down to the keypad-enabled layers of the running scene, the one drawn
    // on top first, until one keeps it. False when none does, or during a fade.
    bool keyPressed(Key key);

    // Touches begun and not yet ended or cancelled.
    std::size_t activeTouchCount() const { return active_.size(); }
    bool isTouchActive(int id) const { return active_.count(id) != 0; }

    // Forgets every touch without telling anyone (tests, after Director::reset).
    void reset();

    // Where a view pixel lands in design points, after clamping to the window.
    static Vec2 viewToDesignClamped(Vec2 viewPixel);

private:
    struct ActiveTouch {
        Touch touch;
        // The scene the touch began in; its end is delivered only while that scene still runs.
        RefPtr<Scene> scene;
        // The menu that took the touch, or null when it went to the layers.
        RefPtr<Node> claimerNode;
        TouchClaimer* claimer = nullptr;
    };

    TouchDispatcher() = default;
    Vec2 toDesign(const TouchInput& input, TouchSpace space) const;
    // Cancels every held touch when the screen is in a fade or shows another scene than the one the
    // touches began in. Returns false when nothing may be delivered now.
    bool dropStaleTouches();
    bool offerToClaimers(Scene* scene, ActiveTouch& active);
    void cancel(ActiveTouch& active);

    // Ordered by id so a set of several touches is always delivered in the same order.
    std::map<int, ActiveTouch> active_;
};

} // namespace engine

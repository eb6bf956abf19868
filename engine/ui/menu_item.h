#pragma once

#include "engine/scene/node.h"

#include <functional>

namespace engine {

// The callback of a menu item; `sender` is the item that was activated.
using MenuCallback = std::function<void(Ref* sender)>;

// Something in a menu that a touch can press. It is pressed ("selected") while a touch that began on
// it is held inside it, and activated when that touch ends inside it. A disabled item takes no
// touches. The item covers its content size in its own space, so scale and rotation count.
class MenuItem : public Node {
public:
    static MenuItem* create(MenuCallback callback = {});
    bool init(MenuCallback callback);
    bool init() override { return init(MenuCallback{}); }

    void setCallback(MenuCallback callback) { callback_ = std::move(callback); }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    // Shows the pressed look, or takes it off.
    virtual void selected();
    virtual void unselected();
    // Runs the callback with this item as the sender (when enabled).
    virtual void activate();

    // True when the world (design) point lies inside the item's content rectangle, edges included.
    bool containsWorldPoint(Vec2 worldPoint) const;

    // The item the menu focus first shows on, when it can reach it: a board's main button, so that
    // confirming twice does what the board is for.
    void setFocusedFirst(bool first) { focusedFirst_ = first; }
    bool isFocusedFirst() const { return focusedFirst_; }

protected:
    MenuItem() = default;
    template <class T, class... Args> friend T* createAutoreleased(Args&&... args);

    // Called whenever the enabled or selected state changes, so image items can show the right image.
    virtual void refreshLook() {}

private:
    MenuCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
    bool focusedFirst_ = false;
};

} // namespace engine

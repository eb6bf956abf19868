#pragma once

#include "engine/base/ref_ptr.h"
#include "engine/scene/node.h"
#include "engine/scene/touch_dispatcher.h"
#include "engine/ui/menu_item.h"

#include <initializer_list>
#include <map>
#include <vector>

namespace engine {

// A group of menu items that sees touches before any layer does.
//
// When a touch begins, the menu looks at its items in their order (children by z-order, then by
// order of addition) and the first one that is visible, enabled and contains the point takes the
// touch; the layers never hear of it. The item shows its pressed image while the touch is held
// inside it, and is activated when the touch ends inside it. A hidden or disabled menu, or one under
// a hidden node, takes nothing. Disabling the whole menu keeps the items' looks: they simply stop
// responding. Each finger is followed on its own.
//
// Items are children like any other; a child that is not a MenuItem is drawn but takes no touch. An
// item taken out while a finger holds it is let go without being activated.
//
// The menu has no size of its own, so its anchor point never moves it: its position is the origin
// its items are placed from.
class Menu : public Node, public TouchClaimer {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // The item a new touch at this world point would take, or null.
    MenuItem* itemForTouch(Vec2 worldPoint) const;

    bool claimTouch(const Touch& touch) override;
    void claimedTouchMoved(const Touch& touch) override;
    void claimedTouchEnded(const Touch& touch) override;
    void claimedTouchCancelled(const Touch& touch) override;

    // The menu focus presses an item as a finger held on its centre would, and lets go there: the
    // item shows its pressed look, then is activated by the very checks a lifted finger meets. False
    // when the item is not one this menu would let a touch take now.
    bool pressItemByFocus(MenuItem* item);
    void releaseFocusPress();
    void cancelFocusPress();
    // The touch id the focus's press goes by; touches from the platform are never negative.
    static constexpr int kFocusTouchId = -1;

protected:
    Menu() = default;
    template <class T, class... Args> friend T* createAutoreleased(Args&&... args);

private:
    // This menu and every node above it are visible.
    bool isShownOnScreen() const;
    // Shows the pressed look on exactly the items a held touch is inside.
    void refreshPressedLooks();

    bool enabled_ = true;
    // The item each held touch began on.
    std::map<int, RefPtr<MenuItem>> held_;
    // Where each held touch is now.
    std::map<int, Vec2> heldAt_;
};

} // namespace engine

/*
 * Follows each held touch from claim to end or cancel through two maps keyed by touch id, one for
 * the item it began on and one for its latest point. The pressed looks are worked out afresh from
 * those maps after each change. A press from the menu focus is stored the same way under its own
 * id, and its release runs the same code as a lifted finger.
 */
#include "engine/ui/menu.h"

#include <set>

namespace engine {

Menu* Menu::create() {
    return createAutoreleased<Menu>();
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithArray(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    Menu* menu = new Menu();
    if (!menu->initWithArray(items)) {
        // Gives up the reference that came with new; on success the autorelease pool takes it over
        // instead.
        menu->release();
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool Menu::init() {
    return initWithArray({});
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    for (MenuItem* item : items) {
        addChild(item);
    }
    return true;
}

// Held touches stay recorded. One lifted while the menu is disabled activates nothing, but if the
// menu is enabled again before the lift, it still can.
void Menu::setEnabled(bool enabled) {
    enabled_ = enabled;
}

bool Menu::isShownOnScreen() const {
    for (const Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

// Tests the items alone; claimTouch checks first that the menu itself is enabled and shown.
MenuItem* Menu::itemForTouch(Vec2 worldPoint) const {
    for (Node* child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (item != nullptr && item->isVisible() && item->isEnabled() &&
            item->containsWorldPoint(worldPoint)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::claimTouch(const Touch& touch) {
    if (!enabled_ || !isShownOnScreen()) {
        return false;
    }
    MenuItem* item = itemForTouch(touch.location);
    if (item == nullptr) {
        return false;
    }
    // The map holds a reference, so the item outlives its removal from the menu while a finger is
    // on it.
    held_[touch.id].reset(item);
    heldAt_[touch.id] = touch.location;
    refreshPressedLooks();
    return true;
}

void Menu::claimedTouchMoved(const Touch& touch) {
    if (held_.count(touch.id) == 0) {
        return;
    }
    // Only the point changes, never the item: sliding onto a neighbour does not press it, and
    // sliding back presses the first item again.
    heldAt_[touch.id] = touch.location;
    refreshPressedLooks();
}

void Menu::claimedTouchEnded(const Touch& touch) {
    auto it = held_.find(touch.id);
    if (it == held_.end()) {
        return;
    }
    // Taken out of the map before the erase, so this reference keeps the item alive through the
    // checks and the activation below.
    RefPtr<MenuItem> item = std::move(it->second);
    held_.erase(it);
    heldAt_.erase(touch.id);
    // Done before the activation, so the handler finds the touch already gone from the maps and
    // the looks up to date.
    refreshPressedLooks();
    // Everything is asked again at the end: the menu or the item may have been hidden, disabled or
    // taken out while the finger was down.
    bool stillHere = item->getParent() == this && enabled_ && isShownOnScreen();
    if (stillHere && item->isVisible() && item->isEnabled() && item->containsWorldPoint(touch.location)) {
        // The handler may drop the last other reference to this menu.
        RefPtr<Menu> keepAlive(this);
        item->activate();
    }
}

void Menu::claimedTouchCancelled(const Touch& touch) {
    held_.erase(touch.id);
    heldAt_.erase(touch.id);
    refreshPressedLooks();
}

namespace {

// An item of 100 by 40 gives its local point (50, 20), carried through its whole transform to the
// world.
Vec2 centreOf(const MenuItem* item) {
    const Size& size = item->getContentSize();
    return item->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

} // namespace

bool Menu::pressItemByFocus(MenuItem* item) {
    if (item == nullptr || item->getParent() != this || !enabled_ || !isShownOnScreen() ||
        !item->isVisible() || !item->isEnabled()) {
        return false;
    }
    // A focus press already held is replaced here without being activated, since both share one
    // id.
    held_[kFocusTouchId].reset(item);
    heldAt_[kFocusTouchId] = centreOf(item);
    refreshPressedLooks();
    return true;
}

void Menu::releaseFocusPress() {
    auto it = held_.find(kFocusTouchId);
    if (it == held_.end()) {
        return;
    }
    // Lifted where the item is now: a board that slid while the key was held still gets its press.
    Vec2 at = centreOf(it->second.get());
    claimedTouchEnded(Touch{kFocusTouchId, at, at});
}

void Menu::cancelFocusPress() {
    // Cancelling reads only the id, so the points can stay empty; with no press held, the erasures
    // find nothing.
    claimedTouchCancelled(Touch{kFocusTouchId, {}, {}});
}

// Rebuilt from all held touches because two fingers may hold one item: when one lifts, the other
// still keeps it pressed.
void Menu::refreshPressedLooks() {
    std::set<MenuItem*> pressed;
    for (const auto& [id, item] : held_) {
        // Tested against where the item is now, but only when a touch or focus event calls this.
        if (item->isEnabled() && item->containsWorldPoint(heldAt_[id])) {
            pressed.insert(item.get());
        }
    }
    for (Node* child : getChildren()) {
        if (auto* item = dynamic_cast<MenuItem*>(child)) {
            if (pressed.count(item) != 0) {
                item->selected();
            } else {
                item->unselected();
            }
        }
    }
}

} // namespace engine

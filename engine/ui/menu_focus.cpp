#include "engine/ui/menu_focus.h"

#include "engine/scene/director.h"
#include "engine/scene/draw_order.h"
#include "engine/scene/scene.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// The distance across the direction counts this many times the distance along it: higher keeps the
// focus in its row or column, lower lets it jump diagonally to a nearer item.
constexpr float kAcrossWeight = 2.0f;
// Items whose centres are closer than this along the direction are beside each other, not beyond.
constexpr float kAlongSlack = 1.0f;

Vec2 centreOf(const MenuItem* item) {
    const Size& size = item->getContentSize();
    return item->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

// Drawn fully transparent by itself or by a node above it: the player cannot see it.
bool isTransparent(const Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (node->getOpacity() == 0) {
            return true;
        }
    }
    return false;
}

// An item the player can see and press: visible, enabled, of some size, not faded out, and with its
// centre on the screen (a board still sliding in from beyond the edge offers nothing yet).
bool isOffered(const MenuItem* item) {
    if (!item->isVisible() || !item->isEnabled() || isTransparent(item)) {
        return false;
    }
    const Size& size = item->getContentSize();
    if (size.width <= 0 || size.height <= 0) {
        return false;
    }
    AffineTransform toWorld = item->getNodeToWorldTransform();
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) {
        return false;
    }
    return Rect(Vec2(), Director::shared().getDesignSize()).containsPoint(centreOf(item));
}

std::vector<MenuItem*> offeredItemsOf(const Menu* menu) {
    std::vector<MenuItem*> items;
    for (Node* child : menu->getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (item != nullptr && isOffered(item)) {
            items.push_back(item);
        }
    }
    return items;
}

Scene* sceneForFocus() {
    Director& director = Director::shared();
    return director.isInTransition() ? nullptr : director.getRunningScene();
}

// The item its screen asked to be focused first, or else the one nearest the top-left corner of the
// screen: the first one a reader's eye meets.
MenuItem* firstItem(const std::vector<MenuItem*>& items) {
    for (MenuItem* item : items) {
        if (item->isFocusedFirst()) {
            return item;
        }
    }
    MenuItem* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (MenuItem* item : items) {
        Vec2 c = centreOf(item);
        float score = c.x - c.y;
        if (score < bestScore) {
            bestScore = score;
            best = item;
        }
    }
    return best;
}

// How far `to` lies in `direction` from `from` (along) and beside that line (across).
void measure(FocusDirection direction, Vec2 from, Vec2 to, float& along, float& across) {
    Vec2 d = to - from;
    switch (direction) {
    case FocusDirection::Up:
        along = d.y;
        across = d.x;
        break;
    case FocusDirection::Down:
        along = -d.y;
        across = d.x;
        break;
    case FocusDirection::Left:
        along = -d.x;
        across = d.y;
        break;
    case FocusDirection::Right:
        along = d.x;
        across = d.y;
        break;
    }
    across = std::fabs(across);
}

} // namespace

MenuFocus& MenuFocus::shared() {
    static MenuFocus focus;
    return focus;
}

std::vector<MenuItem*> MenuFocus::reachableItems(Scene* scene) {
    if (scene == nullptr) {
        return {};
    }
    std::vector<Menu*> menus;
    visitInDrawOrder(scene, true, [&](Node* node) {
        auto* menu = dynamic_cast<Menu*>(node);
        if (menu != nullptr && menu->isEnabled() && !offeredItemsOf(menu).empty()) {
            menus.push_back(menu);
        }
    });
    if (menus.empty()) {
        return {};
    }
    const Node* top = menus.back()->getParent();
    std::vector<MenuItem*> items;
    for (const Menu* menu : menus) {
        if (menu->getParent() == top) {
            std::vector<MenuItem*> offered = offeredItemsOf(menu);
            items.insert(items.end(), offered.begin(), offered.end());
        }
    }
    return items;
}

MenuItem* MenuFocus::focusedItem() {
    if (!focused_) {
        return nullptr;
    }
    std::vector<MenuItem*> items = reachableItems(sceneForFocus());
    if (std::find(items.begin(), items.end(), focused_.get()) == items.end()) {
        clear();
        return nullptr;
    }
    return focused_.get();
}

Rect MenuFocus::focusedArea() {
    MenuItem* item = focusedItem();
    if (item == nullptr) {
        return Rect();
    }
    const Size& size = item->getContentSize();
    Vec2 corners[] = {item->convertToWorldSpace(Vec2(0, 0)), item->convertToWorldSpace(Vec2(size.width, 0)),
                      item->convertToWorldSpace(Vec2(0, size.height)),
                      item->convertToWorldSpace(Vec2(size.width, size.height))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

void MenuFocus::move(FocusDirection direction) {
    std::vector<MenuItem*> items = reachableItems(sceneForFocus());
    MenuItem* current = focusedItem();
    if (current == nullptr) {
        focus(firstItem(items));
        return;
    }
    Vec2 from = centreOf(current);
    MenuItem* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (MenuItem* item : items) {
        if (item == current) {
            continue;
        }
        float along = 0, across = 0;
        measure(direction, from, centreOf(item), along, across);
        if (along < kAlongSlack) {
            continue;
        }
        float score = along + kAcrossWeight * across;
        if (score < bestScore) {
            bestScore = score;
            best = item;
        }
    }
    if (best != nullptr) {
        focus(best);
    }
}

void MenuFocus::focus(MenuItem* item) {
    if (item == focused_.get()) {
        return;
    }
    // A press held while the focus moves on is let go without acting, as a finger sliding off.
    cancelPress();
    focused_.reset(item);
}

void MenuFocus::press() {
    cancelPress();
    MenuItem* item = focusedItem();
    if (item == nullptr) {
        focus(firstItem(reachableItems(sceneForFocus())));
        return;
    }
    auto* menu = dynamic_cast<Menu*>(item->getParent());
    if (menu != nullptr && menu->pressItemByFocus(item)) {
        pressedMenu_.reset(menu);
        pressedScene_.reset(sceneForFocus());
    }
}

void MenuFocus::release() {
    if (!pressedMenu_) {
        return;
    }
    // A press belongs to the scene it began in: once another scene runs (a click on another button
    // replaced it, or a scene was pushed over it) the press is dropped, never acted on.
    if (sceneForFocus() != pressedScene_.get()) {
        cancelPress();
        return;
    }
    RefPtr<Menu> menu = std::move(pressedMenu_);
    pressedMenu_.reset();
    pressedScene_.reset();
    // Offered or not, the menu itself decides, as it does for a finger lifted.
    menu->releaseFocusPress();
}

void MenuFocus::cancelPress() {
    if (pressedMenu_) {
        RefPtr<Menu> menu = std::move(pressedMenu_);
        pressedMenu_.reset();
        menu->cancelFocusPress();
    }
    pressedScene_.reset();
}

void MenuFocus::clear() {
    cancelPress();
    focused_.reset();
}

} // namespace engine

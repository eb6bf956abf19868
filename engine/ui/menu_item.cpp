#include "engine/ui/menu_item.h"

#include "engine/base/ref_ptr.h"

namespace engine {

MenuItem* MenuItem::create(MenuCallback callback) {
    return createAutoreleased<MenuItem>(std::move(callback));
}

bool MenuItem::init(MenuCallback callback) {
    if (!Node::init()) {
        return false;
    }
    callback_ = std::move(callback);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void MenuItem::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    refreshLook();
}

void MenuItem::selected() {
    if (!selected_) {
        selected_ = true;
        refreshLook();
    }
}

void MenuItem::unselected() {
    if (selected_) {
        selected_ = false;
        refreshLook();
    }
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) {
        return;
    }
    // The callback may remove this item (or the whole scene); keep it alive, and keep the callback
    // itself alive too, for as long as the call lasts.
    RefPtr<MenuItem> keepAlive(this);
    MenuCallback callback = callback_;
    callback(this);
}

bool MenuItem::containsWorldPoint(Vec2 worldPoint) const {
    const Size& size = getContentSize();
    if (size.width <= 0 || size.height <= 0) {
        return false;
    }
    // An item squeezed to nothing (scale 0, or a parent's) covers no point at all; its transform has no
    // inverse to take the point into its space.
    AffineTransform toWorld = getNodeToWorldTransform();
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) {
        return false;
    }
    Vec2 local = toWorld.inverted().apply(worldPoint);
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

} // namespace engine

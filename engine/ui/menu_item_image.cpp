/*
 * Builds a menu item out of up to three sprites and keeps one of them in view. The create
 * functions turn file names into sprites and pass them on to init, which puts each into its slot
 * through replaceImage. The slots are plain pointers to children, so a slot and the child list
 * must change together. Each replacement ends in refreshLook, which asks getShownImage for the
 * picture that fits the enabled and selected state and hides the others.
 */
#include "engine/ui/menu_item_image.h"

#include "engine/base/log.h"

namespace engine {
namespace {

Sprite* spriteOrNull(const std::string& name) {
    return name.empty() ? nullptr : Sprite::create(name);
}

} // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     MenuCallback callback) {
    // The empty third name becomes a null sprite, so the item has no disabled picture.
    return create(normalImage, selectedImage, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, MenuCallback callback) {
    return createWithSprites(spriteOrNull(normalImage), spriteOrNull(selectedImage),
                             spriteOrNull(disabledImage), std::move(callback));
}

MenuItemImage* MenuItemImage::createWithSprites(Sprite* normal, Sprite* selected, Sprite* disabled,
                                                MenuCallback callback) {
    return createAutoreleased<MenuItemImage>(normal, selected, disabled, std::move(callback));
}

bool MenuItemImage::init(Sprite* normal, Sprite* selected, Sprite* disabled, MenuCallback callback) {
    if (!MenuItem::init(std::move(callback))) {
        return false;
    }
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemImage::replaceImage(Sprite*& slot, Sprite* image) {
    // Setting the same picture again must stop here: the slot holds no reference of its own, so
    // removing the child first could free the sprite about to be added back.
    if (slot == image) {
        return;
    }
    if (slot != nullptr) {
        removeChild(slot, true);
    }
    // Cleared before the parent check, so a refused picture leaves the slot empty instead of
    // pointing at the removed child.
    slot = nullptr;
    if (image != nullptr) {
        if (image->getParent() != nullptr) {
            // A picture can stand in one place only; taking it from another item would leave that
            // item with a dangling pointer.
            log("MenuItemImage: the picture already has a parent and is not used");
            // The old picture is already gone, so another one may have to take its place on show.
            refreshLook();
            return;
        }
        // With anchor and position at zero, the pictures share the item's lower left corner
        // whatever their sizes.
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(Vec2(0, 0));
        addChild(image);
        slot = image;
    }
    refreshLook();
}

void MenuItemImage::setNormalImage(Sprite* image) {
    replaceImage(normal_, image);
    // Measured from the slot, not from the argument, because replaceImage may have refused the
    // picture; the size is then zero.
    setContentSize(normal_ != nullptr ? normal_->getContentSize() : Size());
}

void MenuItemImage::setSelectedImage(Sprite* image) {
    replaceImage(selected_, image);
}

void MenuItemImage::setDisabledImage(Sprite* image) {
    replaceImage(disabled_, image);
}

Sprite* MenuItemImage::getShownImage() const {
    // Disabled is tested first, so it wins over a press that is still held.
    if (!isEnabled()) {
        return disabled_ != nullptr ? disabled_ : normal_;
    }
    if (isSelected()) {
        return selected_ != nullptr ? selected_ : normal_;
    }
    return normal_;
}

void MenuItemImage::refreshLook() {
    Sprite* shown = getShownImage();
    for (Sprite* image : {normal_, selected_, disabled_}) {
        if (image != nullptr) {
            // When the choice falls on a missing normal picture, shown is null and every picture
            // is hidden.
            image->setVisible(image == shown);
        }
    }
}

} // namespace engine

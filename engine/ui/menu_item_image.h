#pragma once

#include "engine/sprite/sprite.h"
#include "engine/ui/menu_item.h"

#include <string>

namespace engine {

// A menu item drawn with pictures: the normal one, the pressed ("selected") one shown while a finger
// holds it, and the disabled one shown while it is disabled. The item measures its normal picture.
// A picture that is missing falls back to the normal one: an item without a disabled picture looks
// normal when disabled (it still takes no touches), one without a pressed picture does not change
// when pressed. An item whose normal picture is missing measures 0 × 0 and so takes no touches;
// the missing file is logged by the texture cache.
class MenuItemImage : public MenuItem {
public:
    // Image files found through the resource paths; an empty name means no such picture.
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 MenuCallback callback = {});
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage, MenuCallback callback = {});
    // Pictures made by the caller (named frames of a sheet); any but the normal one may be null.
    static MenuItemImage* createWithSprites(Sprite* normal, Sprite* selected, Sprite* disabled,
                                            MenuCallback callback = {});
    bool init(Sprite* normal, Sprite* selected, Sprite* disabled, MenuCallback callback);
    // The set-up of the base stays callable beside this one.
    using MenuItem::init;

    Sprite* getNormalImage() const { return normal_; }
    Sprite* getSelectedImage() const { return selected_; }
    Sprite* getDisabledImage() const { return disabled_; }
    // Replaces a picture (null removes it); the item measures the normal picture.
    void setNormalImage(Sprite* image);
    void setSelectedImage(Sprite* image);
    void setDisabledImage(Sprite* image);

    // The picture on show now.
    Sprite* getShownImage() const;

protected:
    MenuItemImage() = default;
    template <class T, class... Args> friend T* createAutoreleased(Args&&... args);

    void refreshLook() override;

private:
    void replaceImage(Sprite*& slot, Sprite* image);

    // Children of the item; plain pointers, the item owns them through its child list.
    Sprite* normal_ = nullptr;
    Sprite* selected_ = nullptr;
    Sprite* disabled_ = nullptr;
};

} // namespace engine

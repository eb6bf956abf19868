#pragma once

#include "engine/ui/menu_item_image.h"

#include <string>
#include <utility>

namespace game {

// Every button of the HUD clicks with this effect.
inline constexpr const char* kClickSound = "menu.ogg";

// A HUD button from the picture "NAME.png"; its pressed picture is the same name with "Lock" before
// ".png".
inline engine::MenuItemImage* hudButton(const std::string& name, engine::MenuCallback callback) {
    return engine::MenuItemImage::create(name + ".png", name + "Lock.png", std::move(callback));
}

} // namespace game

#include "game/frontend/front_end_pictures.h"

#include <array>

namespace game {

std::span<const char* const> frontEndPictures() {
    static constexpr std::array kPictures = {
        // The cover, the first thing on screen.
        "mainBackground.jpg", "highlight.png", "startMenu.png", "startMenuLock.png", "map1.png", "alpha.png",
        "alphaLock.png", "musicOn.png", "soundOn.png", "setMenu.png", "setMenuLock.png", "aboutMenu.png",
        "aboutMenuLock.png", "moreMenu.png", "moreMenuLock.png", "exitMenu.png", "exitMenuLock.png",
        "musicOff.png", "soundOff.png", "game_title.png", "toastBoard.png", "toastTitle3.png",
        "toastSure.png", "toastSureLock.png", "toastCancer.png", "toastCancerLock.png",
        // The daily sign-in board.
        "signBackground1.png", "signBackground2.png", "signClose.png", "signCloseLock.png", "sign.png",
        "signLock.png", "signDisable.png", "signContentDay.png",
        // The stage selection: the map's picture and the task board.
        "choose_map.png", "taskBoard.png"};
    return kPictures;
}

} // namespace game

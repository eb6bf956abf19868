// The tutorial pictures. The play layer pauses the game at each lesson and asks for its picture;
// each picture then waits for the control it teaches (jump, attack, jump again for the flight, the
// power pill), which hides it and resumes the game. Tapping a picture only clicks.

#include "game/hud/game_play_menu_layer.h"
#include "game/hud/hud_buttons.h"

#include "game/core/sound_effect.h"
#include "game/hud/tutorial_lessons.h"
#include "game/play/game_play_scene.h"

#include "engine/ui/menu_item_image.h"

namespace game {

void GamePlayMenuLayer::showTeahcer() {
    GamePlayScene* play = playLayer();
    if (play == nullptr || play->run().tutorialStep < 1 || play->run().tutorialStep > kLastLessonPicture) {
        return;
    }
    teacherPicture(play->run().tutorialStep)->setVisible(true);
}

void GamePlayMenuLayer::clickTutorialPicture(engine::Ref* /*sender*/) {
    playSoundEffect(kClickSound);
}

bool GamePlayMenuLayer::isTeacherVisible(int number) const {
    if (number < 1 || number > kTeacherPictureCount) {
        return false;
    }
    const engine::MenuItemImage* item = teacherItems[static_cast<std::size_t>(number - 1)];
    return item != nullptr && item->isVisible();
}

void GamePlayMenuLayer::hideTeacher(int number) {
    if (number >= 1 && number <= kTeacherPictureCount &&
        teacherItems[static_cast<std::size_t>(number - 1)] != nullptr) {
        teacherItems[static_cast<std::size_t>(number - 1)]->setVisible(false);
    }
}

} // namespace game

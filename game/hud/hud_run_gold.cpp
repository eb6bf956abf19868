// What a finished run leaves in the save: its gold, the first-win bonus and the stage's won mark,
// all stored the moment the result board comes, so a player who leaves during the count-up loses
// nothing. And the revival offer, which a save earns with its first lost run.

#include "game/hud/game_play_menu_layer.h"

#include "game/avatar/player_sprite.h"
#include "game/data/saved_keys.h"
#include "game/play/game_play_scene.h"

#include "engine/io/saved_store.h"

#include <algorithm>
#include <array>

namespace game {
namespace {

// The bonus for winning a stage the first time, by the lives left (0 to 3). Raising an entry makes
// a careful run worth more.
constexpr std::array<int, 4> kFirstWinBonus{0, 80, 150, 200};

int firstWinBonusFor(int lives) {
    return kFirstWinBonus[static_cast<std::size_t>(
        std::clamp(lives, 0, static_cast<int>(kFirstWinBonus.size()) - 1))];
}

} // namespace

void GamePlayMenuLayer::storeRunGold(const GamePlayScene& play) {
    const std::string doneKey = taskDoneKey(play.run().stageIndex);
    const bool wonBefore = savedState.getBool(doneKey, false);
    firstWinBonus = wonBefore ? 0 : firstWinBonusFor(play.run().player->lives);
    // The gold with its bonus and the won mark are one end of a run: a game killed between two
    // separate writes would keep the gold without the mark and pay the first-win bonus again.
    engine::SavedStore::Batch together(engine::SavedStore::shared());
    // Gold never wraps round: a save holding a huge amount keeps the largest amount it can hold.
    savedState.addToInt(saved_keys::kMoneyCount, runGold + firstWinBonus, saved_defaults::kMoneyCount);
    if (lastRunWon) {
        savedState.setBool(doneKey, true);
    }
}

// The end of a run offers a revival (a power pill for three new lives) only once "isFirstRelive" is
// false. A fresh save never had it written, so its first run that ends by losing the last life
// shows the board at once, as it always did, and then clears the flag: from then on a player with a
// pill in hand gets the offer. A save that already holds the flag keeps it as it is. A win clears
// nothing.
void GamePlayMenuLayer::allowRevivalOffers(const GamePlayScene& play) {
    if (!play.run().isWon && savedState.getBool(saved_keys::kIsFirstRelive, true)) {
        savedState.setBool(saved_keys::kIsFirstRelive, false);
    }
}

} // namespace game

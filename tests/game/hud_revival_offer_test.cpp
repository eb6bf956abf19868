// When a lost run offers a revival. A fresh save shows its first lost run's board at once and then
// allows the offer, so the next run that loses its last life with a pill in hand gets it. A save
// that already holds "isFirstRelive" keeps what it holds; a won run changes nothing.

#include "hud_board_support.h"

#include "engine/ui/menu_item_image.h"

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

using hud_test::BoardTest;

constexpr const char* kFlag = game::saved_keys::kIsFirstRelive;

// A save of its own for one case, removed when the case is done.
class FreshSave {
public:
    explicit FreshSave(int number)
        : folder_(std::filesystem::temp_directory_path() /
                  ("jadedash-offer-test-" + std::to_string(getpid()) + "-" + std::to_string(number))) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        engine::SavedStore::closeShared();
        engine::SavedStore::setSharedFolder(folder_.string());
    }
    ~FreshSave() {
        engine::Director::shared().reset();
        engine::SavedStore::closeShared();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    FreshSave(const FreshSave&) = delete;
    FreshSave& operator=(const FreshSave&) = delete;

private:
    std::filesystem::path folder_;
};

// -1: never written.
int storedFlag() {
    if (!game::SavedState::getBool(kFlag, true)) {
        return 0;
    }
    return game::SavedState::getBool(kFlag, false) ? 1 : -1;
}

TEST_F(BoardTest, TheFirstLostRunOfASaveAllowsTheRevivalOffer) {
    struct Case {
        const char* name;
        int flagBefore;
        bool win;
        bool goalReachedBeforeDying;
        bool offered;
        int flagAfter;
    };
    const Case cases[] = {
        {"fresh save, lost", -1, false, false, false, 0},
        {"fresh save, lost after the goal", -1, false, true, false, 0},
        {"fresh save, won", -1, true, false, false, -1},
        {"stored true, lost", 1, false, false, false, 0},
        {"stored false, lost", 0, false, false, true, 0},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Director::shared().reset();
        FreshSave save(number++);
        if (c.flagBefore >= 0) {
            game::SavedState::setBool(kFlag, c.flagBefore != 0);
        }
        ASSERT_EQ(storedFlag(), c.flagBefore);
        startOn(2, 1);
        if (c.win) {
            winTheRun();
        } else {
            if (c.goalReachedBeforeDying) {
                *p().runForFixtures().goalCounter = p().run().goalValue;
            }
            p().run().player->lives = 0;
            p().loseLastLife(p().run().segments.front().get());
        }
        EXPECT_EQ(hud().reliveButton->isVisible(), c.offered);
        EXPECT_EQ(hud().boardShown, !c.offered);
        EXPECT_EQ(storedFlag(), c.flagAfter);
    }
}

// The whole story on one save: the first loss shows the board, the run after it gets the offer.
TEST_F(BoardTest, TheRunAfterTheFirstLossOffersTheRevival) {
    ASSERT_EQ(storedFlag(), -1);
    startOn(3, 2);
    loseTheRun();
    EXPECT_FALSE(hud().reliveButton->isVisible());
    hud().restart(hud().overRestartButton);
    frames(30);
    standAt(hud_test::kGround);
    p().run().player->lives = 0;
    p().loseLastLife(p().run().segments.front().get());
    EXPECT_TRUE(hud().reliveButton->isVisible());
    EXPECT_FALSE(hud().boardShown);
}

} // namespace

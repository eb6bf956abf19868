// A game killed while the lottery box opens: at the next start the player has either paid and got
// the prize, or neither. The game runs in a child process that the test kills at a chosen frame.

#include "frontend_support.h"

#include "game/frontend/game_shop_scene.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using game::SavedState;

// The box's row, and the frames of its opening: boxEnd runs on the 121st frame after the tap.
constexpr float kBoxX = 675, kBoxY = 230;
constexpr int kFramesToPrize = 121;

struct Purse {
    int gold;
    int bolus;
    int defense;
    bool firstBox;
    bool operator==(const Purse&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Purse& p) {
    return out << "{gold " << p.gold << ", bolus " << p.bolus << ", defense " << p.defense << ", firstBox "
               << p.firstBox << "}";
}

Purse purse() {
    return {SavedState::getInt("moneyCount", 500), SavedState::getInt("bolus"), SavedState::getInt("defense"),
            SavedState::getBool("isFirstBox", true)};
}

class BoxKillTest : public frontend_test::FrontEndTest {
protected:
    void startingPurse(bool firstBox) {
        SavedState::setInt("moneyCount", 2000);
        SavedState::setInt("bolus", 1);
        SavedState::setInt("defense", 1);
        SavedState::setBool("isFirstBox", firstBox);
    }

    // Opens the shop, taps the box and steps `framesAfterTap` frames.
    static void openBoxFor(int framesAfterTap) {
        engine::Director::shared().reset();
        engine::Director::shared().runWithScene(game::GameShopScene::getShopScene());
        std::srand(5);
        tap(kBoxX, kBoxY);
        frames(framesAfterTap);
    }

    // Plays `framesAfterTap` frames of a box in a child process over this test's save, and kills
    // the child there. Returns how the child ended.
    int killDuringBox(int framesAfterTap) {
        // The child opens the save itself; nothing of the parent's connection is shared.
        engine::SavedStore::closeShared();
        int ready[2];
        int hold[2];
        if (pipe(ready) != 0 || pipe(hold) != 0) {
            ADD_FAILURE() << "no pipe";
            return -1;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(ready[0]);
            close(hold[1]);
            openBoxFor(framesAfterTap);
            const char reached = 'r';
            (void)!write(ready[1], &reached, 1);
            // Waits here, in the middle of the game, until the parent kills it.
            char never = 0;
            (void)!read(hold[0], &never, 1);
            _exit(0);
        }
        close(ready[1]);
        close(hold[0]);
        char reached = 0;
        EXPECT_EQ(read(ready[0], &reached, 1), 1) << "the child never reached its frame";
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(ready[0]);
        close(hold[1]);
        return status;
    }
};

struct KillCase {
    int framesAfterTap;
    bool firstBox;
    // Whether the box had been settled when the game was killed.
    bool settled;
};

TEST_F(BoxKillTest, AKilledGameNeverChargesWithoutThePrize) {
    const KillCase cases[] = {
        {0, true, false},
        {1, true, false},
        {60, true, false},
        {120, true, false},
        {kFramesToPrize, true, true},
        {60, false, false},
        {kFramesToPrize, false, true},
        {kFramesToPrize + 30, false, true},
    };
    for (const KillCase& c : cases) {
        SCOPED_TRACE("killed " + std::to_string(c.framesAfterTap) + " frames after the tap" +
                     (c.firstBox ? ", first box" : ""));
        // What a box bought from this purse gives when nothing interrupts it.
        freshProcess();
        startingPurse(c.firstBox);
        const Purse before = purse();
        openBoxFor(kFramesToPrize);
        const Purse paidAndWon = purse();
        ASSERT_NE(paidAndWon, before);

        // The same box in a game killed on the way; then the game starts again over its save.
        freshProcess();
        startingPurse(c.firstBox);
        const int status = killDuringBox(c.framesAfterTap);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        freshProcess();
        EXPECT_EQ(purse(), c.settled ? paidAndWon : before);

        // And the shop works on from there: a box bought now is paid and paid out.
        const Purse restarted = purse();
        openBoxFor(kFramesToPrize);
        EXPECT_NE(purse(), restarted);
        EXPECT_FALSE(SavedState::getBool("isFirstBox", true));
    }
}

} // namespace

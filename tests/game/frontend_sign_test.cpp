// The daily sign-in: where a launch's date stands in the seven-day row, and the board as a player
// meets it at launch: the cover held back while it shows, signing, closing, and coming back.

#include "frontend_support.h"

#include "game/app/script/script_dump.h"
#include "game/frontend/game_cover_layer.h"
#include "game/frontend/game_sign_layer.h"
#include "game/frontend/game_start_scene.h"
#include "game/frontend/sign_in_rules.h"

#include "engine/ui/menu.h"
#include "engine/ui/menu_item_image.h"

#include <string>
#include <vector>

namespace {

using game::LocalDate;
using game::SavedState;
namespace sign_in = game::sign_in;

constexpr int kNever = sign_in::kNeverSigned;

struct DateCase {
    const char* what;
    int preDay;
    int keepDay;
    LocalDate today;
    sign_in::Standing standing;
    int dayIndex;
    int highlightCell;
};

TEST(SignInRule, WhereEachDateStandsInTheRow) {
    using S = sign_in::Standing;
    const DateCase cases[] = {
        {"a new player in March", kNever, 0, {2026, 3, 10}, S::RowRestarts, 0, 0},
        {"a new player on 2 January", kNever, 0, {2026, 1, 2}, S::RowRestarts, 0, 0},
        // Mended: "preDay" 0 by default made 1 January look signed already.
        {"a new player on 1 January", kNever, 0, {2026, 1, 1}, S::RowRestarts, 0, 0},
        {"signed on 1 January, back that day", 0, 1, {2026, 1, 1}, S::SignedToday, 1, 0},
        {"signed on 1 January, back on the 2nd", 0, 1, {2026, 1, 2}, S::NextInRow, 1, 1},
        {"the day after", 67, 3, {2026, 3, 10}, S::NextInRow, 3, 3},
        {"the same day", 68, 3, {2026, 3, 10}, S::SignedToday, 3, 2},
        {"the same day after a full row", 68, 0, {2026, 3, 10}, S::SignedToday, 0, 6},
        {"a day missed", 66, 3, {2026, 3, 10}, S::RowRestarts, 0, 0},
        {"a clock set back", 69, 3, {2026, 3, 10}, S::RowRestarts, 0, 0},
        // Mended: 31 December to 1 January is the next day, of a leap year or not.
        {"31 December to 1 January", 364, 4, {2026, 1, 1}, S::NextInRow, 4, 4},
        {"31 December of a leap year to 1 January", 365, 5, {2025, 1, 1}, S::NextInRow, 5, 5},
        {"30 December of a leap year to 1 January", 364, 5, {2025, 1, 1}, S::RowRestarts, 0, 0},
        {"30 to 31 December of a leap year", 364, 2, {2024, 12, 31}, S::NextInRow, 2, 2},
        {"28 February to 1 March of a leap year", 58, 2, {2024, 3, 1}, S::RowRestarts, 0, 0},
        {"29 February to 1 March", 59, 2, {2024, 3, 1}, S::NextInRow, 2, 2},
        {"a place outside the row in the save", 67, 9, {2026, 3, 10}, S::NextInRow, 0, 0},
    };
    for (const DateCase& c : cases) {
        const sign_in::Decision d = sign_in::decide(c.preDay, c.keepDay, c.today);
        EXPECT_EQ(d.standing, c.standing) << c.what;
        EXPECT_EQ(d.dayIndex, c.dayIndex) << c.what;
        EXPECT_EQ(d.highlightCell, c.highlightCell) << c.what;
        EXPECT_EQ(d.open, c.standing != S::SignedToday) << c.what;
        EXPECT_EQ(d.today, c.today.dayOfYear()) << c.what;
    }
}

TEST(GameClockDates, DayOfYearAndMovingByDays) {
    EXPECT_EQ((LocalDate{2026, 1, 1}).dayOfYear(), 0);
    EXPECT_EQ((LocalDate{2026, 12, 31}).dayOfYear(), 364);
    EXPECT_EQ((LocalDate{2024, 12, 31}).dayOfYear(), 365);
    EXPECT_EQ((LocalDate{2024, 3, 1}).dayOfYear(), 60);
    EXPECT_EQ((LocalDate{2025, 12, 31}).plusDays(1), (LocalDate{2026, 1, 1}));
    EXPECT_EQ((LocalDate{2024, 2, 28}).plusDays(1), (LocalDate{2024, 2, 29}));
    EXPECT_EQ((LocalDate{2100, 2, 28}).plusDays(1), (LocalDate{2100, 3, 1})) << "2100 is no leap year";
    EXPECT_EQ((LocalDate{2000, 3, 1}).plusDays(-1), (LocalDate{2000, 2, 29}));
    EXPECT_EQ((LocalDate{2026, 3, 10}).plusDays(-365), (LocalDate{2025, 3, 10}));
}

// Where a player presses on the board once it has slid in.
constexpr float kSignX = 398, kSignY = 90;
constexpr float kCloseX = 622, kCloseY = 380;
// The board slides in over 0.2 s, and out over 0.5 s.
constexpr int kInFrames = 13;
constexpr int kOutFrames = 31;

class SignTest : public frontend_test::FrontEndTest {
protected:
    // A launch on the clock's day: a new start scene whose sign-in board decides whether to show.
    game::GameSignLayer& launch() {
        freshProcess();
        auto* start = game::GameStartScene::create();
        game::GameCoverLayer* cover = start->coverLayer;
        // The cover's own menu may not be built in this tree yet; the board needs one to hold back.
        if (cover->mainMenu == nullptr) {
            cover->mainMenu = engine::Menu::create();
            cover->addChild(cover->mainMenu);
        }
        cover->setKeypadEnabled(true);
        engine::Director::shared().runWithScene(start);
        start->signLayer->showSign();
        frames(kInFrames);
        return *start->signLayer;
    }
    static game::GameCoverLayer& cover() {
        return *dynamic_cast<game::GameStartScene*>(engine::Director::shared().getRunningScene())->coverLayer;
    }
    // Launches on `date`, signs, and lets the board slide away. Returns the gold the sign-in gave.
    int signOn(LocalDate date) {
        setDate(date);
        game::GameSignLayer& board = launch();
        EXPECT_TRUE(board.boardShown);
        const int before = gold();
        tap(kSignX, kSignY);
        frames(kOutFrames);
        return gold() - before;
    }
    static int preDay() { return SavedState::getInt("preDay", -99); }
    static int keepDay() { return SavedState::getInt("keepDay", -99); }
};

TEST_F(SignTest, TheBoardHoldsTheCoverBackUntilItIsClosed) {
    game::GameSignLayer& board = launch();
    EXPECT_TRUE(board.boardShown);
    EXPECT_EQ(board.getPosition(), engine::Vec2(0, 0));
    EXPECT_FALSE(cover().mainMenu->isEnabled());
    EXPECT_FALSE(cover().isKeypadEnabled());
    EXPECT_EQ(board.highlightCell(), 0);
    EXPECT_EQ(board.markedCells(), std::vector<int>{});
    EXPECT_TRUE(board.signButton->isEnabled());

    tap(kCloseX, kCloseY);
    EXPECT_EQ(effects(), std::vector<std::string>{"menu.ogg"});
    EXPECT_TRUE(cover().mainMenu->isEnabled());
    EXPECT_TRUE(cover().isKeypadEnabled());
    EXPECT_FALSE(board.boardShown);
    frames(kOutFrames);
    EXPECT_EQ(board.getPosition(), engine::Vec2(800, 0));
    // Closed without signing: nothing stored, and the next launch that day offers it again.
    EXPECT_EQ(preDay(), -99);
    EXPECT_EQ(keepDay(), -99);
    EXPECT_EQ(gold(), 500);
    EXPECT_TRUE(launch().boardShown);
}

TEST_F(SignTest, SevenDaysInARowAndTheEighth) {
    const int rewards[] = {300, 500, 800, 1000, 1200, 1400, 1600, 300};
    const LocalDate first{2026, 3, 10};
    for (int day = 0; day < 8; ++day) {
        EXPECT_EQ(signOn(first.plusDays(day)), rewards[day]) << "day " << day + 1;
        EXPECT_EQ(preDay(), first.plusDays(day).dayOfYear());
        EXPECT_EQ(keepDay(), (day + 1) % 7);
    }
}

TEST_F(SignTest, ASecondLaunchTheSameDayShowsNoBoard) {
    const LocalDate first{2026, 3, 10};
    for (int day = 0; day < 3; ++day) {
        signOn(first.plusDays(day));
    }
    game::GameSignLayer& board = launch();
    EXPECT_FALSE(board.boardShown);
    EXPECT_EQ(board.getPositionX(), 800);
    EXPECT_TRUE(cover().mainMenu->isEnabled());
    EXPECT_EQ(board.highlightCell(), 2) << "the cell signed last";
    EXPECT_EQ(board.markedCells(), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(board.signButton->isEnabled());

    // After a full row the board prepared off screen highlights the seventh cell.
    for (int day = 3; day < 7; ++day) {
        signOn(first.plusDays(day));
    }
    game::GameSignLayer& afterRow = launch();
    EXPECT_FALSE(afterRow.boardShown);
    EXPECT_EQ(afterRow.highlightCell(), 6);
}

TEST_F(SignTest, AMissedDayStartsTheRowAgain) {
    signOn({2026, 3, 10});
    signOn({2026, 3, 11});
    setDate({2026, 3, 13});
    game::GameSignLayer& board = launch();
    EXPECT_TRUE(board.boardShown);
    EXPECT_EQ(board.dayIndex, 0);
    EXPECT_EQ(board.markedCells(), std::vector<int>{});
    EXPECT_EQ(keepDay(), 2) << "nothing is stored before signing";
    tap(kSignX, kSignY);
    EXPECT_EQ(keepDay(), 1);
    EXPECT_EQ(board.markedCells(), std::vector<int>{0});
}

TEST_F(SignTest, ANewPlayerOnTheFirstOfJanuaryIsOfferedTheSignIn) {
    EXPECT_EQ(signOn({2026, 1, 1}), 300);
    EXPECT_EQ(preDay(), 0);
    EXPECT_EQ(keepDay(), 1);
    setDate({2026, 1, 1});
    EXPECT_FALSE(launch().boardShown);
    EXPECT_EQ(signOn({2026, 1, 2}), 500);
}

TEST_F(SignTest, TheRowGoesOnFromTheLastDayOfTheYear) {
    signOn({2025, 12, 30});
    signOn({2025, 12, 31});
    EXPECT_EQ(signOn({2026, 1, 1}), 800);
    EXPECT_EQ(keepDay(), 3);
    // A save from before the mend, signed on 31 December of a leap year.
    SavedState::setInt("preDay", 365);
    SavedState::setInt("keepDay", 5);
    EXPECT_EQ(signOn({2025, 1, 1}), 1400);
}

TEST_F(SignTest, SigningAfterMidnightRecordsTheDayOfTheLaunch) {
    setDate({2026, 3, 10});
    launch();
    setDate({2026, 3, 11});
    tap(kSignX, kSignY);
    EXPECT_EQ(preDay(), (LocalDate{2026, 3, 10}).dayOfYear());
    EXPECT_EQ(gold(), 800);
    // So the next day's launch goes on with the row.
    EXPECT_EQ(signOn({2026, 3, 11}), 500);
}

TEST_F(SignTest, SigningPlaysTwoClicksAndCannotBeRepeated) {
    game::GameSignLayer& board = launch();
    effects();
    tap(kSignX, kSignY);
    EXPECT_EQ(effects(), (std::vector<std::string>{"menu.ogg", "menu.ogg"}));
    EXPECT_FALSE(board.signButton->isEnabled());
    tap(kSignX, kSignY);
    EXPECT_EQ(gold(), 800);
    EXPECT_EQ(board.markedCells(), std::vector<int>{0});
}

TEST_F(SignTest, TheDumpReadsTheBoard) {
    SavedState::setInt("preDay", 67);
    SavedState::setInt("keepDay", 2);
    launch();
    const std::string dump = game::dumpState({});
    EXPECT_NE(dump.find("\"scene\":\"start\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"date\":\"2026-03-10\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"sign\":{\"shown\":true,\"layerX\":0,\"today\":68,\"dayIndex\":2,"
                        "\"highlightCell\":2,\"marks\":[0,1],\"signEnabled\":true}"),
              std::string::npos)
        << dump;
}

} // namespace

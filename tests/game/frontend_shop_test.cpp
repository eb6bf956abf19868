// The shop: its layout, the offers, the lottery box with its prize board and busy guard, and the
// gold-pack store it hosts. Every press goes through the engine's touch dispatch.

#include "frontend_support.h"

#include "game/app/script/script_dump.h"
#include "game/frontend/game_more_money_layer.h"
#include "game/frontend/game_shop_scene.h"
#include "game/frontend/lottery_box.h"

#include "engine/scene/layer.h"
#include "engine/ui/label_atlas.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item_image.h"

#include <algorithm>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using game::GameShopScene;
using game::SavedState;
using Sounds = std::vector<std::string>;

// Where a player presses: the centres of the shop's buttons, in design points.
constexpr float kReturnX = 50, kReturnY = 450;
// The dispatcher hit-tests these points, so they must stay inside the buttons as laid out.
// IsLaidOutAsThePlayerSeesIt checks the gold store's glow and the four offers against the same
// constants, so moving a button means changing its constant here.
constexpr float kGoldStoreX = 670, kGoldStoreY = 402;
constexpr float kOfferX = 675;
// The four offers share the column x = 675 and stand 88 points apart, from 318 for the pill down
// to 54 for the pet. This is also the order of offerButtons, so index 3 is the pet.
constexpr float kPillY = 318, kBoxY = 230, kShieldY = 142, kPetY = 54;
constexpr float kBoxSureX = 400, kBoxSureY = 145;
// The gold store's packs and close button once it has slid in.
constexpr float kPackX[] = {250, 250, 405, 405, 560, 560};
// Read together with kPackX by index: even indices are the upper row at y 270, odd ones the lower
// row at y 135. Index 2 is therefore the point (405, 270), pack 3.
constexpr float kPackY[] = {270, 135, 270, 135, 270, 135};
constexpr float kStoreCloseX = 645, kStoreCloseY = 407;

// Frames of the box's opening (2 s), of the prize board's slide (0.3 s) and of the store's (0.2 s):
// an action shows its start on the first frame after it began and its end 1/60 s per frame later.
constexpr int kOpeningFrames = 121;
// 0.3 s at 60 frames a second is 18 frames, plus the one on which the action shows its start: 19.
// In the same way the store's 0.2 s gives 12 + 1 = 13.
constexpr int kBoardFrames = 19;
constexpr int kStoreFrames = 13;

// Tests press buttons with tap(), advance time with frames(), then read the shop's public members
// and the saved state. effects() hands over the sounds played since its last call and empties the
// list, so a bare call to it discards the earlier clicks.
class ShopTest : public frontend_test::FrontEndTest {
protected:
    // A new visit: whatever ran before is dropped and a new shop runs.
    GameShopScene& openShop() {
        // The director and the touch dispatcher are shared by the whole process. Without these
        // resets a second visit in one test could still have the first shop's scene and touch
        // handlers around. References from an earlier openShop() must not be used after this.
        engine::Director::shared().reset();
        engine::TouchDispatcher::shared().reset();
        engine::Director::shared().runWithScene(GameShopScene::getShopScene());
        return shop();
    }
    // The shop is a child of the running scene, not the scene itself, so it is found by type among
    // the children. Looking it up anew also lets a test check that the same shop is still there.
    static GameShopScene& shop() {
        for (engine::Node* child : engine::Director::shared().getRunningScene()->getChildren()) {
            if (auto* found = dynamic_cast<GameShopScene*>(child)) {
                return *found;
            }
        }
        // Throwing makes the test fail with a clear message, where a null result would be
        // dereferenced by the callers, which expect a reference.
        throw std::logic_error("the shop is not the running scene");
    }
    // Opens a box and waits for the prize board to have slid in.
    void openBox() {
        tap(kOfferX, kBoxY);
        // 121 frames for the opening, 19 for the board's slide and one to spare: 141 in all. The
        // board only starts to slide when the opening ends, so the two times add up.
        frames(kOpeningFrames + kBoardFrames + 1);
    }
    void closePrizeBoard() {
        // The button can be hit at this point only after the board has slid to y 0, so openBox()
        // or an equal wait has to come first.
        tap(kBoxSureX, kBoxSureY);
        frames(kBoardFrames + 1);
    }
    static int bolus() { return SavedState::getInt("bolus", 0); }
    static int defense() { return SavedState::getInt("defense", 0); }
};

TEST_F(ShopTest, IsLaidOutAsThePlayerSeesIt) {
    SavedState::setInt("bolus", 4);
    SavedState::setInt("zhuge_tips", 9);
    SavedState::setInt("defense", 6);
    SavedState::setInt("moneyCount", 1234);
    GameShopScene& s = openShop();
    EXPECT_EQ(s.moneyLabel->getString(), "1234");
    EXPECT_EQ(s.moneyLabel->getPosition(), engine::Vec2(511, 393));
    // The count rows are 87 points apart, unlike the offers' 88, so these heights cannot be
    // derived from the button constants.
    const float countY[] = {304, 217, 130};
    const char* counts[] = {"4", "9", "6"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(s.countLabels[i]->getPosition(), engine::Vec2(140, countY[i])) << i;
        EXPECT_EQ(s.countLabels[i]->getString(), counts[i]) << i;
    }
    EXPECT_TRUE(s.countLabels[0]->isVisible());
    EXPECT_FALSE(s.countLabels[1]->isVisible()) << "the lottery row shows no count";
    EXPECT_TRUE(s.countLabels[2]->isVisible());
    const float offerY[] = {kPillY, kBoxY, kShieldY, kPetY};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(s.offerButtons[k]->getPosition(), engine::Vec2(kOfferX, offerY[k])) << k;
    }
    EXPECT_FALSE(s.petOwnedMark->isVisible());
    EXPECT_EQ(s.highlightSprite->getLocalZOrder(), 20);
    EXPECT_EQ(s.highlightSprite->getPosition(), engine::Vec2(kGoldStoreX, kGoldStoreY));
    EXPECT_EQ(s.goldStore->getLocalZOrder(), 99);
    EXPECT_EQ(s.goldStore->getPositionX(), 800);
    EXPECT_FALSE(s.boxPanel->isVisible());
    EXPECT_FALSE(s.prizeBoard->isVisible());
    EXPECT_EQ(s.prizeSprite, nullptr);

    // The price shown is the tunable's (the fixture's 750), not the 800 charged.
    bool priceShown = false;
    // The price label has no member of its own, so it is found by its text. The money label reads
    // 1234 here and cannot be mistaken for it. If no label reads 750, priceShown stays false and
    // the test fails.
    for (engine::Node* child : s.getChildren()) {
        if (auto* label = dynamic_cast<engine::LabelAtlas*>(child); label && label->getString() == "750") {
            priceShown = label->getPosition() == engine::Vec2(670, 265) &&
                         label->getAnchorPoint() == engine::Vec2(0, 0);
        }
    }
    EXPECT_TRUE(priceShown);
}

TEST_F(ShopTest, TheGlowShowsElevenFramesWithoutFourAndFive) {
    GameShopScene& s = openShop();
    std::vector<const engine::SpriteFrame*> shown;
    for (int frame = 0; frame < 6 * 12; ++frame) {
        frames(1);
        const engine::SpriteFrame* now = s.highlightSprite->getSpriteFrame();
        // A picture is noted only when it differs from the last one noted, so the six frames it
        // stays up count once. Its return a whole round later is noted again, which is what the
        // check of shown[11] relies on.
        if (now != nullptr && (shown.empty() || shown.back() != now)) {
            shown.push_back(now);
        }
    }
    // 72 frames at 6 frames a picture: the eleven pictures, then the first again.
    ASSERT_GE(shown.size(), 12u);
    EXPECT_EQ(shown[11], shown[0]);
    std::vector<const engine::SpriteFrame*> round(shown.begin(), shown.begin() + 11);
    // std::unique removes only neighbouring duplicates, so the pointers are sorted first. The
    // order of the pictures is lost, which does no harm, as only their being different is checked.
    std::sort(round.begin(), round.end());
    EXPECT_EQ(std::unique(round.begin(), round.end()), round.end()) << "eleven different pictures";
}

// Nothing is cached: a change of the saved state made elsewhere shows on the next frame.
TEST_F(ShopTest, FollowsTheSavedStateEveryFrame) {
    // The shop is opened before the values are stored, so the labels can show 77 and 12 only if
    // they are read again after the shop was built.
    GameShopScene& s = openShop();
    SavedState::setInt("moneyCount", 77);
    SavedState::setInt("defense", 12);
    frames(1);
    EXPECT_EQ(s.moneyLabel->getString(), "77");
    EXPECT_EQ(s.countLabels[2]->getString(), "12");
}

TEST_F(ShopTest, TheOffersGrantTheirTunablesAndThePetOnce) {
    SavedState::setInt("bolus", 1);
    SavedState::setInt("defense", 1);
    GameShopScene& s = openShop();
    tap(kOfferX, kPillY);
    // The pill offer adds 2 to the 1 already held. The shield offer below adds 5 in the same way,
    // 1 + 5 = 6.
    EXPECT_EQ(bolus(), 3);
    EXPECT_EQ(s.countLabels[0]->getString(), "3") << "shown at once";
    tap(kOfferX, kShieldY);
    EXPECT_EQ(defense(), 6);
    EXPECT_EQ(gold(), 500) << "the pill and shield offers cost nothing";
    EXPECT_EQ(effects(), (Sounds{"menu.ogg", "menu.ogg"}));

    tap(kOfferX, kPetY);
    EXPECT_TRUE(SavedState::getBool("isPetHava"));
    EXPECT_FALSE(s.offerButtons[3]->isEnabled());
    EXPECT_TRUE(s.petOwnedMark->isVisible());
    EXPECT_EQ(s.offerButtons[3]->getShownImage(), s.offerButtons[3]->getDisabledImage());
    // Drops the click of the successful press, so that the empty list expected below speaks for
    // the second press alone.
    effects();
    tap(kOfferX, kPetY);
    EXPECT_EQ(effects(), Sounds{}) << "a disabled button takes no touch";

    // A later visit: the pet is marked from the first frame.
    GameShopScene& later = openShop();
    // No frame runs between opening and these checks, so the shop has to read "isPetHava" while it
    // is being built and not wait for its first update.
    EXPECT_FALSE(later.offerButtons[3]->isEnabled());
    EXPECT_TRUE(later.petOwnedMark->isVisible());
}

TEST_F(ShopTest, AMissingOfferTunableGrantsNothing) {
    engine::ResourcePaths::shared().reset();
    engine::ResourcePaths::shared().addOverlay(std::string(JADE_FIXTURES_DIR) + "/frontend/no_tunables");
    engine::ResourcePaths::shared().addSearchPath(JADE_RES_DIR);
    // Tunables read by an earlier test may still be held in memory. Without the purge the new
    // search paths would have no effect and the offer would still grant its 2 pills.
    game::StaticData::purge();
    SavedState::setInt("bolus", 1);
    openShop();
    tap(kOfferX, kPillY);
    EXPECT_EQ(bolus(), 1);
}

struct DrawCase {
    int draw;
    int prize;
};

TEST(LotteryBox, ThePrizeOfEachDraw) {
    // The cases are the two ends of each range: 0 to 39 gives prize 0, 40 to 79 prize 1, 80 to 84
    // prize 4, 85 to 89 prize 3 and 90 to 99 prize 2. The prize numbers do not rise with the draw.
    const DrawCase cases[] = {{0, 0},  {39, 0}, {40, 1}, {79, 1}, {80, 4},
                              {84, 4}, {85, 3}, {89, 3}, {90, 2}, {99, 2}};
    for (const DrawCase& c : cases) {
        EXPECT_EQ(game::lottery_box::prizeForDraw(c.draw), c.prize) << "draw " << c.draw;
    }
    EXPECT_EQ(game::lottery_box::prizeForDraw(game::lottery_box::kFirstBoxDraw), 3);
}

// The three numbers are the totals expected after the prize is given, not the amounts the prize
// adds.
struct PrizeCase {
    int prize;
    const char* picture;
    int bolus, defense, gold;
};

// What each prize gives, on a box bought with 1000 gold, 2 pills and 2 shields.
TEST_F(ShopTest, EachPrizeShowsItsPictureAndGivesItsDue) {
    // The box costs 800, so 1000 gold leaves 200 before the prize. Prizes 0 and 1 add one pill or
    // one shield, prize 2 adds 1200 gold (1400), prize 3 adds 800 (1000) and prize 4 adds 400
    // (600).
    const PrizeCase cases[] = {
        {0, "boxTool1.png", 3, 2, 200},  {1, "boxTool2.png", 2, 3, 200}, {2, "boxTool3.png", 2, 2, 1400},
        {3, "boxTool4.png", 2, 2, 1000}, {4, "boxTool5.png", 2, 2, 600},
    };
    for (const PrizeCase& c : cases) {
        SavedState::setInt("moneyCount", 1000);
        SavedState::setInt("bolus", 2);
        SavedState::setInt("defense", 2);
        GameShopScene& s = openShop();
        // showBoxMenu is called directly, without the press that normally starts a box, so the
        // price still to be charged is set by hand. Without it the gold would come out 800 higher
        // than in the table.
        s.pendingBoxCharge = game::lottery_box::kPrice;
        s.showBoxMenu(c.prize);
        EXPECT_EQ(bolus(), c.bolus) << c.prize;
        EXPECT_EQ(defense(), c.defense) << c.prize;
        EXPECT_EQ(gold(), c.gold) << c.prize;
        ASSERT_NE(s.prizeSprite, nullptr);
        EXPECT_EQ(s.prizeSprite->getPosition(), engine::Vec2(400, 215));
        const engine::Sprite* expected = engine::Sprite::create(c.picture);
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(s.prizeSprite->getTexture(), expected->getTexture()) << c.picture;
    }
}

// A gold prize on a hoard near the int limit stops at the limit, as every other gold income does,
// and never wraps round to a debt. The box's price is taken first.
TEST_F(ShopTest, AGoldPrizeStopsAtTheLargestAmountOfGold) {
    struct Case {
        int prize;
        int goldBefore;
        int goldAfter;
    };
    const int most = std::numeric_limits<int>::max();
    const Case cases[] = {
        {2, most, most},           {2, most - 399, most}, {2, most - 400, most},
        {2, most - 401, most - 1}, {3, most, most},       {4, most, most - 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.prize) + " on " + std::to_string(c.goldBefore));
        SavedState::setInt("moneyCount", c.goldBefore);
        GameShopScene& s = openShop();
        s.pendingBoxCharge = game::lottery_box::kPrice;
        s.showBoxMenu(c.prize);
        EXPECT_EQ(gold(), c.goldAfter);
    }
}

TEST_F(ShopTest, TheFirstBoxWithExactly800GoldPaysItsPriceBack) {
    SavedState::setInt("moneyCount", 800);
    GameShopScene& s = openShop();
    tap(kOfferX, kBoxY);
    EXPECT_EQ(effects(), (Sounds{"menu.ogg", "openBox.ogg"}));
    EXPECT_TRUE(s.boxPanel->isVisible());
    EXPECT_EQ(s.moneyLabel->getString(), "0") << "the price is shown paid at once";
    EXPECT_EQ(gold(), 800) << "and stored with the prize";

    // Stops one frame short of the end, at frame 120, where the prize must not be given yet. The
    // single frame after it completes the opening, and the panel gives way to the board on that
    // same frame.
    frames(kOpeningFrames - 1);
    EXPECT_TRUE(s.boxPanel->isVisible());
    EXPECT_FALSE(s.prizeBoard->isVisible());
    frames(1);
    EXPECT_FALSE(s.boxPanel->isVisible());
    EXPECT_TRUE(s.prizeBoard->isVisible());
    // The first box takes the fixed draw, which is prize 3. Stored gold goes 800 - 800 + 800 =
    // 800, so the box costs nothing in the end.
    EXPECT_EQ(s.lastPrize, 3);
    EXPECT_EQ(gold(), 800);
    EXPECT_FALSE(SavedState::getBool("isFirstBox", true));
    EXPECT_EQ(s.prizeBoard->getPositionY(), 500) << "the board drops in from above";
    frames(kBoardFrames);
    EXPECT_EQ(s.prizeBoard->getPosition(), engine::Vec2(0, 0));
    closePrizeBoard();
    EXPECT_FALSE(s.prizeBoard->isVisible());
    EXPECT_EQ(s.prizeBoard->getPositionY(), 500);
    EXPECT_FALSE(s.isBusy());
    EXPECT_EQ(s.moneyLabel->getString(), "800");
}

TEST_F(ShopTest, With799GoldTheBoxOnlyClicks) {
    SavedState::setInt("moneyCount", 799);
    GameShopScene& s = openShop();
    tap(kOfferX, kBoxY);
    EXPECT_EQ(effects(), Sounds{"menu.ogg"});
    // Waits past the time a real opening would take, so a box that had started in spite of the
    // missing gold would have shown its board by now.
    frames(kOpeningFrames + 1);
    EXPECT_FALSE(s.boxPanel->isVisible());
    EXPECT_FALSE(s.prizeBoard->isVisible());
    EXPECT_EQ(gold(), 799);
    EXPECT_EQ(s.moneyLabel->getString(), "799");
    // The default is true, so this holds as long as the refused press has not stored false. The
    // fixed first draw is still to come.
    EXPECT_TRUE(SavedState::getBool("isFirstBox", true));
}

// A later box draws from the seeded generator when its animation ends: the same seed gives the same
// prize again, and over a few seeds the draw is not one prize every time.
TEST_F(ShopTest, LaterBoxesDrawFromTheSeededGenerator) {
    SavedState::setBool("isFirstBox", false);
    auto prizeWithSeed = [&](unsigned seed) {
        SavedState::setInt("moneyCount", 5000);
        std::srand(seed);
        GameShopScene& s = openShop();
        openBox();
        return s.lastPrize;
    };
    std::set<int> prizes;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        const int prize = prizeWithSeed(seed);
        EXPECT_GE(prize, 0);
        EXPECT_LT(prize, game::lottery_box::kPrizeCount);
        EXPECT_EQ(prizeWithSeed(seed), prize) << "seed " << seed;
        prizes.insert(prize);
    }
    EXPECT_GT(prizes.size(), 1u);
}

TEST_F(ShopTest, TheBusyGuardSilencesEveryButtonButTheBoard) {
    SavedState::setInt("moneyCount", 5000);
    SavedState::setInt("bolus", 1);
    GameShopScene& s = openShop();
    tap(kOfferX, kBoxY);
    effects();
    auto pressEverything = [&] {
        tap(kReturnX, kReturnY);
        tap(kGoldStoreX, kGoldStoreY);
        tap(kOfferX, kPillY);
        tap(kOfferX, kBoxY);
        tap(kOfferX, kShieldY);
        tap(kOfferX, kPetY);
    };
    frames(60);
    pressEverything();
    // 60 frames have already passed, so this runs the remaining 61 of the opening and the 19 of
    // the slide. The board is then at rest, and the second round of presses meets it fully shown.
    frames(kOpeningFrames - 60 + kBoardFrames);
    ASSERT_TRUE(s.prizeBoard->isVisible());
    const int goldWithPrize = gold();
    pressEverything();
    EXPECT_EQ(effects(), Sounds{}) << "not even a click";
    EXPECT_EQ(gold(), goldWithPrize);
    // Prize 0 itself gives one pill, so the expected count depends on the prize. A higher count
    // would mean that a pill press got through.
    EXPECT_EQ(bolus(), s.lastPrize == 0 ? 2 : 1);
    EXPECT_FALSE(SavedState::getBool("isPetHava"));
    // The menu stays enabled while a box is open. The presses are refused by the busy state,
    // unlike with the gold store, which disables the menu.
    EXPECT_TRUE(s.shopMenu->isEnabled());
    EXPECT_EQ(s.goldStore->getPositionX(), 800);
    EXPECT_EQ(&shop(), &s) << "the shop was not left";

    // Sliding away the board is still busy; once it is gone the buttons answer again.
    tap(kBoxSureX, kBoxSureY);
    // 17 frames leave the 19-frame slide unfinished, so the pet press is still refused. Three more
    // make 20, just past its end, and the same press is accepted.
    frames(kBoardFrames - 2);
    tap(kOfferX, kPetY);
    EXPECT_FALSE(SavedState::getBool("isPetHava"));
    frames(3);
    tap(kOfferX, kPetY);
    EXPECT_TRUE(SavedState::getBool("isPetHava"));
    EXPECT_EQ(effects(), Sounds{"menu.ogg"});
}

TEST_F(ShopTest, TheGoldStoreAddsEachTapAndGivesTheMenuBack) {
    SavedState::setInt("moneyCount", 500);
    GameShopScene& s = openShop();
    tap(kGoldStoreX, kGoldStoreY);
    EXPECT_EQ(effects(), Sounds{"menu.ogg"});
    EXPECT_FALSE(s.shopMenu->isEnabled());
    frames(kStoreFrames);
    EXPECT_EQ(s.goldStore->getPosition(), engine::Vec2(0, 0));

    tap(kPackX[2], kPackY[2]);
    EXPECT_EQ(gold(), 800);
    EXPECT_EQ(s.moneyLabel->getString(), "800") << "the shop's label follows at once";
    tap(kPackX[2], kPackY[2]);
    EXPECT_EQ(gold(), 1100) << "two taps add twice";
    // The loop compares the gold before and after each tap, so it does not depend on the packs
    // bought above. A missing tunable counts as 0, and that pack adds nothing.
    const int packs[] = {100, 200, 300, 400, 500, 0};
    for (std::size_t k = 0; k < 6; ++k) {
        const int before = gold();
        tap(kPackX[k], kPackY[k]);
        EXPECT_EQ(gold() - before, packs[k]) << "pack " << k + 1 << " (pack 6's tunable is missing)";
    }
    // The offers under the store do not answer while it is open.
    effects();
    SavedState::setInt("bolus", 0);
    tap(kOfferX, kPillY);
    EXPECT_EQ(SavedState::getInt("bolus"), 0);

    tap(kStoreCloseX, kStoreCloseY);
    EXPECT_EQ(effects(), Sounds{"menu.ogg"});
    // The menu is enabled as soon as the close button is pressed, before the store has slid away.
    EXPECT_TRUE(s.shopMenu->isEnabled());
    frames(kStoreFrames);
    EXPECT_EQ(s.goldStore->getPosition(), engine::Vec2(800, 0));
    tap(kOfferX, kPillY);
    EXPECT_EQ(SavedState::getInt("bolus"), 2);
}

// The HUD hosts a store of its own under tag 4: a pack there changes only the gold.
TEST_F(ShopTest, AStoreInTheHudTouchesNothingOfItsHost) {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* hud = engine::Layer::create();
    hud->setTag(4);
    game::GameMoreMoneyLayer* store = game::GameMoreMoneyLayer::create();
    hud->addChild(store, 505);
    scene->addChild(hud);
    engine::Director::shared().runWithScene(scene);
    // Opened by a direct call, as there is no shop button in this scene. The store has to bring
    // itself on screen and take its own touches with only a plain layer as its host.
    store->showMoreJewel();
    frames(kStoreFrames);
    tap(kPackX[0], kPackY[0]);
    EXPECT_EQ(gold(), 600);
    tap(kStoreCloseX, kStoreCloseY);
    frames(kStoreFrames);
    EXPECT_EQ(store->getPositionX(), 800);
    EXPECT_EQ(effects(), (Sounds{"menu.ogg", "menu.ogg"}));
}

TEST_F(ShopTest, ReturnPopsTheShop) {
    engine::Scene* under = engine::Scene::create();
    engine::Director::shared().runWithScene(under);
    engine::Director::shared().pushScene(GameShopScene::getShopScene());
    frames(1);
    ASSERT_NE(engine::Director::shared().getRunningScene(), under);
    tap(kReturnX, kReturnY);
    EXPECT_EQ(effects(), Sounds{"menu.ogg"});
    // The pop takes effect when the next frame runs, so the running scene is checked only after
    // it. The push above needs its frame for the same reason.
    frames(1);
    EXPECT_EQ(engine::Director::shared().getRunningScene(), under);
}

// A bug report's dump of the shop: the scene's name and what the player sees.
TEST_F(ShopTest, TheDumpReadsTheShopOnTop) {
    SavedState::setInt("moneyCount", 1000);
    SavedState::setInt("bolus", 2);
    engine::Scene* under = engine::Scene::create();
    engine::Director::shared().runWithScene(under);
    engine::Director::shared().pushScene(GameShopScene::getShopScene());
    frames(1);
    tap(kOfferX, kBoxY);
    frames(10);
    const std::string dump = game::dumpState({});
    EXPECT_NE(dump.find("\"scene\":\"shop\""), std::string::npos) << dump;
    // The gold reads 200, the amount shown after paying 800 of 1000, though the stored gold is
    // charged only with the prize. The prize stays null until the opening ends.
    EXPECT_NE(dump.find("\"shop\":{\"gold\":200,\"counts\":[2,0,0],\"petOwned\":false,\"busy\":true,"
                        "\"boxPanelVisible\":true,\"prizeBoardVisible\":false,\"prize\":null,"
                        "\"menuEnabled\":true,\"goldStoreX\":800}"),
              std::string::npos)
        << dump;
    frames(kOpeningFrames);
    const std::string after = game::dumpState({});
    EXPECT_NE(after.find("\"prizeBoardVisible\":true,\"prize\":3,"), std::string::npos) << after;
}

} // namespace

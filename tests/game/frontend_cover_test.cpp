// The cover: its buttons, the settings button and its switches, the quit question and the version
// notice, and how the stage selection takes its input away, on a real start scene.

#include "frontend_cover_support.h"

#include "engine/ui/label_atlas.h"

namespace {

using front_test::FrontTest;
using front_test::pictureOf;

// Design points of the cover's buttons.
constexpr engine::Vec2 kStart{150, 220};
constexpr engine::Vec2 kVersion{150, 175};
constexpr engine::Vec2 kAbout{150, 130};
constexpr engine::Vec2 kMore{150, 85};
constexpr engine::Vec2 kExit{150, 40};
constexpr engine::Vec2 kSettings{700, 50};
// Unfolded, the two switches stand 70 points to either side of the settings button (700 - 70 and
// 700 + 70); folded, both share its point.
constexpr engine::Vec2 kMusicUnfolded{630, 50};
constexpr engine::Vec2 kSoundUnfolded{770, 50};
constexpr engine::Vec2 kConfirm{293, 197};
constexpr engine::Vec2 kCancel{497, 197};
// Halfway between the two buttons of the quit question: (293 + 497) / 2 = 395.
constexpr engine::Vec2 kConfirmAlone{395, 197};
// An action started between frames takes its first step at the next frame with no time gone, so a
// turn of 0.3 s (18 frames) is over after 19, a slide of 0.2 s after 13.
constexpr int kFoldFrames = 19;
constexpr int kPanelFrames = 13;
// The selection's slide of 0.5 s: 30 frames, and the first one that moves nothing.
constexpr int kSlideFrames = 31;

// Exactly one click. sounds() hands over the effects since its last call and openCover() discards
// earlier ones, so a comparison with this list counts the clicks since whichever of the two ran
// last.
const std::vector<std::string> kClick{"menu.ogg"};

class CoverTest : public FrontTest {
protected:
    void unfold() {
        tap(kSettings);
        frames(kFoldFrames);
        effects();
    }
    // Start, version, settings and the two switches.
    std::vector<bool> panelItemsEnabled() {
        game::GameCoverLayer& c = cover();
        return {c.startButton->isEnabled(), c.versionButton->isEnabled(), c.settingsButton->isEnabled(),
                c.musicButton->isEnabled(), c.soundButton->isEnabled()};
    }
};

TEST_F(CoverTest, IsBuiltAsLaidOutWithTheSwitchesFoldedAndDeaf) {
    openCover();
    game::GameCoverLayer& c = cover();
    EXPECT_EQ(c.getTag(), 2);
    EXPECT_EQ(c.mainMenu->getParent()->getTag(), 2);
    EXPECT_EQ(c.mainMenu->getLocalZOrder(), 50);
    struct Item {
        engine::MenuItemImage* item;
        engine::Vec2 at;
        float scale;
        const char* picture;
    };
    const Item items[] = {
        {c.startButton, kStart, 0.5f, "startMenu.png"}, {c.versionButton, kVersion, 0.5f, "alpha.png"},
        {c.aboutButton, kAbout, 0.5f, "aboutMenu.png"}, {c.moreButton, kMore, 0.5f, "moreMenu.png"},
        {c.exitButton, kExit, 0.5f, "exitMenu.png"},    {c.settingsButton, kSettings, 1, "setMenu.png"},
        {c.musicButton, kSettings, 1, "musicOn.png"},   {c.soundButton, kSettings, 1, "soundOn.png"},
    };
    for (const Item& item : items) {
        SCOPED_TRACE(item.picture);
        EXPECT_EQ(item.item->getPosition(), item.at);
        EXPECT_EQ(item.item->getScale(), item.scale);
        EXPECT_EQ(pictureOf(item.item->getNormalImage()), item.picture);
        EXPECT_EQ(item.item->getParent(), c.mainMenu);
    }
    EXPECT_EQ(pictureOf(c.startButton->getDisabledImage()), "map1.png");
    EXPECT_FALSE(c.musicButton->isEnabled());
    EXPECT_FALSE(c.soundButton->isEnabled());
    EXPECT_FALSE(c.musicOffMark->isVisible());
    EXPECT_FALSE(c.soundOffMark->isVisible());
    EXPECT_EQ(c.panel->getPositionY(), 500);
    EXPECT_EQ(c.confirmButton->getPosition(), kConfirm);
    EXPECT_EQ(c.cancelButton->getPosition(), kCancel);
    EXPECT_TRUE(c.isKeypadEnabled());

    // Where the unfolded switches would be, nothing answers; on the settings button, only it does.
    tap(kMusicUnfolded);
    tap(kSoundUnfolded);
    EXPECT_TRUE(effects().empty());
    tap(kSettings);
    EXPECT_EQ(effects(), kClick);
    EXPECT_FALSE(c.musicOffMark->isVisible());
    EXPECT_TRUE(game::SavedState::getBool(game::saved_keys::kIsMusicOn, true));
}

TEST_F(CoverTest, TheOffMarksFollowTheSavedSwitchesAndTheSwitchesWriteThemAndTheMusic) {
    struct Case {
        bool musicOn;
        bool soundOn;
    };
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(std::to_string(c.musicOn) + " " + std::to_string(c.soundOn));
        game::SavedState::setBool(game::saved_keys::kIsMusicOn, c.musicOn);
        game::SavedState::setBool(game::saved_keys::kIsSoundOn, c.soundOn);
        openCover();
        EXPECT_EQ(cover().musicOffMark->isVisible(), !c.musicOn);
        EXPECT_EQ(cover().soundOffMark->isVisible(), !c.soundOn);
    }

    // Music off at start: unfolded, the music switch hides the mark, writes true and starts the tune.
    game::SavedState::setBool(game::saved_keys::kIsMusicOn, false);
    game::SavedState::setBool(game::saved_keys::kIsSoundOn, true);
    openCover();
    unfold();
    EXPECT_EQ(cover().musicButton->getPosition(), kMusicUnfolded);
    EXPECT_EQ(cover().soundButton->getPosition(), kSoundUnfolded);
    tap(kMusicUnfolded);
    EXPECT_EQ(effects(), kClick);
    EXPECT_FALSE(cover().musicOffMark->isVisible());
    EXPECT_TRUE(game::SavedState::getBool(game::saved_keys::kIsMusicOn, false));
    EXPECT_EQ(audio_->musicState().state, engine::MusicState::Playing);
    EXPECT_EQ(audio_->musicState().file, "background.ogg");
    EXPECT_TRUE(audio_->calls().back().loop);
    tap(kMusicUnfolded);
    EXPECT_TRUE(cover().musicOffMark->isVisible());
    EXPECT_FALSE(game::SavedState::getBool(game::saved_keys::kIsMusicOn, true));
    EXPECT_EQ(audio_->musicState().state, engine::MusicState::Stopped);

    // The sound switch writes its flag and leaves the music alone; switched off, its own click (played
    // before the write) is the last one heard.
    tap(kSoundUnfolded);
    EXPECT_EQ(effects(), std::vector<std::string>(2, "menu.ogg"));
    EXPECT_TRUE(cover().soundOffMark->isVisible());
    EXPECT_FALSE(game::SavedState::getBool(game::saved_keys::kIsSoundOn, true));
    tap(kSoundUnfolded);
    EXPECT_TRUE(effects().empty());
    EXPECT_FALSE(cover().soundOffMark->isVisible());
    EXPECT_TRUE(game::SavedState::getBool(game::saved_keys::kIsSoundOn, false));
    EXPECT_EQ(audio_->musicState().state, engine::MusicState::Stopped);
}

TEST_F(CoverTest, ASecondTapOnSettingsDuringTheTurnOnlyClicks) {
    openCover();
    tap(kSettings);
    frames(10);
    tap(kSettings);
    EXPECT_EQ(effects(), std::vector<std::string>(2, "menu.ogg"));
    frames(kFoldFrames - 10);
    EXPECT_EQ(cover().settingsButton->getRotation(), -180);
    EXPECT_TRUE(cover().musicButton->isEnabled());
    EXPECT_EQ(cover().soundButton->getPosition(), kSoundUnfolded);
    frames(kFoldFrames);
    EXPECT_EQ(cover().settingsButton->getRotation(), -180);

    // Folding again puts the switches back under the settings button, deaf.
    tap(kSettings);
    frames(kFoldFrames);
    EXPECT_EQ(cover().settingsButton->getRotation(), 0);
    EXPECT_FALSE(cover().musicButton->isEnabled());
    EXPECT_EQ(cover().musicButton->getPosition(), kSettings);
}

TEST_F(CoverTest, BackThenCancelGivesBackTheItemsAndTheSwitchesOnlyWhenUnfolded) {
    for (const bool unfolded : {false, true}) {
        SCOPED_TRACE(unfolded ? "unfolded" : "folded");
        openCover();
        if (unfolded) {
            unfold();
        }
        back();
        EXPECT_EQ(effects(), kClick);
        EXPECT_TRUE(cover().quitPanelOpen);
        EXPECT_EQ(panelItemsEnabled(), std::vector<bool>(5, false));
        EXPECT_TRUE(cover().aboutButton->isEnabled());
        EXPECT_TRUE(cover().exitButton->isEnabled());
        EXPECT_EQ(pictureOf(cover().panelTitle), "toastTitle3.png");
        EXPECT_EQ(cover().panelTitle->getPosition(), engine::Vec2(396, 280));
        frames(kPanelFrames);
        EXPECT_EQ(cover().panel->getPositionY(), 0);
        // The start button is dead under the panel.
        tap(kStart);
        EXPECT_TRUE(effects().empty());

        tap(kCancel);
        EXPECT_TRUE(effects().empty());
        EXPECT_FALSE(cover().quitPanelOpen);
        frames(kPanelFrames);
        EXPECT_EQ(cover().panel->getPositionY(), 500);
        EXPECT_EQ(panelItemsEnabled(), (std::vector<bool>{true, true, true, unfolded, unfolded}));
        EXPECT_FALSE(engine::Director::shared().hasEnded());
    }
}

TEST_F(CoverTest, BackThenConfirmEndsTheGame) {
    openCover();
    back();
    frames(kPanelFrames);
    EXPECT_EQ(effects(), kClick);
    tap(kConfirm);
    EXPECT_TRUE(effects().empty());
    EXPECT_TRUE(engine::Director::shared().hasEnded());
    EXPECT_EQ(engine::Director::shared().getRunningScene(), nullptr);
    EXPECT_FALSE(cover().quitPanelOpen);
}

TEST_F(CoverTest, TheVersionNoticeHasOneButtonAndTheQuitQuestionGetsItsTwoBack) {
    openCover();
    tap(kVersion);
    EXPECT_EQ(effects(), kClick);
    EXPECT_TRUE(cover().versionPanelOpen);
    EXPECT_EQ(pictureOf(cover().panelTitle), "toastTitle6.png");
    ASSERT_EQ(cover().panelTitle->getChildrenCount(), 1u);
    auto* digit = dynamic_cast<engine::LabelAtlas*>(cover().panelTitle->getChildren()[0]);
    ASSERT_NE(digit, nullptr);
    EXPECT_EQ(digit->getString(), "6");
    EXPECT_EQ(digit->getPosition(), engine::Vec2(192, 5));
    EXPECT_EQ(digit->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(cover().confirmButton->getPosition(), kConfirmAlone);
    EXPECT_FALSE(cover().cancelButton->isVisible());
    frames(kPanelFrames);

    // The back key while the notice is open only clicks.
    back();
    EXPECT_EQ(effects(), kClick);
    EXPECT_TRUE(cover().versionPanelOpen);
    EXPECT_FALSE(cover().quitPanelOpen);
    EXPECT_EQ(pictureOf(cover().panelTitle), "toastTitle6.png");

    tap(kConfirmAlone);
    EXPECT_FALSE(engine::Director::shared().hasEnded());
    EXPECT_FALSE(cover().versionPanelOpen);
    frames(kPanelFrames);
    EXPECT_EQ(cover().panel->getPositionY(), 500);

    back();
    EXPECT_TRUE(cover().quitPanelOpen);
    EXPECT_EQ(cover().confirmButton->getPosition(), kConfirm);
    EXPECT_TRUE(cover().cancelButton->isVisible());
    EXPECT_EQ(cover().cancelButton->getPosition(), kCancel);
    EXPECT_EQ(pictureOf(cover().panelTitle), "toastTitle3.png");
    EXPECT_EQ(cover().panel->getChildrenCount(), 3u);
}

TEST_F(CoverTest, AboutMoreAndExitCallTheBridgeWithoutAClick) {
    openCover();
    tap(kAbout);
    tap(kMore);
    tap(kExit);
    EXPECT_EQ(bridge_->calls(), (std::vector<std::string>{"gameAbout", "moreGame", "exitGame"}));
    EXPECT_TRUE(effects().empty());
    // They stay alive under the quit question.
    back();
    frames(kPanelFrames);
    tap(kAbout);
    EXPECT_EQ(bridge_->calls().back(), "gameAbout");
}

TEST_F(CoverTest, StartSlidesTheSelectionInAndTheCoverHearsNothingUntilItsReturn) {
    openCover();
    tap(kStart);
    EXPECT_EQ(effects(), kClick);
    EXPECT_TRUE(log_.contains("GameCoverLayer start"));
    EXPECT_FALSE(cover().mainMenu->isEnabled());
    EXPECT_FALSE(cover().isKeypadEnabled());
    // The start button keeps its look though the menu is off.
    EXPECT_EQ(cover().startButton->getShownImage(), cover().startButton->getNormalImage());
    frames(kSlideFrames);
    EXPECT_EQ(stage().getPositionX(), 0);

    // Nothing of the cover answers: its buttons lie under the selection, and the back key is off.
    back();
    tap(kVersion);
    tap(kAbout);
    EXPECT_FALSE(cover().quitPanelOpen);
    EXPECT_FALSE(cover().versionPanelOpen);
    EXPECT_TRUE(bridge_->calls().empty());
    EXPECT_TRUE(effects().empty());

    tap(700, 400); // the selection's return
    EXPECT_EQ(effects(), kClick);
    EXPECT_TRUE(cover().mainMenu->isEnabled());
    EXPECT_TRUE(cover().isKeypadEnabled());
    frames(kSlideFrames);
    EXPECT_EQ(stage().getPositionX(), 800);
    tap(kAbout);
    EXPECT_EQ(bridge_->calls(), std::vector<std::string>{"gameAbout"});
    back();
    EXPECT_TRUE(cover().quitPanelOpen);
}

} // namespace

namespace {

// A panel opened again while it is still sliding away (or closed while it is still coming) slides
// from where it is to where the newest opening or closing wants it, and ends there: the quit question
// asked again while its cancel still takes it up, the version notice asked again just after its OK.
TEST_F(CoverTest, ANewSlideOfThePanelReplacesTheOneUnderWay) {
    struct Case {
        const char* name;
        engine::Vec2 opener; // {0, 0}: the back key
        engine::Vec2 closer;
        int framesBetween;
    };
    const Case cases[] = {
        {"back, cancel, back again", {0, 0}, kCancel, 5},
        {"back, cancel, back again at once", {0, 0}, kCancel, 0},
        {"version, OK, version again", kVersion, kConfirmAlone, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openCover();
        auto open = [&] {
            if (c.opener == engine::Vec2(0, 0)) {
                back();
            } else {
                tap(c.opener);
            }
        };
        open();
        frames(kPanelFrames);
        tap(c.closer);
        frames(c.framesBetween);
        open();
        frames(kPanelFrames * 3);
        EXPECT_EQ(cover().panel->getPositionY(), 0);
        EXPECT_TRUE(cover().quitPanelOpen || cover().versionPanelOpen);
        // Its button answers where it is drawn, and closes it for good.
        tap(c.closer);
        frames(kPanelFrames * 3);
        EXPECT_EQ(cover().panel->getPositionY(), 500);
        EXPECT_EQ(panelItemsEnabled(), (std::vector<bool>{true, true, true, false, false}));
    }
}

// Unfolded switches take taps whenever the unfolding ends, also when the quit question came and
// went while they were still on their way.
TEST_F(CoverTest, SwitchesUnfoldedUnderAPanelAnswerOnceTheUnfoldingEnds) {
    struct Case {
        const char* name;
        int framesBeforeBack;
        int framesBeforeCancel;
    };
    const Case cases[] = {
        // The panel takes 13 of the turn's 19 frames to come down to where its cancel is tapped.
        {"asked and cancelled during the turn", 3, kPanelFrames},
        {"asked during the turn, cancelled after it", 3, kFoldFrames},
        {"asked and cancelled after the turn", kFoldFrames, kPanelFrames},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openCover();
        tap(kSettings);
        frames(c.framesBeforeBack);
        back();
        frames(c.framesBeforeCancel);
        tap(kCancel);
        frames(kFoldFrames * 2);
        EXPECT_EQ(cover().settingsButton->getRotation(), -180);
        EXPECT_EQ(panelItemsEnabled(), std::vector<bool>(5, true));
        const bool musicOffBefore = cover().musicOffMark->isVisible();
        tap(kMusicUnfolded);
        EXPECT_NE(cover().musicOffMark->isVisible(), musicOffBefore);
    }
}

} // namespace

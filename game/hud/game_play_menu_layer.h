#pragma once

#include "game/data/saved_state.h"

#include "engine/scene/layer.h"

#include <array>

namespace engine {
class LabelAtlas;
class Menu;
class MenuItemImage;
class ProgressTimer;
class Ref;
class Scene;
class Sprite;
class SpriteBatchNode;
} // namespace engine

namespace game {

class GamePlayScene;

// The tag the play layer finds the HUD by.
inline constexpr int kHudLayerTag = 4;
// Tags of the HUD's own children.
inline constexpr int kHudMenuTag = 1;
inline constexpr int kPauseBoardTag = 2;
inline constexpr int kResultBoardTag = 3;
// The tutorial has five pictures; the run shows the first four, one per lesson.
inline constexpr int kTeacherPictureCount = 5;
// A won run launches at most this many fireworks.
inline constexpr int kFireworkCount = 20;

// The HUD over a run: the item buttons with their counters, the pause and shop buttons, the tutorial
// pictures, the revival button and its countdown, and the pause and result boards. It keeps no copy
// of the item counts: every frame it reads them from the store again.
class GamePlayMenuLayer : public engine::Layer {
public:
    static GamePlayMenuLayer* create();
    ~GamePlayMenuLayer() override;
    void update(float dt) override;
    bool init() override;
    // The desktop keys of the boards: P and Esc pause and continue; on the pause board Enter and
    // Space continue too and the run's other keys do nothing; on the result board Enter and Space
    // press its default (next after a win, restart after a loss) and Esc its return. Elsewhere keys
    // do what they are bound to.
    bool onKeyPressed(engine::Key key) override;

    // ---- menu handlers -----------------------------------------------------------------------
    // The power pill; also ends the tutorial at its last picture.
    void usePill(engine::Ref* sender);
    // The shield.
    void useShield(engine::Ref* sender);
    // The revival with a power pill, while the revival window is open.
    void takePillRevival(engine::Ref* sender);
    // The shop, pushed over the run.
    void shop(engine::Ref* sender);
    // A tap on a tutorial picture only clicks: each picture waits for the control it teaches.
    void clickTutorialPicture(engine::Ref* sender);
    // Pauses the run and shows the pause board, or takes it away and goes on (the pause button, the
    // pause board's continue item).
    void togglePause(engine::Ref* sender);
    // A new run of the same stage, or of the next one when `sender` is `nextButton`.
    void restart(engine::Ref* sender);
    // Back to the front end, opened on the stage selection.
    void returnMain(engine::Ref* sender);
    // The firework timer of a won board.
    void addFireWork(float dt);

    // Shows the tutorial picture of the play layer's current tutorial step.
    void showTeahcer();
    // Whether tutorial picture `number` (1 to 5) is on the screen.
    bool isTeacherVisible(int number) const;
    // Takes tutorial picture `number` (1 to 5) off the screen.
    void hideTeacher(int number);

    // ---- what the end of a run asks of the HUD ------------------------------------------------
    // The result board of a run that is over; `won` chooses its title. It stores the run's gold and
    // any first-win bonus at once. A run has one board: later calls do nothing.
    void showOverBoard(bool won);
    // Whether the HUD has its revival button: only when the run began with a power pill.
    bool hasReliveButton() const;
    // Opens the revival window by showing the revival button; its countdown runs from the next frame.
    void showReliveButton();

    // ---- members, as the run and its tests read them -------------------------------------------
    // The result board's firework batch, made (with its sheet) the first time it is asked for.
    engine::SpriteBatchNode* fireworks();
    // Tutorial picture `number` (1 to 5), made and added to the HUD's menu the first time it is
    // asked for (outside the tutorial it never is); hidden until shown.
    engine::MenuItemImage* teacherPicture(int number);

    // The result the last result board showed.
    bool lastRunWon = false;
    // Made by `fireworks` when first asked for; null until then.
    engine::SpriteBatchNode* fireworkBatch = nullptr;
    engine::LabelAtlas* resultGoldLabel = nullptr;
    engine::Node* resultBoard = nullptr;
    engine::Node* pauseBoard = nullptr;
    engine::MenuItemImage* overRestartButton = nullptr;
    engine::MenuItemImage* nextButton = nullptr;
    // Null until `teacherPicture` made them.
    std::array<engine::MenuItemImage*, kTeacherPictureCount> teacherItems{};
    SavedState savedState;
    engine::Menu* hudMenu = nullptr;
    engine::MenuItemImage* reliveButton = nullptr;
    engine::MenuItemImage* bigButton = nullptr;
    std::array<engine::Sprite*, 3> stars{};
    engine::MenuItemImage* shieldButton = nullptr;
    engine::ProgressTimer* reliveTimer = nullptr;
    // The gold-pack store; the HUD hosts it and never opens it.
    engine::Layer* goldStore = nullptr;
    engine::Sprite* resultTitle = nullptr;
    engine::MenuItemImage* shopButton = nullptr;
    engine::LabelAtlas* bolusLabel = nullptr;
    engine::LabelAtlas* defenseLabel = nullptr;
    int bonusShown = 0;
    int firstWinBonus = 0;
    int runGold = 0;
    float boardSpeed = 7.0f;
    int fireworksLeft = kFireworkCount;
    engine::MenuItemImage* pauseButton = nullptr;
    // The pause board's items, and the result board's return item.
    engine::MenuItemImage* pauseReturnItem = nullptr;
    engine::MenuItemImage* continueItem = nullptr;
    engine::MenuItemImage* pauseRestartItem = nullptr;
    engine::MenuItemImage* overReturnButton = nullptr;
    // Set by the run's one result board.
    bool boardShown = false;
    // Set once the player has chosen a way out of the run: nothing of it acts any more.
    bool leavingRun = false;

    // Fireworks sent up so far (never more than kFireworkCount), and those on the screen now.
    int fireworksLaunched() const;
    int fireworksLive() const;

protected:
    GamePlayMenuLayer() = default;
    template <class T, class... Args> friend T* engine::createAutoreleased(Args&&... args);

private:
    // Pieces of the set-up (hud_layout.cpp), in the order it runs them.
    void createGoldStore();
    void createResultTitle();
    void createHudButtons();
    void createItemLabels();
    void createReliveButton();
    void createTeacherItems();
    void createBoards();

    // The pieces of the two boards (hud_pause_board.cpp, hud_result_board.cpp).
    void buildPauseBoardPieces();
    void buildResultBoardPieces();
    // The result board's slide, stars, fireworks and count-up, one frame of them.
    void advanceResultBoard();
    void showStars(int count);
    void countUpBonus();
    // The run's gold and first-win bonus, stored once (hud_run_gold.cpp).
    void storeRunGold(const GamePlayScene& play);
    // After the first run of a save that ended with its last life, later ones may offer a revival.
    void allowRevivalOffers(const GamePlayScene& play);
    // Starts the firework timer (hud_fireworks.cpp).
    void startFireworks();
    // Pushes the shop over the run; the run waits underneath (hud_navigation.cpp).
    void openShopScene();
    // Whether restart and return may leave the run now.
    bool mayLeaveRun(const GamePlayScene* play) const;
    // The run is left for `scene` through the fade: the old run stands still under it.
    void leaveRunFor(engine::Scene* scene);

    // Pieces of the per-frame refresh (hud_refresh.cpp).
    void refreshItemCounts();
    // The revival window's countdown (hud_items.cpp).
    void advanceReliveWindow();

    // The play layer of the same scene (the parent's child tagged 2), or null.
    GamePlayScene* playLayer() const;
};

} // namespace game

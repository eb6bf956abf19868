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

// The HUD over a run: the item buttons with their counters, the pause and shop buttons, the tutorial
// pictures, the revival button and its countdown, and the pause and result boards. It keeps no copy
// of the item counts: every frame it reads them from the store again.
class GamePlayMenuLayer : public engine::Layer {
public:
    static GamePlayMenuLayer* create();
    ~GamePlayMenuLayer() override;
    void update(float dt) override;
    bool init() override;

    // ---- menu handlers -----------------------------------------------------------------------
    // The power pill; also ends the tutorial at its last picture.
    void big(engine::Ref* sender);
    // The shield.
    void protect(engine::Ref* sender);
    // The revival with a power pill, while the revival window is open.
    void relive(engine::Ref* sender);
    // The shop, pushed over the run.
    void shop(engine::Ref* sender);
    // A tap on a tutorial picture only clicks: each picture waits for the control it teaches.
    void teacherChoose(engine::Ref* sender);
    // The pause button; the pause board belongs to the boards' code.
    void stop(engine::Ref* sender);

    // Shows the tutorial picture of the play layer's current tutorial step.
    void showTeahcer();
    // Whether tutorial picture `number` (1 to 5) is on the screen.
    bool isTeacherVisible(int number) const;
    // Takes tutorial picture `number` (1 to 5) off the screen.
    void hideTeacher(int number);

    // ---- what the end of a run asks of the HUD ------------------------------------------------
    // The result board of a run that is over; `won` chooses its title. The board itself is built by
    // the boards' code: until then the HUD keeps the result and says it in the log, as the board will.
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
    // The gold-pack store is added here (z-order 505) once the front end provides it.
    engine::Node* goldStore = nullptr;
    engine::Sprite* resultTitle = nullptr;
    engine::MenuItemImage* shopButton = nullptr;
    engine::LabelAtlas* bolusLabel = nullptr;
    engine::LabelAtlas* defenseLabel = nullptr;
    int bonusShown = 0;
    int firstWinBonus = 0;
    int runGold = 0;
    float boardSpeed = 7.0f;
    int fireworksLeft = 20;
    engine::MenuItemImage* pauseButton = nullptr;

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

    // Hooks the boards' code fills in (pause board, result board, navigation): the pieces of the
    // two boards, the gold label and stars of the result board, and the board's per-frame advance.
    void buildPauseBoardPieces();
    void buildResultBoardPieces();
    void advanceResultBoard();
    // Hook for the shop scene: pushes it over the run once the front end provides it.
    void openShopScene();

    // Pieces of the per-frame refresh (hud_refresh.cpp).
    void refreshItemCounts();
    // The revival window's countdown (hud_items.cpp).
    void advanceReliveWindow();

    // The play layer of the same scene (the parent's child tagged 2), or null.
    GamePlayScene* playLayer() const;
};

} // namespace game

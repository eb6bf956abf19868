#pragma once

#include "game/avatar/player_sprite.h"
#include "game/core/append_edge.h"
#include "game/data/resource_catalogue.h"
#include "game/data/saved_state.h"
#include "game/play/run_state.h"
#include "game/play/segment_trial.h"

#include "engine/base/ref_ptr.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/sprite/sprite_batch_node.h"
#include "engine/tilemap/tmx_tiled_map.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Action;
class FiniteTimeAction;
class LabelAtlas;
class ProgressTimer;
class Sprite;
} // namespace engine

namespace game {

class GamePlayMenuLayer;
class PlayerSprite;
struct Fall;
struct FeetTile;

// Tags of the play scene's layers and of the play layer's own children.
inline constexpr int kPlayLayerTag = 2;
inline constexpr int kSegmentTag = 5;
inline constexpr int kBigBoardTag = 520;
inline constexpr int kPowerGlowTag = 25;
inline constexpr int kFirstLifeIconTag = 100;
// One life icon for each life the runner can have.
inline constexpr int kLifeCount = kMaxLives;
// The action tag of the last-life pulse on a life icon.
inline constexpr int kLifePulseTag = 1;
// A map segment is this many points wide; segments abut at this spacing.
inline constexpr float kSegmentWidth = 800;
// A runner below this height has fallen into a gap: the pet rescues it or the run is lost.
inline constexpr float kFallenBelowY = -500;

// The play layer: one run from its first frame to its result. It owns the run state — the avatar,
// the stream of map segments, the stage goal and the flags of the run's phase — and the controls
// and indicators it draws itself, as its private `RunState` base: the steps use the state by name,
// and everything outside the layer sees it through `run()`. A frame of the run is the list of steps in
// `update`; each step is a short member function kept with the others of its concern (stream, motion, combat,
// hazards, the end of a run).
class GamePlayScene : public engine::Layer, private RunState {
public:
    // The play scene of stage `level` (0 to 23): background, play layer and HUD.
    static engine::Scene* GameScene(int level);

    ~GamePlayScene() override;
    void update(float dt) override;
    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    // ---- the segment stream ------------------------------------------------------------------
    // Chooses the next file and appends a segment made from it.
    void createTMXTiledMap();
    // Appends a segment made from entry `index` of `mapFiles`.
    void createTMXTiledMap(int index);
    // Appends `segment` at the right end of the stream, with its enemies.
    void appendSegment(engine::TMXTiledMap* segment);
    // Scrolls the world one frame: speed, segments, distance, the big board, and the stream's ends.
    void scrollWorld();
    // Makes the big board of segment `node` exist and be visible.
    void showBigBoard(engine::Node* node);

    // ---- steps of the frame --------------------------------------------------------------------
    void refreshActionFlags();
    void refreshShield();
    void refreshGoldLabel();
    void growOrShrink();
    void maybeAddFire();
    void advanceTutorial();
    void checkGoal();
    void refreshLifeIcons();
    void shakeScreen();
    void checkFall();
    void refreshPowerBar();
    void countInvincibility();
    void movePlayer();
    // On every frame of an attack the log says so.
    void logAttackFrame();
    void triggerEnemyStrikes();
    void defeatTouchedEnemies();

    // ---- motion and terrain ------------------------------------------------------------------
    // The tile coordinate (column, row from the top; row -1 outside the 15 rows) of the layer point
    // (x, y) in the segment at (mapX, mapY).
    engine::Vec2 getPoint(int x, int y, int mapX, int mapY) const;
    // The GID of the tile at `tile` in the layer `layerName` of `map`; 0 when there is no such layer.
    int getGIDByTMXLayerName(engine::TMXTiledMap* map, const std::string& layerName, engine::Vec2 tile) const;
    // The tile at `tile` of `map` as the runner's fall reads it: its surfaces in the carrying layers.
    FeetTile feetTileIn(engine::TMXTiledMap* map, engine::Vec2 tile) const;
    // The hazards at the runner's feet: fire, a caught item, a harmful tile.
    void meetHazardsAtFeet(engine::Vec2 tile, engine::TMXTiledMap* map);

    // ---- jewels ------------------------------------------------------------------------------
    // The runner picks up the jewels around its tile `point` in the segment `map`.
    void pickUpJewelsAround(engine::Vec2 point, engine::TMXTiledMap* map);
    // The tile probe `index` (1 to 8) looks at around the runner's tile `point`; (0, 0) otherwise.
    engine::Vec2 jewelProbeTile(engine::Vec2 point, int index) const;
    engine::FiniteTimeAction* getEatAction();
    // The pet draws in every jewel in a wide band of the screen (only while the runner flies).
    void petDrawsInJewels();
    void deleteJewelCallBack(engine::Node* node);

    // ---- combat ----------------------------------------------------------------------------------
    engine::Sprite* getEnemySprite(int x, int y, int kind);
    // The attack control: the runner strikes, when its cool-down allows.
    void attack(engine::Ref* sender);
    // The runner catches the item a defeated enemy dropped when it flies into reach.
    void catchDroppedTool();

    // ---- enemies, strikes, defeats and dropped items -------------------------------------------
    // The strike loop of an enemy of `kind`, tagged 17: wind-up, the strike landing, follow-through.
    engine::Action* getEnemyStrikeAction(int kind);
    // The moment `enemy` strikes: the runner is hurt when the strike reaches it.
    void enemyStrikeLands(engine::Node* enemy);
    // Removes the flying item from the layer and forgets it.
    void runToolCallBack();
    // At the end of a run the pet and every enemy fade out and go.
    void removeAllEnemy();
    // `enemy`, a child of `segment`, is beaten: kill counts, power, maybe an item, and its pieces.
    // `stomped` tells a landing on it from above. The enemy is removed from its segment.
    void defeatEnemy(engine::TMXTiledMap* segment, engine::Node* enemy, bool stomped);
    // Now and then a beaten enemy leaves an item (a shield or a life) that flies past the runner.
    void maybeDropTool();
    // The item tagged `toolTag` (1 shield, 2 life) starts its flight from just right of the runner.
    void dropTool(int toolTag);

    // ---- input -------------------------------------------------------------------------------------
    void jump(engine::Ref* sender);
    // Whether touches on the layer play the run now: not while it is paused, except by a tutorial
    // lesson, which waits for them.
    bool takesPlayInput() const;

    // ---- hazards and effects -------------------------------------------------------------------
    void addFire();
    engine::Sprite* getPowerSprite();
    void createRootSprite(float dt);
    engine::FiniteTimeAction* getJumpLightAction();
    engine::FiniteTimeAction* getLoadAction();
    engine::Sprite* getBigLoadSprite();
    // A fire of `fireLayer` that reaches the runner hurts it; `map` is the segment under the runner.
    void hitByFire(engine::TMXTiledMap* map);

    // ---- the end of a run ------------------------------------------------------------------------
    // The goal is reached on the ground: the win sequence begins.
    void startWinSequence();
    // The last life is gone; `node` is the segment where it happened, or the play layer after a fall.
    void loseLastLife(engine::Node* node);

    // ---- fire, revival and the end of a run: the rest --------------------------------------------
    // One step of the win sequence: first the dash, then the result board.
    void winStep();
    // Whether the stage goal is reached; when it is, the next stage is offered.
    bool offerNextStageIfGoalReached();
    // Raises "taskIndex" so the stage after this one is offered (never lowers it, never past 24).
    void raiseTaskIndex();
    // The pet's rescue after a fall.
    void startPetRescue();
    // The player took the revival offer: the runner is lifted and revived.
    void reviveWithPill();
    // The revival with a power pill, once `reviving` is set and the runner lifted.
    void startPillRevival();
    // The tutorial run's last lesson is done; the run goes on as an ordinary one.
    void endTutorial();
    // The revival offer closed unused: the run is over.
    void endRun();
    // The revival's sound, as its animation begins.
    void playReviveSound();
    // The end of a revival animation (`reviveSprite`) or of the pet's fade: removes `node`.
    void deleteNodeCallBack(engine::Node* node);
    // Every fire and warning goes at once (a death or a revival).
    void clearFires();
    // A fire or warning that goes is forgotten by `fireSprite` / `fireWarning`.
    void forgetFireNode(engine::Node* node);
    // The revival animation both kinds of revival play, in `reviveSprite`.
    void playReviveAnimation();
    // A fire's warning (hidden until it blinks) and a fire with its flames, standing at `at`. The
    // set-up's first ones and those of `addFire` look alike.
    engine::Sprite* makeFireWarning(engine::Vec2 at);
    engine::Sprite* makeFire(engine::Vec2 at);

    // ---- reading the run -------------------------------------------------------------------------
    // The runner counts as big exactly when its scale is 1.5.
    bool isBig() const;
    // The HUD of the same scene, or null.
    GamePlayMenuLayer* hud() const;

    // ---- the run state -----------------------------------------------------------------------------
    // What the run is now, for the HUD, the bot, the dump and anything else that only looks.
    const RunState& run() const { return *this; }
    // Test fixtures, the level verifier, the designer's segment trial and the benchmarks place a run
    // by hand through this; the game's own layers change the run only through the named functions
    // of the play layer.
    RunState& runForFixtures() { return *this; }

protected:
    GamePlayScene() = default;
    template <class T, class Configure, class... Args>
    friend T* engine::createConfigured(Configure&& configure, Args&&... args);

private:
    // Pieces of the set-up, in the order it runs them.
    void chooseTutorialRun();
    void loadSheets();
    void registerWholeImageFrames();
    void createFireSprite();
    void createPlayer();
    void pointGoalCounter();
    void createOverlayAndCoinBatch();
    void createButtons();
    void createGoalBoard();
    void createPowerBarFrameAndFireLayer();
    void createBarsAndGlow();
    void createLifeIcons();
    void createGoldLabel();

    // Pieces of the stream.
    void updateScrollSpeed();
    void scrollSegment(engine::TMXTiledMap* segment);
    engine::TMXTiledMap* loadSegment(const char* file);
    void addEnemies(engine::TMXTiledMap* segment);
    void dropSegment(engine::TMXTiledMap* segment);

    // Pieces of the motion step.
    // The first segment, in child order, whose 800 points hold the layer x `x`; null when none does.
    engine::TMXTiledMap* segmentUnder(int x) const;
    // The properties of the tile at `tile` in the layer `layerName` of `map`, or null.
    const engine::TmxProperties* tilePropertiesIn(engine::TMXTiledMap* map, const std::string& layerName,
                                                  engine::Vec2 tile) const;
    // The sounds, thumps, poses and dust of a landing, a bounce or the big runner's floor; the fall
    // itself has already placed the runner.
    void landingEffects(const Fall& fall, engine::TMXTiledMap* map);
    void thump();
    void playLandingAnimation();
    void addLandingDust(engine::TMXTiledMap* map, bool rootForm);
    void hurtByTile(engine::TMXTiledMap* map);

    // Pieces of the jump.
    void applyJumpTap();
    void addJumpFlash();

    // Pieces of the pickups.
    void collectJewel(engine::TMXTiledMap* map, engine::Vec2 tile, engine::Sprite* jewel);
    void drawInJewel(engine::TMXTiledMap* segment, engine::Sprite* jewel, int jewelType);
};

} // namespace game

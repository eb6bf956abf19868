#pragma once

#include "engine/base/geometry.h"

#include <vector>

namespace engine {
class TMXTiledMap;
} // namespace engine

namespace game {

class GamePlayScene;

// What the bot sees of a run on one frame, as a player sees it on the screen: the runner, the map
// segments that show, the enemies that show, the fires whose warning has shown, the hurt overlay's
// flicker and the enemies' drawn wind-ups. Nothing off the 800 × 480 screen is seen. Positions
// are in the play layer's points.
struct RunSight {
    struct Enemy {
        engine::Vec2 at;
        int kind = 0;
        // Which enemy it is from one frame to the next, and for how many frames it has been swinging
        // its strike (-1: not yet; enemies start as the runner comes near), told by the pictures
        // it is drawn with.
        const void* node = nullptr;
        int swingingFor = -1;
        // The picture it was drawn with, to see the next one change.
        const void* picture = nullptr;
    };
    // A fire on the screen, or one whose warning has shown and that still waits off the screen at
    // the right edge (at x 800, the warning's height).
    struct Fire {
        engine::Vec2 at;
        // Points it moved left since the frame before; 0 while it waits at the right edge.
        float speed = 0;
        // Frames since its warning showed, while it waits.
        int waited = 0;
        // The warning that told of it, while the fire itself does not show yet.
        const void* warning = nullptr;
    };

    engine::Vec2 runner;
    float verticalSpeed = 0;
    int jumpCount = 0;
    // The power bar's percentage, as it shows (full while flying).
    int power = 0;
    int lives = 0;
    bool big = false;
    bool flying = false;
    bool attacking = false;
    bool attackReady = false;
    bool reviving = false;
    bool over = false;
    bool won = false;
    // Frames of the invulnerability still to come, from how long the overlay has flickered; 0 when
    // it does not. `overlayFor` counts the frames since the flicker began, `overlaySeenAgo` the
    // frames since it last showed.
    int invulnerableFrames = 0;
    int overlayFor = -1;
    int overlaySeenAgo = 0;
    // The shield shows on the runner; the pet runs along; the goal board counts jewels.
    bool shielded = false;
    bool hasPet = false;
    bool goldGoal = false;
    // How hard the screen shakes (a hit starts it again).
    int shake = 0;
    // The run is the tutorial (its lessons show).
    bool tutorial = false;
    float scrollSpeed = 0;
    // How much the scroll speed changed since the frame before (it eases back after a flight).
    float speedChange = 0;
    // The live segments, oldest first, with their positions now.
    std::vector<engine::TMXTiledMap*> segments;
    std::vector<Enemy> enemies;
    std::vector<Fire> fires;
};

// The frame of an enemy's swing on which something `seconds` into it happens (a new picture, the
// blow), counted from the frame the swing began: the first frame stepped at or past that time.
int framesInto(float seconds);

// Reads the sight of `play`. `previous` is the sight of the frame before (or null), which tells how
// the fires move.
RunSight lookAtRun(const GamePlayScene& play, const RunSight* previous);

} // namespace game

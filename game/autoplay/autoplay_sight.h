#pragma once

#include "engine/base/geometry.h"

#include <vector>

namespace engine {
class TMXTiledMap;
} // namespace engine

namespace game {

class GamePlayScene;

// What the bot sees of a run on one frame, as a player sees it on the screen: the runner, the map
// segments ahead, the enemies standing in them and the fires crossing the screen. Positions are in
// the play layer's points.
struct RunSight {
    struct Enemy {
        engine::Vec2 at;
        int kind = 0;
        // Which enemy it is from one frame to the next, and for how many frames it has been swinging
        // its strike (-1: not yet; enemies start as the runner comes near).
        const void* node = nullptr;
        int swingingFor = -1;
    };
    struct Fire {
        engine::Vec2 at;
        // Points it moved left since the frame before; 0 while it waits at the right edge.
        float speed = 0;
        // Frames it has waited at the right edge so far.
        int waited = 0;
    };

    engine::Vec2 runner;
    float verticalSpeed = 0;
    int jumpCount = 0;
    int power = 0;
    int lives = 0;
    bool big = false;
    bool flying = false;
    bool attacking = false;
    bool attackReady = false;
    bool reviving = false;
    bool over = false;
    bool won = false;
    // Frames of the invulnerability still to come (the overlay's flicker); 0 when none.
    int invulnerableFrames = 0;
    float scrollSpeed = 0;
    // How much the scroll speed changed since the frame before (it eases back after a flight).
    float speedChange = 0;
    // The live segments, oldest first, with their positions now.
    std::vector<engine::TMXTiledMap*> segments;
    std::vector<Enemy> enemies;
    std::vector<Fire> fires;
};

// Reads the sight of `play`. `previous` is the sight of the frame before (or null), which tells how
// the fires move.
RunSight lookAtRun(const GamePlayScene& play, const RunSight* previous);

} // namespace game

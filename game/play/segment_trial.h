#pragma once

namespace engine {
class TMXTiledMap;
}

namespace game {

class GamePlayScene;

// A designer's trial of one segment, attached to a run: the stream plays the segment on trial
// and flat ground by turns, again and again, and the trial keeps the run going (its pace, the
// runner's lives, a fresh start after a fall). The run has no fires and no goal meanwhile.
class SegmentTrial {
public:
    virtual ~SegmentTrial() = default;
    // The segment the stream appends next: the one on trial or flat ground, made afresh.
    virtual engine::TMXTiledMap* nextSegment(GamePlayScene& play) = 0;
    // Runs first in every frame of the run.
    virtual void beforeFrame(GamePlayScene& play) = 0;
};

} // namespace game

#pragma once

namespace engine {

class Director;

// What draws a frame (step 4 of the Director's step). The renderer implements it; the Director calls
// it when one is set and drawing is on.
class FrameDrawer {
public:
    virtual ~FrameDrawer() = default;
    virtual void drawFrame(const Director& director) = 0;
};

} // namespace engine

#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/base/ref_ptr.h"
#include "engine/sprite/sprite_frame.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

// A frame animation: frames shown one after another, each for `delayPerUnit` seconds, the whole
// run repeated `loops` times. The `Animate` action plays it on a sprite.
class Animation : public Ref {
public:
    static Animation* create();
    // Null frames (names that were not found) are left out, with one log line.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0,
                                             unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    // A frame made of the whole image file `imageName`, or of its rectangle `rect`; false (and
    // nothing added) when the image cannot be loaded or the rectangle lies outside it.
    bool addSpriteFrameWithFile(const std::string& imageName);
    bool addSpriteFrameWithFile(const std::string& imageName, const Rect& rect);
    bool addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    std::size_t frameCount() const { return frames_.size(); }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    // When true, the sprite gets back the frame it showed before the animation once it stops.
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }

    // Seconds for all loops: frames × delay × loops.
    float getDuration() const;
    // The same frames in the opposite order, same delay and loops.
    Animation* reversed() const;

protected:
    Animation() = default;

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

} // namespace engine

#pragma once

#include "engine/base/ref_ptr.h"
#include "engine/render/color.h"
#include "engine/scene/node.h"
#include "engine/sprite/sprite_frame.h"
#include "engine/sprite/texture2d.h"

#include <string>

namespace engine {

// A node that shows one rectangle of a texture: a whole image, a named frame of a sheet, or nothing
// at all until a frame animation gives it one. Its content size is the shown frame's untrimmed
// size, so a trimmed frame sits where the untrimmed picture would and an animation of trimmed
// frames does not jump about.
class Sprite : public Node {
public:
    // An empty sprite: no texture, size 0 × 0, draws nothing until it gets a frame.
    static Sprite* create();
    // The whole image file `imageName` (null, with a log line, when it cannot be loaded).
    static Sprite* create(const std::string& imageName);
    // The rectangle `rect` (pixels, origin top-left) of the image file `imageName`.
    static Sprite* create(const std::string& imageName, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // The frame called `frameName` in the shared frame cache (null when there is none).
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    // The set-ups, for subclasses (an avatar starts as an empty sprite).
    bool init() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithFile(const std::string& imageName);

    // ---- what it shows -------------------------------------------------------------------------
    // Shows `frame` (its texture, rectangle, rotation and trim); the content size becomes the
    // frame's untrimmed size. A null frame is ignored with a log line.
    void setSpriteFrame(SpriteFrame* frame);
    void setDisplayFrame(SpriteFrame* frame) { setSpriteFrame(frame); }
    // The frame last set, or null when the picture was given as a texture rectangle.
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const {
        return frame != nullptr && frame_.get() == frame;
    }

    Texture2D* getTexture() const { return texture_.get(); }
    // Changes the texture and keeps the rectangle (an empty sprite given a texture shows all of it).
    void setTexture(Texture2D* texture);
    // Shows `rect` of the texture, unrotated and untrimmed; the content size becomes its size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }
    // Where the trimmed picture's centre sits from the untrimmed centre (points, y up).
    const Vec2& getOffsetPosition() const { return offset_; }

    // ---- how it shows it ---------------------------------------------------------------------
    // Mirrors the picture about its vertical (x) or horizontal (y) centre line; the trim offset is
    // mirrored with it.
    void setFlipX(bool flip) { flipX_ = flip; }
    bool isFlipX() const { return flipX_; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipY() const { return flipY_; }
    // Multiplies the picture's colours (white leaves them as they are).
    void setColor(Color3B colour) { colour_ = colour; }
    Color3B getColor() const { return colour_; }

    // The rectangle, in the sprite's own points, that the picture covers.
    Rect quadRect() const;

    void draw(Renderer& renderer, const AffineTransform& toWorld, float displayedOpacity) override;

protected:
    Sprite() = default;

private:
    RefPtr<Texture2D> texture_;
    RefPtr<SpriteFrame> frame_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size untrimmedSize_;
    bool flipX_ = false;
    bool flipY_ = false;
    Color3B colour_;
};

} // namespace engine

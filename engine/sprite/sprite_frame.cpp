/*
 * Makes frames that tie a rectangle of a texture to its rotation and trim data. The makers taking
 * an image name fetch the texture from the shared cache, then join the texture path, which ends in
 * init. There the rectangle is checked before any field is written, so a frame handed out has a
 * texture and lies inside it.
 */
#include "engine/sprite/sprite_frame.h"

#include "engine/base/log.h"
#include "engine/sprite/texture_cache.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    // Untrimmed means a zero offset and an original size equal to the rectangle, so a sprite
    // showing it has no margin.
    return createWithTexture(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    auto* frame = new SpriteFrame();
    if (!frame->init(texture, rect, rotated, offset, originalSize)) {
        frame->release();
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::create(const std::string& imageName, const Rect& rect) {
    Texture2D* texture = TextureCache::shared().addImage(imageName);
    if (texture == nullptr) {
        return nullptr;
    }
    // init repeats this check, but doing it here lets the log line give the requested image name
    // and the texture's size.
    if (!fitsTexture(*texture, rect, false)) {
        logf("SpriteFrame: rectangle (%g, %g, %g, %g) lies outside '%s' (%d x %d)", rect.origin.x,
             rect.origin.y, rect.size.width, rect.size.height, imageName.c_str(), texture->getPixelsWide(),
             texture->getPixelsHigh());
        return nullptr;
    }
    return createWithTexture(texture, rect);
}

SpriteFrame* SpriteFrame::create(const std::string& imageName) {
    Texture2D* texture = TextureCache::shared().addImage(imageName);
    if (texture == nullptr) {
        return nullptr;
    }
    return createWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    if (texture == nullptr) {
        log("SpriteFrame: texture is null");
        return false;
    }
    if (!fitsTexture(*texture, rect, rotated)) {
        logf("SpriteFrame: rectangle (%g, %g, %g, %g) lies outside '%s'", rect.origin.x, rect.origin.y,
             rect.size.width, rect.size.height, texture->getPath().c_str());
        return false;
    }
    texture_.reset(texture);
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

Rect SpriteFrame::footprint() const {
    // A rotated 30 × 50 picture covers 50 × 30 pixels from the same origin.
    return rotated_ ? Rect(rect_.origin, Size(rect_.size.height, rect_.size.width)) : rect_;
}

bool SpriteFrame::fitsTexture(const Texture2D& texture, const Rect& rect, bool rotated) {
    // Swaps the sides as footprint does. In a texture 256 wide, a rotated 30 × 50 picture at x =
    // 200 ends at 250 and fits; at x = 210 it ends at 260 and is refused, though upright it would
    // end at 240. Touching the far edge exactly is allowed.
    float wide = rotated ? rect.size.height : rect.size.width;
    float high = rotated ? rect.size.width : rect.size.height;
    // Written so that a NaN anywhere fails every comparison and so refuses the frame.
    return rect.origin.x >= 0 && rect.origin.y >= 0 && wide >= 0 && high >= 0 &&
           rect.origin.x + wide <= static_cast<float>(texture.getPixelsWide()) &&
           rect.origin.y + high <= static_cast<float>(texture.getPixelsHigh());
}

} // namespace engine

/*
 * Creates sprites and keeps the state that says which part of a texture they show. The static
 * makers pass a set-up step to one helper, so a failed step ends in null. Each set-up runs the
 * node's own init first and then goes through setSpriteFrame or setTextureRect, which write
 * texture rectangle, rotation, trim offset and untrimmed size together. Drawing reads that state
 * and combines it with the flips, so a change shows at the next draw without further calls.
 */
#include "engine/sprite/sprite.h"

#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/sprite/sprite_frame_cache.h"
#include "engine/sprite/texture_cache.h"

namespace engine {
namespace {

// allocate, set up, autorelease; a failed set-up frees the sprite and gives null.
template <class SetUp> Sprite* made(Sprite* sprite, SetUp&& setUp) {
    if (!setUp(*sprite)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

} // namespace

Sprite* Sprite::create() {
    return made(new Sprite(), [](Sprite& s) { return s.init(); });
}

Sprite* Sprite::create(const std::string& imageName) {
    return made(new Sprite(), [&](Sprite& s) { return s.initWithFile(imageName); });
}

Sprite* Sprite::create(const std::string& imageName, const Rect& rect) {
    return made(new Sprite(), [&](Sprite& s) {
        // Going through a frame checks the rectangle against the image and leaves that frame
        // readable through getSpriteFrame. The whole-image maker sets a texture rectangle instead,
        // so its sprite reports no frame.
        SpriteFrame* frame = SpriteFrame::create(imageName, rect);
        return frame != nullptr && s.initWithSpriteFrame(frame);
    });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (texture == nullptr) {
        log("Sprite::createWithTexture: texture is null");
        return nullptr;
    }
    return createWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return made(new Sprite(), [&](Sprite& s) { return s.initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return made(new Sprite(), [&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(frameName);
    if (frame == nullptr) {
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

bool Sprite::init() {
    if (!Node::init()) {
        return false;
    }
    // The anchor is the middle of the content size, so position and rotation refer to the centre
    // of the untrimmed picture.
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (texture == nullptr) {
        log("Sprite: texture is null");
        return false;
    }
    if (!SpriteFrame::fitsTexture(*texture, rect, rotated)) {
        logf("Sprite: rectangle (%g, %g, %g, %g) lies outside '%s'", rect.origin.x, rect.origin.y,
             rect.size.width, rect.size.height, texture->getPath().c_str());
        return false;
    }
    // Qualified: a subclass's own set-up must not run from inside this one.
    if (!Sprite::init()) {
        return false;
    }
    texture_.reset(texture);
    // The rectangle's own size doubles as the untrimmed size, so there is no trim margin. It is
    // the upright size even when the sheet stores the picture turned.
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        log("Sprite: frame is null");
        return false;
    }
    // Qualified: a subclass's own set-up must not run from inside this one.
    if (!Sprite::init()) {
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithFile(const std::string& imageName) {
    Texture2D* texture = TextureCache::shared().addImage(imageName);
    if (texture == nullptr) {
        return false;
    }
    return initWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        log("Sprite::setSpriteFrame: frame is null");
        return;
    }
    // Hold the new frame before letting go of the old: they may be the same object.
    RefPtr<SpriteFrame> held(frame);
    texture_.reset(frame->getTexture());
    rect_ = frame->getRect();
    rotated_ = frame->isRotated();
    offset_ = frame->getOffset();
    untrimmedSize_ = frame->getOriginalSize();
    frame_ = std::move(held);
    // The content size follows the untrimmed picture, not the trimmed rectangle; quadRect later
    // places the smaller picture within it.
    setContentSize(untrimmedSize_);
}

void Sprite::setTexture(Texture2D* texture) {
    // Must be read before the texture is replaced, or a sprite that was empty could no longer be
    // told from one that had a picture.
    bool wasEmpty = texture_.get() == nullptr && rect_.size == Size();
    texture_.reset(texture);
    // The picture no longer comes from that frame, so isFrameDisplayed must stop matching it.
    // Rectangle, rotation, offset and untrimmed size stay as they were.
    frame_.reset();
    if (texture != nullptr && wasEmpty) {
        setTextureRect(Rect(Vec2(), texture->getContentSize()));
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    // A rectangle given directly belongs to no frame, and the trim offset of an earlier frame is
    // cleared below so that it cannot shift the new picture.
    frame_.reset();
    rect_ = rect;
    rotated_ = rotated;
    offset_ = Vec2();
    untrimmedSize_ = untrimmedSize;
    setContentSize(untrimmedSize);
}

Rect Sprite::quadRect() const {
    float offsetX = flipX_ ? -offset_.x : offset_.x;
    float offsetY = flipY_ ? -offset_.y : offset_.y;
    // Centres the trimmed picture in the untrimmed size, then shifts it by the offset. A 60 × 40
    // picture from a 100 × 80 original with offset (10, -5) starts at (30, 15); flipped in x it
    // starts at (10, 15), the mirror image about the centre at 50.
    return Rect((untrimmedSize_.width - rect_.size.width) / 2 + offsetX,
                (untrimmedSize_.height - rect_.size.height) / 2 + offsetY, rect_.size.width,
                rect_.size.height);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld, float displayedOpacity) {
    if (texture_.get() == nullptr) {
        return;
    }
    // The flips are passed on as well because quadRect only moves the covered area; it does not
    // mirror the pixels inside it.
    renderer.drawQuad(texture_.get(), rect_, rotated_, toWorld, quadRect(), displayedOpacity, colour_, flipX_,
                      flipY_);
}

} // namespace engine

#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/base/ref_ptr.h"
#include "engine/sprite/texture2d.h"

#include <string>

namespace engine {

// One picture inside a texture: where it lies (pixels, origin at the texture's top-left), whether
// the sheet stores it turned, and how it sits inside the untrimmed image it was cut from.
//
// `rect` holds the picture's own width and height. A rotated picture occupies height × width pixels
// of the texture at rect.origin, stored turned 90° clockwise; drawing turns it back. `offset` is the
// centre of the trimmed picture minus the centre of the original image, in points with y up;
// `originalSize` is the untrimmed image's size, which is what a sprite showing the frame measures.
class SpriteFrame : public Ref {
public:
    // The rectangle `rect` of `texture`, untrimmed. Null, with a log line, when the texture is null
    // or the rectangle does not lie inside it.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);
    // The rectangle `rect` of the image file `imageName` (through the texture cache).
    static SpriteFrame* create(const std::string& imageName, const Rect& rect);
    // The whole of the image file `imageName`.
    static SpriteFrame* create(const std::string& imageName);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

    // The pixels the frame covers in its texture (width and height swapped when rotated).
    Rect footprint() const;
    // True when `footprint` lies inside the texture.
    static bool fitsTexture(const Texture2D& texture, const Rect& rect, bool rotated);

protected:
    SpriteFrame() = default;

private:
    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
              const Size& originalSize);

    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

} // namespace engine

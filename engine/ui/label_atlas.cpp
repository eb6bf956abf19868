/*
 * Lays a string out as a row of equal cells cut from one image and draws a textured quad for each
 * character the image holds. Setting the text only stores it and resizes the node; the quads are
 * worked out afresh from the text at each draw, so no second list has to be kept in step with it.
 */
#include "engine/ui/label_atlas.h"

#include "engine/render/renderer.h"
#include "engine/sprite/texture_cache.h"

#include <algorithm>

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int cellWidth,
                               int cellHeight, char startChar) {
    return createAutoreleased<LabelAtlas>(text, charMapFile, cellWidth, cellHeight, startChar);
}

bool LabelAtlas::init(const std::string& text, const std::string& charMapFile, int cellWidth, int cellHeight,
                      char startChar) {
    if (!Node::init()) {
        return false;
    }
    texture_.reset(TextureCache::shared().addImage(charMapFile));
    // A cell of no size would divide the map into nothing; such a label measures and draws nothing.
    cellWidth_ = std::max(cellWidth, 0);
    cellHeight_ = std::max(cellHeight, 0);
    startChar_ = startChar;
    // Comes last because the content size is computed from the cell sizes stored above; before
    // them it would come out as zero.
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    updateContentSize();
}

void LabelAtlas::updateContentSize() {
    // Counts bytes, blank cells included, so a character encoded in several bytes widens the label
    // by several cells.
    setContentSize(Size(static_cast<float>(cellWidth_) * static_cast<float>(text_.size()),
                        static_cast<float>(cellHeight_)));
}

bool LabelAtlas::cellFor(char c, Rect& cell) const {
    if (!texture_ || cellWidth_ <= 0 || cellHeight_ <= 0) {
        return false;
    }
    // Both sides go through unsigned char so that bytes above 127 do not turn negative where char
    // is signed.
    int index = static_cast<unsigned char>(c) - static_cast<unsigned char>(startChar_);
    int perRow = texture_->getPixelsWide() / cellWidth_;
    int rows = texture_->getPixelsHigh() / cellHeight_;
    // The perRow test also guards the division and remainder below against zero, when the image is
    // narrower than one cell.
    if (index < 0 || perRow <= 0 || index >= perRow * rows) {
        return false;
    }
    // With cells of 16 by 20, an image 80 wide and 40 high and a start of '0', '7' has index 7 and
    // five cells to a row: column 2, row 1, so the cell starts at (32, 20).
    cell = Rect(static_cast<float>((index % perRow) * cellWidth_),
                static_cast<float>((index / perRow) * cellHeight_), static_cast<float>(cellWidth_),
                static_cast<float>(cellHeight_));
    return true;
}

std::vector<LabelAtlas::Glyph> LabelAtlas::glyphs() const {
    std::vector<Glyph> result;
    for (std::size_t i = 0; i < text_.size(); ++i) {
        Rect cell;
        if (cellFor(text_[i], cell)) {
            // Placed by the index in the text, not in the result, so a skipped character leaves a
            // gap.
            Rect quad(static_cast<float>(i) * static_cast<float>(cellWidth_), 0,
                      static_cast<float>(cellWidth_), static_cast<float>(cellHeight_));
            result.push_back({quad, cell});
        }
    }
    return result;
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& toWorld, float displayedOpacity) {
    for (const Glyph& glyph : glyphs()) {
        renderer.drawQuad(texture_.get(), glyph.textureRect, false, toWorld, glyph.quad, displayedOpacity,
                          colour_);
    }
}

} // namespace engine

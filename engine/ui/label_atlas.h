#pragma once

#include "engine/base/ref_ptr.h"
#include "engine/render/color.h"
#include "engine/scene/node.h"
#include "engine/sprite/texture2d.h"

#include <string>
#include <vector>

namespace engine {

// A line of text drawn from a character map: an image cut into cells of equal size, read left to
// right and then row by row, the first cell holding `startChar` and each next cell the next
// character ('0', '1', … '9' for the game's digit strips). Each character of the text takes one cell
// of the line, so the label measures cell width × number of characters by cell height. A character
// the map does not hold leaves its cell blank.
class LabelAtlas : public Node {
public:
    // `charMapFile` is found through the resource paths. A missing image gives a label that keeps
    // its text and size but draws nothing (the texture cache logs the name once).
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int cellWidth,
                              int cellHeight, char startChar = '0');
    bool init(const std::string& text, const std::string& charMapFile, int cellWidth, int cellHeight,
              char startChar);
    // The set-up of the base stays callable beside this one.
    using Node::init;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    int getCellWidth() const { return cellWidth_; }
    int getCellHeight() const { return cellHeight_; }
    Texture2D* getTexture() const { return texture_.get(); }

    void setColor(Color3B colour) { colour_ = colour; }
    Color3B getColor() const { return colour_; }

    // Where character `c` lies in the map, in texture pixels (origin top-left); false when the map
    // has no cell for it.
    bool cellFor(char c, Rect& cell) const;

    // One drawn cell: the place in the label's own space (points, y up) and the pixels it shows.
    struct Glyph {
        Rect quad;
        Rect textureRect;
    };
    // The cells the current text draws, left to right (blank cells left out).
    std::vector<Glyph> glyphs() const;

    void draw(Renderer& renderer, const AffineTransform& toWorld, float displayedOpacity) override;

protected:
    LabelAtlas() = default;
    template <class T, class... Args> friend T* createAutoreleased(Args&&... args);

private:
    void updateContentSize();

    std::string text_;
    RefPtr<Texture2D> texture_;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    char startChar_ = '0';
    Color3B colour_ = Color3B::white();
};

// The game's name for the character-map label its counters are drawn with.
using DigitLabel = LabelAtlas;

} // namespace engine

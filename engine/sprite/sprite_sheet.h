#pragma once

#include "engine/base/geometry.h"
#include "engine/io/plist.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One frame as a texture-packer sheet describes it, before its texture is known.
struct SheetFrame {
    std::string name;
    Rect rect; // origin in the texture (pixels, y down), the picture's own width and height
    bool rotated = false;
    Vec2 offset; // points, y up
    Size originalSize;
    std::vector<std::string> aliases;
};

struct SheetContents {
    // The texture's file name as resolved against the sheet's own folder.
    std::string textureName;
    std::vector<SheetFrame> frames;
};

// Reads the frames of a texture-packer property list (formats 0 to 3, told apart by the keys each
// frame carries, since tools mislabel `format`). A frame whose keys cannot be read is skipped with a
// log line naming the sheet and the frame. Nothing when the root is not a sheet at all or names a
// texture outside the search folders.
std::optional<SheetContents> readSpriteSheet(const PlistValue& root, const std::string& sheetName);

// Texture-packer's brace texts: "{x,y}" and "{{x,y},{w,h}}", spaces and decimals allowed.
std::optional<Vec2> parsePointText(std::string_view text);
std::optional<Size> parseSizeText(std::string_view text);
std::optional<Rect> parseRectText(std::string_view text);

} // namespace engine

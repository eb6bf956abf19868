#pragma once

#include "engine/base/ref_ptr.h"
#include "engine/sprite/texture2d.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// The shared textures, one per image file, keyed by the file's full path: two names that lead to the
// same file (or a sheet's texture and a sprite made from the same image) share one texture.
class TextureCache {
public:
    static TextureCache& shared();

    // The texture of the image file called `name` (found through the resource paths), decoded on
    // first use. Null when the file is missing or is not an image; each such name is logged once.
    Texture2D* addImage(const std::string& name);
    // The texture already loaded for `name`, or null; never reads a file.
    Texture2D* getTextureForKey(const std::string& name) const;
    // Keeps a texture made in memory under `key` (which then stands where a full path would).
    void addTexture(Texture2D* texture, const std::string& key);

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& name);
    // Drops the textures nothing else holds (no sprite, frame or batch node).
    void removeUnusedTextures();
    void removeAllTextures();

    // The graphics context was rebuilt: every texture alive (cached or not) decodes its file again
    // and makes its device copy anew at its next draw. Returns how many reloaded without a fault.
    std::size_t reloadAllTextures();

    std::size_t size() const { return textures_.size(); }
    // The keys of every texture held: full paths, and the keys of textures made in memory.
    std::vector<std::string> keys() const;

private:
    TextureCache() = default;
    // The cache key for `name`: its full path, memoised until the search folders change.
    std::string keyFor(const std::string& name) const;

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    mutable std::unordered_map<std::string, std::string> keyOfName_;
    mutable std::uint64_t pathsGeneration_ = 0;
    std::set<std::string, std::less<>> reportedFailures_;
};

} // namespace engine

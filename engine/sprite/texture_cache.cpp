#include "engine/sprite/texture_cache.h"

#include "engine/base/log.h"
#include "engine/io/resource_paths.h"

#include <iterator>

namespace engine {

TextureCache& TextureCache::shared() {
    // Never destroyed: textures must not be freed after SDL has shut down at exit. The pointer keeps
    // them reachable, so leak checkers stay quiet.
    static TextureCache* cache = new TextureCache();
    return *cache;
}

std::string TextureCache::keyFor(const std::string& name) const {
    const ResourcePaths& paths = ResourcePaths::shared();
    if (paths.generation() != pathsGeneration_) {
        keyOfName_.clear();
        pathsGeneration_ = paths.generation();
    }
    auto known = keyOfName_.find(name);
    if (known != keyOfName_.end()) {
        return known->second;
    }
    std::string fullPath = paths.fullPathFor(name);
    // A missing file is not memoised: it may be written later (a test's fixture, a generated asset).
    if (!fullPath.empty()) {
        keyOfName_.emplace(name, fullPath);
    }
    return fullPath;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    // Textures made in memory are found under their own key before any file is searched.
    if (auto held = textures_.find(name); held != textures_.end()) {
        return held->second.get();
    }
    std::string key = keyFor(name);
    if (key.empty()) {
        if (reportedFailures_.insert(name).second) {
            logf("TextureCache: no image file '%s'", name.c_str());
        }
        return nullptr;
    }
    if (auto held = textures_.find(key); held != textures_.end()) {
        return held->second.get();
    }
    Texture2D* texture = Texture2D::createWithFile(key);
    if (texture == nullptr) {
        if (reportedFailures_.insert(name).second) {
            logf("TextureCache: '%s' is not a usable image", name.c_str());
        }
        return nullptr;
    }
    textures_.emplace(key, RefPtr<Texture2D>(texture));
    return texture;
}

std::vector<std::string> TextureCache::keys() const {
    std::vector<std::string> keys;
    keys.reserve(textures_.size());
    for (const auto& [key, texture] : textures_) {
        keys.push_back(key);
    }
    return keys;
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    if (auto held = textures_.find(name); held != textures_.end()) {
        return held->second.get();
    }
    std::string key = keyFor(name);
    auto held = textures_.find(key);
    return held != textures_.end() ? held->second.get() : nullptr;
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key) {
    if (texture == nullptr) {
        log("TextureCache::addTexture: texture is null");
        return;
    }
    textures_[key] = RefPtr<Texture2D>(texture);
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& name) {
    if (textures_.erase(name) == 0) {
        textures_.erase(keyFor(name));
    }
}

void TextureCache::removeUnusedTextures() {
    // A texture held only by this cache has exactly one reference: ours.
    for (auto it = textures_.begin(); it != textures_.end();) {
        it = it->second->referenceCount() == 1 ? textures_.erase(it) : std::next(it);
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    reportedFailures_.clear();
}

std::size_t TextureCache::reloadAllTextures() {
    return Texture2D::reloadEveryTexture();
}

} // namespace engine

/*
 * Finds a map's template through two tables: the name table answers repeated requests, and on a
 * miss the name is resolved to a full path, whose template is reused or else parsed.
 */
#include "engine/tilemap/tmx_cache.h"

#include "engine/base/log.h"
#include "engine/io/resource_paths.h"

namespace engine {

TmxCache& TmxCache::shared() {
    static TmxCache cache;
    return cache;
}

std::shared_ptr<const TmxTemplate> TmxCache::get(std::string_view name) {
    const std::uint64_t generation = ResourcePaths::shared().generation();
    if (generation != generation_) {
        // The folders changed, so a name may now lead to another file: ask the disk again.
        byName_.clear();
        generation_ = generation;
    }
    if (const auto found = byName_.find(name); found != byName_.end()) {
        return found->second;
    }
    auto map = loadUncached(name);
    // Null is stored too, until the generation changes or clear() runs.
    byName_.emplace(std::string(name), map);
    return map;
}

std::shared_ptr<const TmxTemplate> TmxCache::loadUncached(std::string_view name) {
    const std::string path = ResourcePaths::shared().fullPathFor(name);
    if (path.empty()) {
        if (ResourcePaths::isAcceptableName(name)) {
            log(std::string(name) + ": tile map not found");
        }
        return nullptr;
    }
    if (const auto found = byPath_.find(path); found != byPath_.end()) {
        return found->second;
    }
    const auto bytes = ResourcePaths::readPath(path);
    if (!bytes) {
        log(path + ": tile map cannot be read");
        return nullptr;
    }
    // Names sharing this path later get a template carrying the first name.
    auto map = TmxTemplate::parse(*bytes, std::string(name), path);
    if (map) {
        byPath_.emplace(path, map);
    }
    return map;
}

void TmxCache::clear() {
    byPath_.clear();
    byName_.clear();
}

} // namespace engine

#pragma once

#include "engine/tilemap/tmx_template.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// Keeps every parsed map for the life of the game: the first request for a name reads and parses
// the file, every later one is a lookup with no file I/O, so a map segment appended mid-run costs
// nothing on the disk. Templates are kept by full path, so two names of one file share one template;
// a file that failed to load is remembered too, so it is reported once and not read again.
class TmxCache {
public:
    static TmxCache& shared();

    // The template of the map called `name`, or null when it cannot be loaded (logged once).
    std::shared_ptr<const TmxTemplate> get(std::string_view name);
    // Forgets every template (maps already made keep theirs).
    void clear();
    std::size_t size() const { return byPath_.size(); }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    template <class Value> using Table = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    std::shared_ptr<const TmxTemplate> loadUncached(std::string_view name);

    Table<std::shared_ptr<const TmxTemplate>> byPath_;
    // Where each name led; only valid while the resource folders are unchanged.
    Table<std::shared_ptr<const TmxTemplate>> byName_;
    std::uint64_t generation_ = 0;
};

} // namespace engine

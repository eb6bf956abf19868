/*
 * Loads sprite sheets into one shared table of frames by name and answers lookups from it. A sheet
 * passes through plist, sheet contents and texture before its frames are registered, each under
 * its name and aliases. Loaded sheets are remembered so that asking again costs nothing, and the
 * removers that take frames out forget those sheets so they can be read again. Lookups lend bare
 * pointers; the table keeps its own references.
 */
#include "engine/sprite/sprite_frame_cache.h"

#include "engine/base/log.h"
#include "engine/io/plist.h"
#include "engine/sprite/sprite_sheet.h"
#include "engine/sprite/texture_cache.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::shared() {
    // Never destroyed: frames hold textures, and nothing may free them after the renderer and SDL
    // are gone at exit. The pointer keeps the table reachable, so leak checkers stay quiet.
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return *cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
    if (isSheetLoaded(plistName)) {
        return true;
    }
    std::optional<PlistValue> root = loadPlist(plistName);
    if (!root) {
        return false;
    }
    // A failure here or at the texture returns before the table changes and before the sheet is
    // marked as loaded, so a later call tries again.
    std::optional<SheetContents> sheet = readSpriteSheet(*root, plistName);
    if (!sheet) {
        return false;
    }
    Texture2D* texture = TextureCache::shared().addImage(sheet->textureName);
    if (texture == nullptr) {
        logf("SpriteFrameCache: texture '%s' of '%s' cannot be loaded; no frames added",
             sheet->textureName.c_str(), plistName.c_str());
        return false;
    }
    for (const SheetFrame& entry : sheet->frames) {
        if (!SpriteFrame::fitsTexture(*texture, entry.rect, entry.rotated)) {
            logf("SpriteFrameCache: frame '%s' of '%s' lies outside its texture '%s' (%d x %d); refused",
                 entry.name.c_str(), plistName.c_str(), sheet->textureName.c_str(), texture->getPixelsWide(),
                 texture->getPixelsHigh());
            // One bad entry does not fail the sheet: the others are still added and the call
            // returns true.
            continue;
        }
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, entry.rect, entry.rotated, entry.offset,
                                                            entry.originalSize);
        if (frame == nullptr) {
            continue;
        }
        // Keeps a frame already registered under the name, so reading a sheet again fills gaps
        // without replacing frames in use. addSpriteFrame does the opposite and overwrites.
        frames_.try_emplace(entry.name, frame);
        for (const std::string& alias : entry.aliases) {
            frames_.try_emplace(alias, frame);
        }
    }
    loadedSheets_.insert(plistName);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame == nullptr) {
        logf("SpriteFrameCache::addSpriteFrame: frame for '%s' is null", name.c_str());
        return;
    }
    frames_[name] = RefPtr<SpriteFrame>(frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    if (found != frames_.end()) {
        return found->second.get();
    }
    // The insertion succeeds only the first time, so a name looked up on every tick is logged
    // once.
    if (reportedMissing_.insert(name).second) {
        logf("SpriteFrameCache: no frame named '%s'", name.c_str());
    }
    return nullptr;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
    // The sheet that held it may be read again to bring it back.
    loadedSheets_.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A frame only this table holds has one reference per name it is registered under.
    std::unordered_map<const SpriteFrame*, unsigned> names;
    for (const auto& [name, frame] : frames_) {
        ++names[frame.get()];
    }
    std::set<const SpriteFrame*> unused;
    for (const auto& [frame, count] : names) {
        // A frame with a name and two aliases has a count of 3 here. Three references mean only
        // the table holds it; a sprite showing it makes 4, and it stays.
        if (frame->referenceCount() == count) {
            unused.insert(frame);
        }
    }
    if (unused.empty()) {
        return;
    }
    // Removes all names of an unused frame together. The counting is finished by now, so
    // references dropped here cannot affect the choice.
    std::erase_if(frames_, [&](const auto& entry) { return unused.count(entry.second.get()) != 0; });
    loadedSheets_.clear();
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    loadedSheets_.clear();
    // Names missed before may be reported once more after a full reset.
    reportedMissing_.clear();
}

} // namespace engine

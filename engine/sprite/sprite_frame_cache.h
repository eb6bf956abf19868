#pragma once

#include "engine/base/ref.h"
#include "engine/base/ref_ptr.h"
#include "engine/sprite/sprite_frame.h"

#include <cstddef>
#include <set>
#include <string>
#include <unordered_map>

namespace engine {

// The shared table of named frames: filled from sprite-sheet property lists and by hand, looked up
// by name when sprites and animations are made. It is a Ref so holders can retain it like any
// other engine object; the shared instance lives for the whole process.
class SpriteFrameCache : public Ref {
public:
    static SpriteFrameCache& shared();

    // Adds every frame of the sheet `plistName` (formats 0 to 3, rotated and trimmed frames). A
    // sheet already read is not read again. A name already in the table keeps its frame. A missing
    // or broken sheet, or a missing texture, adds nothing and logs; a frame that lies outside its
    // texture is refused with a log line naming the sheet and the frame. Returns true when the sheet
    // and its texture were read (even if some frames were refused).
    bool addSpriteFramesWithFile(const std::string& plistName);
    bool isSheetLoaded(const std::string& plistName) const { return loadedSheets_.count(plistName) != 0; }

    // Registers `frame` under `name`, replacing any frame of that name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The frame called `name`, or null; each missing name is logged once.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }

    void removeSpriteFrameByName(const std::string& name);
    // Drops the frames that no sprite or animation holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

    std::size_t size() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache() override = default;

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::set<std::string, std::less<>> loadedSheets_;
    mutable std::set<std::string, std::less<>> reportedMissing_;
};

} // namespace engine

/*
 * Keeps one process-wide table of animations by name. Adding stores a counted reference, looking
 * up lends a bare pointer, and removing gives up only the table's own reference.
 */
#include "engine/sprite/animation_cache.h"

#include "engine/base/log.h"

namespace engine {

AnimationCache& AnimationCache::shared() {
    // Never destroyed, like the frame cache: its animations hold frames and textures.
    static AnimationCache* cache = new AnimationCache();
    return *cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (animation == nullptr) {
        logf("AnimationCache::addAnimation: animation for '%s' is null", name.c_str());
        return;
    }
    // A name already in the table switches to the new animation, and the table's reference to the
    // earlier one is dropped.
    animations_[name] = RefPtr<Animation>(animation);
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto found = animations_.find(name);
    return found != animations_.end() ? found->second.get() : nullptr;
}

void AnimationCache::removeAnimation(const std::string& name) {
    animations_.erase(name);
}

void AnimationCache::removeAllAnimations() {
    animations_.clear();
}

} // namespace engine

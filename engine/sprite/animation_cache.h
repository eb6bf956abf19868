#pragma once

#include "engine/base/ref_ptr.h"
#include "engine/sprite/animation.h"

#include <string>
#include <unordered_map>

namespace engine {

// Animations kept under names, so one built once (a fire's eight frames) is shared by every node
// that plays it.
class AnimationCache {
public:
    static AnimationCache& shared();

    void addAnimation(Animation* animation, const std::string& name);
    // The animation called `name`, or null.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAllAnimations();

private:
    AnimationCache() = default;

    std::unordered_map<std::string, RefPtr<Animation>> animations_;
};

} // namespace engine

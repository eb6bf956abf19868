#include "engine/action/action_instant.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace engine {

ActionInstant* ActionInstant::reverse() const {
    log("ActionInstant::reverse: this action has no reverse");
    return nullptr;
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float /*dt*/) {
    // Marked done before the update: the update may stop or restart this very action.
    done_ = true;
    update(1);
}

// ---- Show / Hide / ToggleVisibility --------------------------------------------------------------

Show* Show::create() {
    return createAutoreleased<Show>();
}
Show* Show::clone() const {
    return create();
}
ActionInstant* Show::reverse() const {
    return Hide::create();
}
void Show::update(float /*t*/) {
    if (target_ != nullptr) {
        target_->setVisible(true);
    }
}

Hide* Hide::create() {
    return createAutoreleased<Hide>();
}
Hide* Hide::clone() const {
    return create();
}
ActionInstant* Hide::reverse() const {
    return Show::create();
}
void Hide::update(float /*t*/) {
    if (target_ != nullptr) {
        target_->setVisible(false);
    }
}

ToggleVisibility* ToggleVisibility::create() {
    return createAutoreleased<ToggleVisibility>();
}
ToggleVisibility* ToggleVisibility::clone() const {
    return create();
}
ToggleVisibility* ToggleVisibility::reverse() const {
    return create();
}
void ToggleVisibility::update(float /*t*/) {
    if (target_ != nullptr) {
        target_->setVisible(!target_->isVisible());
    }
}

// ---- RemoveSelf ----------------------------------------------------------------------------------

RemoveSelf* RemoveSelf::create() {
    return createAutoreleased<RemoveSelf>();
}
RemoveSelf* RemoveSelf::clone() const {
    return create();
}
RemoveSelf* RemoveSelf::reverse() const {
    return create();
}
void RemoveSelf::update(float /*t*/) {
    if (target_ != nullptr) {
        // removeFromParent stops this action (target_ becomes null) while we are still inside it;
        // take the pointer first and touch nothing of ours afterwards.
        Node* node = target_;
        node->removeFromParent(true);
    }
}

} // namespace engine

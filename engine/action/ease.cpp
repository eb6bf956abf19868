/*
 * Bends the time an inner action sees. The base class keeps the clock and forwards start, stop and
 * update, passing ease(t) in place of t; it calls the inner action's update directly, so that
 * action's own clock plays no part. Subclasses supply the curve, and their reverse wraps the
 * reversed inner action in the partner curve, or returns null when the inner action has no
 * reverse.
 */
#include "engine/action/ease.h"

#include "engine/base/log.h"

#include <cmath>

namespace engine {
namespace {

// How far the back easings overshoot: about 10 % of the distance. Larger values overshoot more.
constexpr float kBackOvershoot = 1.70158f;

} // namespace

bool ActionEase::initWithAction(ActionInterval* action) {
    if (action == nullptr) {
        log("ActionEase: the eased action is null");
        return false;
    }
    inner_.reset(action);
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (getTarget() != nullptr) {
        inner_->stop();
    }
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (getTarget() != nullptr) {
        // An exact 1 skips the curve, whose arithmetic may round: inner actions such as MoveTo and
        // FadeTo test for t == 1 to land on their end value.
        inner_->update(t == 1.0f ? 1.0f : ease(t));
    }
}

// ---- EaseIn / EaseOut ----------------------------------------------------------------------------

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return createAutoreleased<EaseIn>(action, rate);
}

bool EaseIn::init(ActionInterval* action, float rate) {
    rate_ = rate;
    return initWithAction(action);
}

EaseIn* EaseIn::clone() const {
    // The inner action keeps per-run state such as its start value, so the copy needs one of its
    // own.
    return create(inner_->clone(), rate_);
}

ActionEase* EaseIn::reverse() const {
    ActionInterval* back = inner_->reverse();
    return back == nullptr ? nullptr : EaseOut::create(back, rate_);
}

float EaseIn::ease(float t) const {
    return std::pow(t, rate_);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return createAutoreleased<EaseOut>(action, rate);
}

bool EaseOut::init(ActionInterval* action, float rate) {
    // A zero rate would divide by zero in ease, and a negative one would turn t = 0 into infinity.
    if (rate <= 0) {
        logf("EaseOut::create: rate %g taken as 1", static_cast<double>(rate));
        rate = 1;
    }
    rate_ = rate;
    return initWithAction(action);
}

EaseOut* EaseOut::clone() const {
    return create(inner_->clone(), rate_);
}

ActionEase* EaseOut::reverse() const {
    ActionInterval* back = inner_->reverse();
    return back == nullptr ? nullptr : EaseIn::create(back, rate_);
}

float EaseOut::ease(float t) const {
    return std::pow(t, 1.0f / rate_);
}

// ---- back easings --------------------------------------------------------------------------------

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    return createAutoreleased<EaseBackOut>(action);
}

EaseBackOut* EaseBackOut::clone() const {
    return create(inner_->clone());
}

ActionEase* EaseBackOut::reverse() const {
    ActionInterval* back = inner_->reverse();
    return back == nullptr ? nullptr : EaseBackIn::create(back);
}

float EaseBackOut::ease(float t) const {
    // u runs from -1 to 0. Halfway, u = -0.5 gives about 1.088, beyond the end, before settling at
    // 1.
    float u = t - 1.0f;
    return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
}

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    return createAutoreleased<EaseBackIn>(action);
}

EaseBackIn* EaseBackIn::clone() const {
    return create(inner_->clone());
}

ActionEase* EaseBackIn::reverse() const {
    ActionInterval* back = inner_->reverse();
    return back == nullptr ? nullptr : EaseBackOut::create(back);
}

float EaseBackIn::ease(float t) const {
    // Equals 1 minus EaseBackOut's curve at 1 - t: halfway it gives about -0.088, behind the
    // start.
    return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
}

} // namespace engine

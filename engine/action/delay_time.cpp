/*
 * A wait has no direction, so copying and reversing both build a fresh delay of equal length.
 */
#include "engine/action/delay_time.h"

namespace engine {

DelayTime* DelayTime::create(float seconds) {
    return createAutoreleased<DelayTime>(seconds);
}
DelayTime* DelayTime::clone() const {
    return create(duration_);
}
DelayTime* DelayTime::reverse() const {
    return create(duration_);
}

} // namespace engine

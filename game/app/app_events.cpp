/*
 * Sends one event without an object through the shared notification centre.
 */
#include "game/app/app_events.h"

#include "engine/scene/notification_center.h"

namespace game {

void postComeToForeground() {
    engine::NotificationCenter::shared().postNotification(kEventComeToForeground);
}

} // namespace game

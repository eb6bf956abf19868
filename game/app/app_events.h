#pragma once

namespace game {

// Posted (with no object) when the graphics context was rebuilt and every texture has been read
// again: screens that keep pictures they made themselves make them anew.
inline constexpr const char* kEventComeToForeground = "event_come_to_foreground";

// Posts kEventComeToForeground through the notification centre.
void postComeToForeground();

} // namespace game

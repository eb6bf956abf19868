#pragma once

namespace engine {

// ALSA writes its own lines straight to stderr when a device is missing (eight of them on a machine
// without a sound card), before SDL reports the failure that the audio engine then says in one line.
// This sends ALSA's lines to the log as debug lines instead, so the console shows them only with
// --verbose. Does nothing on a machine without ALSA. Safe to call more than once.
void routeAlsaMessagesToLog();

} // namespace engine

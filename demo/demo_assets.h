#pragma once

#include <filesystem>

namespace demo {

// Draws the demo's few pictures with SDL into `folder` and writes the sheet that cuts the runner's
// frames out of one of them:
//   "runner.png" + "runner.plist"  four 64 × 64 frames "runner1.png" … "runner4.png" (a sheet)
//   "button.png", "buttonLock.png", "buttonDisable.png"  a 120 × 48 button, pressed, disabled
//   "pause.png", "pauseLock.png"    a 48 × 48 pause button (no disabled picture on purpose)
//   "digits.png"                    ten 16 × 24 seven-segment digits, '0' first
//   "bar.png"                       a 300 × 20 bar
//   "sweep.png"                     a 64 × 64 half-transparent square for the radial sweep
// False when a file cannot be written.
bool writeDemoAssets(const std::filesystem::path& folder);

} // namespace demo

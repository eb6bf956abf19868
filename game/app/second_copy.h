#pragma once

#include <functional>
#include <string>

namespace game {

// A second copy of the game started on a save that another copy holds does not play: what it won
// would never be saved. It tells the player so, and quits.
inline constexpr const char* kAlreadyRunning = "Jade Dash is already running; close it first";
// The board a window shows; its picture says the same as the line.
inline constexpr const char* kAlreadyRunningNotice = "runningNotice.png";
// The exit status of a copy that stopped for that reason.
inline constexpr int kAlreadyRunningStatus = 1;

// True when another copy of the game holds the shared save (opening it if it is not open yet).
bool isAnotherCopyRunning();

// The window's way of saying it: a scene of its own holding only the notice board, run now. Closing
// the board (a click, Enter or Esc) calls `quit`. The pictures are looked for in `resourceFolder`.
void showAlreadyRunning(const std::string& resourceFolder, std::function<void()> quit);

} // namespace game

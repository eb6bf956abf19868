#pragma once

namespace game {

// The numbers of the runner's motion, shared by the run and by whoever predicts it (the autoplay
// bot). The run is frame-based: every speed here is points per frame at 60 frames per second.

// Gravity in points per frame per frame. While flying the runner sinks slowly and a wing beat
// carries it a long way; on foot it falls hard. A larger value makes the arcs shorter.
inline constexpr float kGravity = 1;
inline constexpr double kFlightGravity = 0.1;
// Above this height the runner is turned back down with kCeilingSpeed: the top of the screen is a
// ceiling for flights and wing beats. A lower ceiling keeps the runner further from the HUD.
inline constexpr float kCeilingY = 450;
inline constexpr float kCeilingSpeed = -0.5f;

// The taps since the last landing: a jump, a double jump, then (with the power bar nearly full) the
// flight, and wing beats while it lasts. A third tap or later needs more than kFlightPower power.
inline constexpr int kFirstJump = 1;
inline constexpr int kSecondJump = 2;
inline constexpr int kFlightStart = 3;
inline constexpr int kFlightPower = 89;
// Upward speeds. A jump of 14 rises 105 points in 14 frames; the flight starts gently and each wing
// beat lifts a little less. Larger values jump or fly higher.
inline constexpr float kJumpSpeed = 14;
inline constexpr float kFlightStartSpeed = 6;
inline constexpr float kWingBeatSpeed = 5;

// A flight never sinks below this height, and a big runner runs at it over ground and gaps alike.
// Raising it lifts both off the ground.
inline constexpr float kLowestFlight = 170;

// The tile properties of the layers that carry or hurt the runner: "rootY" is the height of a tile's
// surface above its bottom edge (kNoSurface: none), "rootX" makes a tile harmful unless kHarmless.
inline constexpr const char* kSurfaceHeightKey = "rootY";
inline constexpr int kNoSurface = -1;
inline constexpr const char* kHarmKey = "rootX";
inline constexpr int kHarmless = -1;

} // namespace game

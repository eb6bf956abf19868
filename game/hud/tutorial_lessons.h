#pragma once

namespace game {

// The tutorial run's four lessons, each shown by the HUD picture of its number (1 to 4, that is
// `teacherItems` entry number − 1) and taken away only by the control it teaches. The play layer's
// tutorial steps count the same way.
inline constexpr int kJumpLessonPicture = 1;   // dismissed by a jump
inline constexpr int kAttackLessonPicture = 2; // dismissed by the attack
inline constexpr int kFlightLessonPicture = 3; // dismissed by the third jump tap, which starts a flight
inline constexpr int kPillLessonPicture = 4;   // dismissed by the power pill, which ends the tutorial
// The last lesson shown; the fifth picture is never shown.
inline constexpr int kLastLessonPicture = kPillLessonPicture;

} // namespace game

#pragma once

#include "engine/base/geometry.h"

// Where the stage selection's pieces stand, in design points (origin at the lower left).
namespace game::stage_layout {

inline constexpr const char* kStageMapFile = "choose.tmx";
inline constexpr const char* kTaskGroup = "task";

// The layer waits off screen to the right and slides in and out with an ease-in; a larger rate
// makes the slide start slower and end faster.
inline constexpr float kHiddenX = 800;
inline constexpr float kSlideSeconds = 0.5f;
inline constexpr float kSlideEaseRate = 5;

inline constexpr engine::Vec2 kReturnAt{700, 400};
inline constexpr engine::Vec2 kStartAt{606, 60};
inline constexpr engine::Vec2 kShopAt{430, 60};

// A marker's point is near its foot.
inline constexpr engine::Vec2 kMarkerAnchor{0.5f, 0.1f};
inline constexpr const char* kMarkerPicture = "index.png";
inline constexpr const char* kNewestMarkerPicture = "contentIndex.png";

// The task board stands this far above the chosen marker and pulses from its lower-left corner:
// up to kBoardPulseScale and back, each way in kBoardPulseSeconds.
inline constexpr float kBoardRise = 20;
inline constexpr float kBoardPulseScale = 1.2f;
inline constexpr float kBoardPulseSeconds = 0.2f;
inline constexpr engine::Vec2 kTaskPictureAt{82, 35};
inline constexpr const char* kTaskPictureFormat = "task%d.png";

// The fade from the selection into a run.
inline constexpr float kStartFadeSeconds = 0.5f;

} // namespace game::stage_layout

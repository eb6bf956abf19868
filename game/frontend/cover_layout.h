#pragma once

#include "engine/base/geometry.h"

// Where the cover's pieces stand, in design points (origin at the lower left). The cover's files
// share these; every button is centred on its point.
namespace game::cover_layout {

// The column of five buttons, drawn at half size.
inline constexpr engine::Vec2 kStartAt{150, 220};
inline constexpr engine::Vec2 kVersionAt{150, 175};
inline constexpr engine::Vec2 kAboutAt{150, 130};
inline constexpr engine::Vec2 kMoreAt{150, 85};
inline constexpr engine::Vec2 kExitAt{150, 40};
inline constexpr float kColumnScale = 0.5f;

// The settings button; the two switches hide under it while folded and fan out to either side.
inline constexpr engine::Vec2 kSettingsAt{700, 50};
inline constexpr engine::Vec2 kMusicUnfoldedAt{630, 50};
inline constexpr engine::Vec2 kSoundUnfoldedAt{770, 50};
// The settings button's rotation tells the switches' state: 0 folded, −180 unfolded, anything else
// on the way. A longer turn makes the settings button deaf for longer.
inline constexpr float kFoldedRotation = 0;
inline constexpr float kUnfoldedRotation = -180;
inline constexpr float kFoldSeconds = 0.3f;

inline constexpr engine::Vec2 kTitleAt{180, 370};
inline constexpr int kCoverTag = 2;
inline constexpr int kContainerTag = 2;
// The main menu stands half a point off the origin, over everything else in its container.
inline constexpr engine::Vec2 kMainMenuAt{0.5f, 0.5f};
inline constexpr int kMainMenuZOrder = 50;
// The off marks cover their switch's own picture.
inline constexpr int kOffMarkZOrder = 50;

// The confirmation panel: hidden above the top of the screen, shown at the origin.
inline constexpr float kPanelHiddenY = 500;
inline constexpr float kPanelShownY = 0;
inline constexpr float kPanelSlideSeconds = 0.2f;
inline constexpr engine::Vec2 kPanelBoardAt{400, 280};
inline constexpr engine::Vec2 kPanelTitleAt{396, 280};
// The quit question has two buttons; the version notice moves confirm to the middle and hides
// cancel.
inline constexpr engine::Vec2 kConfirmAt{293, 197};
inline constexpr engine::Vec2 kCancelAt{497, 197};
inline constexpr engine::Vec2 kConfirmAloneAt{395, 197};
// The version code on the version notice's title: its lower-left corner, and its strip.
inline constexpr engine::Vec2 kVersionDigitAt{192, 5};
inline constexpr const char* kVersionDigits = "toastNum.png";
inline constexpr int kVersionDigitWidth = 20;
inline constexpr int kVersionDigitHeight = 26;

inline constexpr const char* kQuitTitle = "toastTitle3.png";
inline constexpr const char* kVersionTitle = "toastTitle6.png";

} // namespace game::cover_layout

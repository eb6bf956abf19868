#pragma once

#include <array>

namespace game {

// Every tunable the game reads from "static_data.plist", with the values that make sense for it. A
// tunable outside its range, or of another kind than a number (an array, a dictionary, a flag),
// gives one line naming the key when the file is loaded and then reads as 0, as a missing key does:
// an offer whose amount makes no sense grants nothing.
struct TunableRange {
    const char* key;
    int min;
    int max;
};

// Items one offer grants. More than this in one purchase is a typing error in the file.
inline constexpr int kMaxItemsPerOffer = 999;
// Gold one pack grants, and the most the lottery box may cost.
inline constexpr int kMaxGoldPerOffer = 1'000'000;

inline constexpr const char* kPriceBoxKey = "Price_Box";
inline constexpr const char* kShopPillOfferKey = "DaLiWan_Number";
inline constexpr const char* kShopShieldOfferKey = "JinZhongZhao_Number";
inline constexpr const char* kHudPillPackKey = "GameDaLiWan_Number";
inline constexpr const char* kHudShieldPackKey = "GameJinZhongZhao_Number";

inline constexpr std::array<TunableRange, 11> kTunableRanges{{
    {kPriceBoxKey, 0, kMaxGoldPerOffer},
    {kShopPillOfferKey, 0, kMaxItemsPerOffer},
    {kShopShieldOfferKey, 0, kMaxItemsPerOffer},
    {"Gold_Number_1", 0, kMaxGoldPerOffer},
    {"Gold_Number_2", 0, kMaxGoldPerOffer},
    {"Gold_Number_3", 0, kMaxGoldPerOffer},
    {"Gold_Number_4", 0, kMaxGoldPerOffer},
    {"Gold_Number_5", 0, kMaxGoldPerOffer},
    {"Gold_Number_6", 0, kMaxGoldPerOffer},
    {kHudPillPackKey, 0, kMaxItemsPerOffer},
    {kHudShieldPackKey, 0, kMaxItemsPerOffer},
}};

} // namespace game

// Short texts for amounts, combat power and VIP points, and the fixed text colours.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/values/ordered_map.h"
#include "records/battle/stat_types.h"

namespace Velkar {

// Amounts shown in little room: whole groups of three digits dropped for a "K", "M" or "B".
// None of them rounds; they cut.
namespace NumberFormatUtil {

// `number` in full below `fullBelow` (at least 1000) and when negative, then with its last three
// digits cut for "K" below 10000000, six for "M" below 10000000000 and nine for "B" above.
std::string CutDigits(std::int64_t number, std::int64_t fullBelow);
// 99999 as it is, 100000 as "100K", 10000000 as "10M", 12345678901 as "12B".
std::string FormatMoney(double number);
// The amount of an item cell, where five digits do not fit beside the picture: the whole part
// in full up to 9999, then "10K", "120K", "9999K", "10M", "12B".
std::string FormatItemAmount(double number);
// The integer part below 100000, otherwise as FormatMoney.
std::string FormatCombatPower(float number);
// Divided by 1000 up to four times: "999", "1K", "999K", "1M", "2B", "1000T".
std::string FormatCombatPowerAll(std::int64_t combatPower);
// Up to three digits with "," as the decimal mark below 1000 ("0,05", "12,3", "999"), then
// "1K", "12K", "123K", "1M"...
std::string FormatMoney2(double number);
// VIP points: "9999", "10K", "12.3M", "12B".
std::string FormatMoneyForVipPoint(double number);
// Scaled by 1000s with "K", "M", "B" and up to four decimals by size: "1.234K", "123.46K", "5.5".
std::string FormatNumberv2(float number);

}  // namespace NumberFormatUtil

// A colour with straight alpha, channels from 0 to 1.
struct TextColour {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    bool operator==(const TextColour&) const = default;
};

namespace ColorUtilitites {

inline constexpr const char* CODE_GREEN = "#00FF0A";
inline constexpr const char* CODE_LIME_GREEN = "#9AE634";
inline constexpr const char* CODE_RED = "#FF3300";
inline constexpr const char* CODE_ORANGE = "#F9A125";
inline constexpr const char* CODE_PINK = "#FA86FD";
inline constexpr const char* CODE_BLUE = "#23D0FB";
inline constexpr const char* CODE_WHITE = "#FFFFFF";
inline constexpr const char* CODE_GREEN_LIGHT = "#C8E799";
inline constexpr const char* CODE_LIGHT_BROWN = "#EFDFC6";
inline constexpr const char* CODE_DARK_GREY = "#333333";

// The colour of hero names of one star level; a gradient row fades down to `gradientColor`.
struct RarityTextColor {
    std::string color;
    bool useGradient = false;
    std::string gradientColor;
};
// Star level (1 to 15) to its name colour.
const Engine::OrderedMap<int, RarityTextColor>& DictRarityTextColor();

// The four corner colours (top-left, top-right, bottom-left, bottom-right) of a hero name of a
// star level; white for a level without a colour.
std::array<TextColour, 4> GetRarityStarTextColor(int level);
// "#RRGGBB" or "#RRGGBBAA" (also without "#"); none for other text.
bool ParseHtmlColour(const std::string& text, TextColour& colour);
// A fixed colour from 0-255 components, divided by 256 as the palette has always been.
TextColour ParseColor(float r, float g, float b);

// The palette of fixed text colours; those with a second colour give it as border or lower.
TextColour GetDesDard();
TextColour GetDesLight(TextColour* borderColor = nullptr);
TextColour GetNormal(TextColour* borderColor = nullptr);
void GetTitleNormal(TextColour& upperColor, TextColour& lowerColor);
void GetTitleSpecial(TextColour& upperColor, TextColour& lowerColor);
TextColour GetOrange();
TextColour GetRed(TextColour* borderColor = nullptr);
TextColour GetGreen(TextColour* borderColor = nullptr);
TextColour GetLightOrange(TextColour* borderColor = nullptr);
TextColour GetCyan();
TextColour GetWhite();
TextColour GetLightGreen();
TextColour GetDarkGrey();
TextColour GetLightBlue();
TextColour GetLightBlack();

}  // namespace ColorUtilitites

namespace StatTypeUtilities {
// The text key of a stat's name ("STRING_ATK", ...); empty for stats that have no name.
std::string GetStaticName(StatType statType);
}  // namespace StatTypeUtilities

namespace Utilities {
// One line for the stats of a team buff: "{name} +{percent}% \t" per stat with the trailing
// tabs removed; `translate` turns a text key into the player's language.
std::string GetInfoTeamBuff(const std::vector<BonusStat>& stats,
                            const std::function<std::string(std::string_view)>& translate);
}  // namespace Utilities

}  // namespace Velkar

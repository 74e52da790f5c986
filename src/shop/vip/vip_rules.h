// VIP levels from VIP points, and the perk lines the VIP tab, the level-up popup and the VIP
// detail popup show.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Velkar {

struct ConfigAll;
struct VipConfig;
struct User;

namespace VipRules {

inline constexpr std::string_view kVipPoints = "CUR11";
inline constexpr std::string_view kTabColour = "#00FAFF";
inline constexpr std::string_view kPopupColour = "#D54D0A";

// The configuration's level rows, in list order.
std::vector<const VipConfig*> RowsOf(const ConfigAll& config);
// The level the points reach: the last row, in list order, whose points they reach.
int LevelFromPoints(const std::vector<const VipConfig*>& rows, float points);
// Sets the save's VIP level from its VIP points; nothing is sent or announced.
void ApplyLevelFromPoints(User& save, const std::vector<const VipConfig*>& rows);

// A multiplier as a whole percentage, halves to even (1.375 gives 138, 1.125 gives 112).
int Percent(float multiplier);
// The idle cap: hours below a day, else whole days ("12" + hour text, "2" + day text).
std::string Duration(int seconds, std::string_view hourText, std::string_view dayText);

// One perk line: the text key, the value text with its colour, and whether the perk is new.
struct PerkLine {
    std::string key;
    std::string value;
    bool isNew = false;
};
// The lines of row `shown` against the previous row and the base row, in table order; only
// the lines whose test holds. The hero-slot line shows the bonus alone.
std::vector<PerkLine> PerkLines(const VipConfig& shown, const VipConfig& previous,
                                const VipConfig& base, std::string_view colour,
                                std::string_view hourText, std::string_view dayText);

// The VIP detail popup's colours: a perk that rose against the level below, and the others.
inline constexpr std::string_view kRoseColour = "#00FFFC";
inline constexpr std::string_view kNormalColour = "#FFFFFF";

// The nine lines of the VIP detail popup for level `shown` against the level below it: every
// perk, the risen ones first (`isNew` marks them), each group in table order. The hero-slot line
// counts the default limit plus the bonus.
std::vector<PerkLine> DetailLines(const VipConfig& shown, const VipConfig& below,
                                  int defaultLimitChar, std::string_view hourText,
                                  std::string_view dayText);

}  // namespace VipRules
}  // namespace Velkar

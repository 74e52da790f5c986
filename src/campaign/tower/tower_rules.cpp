/*
 * Stateless helpers that turn the tower tables into what the screens show. Floor rows are keyed by
 * lower-case name, hyphen and number; FloorKey builds such a key and FloorCount matches its front
 * part.
 */
#include "campaign/tower/tower_rules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "battle/modes/mode_battles.h"
#include "core/text/compact_parsers.h"
#include "core/time/time_utils.h"
#include "engine/json/record.h"
#include "engine/text/format.h"
#include "records/campaign/tower_bounty_config.h"
#include "records/core/config_all.h"

namespace Velkar::TowerRules {

std::string TypeName(TowerType type) {
    return Engine::EnumName(type);
}

std::string UpperName(TowerType type) {
    std::string name = TypeName(type);
    // The character goes through unsigned char because toupper is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

int FloorCount(const ConfigAll& config, std::string_view lowerName) {
    const std::string prefix = std::string(lowerName) + "-";
    int count = 0;
    for (const auto& [key, row] : config.TowerConfigRef) {
        if (key.starts_with(prefix)) ++count;
    }
    return count;
}

std::string FloorKey(std::string_view lowerName, int floor) {
    return Engine::FormatText("{0}-{1}", std::string(lowerName), floor);
}

// With 30 floors, current 7 gives 5 to 17, and a finished tower at 31 gives 21 to 32. Floor 2 has
// its own case because 2 - 2 would start the list at 0. The upper end is not cut to the count, so
// a number in the window need not have a row.
FloorWindow FloorWindowOf(int current, int count) {
    constexpr int kFreshTop = 11;
    constexpr int kSecondTop = 12;
    constexpr int kBelow = 2;
    constexpr int kAbove = 10;
    constexpr int kFinishedBelow = 10;
    if (current <= 1) return {1, kFreshTop};
    if (count < current) return {current - kFinishedBelow, current + 1};
    if (current == 2) return {1, kSecondTop};
    return {current - kBelow, current + kAbove};
}

std::vector<std::string> CheckOpenTower(const ConfigAll& config) {
    std::vector<std::string> open;
    for (const auto& row : config.OpenTowerConfig) {
        if (row && Utilities::CheckCorrectTowerBattle(row->type)) open.push_back(row->type);
    }
    return open;
}

std::string OpenDayText(std::string_view dayOpen,
                        const std::function<std::string(std::string_view)>& translate) {
    static constexpr std::array<std::string_view, 7> kDays{
        "SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
    std::string text;
    const auto parts = Utilities::ParseStringToListString(dayOpen, ';');
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // "0;3" gives the names of Sunday and Wednesday. atoi turns text without a number into 0,
        // which reads as Sunday.
        const int day = std::atoi(parts[i].c_str());
        if (day >= 0 && day < static_cast<int>(kDays.size()))
            text += translate("STRING_" + std::string(kDays[static_cast<std::size_t>(day)]));
        if (i + 1 < parts.size()) text += "/";
    }
    return text;
}

int BackgroundIndex(TowerType type) {
    // The sign is dropped, so 3 and -3 both give 2.
    return std::abs(static_cast<int>(type)) - 1;
}

}  // namespace Velkar::TowerRules

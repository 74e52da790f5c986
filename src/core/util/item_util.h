// Item rules that need the configuration: what a choose-a-faction chest can give.
#pragma once

#include <string_view>
#include <vector>

#include "records/heroes/hero_enums.h"

namespace Velkar {

struct ConfigAll;

namespace ItemUtil {

// The factions the choose-hero-faction chest `itemId` offers, from its faction group's race
// list; empty for an item that is no such chest or names no group.
std::vector<RaceCharacterType> GetAllCharacterRaceSupport(const ConfigAll& config,
                                                          std::string_view itemId);

}  // namespace ItemUtil
}  // namespace Velkar

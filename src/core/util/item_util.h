// Item rules that need the configuration: what a choose-a-faction chest can give.
#pragma once

#include <string_view>
#include <vector>

#include "core/registry/ingame_registry.h"
#include "records/heroes/hero_enums.h"

namespace Velkar {

struct ConfigAll;

// What a choose-a-faction chest can give; the rules need no state of their own.
class ItemUtil : public SingletonIngameHandler<ItemUtil> {
public:
    // The factions the choose-hero-faction chest `itemId` offers, from its faction group's race
    // list; empty for an item that is no such chest or names no group.
    static std::vector<RaceCharacterType> GetAllCharacterRaceSupport(const ConfigAll& config,
                                                                     std::string_view itemId);
};
}  // namespace Velkar

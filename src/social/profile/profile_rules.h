// The rules of the profile formation that need no screen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/record.h"

namespace Velkar {

struct ConfigAll;
struct InventoryCharacterCard;

namespace ProfileRules {

using PowerOf = std::function<std::int64_t(const InventoryCharacterCard&)>;

// The saved list with every hero no longer owned emptied (`owned` tells a gen id apart).
std::vector<std::string> WithoutMissing(std::vector<std::string> saved,
                                        const std::function<bool(const std::string&)>& owned);

// The formation a first visit builds: the saved entries (missing heroes emptied) and then the
// strongest owned heroes, one per character, by star, level, race, power and table order, up
// to five slots; empty slots after them.
std::vector<std::string> DefaultFormation(
    std::vector<std::string> saved, const std::vector<Engine::Ref<InventoryCharacterCard>>& owned,
    const ConfigAll& config, const PowerOf& powerOf);

// The campaign stage that unlocks a feature; 0 for a feature the unlock table lacks.
int UnlockRequire(std::string_view feature);

}  // namespace ProfileRules
}  // namespace Velkar

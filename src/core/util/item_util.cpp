/*
 * Resolves a chest item to the factions it offers by following two configuration tables, giving an
 * empty list as soon as a link is missing.
 */
#include "core/util/item_util.h"

#include <string>

#include "core/text/compact_parsers.h"
#include "records/core/config_all.h"
#include "records/equipment/item_config.h"
#include "records/summons/summon_config.h"

namespace Velkar {

std::vector<RaceCharacterType> ItemUtil::GetAllCharacterRaceSupport(const ConfigAll& config,
                                                                    std::string_view itemId) {
    const auto* chest = config.ConsumableItemConfigRef.Find(std::string(itemId));
    // Both a missing row and a row holding null end the lookup.
    if (!chest || !*chest) return {};
    if ((*chest)->typeConsumableItem != ConsumableItemType::ChooseHeroFactionChest) return {};
    // For this chest type the reward detail is the key of a faction group.
    const auto* group = config.ChooseHeroFactionGroupConfigRef.Find((*chest)->rewardDetail);
    if (!group || !*group) return {};
    return Utilities::ParseStringToListRaceCharacterType((*group)->race);
}

}  // namespace Velkar

// Questions that combine several configuration tables: refunds, level costs, progression
// rewards, skins and guild limits.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/json/record.h"
#include "records/core/items.h"
#include "records/modes/progression_config.h"

namespace Velkar {

struct ConfigAll;
struct CustomSkinConfig;
struct RevertHeroConfig;
struct User;

// Every answer is a new list; the tables are never changed.
namespace ConfigAllUtilitites {

inline constexpr int INITIAL_LEVEL = 1;
inline constexpr int INITIAL_EQUIPMENT_CARD_LEVEL = 1;

// The cost of the levels currentLevel + 1 to currentLevel + levelUp, summed.
std::vector<Item> GetTotalLevelUpCost(const ConfigAll& config, int currentLevel, int levelUp);
// What a hero of `currentLevel` cost to raise from level 1.
std::vector<Item> GetTotalItemWhenResetCharacter(const ConfigAll& config, int currentLevel);
std::vector<Item> GetTotalItemWhenStarUpgrade(const ConfigAll& config,
                                              const std::vector<int>& levels);
// The retire reward per hero plus what each hero's levels cost.
std::vector<Item> GetTotalItemWhenRetireCharacter(const ConfigAll& config,
                                                  const std::vector<int>& levelHeroes);
// Level costs, the hero copies a revert gives back (id = hero id, amount = star), then the
// people's emblem.
std::vector<Item> GetTotalItemWhenRevertCharacter(const ConfigAll& config,
                                                  std::string_view characterId, int currentLevel,
                                                  int currentStar);
Engine::Ref<RevertHeroConfig> GetRevertConfigHandle(const ConfigAll& config,
                                                    std::string_view characterId, int currentStar);
// The star the strongest copy must have before the other copies may be reverted.
int MinStarPowerestConvert(const ConfigAll& config, std::string_view characterId);

// The cost and the refunds of equipment levels: unfinished, they answer an empty list after a
// developer error line (nothing grants them).
std::vector<Item> GetTotalEquipmentLevelUpCost(const ConfigAll& config, int currentLevel);
std::vector<Item> GetTotalRefundEquipment(const ConfigAll& config, int level);
// The sum of GetTotalEquipmentLevelUpCost over the levels, so an empty list.
std::vector<Item> GetTotalItemWhenBlacksmith(const ConfigAll& config,
                                             const std::vector<int>& levels);

// The stage before `checkStage` in table order: -1 for the first, the last stage for one that
// is not in the table. (The campaign helper Utilities::GetPreviousStage answers differently at
// the ends.)
int GetPreviousStage(const ConfigAll& config, int checkStage);
// A copy of the reward of the row at `index` of that progression table.
std::vector<Item> GetReward(const ConfigAll& config, ProgressionType typeProgression, int index);

// Heroes of rank "A" or "S", in table order.
std::vector<std::string> GetHotCharacter(const ConfigAll& config);
bool TryGetCustomSkin(const ConfigAll& config, std::string_view followerId,
                      Engine::Ref<CustomSkinConfig>& customSkin);
bool IsCustomSkin(const ConfigAll& config, std::string_view followerId);

// The member limit of a guild level; past the table's ends, its first or last row.
int GetMaxMember(const ConfigAll& config, int levelGuild);
bool IsUnlockedAvatar(const ConfigAll& config, int avatarId, int guildLevel);
bool IsUnlockedAvatar(const ConfigAll& config, int avatarId, int guildLevel, int& levelNeed);
// For a hero shard "HS_<hero>", the donation limit of the hero's base rarity; 0 otherwise.
int GetMaxAmountDonate(const ConfigAll& config, std::string_view itemId);
// The hero shards ("HS_" + hero id) of the item table that members can donate: the hero is
// configured and its base rarity has a donation row; in item table order.
std::vector<std::string> GetAllItemCanDonate(const ConfigAll& config);
// The shards the player may ask the guild for: heroes with a base rarity that the library holds
// and whose shard is an item, rarest first, then the higher people number, else table order.
std::vector<std::string> GetAllItemCanRequestDonate(const ConfigAll& config);
// Every hero id of the hero table, in table order.
std::vector<std::string> GetCharracter(const ConfigAll& config);

}  // namespace ConfigAllUtilitites

}  // namespace Velkar

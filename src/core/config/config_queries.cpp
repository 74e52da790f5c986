/*
 * Answers questions about the game by scanning configuration tables or looking rows up in their id
 * indexes, and returns the result as new lists, numbers or flags. The hero refunds share one path:
 * reset, star upgrade, retire and revert all sum rows of the level cost table through
 * AddLevelCosts, then add their own extras. The guild donation queries go from a shard id to its
 * hero, and from the hero to its base rarity. Rows that cannot be found give an empty list, 0, -1
 * or false instead of stopping the caller. GetAllItemCanRequestDonate alone also reads the
 * player's save.
 */
#include "core/config/config_queries.h"

#include <algorithm>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "records/boot/look_config.h"
#include "records/campaign/campaign_config.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/guild/guild_config.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_enums.h"
#include "records/heroes/hero_save.h"
#include "records/heroes/star_config.h"
#include "records/modes/progression_config.h"
#include "records/summons/summon_config.h"

namespace Velkar::ConfigAllUtilitites {

namespace {

// GetMaxAmountDonate and GetAllItemCanDonate cut this prefix off with a literal 3, so a prefix of
// another length must change them too.
constexpr std::string_view heroShardPrefix = "HS_";
// The star of the strongest copy of a hero that makes its other copies revertible.
constexpr int revertibleStar = 10;

// Both ends are inclusive, and a range with `from` above `to` adds nothing. The whole table is
// scanned, so its rows need not be sorted by level.
void AddLevelCosts(const ConfigAll& config, std::vector<Item>& total, int from, int to) {
    for (const auto& row : config.LevelUpCost) {
        if (row && row->level >= from && row->level <= to)
            UserSaveUtilities::Join(total, row->cost);
    }
}

// A template because each progression table has its own row type; all it needs is a `reward`
// member. A negative index, one past the end or a null row gives an empty list, and the range
// tests must come before rows[index] is read.
template <class Row>
std::vector<Item> RewardAt(const std::vector<Engine::Ref<Row>>& rows, int index) {
    if (index < 0 || static_cast<size_t>(index) >= rows.size() || !rows[index]) return {};
    return {rows[index]->reward.begin(), rows[index]->reward.end()};
}

}  // namespace

std::vector<Item> GetTotalLevelUpCost(const ConfigAll& config, int currentLevel, int levelUp) {
    std::vector<Item> total;
    // A row holds the cost of reaching its level, so the current level is left out: level 3 raised
    // by 2 sums rows 4 and 5. A levelUp of 0 gives the range 4 to 3, which is empty.
    AddLevelCosts(config, total, currentLevel + 1, currentLevel + levelUp);
    return total;
}

std::vector<Item> GetTotalItemWhenResetCharacter(const ConfigAll& config, int currentLevel) {
    // Level 5 becomes 4 levels above level 1, which sums rows 2 to 5; level 1 costs nothing.
    return GetTotalLevelUpCost(config, INITIAL_LEVEL, currentLevel - INITIAL_LEVEL);
}

std::vector<Item> GetTotalItemWhenStarUpgrade(const ConfigAll& config,
                                              const std::vector<int>& levels) {
    std::vector<Item> total;
    // Each level is counted from the start on its own: levels 3 and 5 add rows 2 to 3 and then
    // rows 2 to 5, so rows 2 and 3 count twice.
    for (const int level : levels) AddLevelCosts(config, total, INITIAL_LEVEL + 1, level);
    return total;
}

std::vector<Item> GetTotalItemWhenRetireCharacter(const ConfigAll& config,
                                                  const std::vector<int>& levelHeroes) {
    std::vector<Item> total;
    // Without the gacha constants the level costs are still returned, just with no retire reward.
    if (config.GachaConstant) {
        total = UserSaveUtilities::MultiClone(config.GachaConstant->rewardRetire,
                                              static_cast<int>(levelHeroes.size()));
    }
    for (const int level : levelHeroes) AddLevelCosts(config, total, INITIAL_LEVEL + 1, level);
    return total;
}

Engine::Ref<RevertHeroConfig> GetRevertConfigHandle(const ConfigAll& config,
                                                    std::string_view characterId, int currentStar) {
    // The second character of the id picks the table. The size test keeps an empty or
    // one-character id from being read past its end and sends it to the ordinary table.
    const bool special = characterId.size() > 1 && (characterId[1] == 'I' || characterId[1] == 'T');
    const auto& rows = special ? config.SpecialRevertHeroConfig : config.RevertHeroConfig;
    for (const auto& row : rows) {
        // The first row with this exact star wins. With no match the result is a null Ref, which
        // callers must test before use.
        if (row && row->star == currentStar) return row;
    }
    return {};
}

std::vector<Item> GetTotalItemWhenRevertCharacter(const ConfigAll& config,
                                                  std::string_view characterId, int currentLevel,
                                                  int currentStar) {
    std::vector<Item> total = GetTotalItemWhenResetCharacter(config, currentLevel);
    const auto revert = GetRevertConfigHandle(config, characterId, currentStar);
    // A star with no revert row still refunds the level costs.
    if (!revert) return total;
    for (int i = 0; i < revert->returnHero; ++i) {
        // Here the amount carries the star and not a count, so copies are appended as separate
        // entries: returnHero 2 with returnHeroStar 5 gives two entries of amount 5.
        total.emplace_back(std::string(characterId), static_cast<float>(revert->returnHeroStar));
    }
    const auto* hero = config.FollowerCharacterRef.Find(std::string(characterId));
    if (!hero || revert->returnItem <= 0) return total;
    // Stays null for a race with no case below, and then no emblem is added.
    const char* emblem = nullptr;
    switch ((*hero)->race) {
        case RaceCharacterType::Human:
            emblem = "ITEM005";
            break;
        case RaceCharacterType::Beast:
            emblem = "ITEM007";
            break;
        case RaceCharacterType::Machine:
            emblem = "ITEM009";
            break;
        default:
            break;
    }
    if (emblem) UserSaveUtilities::Join(total, {{emblem, static_cast<float>(revert->returnItem)}});
    return total;
}

// The refunds of equipment have no rule in this game: they answer nothing, and say so to the
// developer, rather than a figure the server would not grant.
std::vector<Item> GetTotalEquipmentLevelUpCost(const ConfigAll&, int currentLevel) {
    Engine::LogError(Engine::LogChannel::General,
                     "the level-up cost of equipment (level {}) has no rule", currentLevel);
    return {};
}

std::vector<Item> GetTotalRefundEquipment(const ConfigAll&, int level) {
    Engine::LogError(Engine::LogChannel::General, "the refund of equipment (level {}) has no rule",
                     level);
    return {};
}

std::vector<Item> GetTotalItemWhenBlacksmith(const ConfigAll& config,
                                             const std::vector<int>& levels) {
    std::vector<Item> total;
    for (const int level : levels)
        UserSaveUtilities::Join(total, GetTotalEquipmentLevelUpCost(config, level));
    return total;
}

int MinStarPowerestConvert(const ConfigAll&, std::string_view) {
    return revertibleStar;
}

int GetPreviousStage(const ConfigAll& config, int checkStage) {
    const auto& stages = config.WorldMapConfig;
    for (size_t i = 0; i < stages.size(); ++i) {
        // "Previous" means the row above, not id - 1: with ids 101, 102, 201, stage 201 gives 102,
        // 101 gives -1 and an unknown 999 gives 201.
        if (stages[i]->id == checkStage) return i == 0 ? -1 : stages[i - 1]->id;
    }
    return stages.empty() ? -1 : stages.back()->id;
}

std::vector<Item> GetReward(const ConfigAll& config, ProgressionType typeProgression, int index) {
    switch (typeProgression) {
        case ProgressionType::humanProgression:
            return RewardAt(config.HumanProgression, index);
        case ProgressionType::beastProgression:
            return RewardAt(config.BeastProgression, index);
        case ProgressionType::machineProgression:
            return RewardAt(config.MachineProgression, index);
        case ProgressionType::stageProgression:
            return RewardAt(config.StageProgression, index);
        case ProgressionType::worldTowerProgression:
            return RewardAt(config.WorldTowerProgression, index);
    }
    return {};
}

std::vector<std::string> GetHotCharacter(const ConfigAll& config) {
    std::vector<std::string> heroes;
    for (const auto& hero : config.FollowerCharacter) {
        // The rank is compared as exact text, so "SS" or "a" does not count.
        if (hero && (hero->rank == "A" || hero->rank == "S")) heroes.push_back(hero->followerId);
    }
    return heroes;
}

bool TryGetCustomSkin(const ConfigAll& config, std::string_view followerId,
                      Engine::Ref<CustomSkinConfig>& customSkin) {
    const auto* found = config.CustomSkinConfigRef.Find(std::string(followerId));
    // Written on a miss too, so the caller's Ref never keeps a skin from an earlier call.
    customSkin = found ? *found : Engine::Ref<CustomSkinConfig>();
    return found != nullptr;
}

bool IsCustomSkin(const ConfigAll& config, std::string_view followerId) {
    return config.CustomSkinConfigRef.Contains(std::string(followerId));
}

int GetMaxMember(const ConfigAll& config, int levelGuild) {
    if (const auto* row = config.GuildLevelRef.Find(levelGuild)) return (*row)->maxMember;
    const auto& rows = config.GuildLevel;
    if (rows.empty()) return 0;
    // Reached only when the level has no row of its own. With rows 1 to 10, level 0 gets the first
    // row's limit and level 12 the last one's, which relies on the table being in ascending level
    // order.
    return levelGuild < 1 ? rows.front()->maxMember : rows.back()->maxMember;
}

bool IsUnlockedAvatar(const ConfigAll& config, int avatarId, int guildLevel, int& levelNeed) {
    const auto* avatar = config.GuildAvatarRef.Find(avatarId);
    levelNeed = avatar ? (*avatar)->levelUnlock : 0;
    // The null test matters: an unknown avatar leaves levelNeed at 0, which a guild level of 0 or
    // more would otherwise pass.
    return avatar && guildLevel >= levelNeed;
}

bool IsUnlockedAvatar(const ConfigAll& config, int avatarId, int guildLevel) {
    int levelNeed = 0;
    return IsUnlockedAvatar(config, avatarId, guildLevel, levelNeed);
}

int GetMaxAmountDonate(const ConfigAll& config, std::string_view itemId) {
    if (!itemId.starts_with(heroShardPrefix)) return 0;
    // What follows the prefix is the hero id, so "HS_X7" looks up hero "X7", whose base rarity
    // then selects the donation row.
    const auto* hero = config.FollowerCharacterRef.Find(std::string(itemId.substr(3)));
    if (!hero) return 0;
    const auto* donate = config.GuildDonateRef.Find((*hero)->baseRarity);
    return donate ? (*donate)->maxNumber : 0;
}

std::vector<std::string> GetAllItemCanDonate(const ConfigAll& config) {
    std::vector<std::string> shards;
    for (const auto& item : config.ItemConfig) {
        if (!item || !std::string_view(item->itemId).starts_with(heroShardPrefix)) continue;
        const auto* hero = config.FollowerCharacterRef.Find(item->itemId.substr(3));
        // The same chain as in GetMaxAmountDonate, so a listed shard has a donation row, though
        // that row's limit may itself be 0.
        if (hero && config.GuildDonateRef.Contains((*hero)->baseRarity))
            shards.push_back(item->itemId);
    }
    return shards;
}

std::vector<std::string> GetAllItemCanRequestDonate(const ConfigAll& config) {
    // The sort keys of one hero together with the shard id to return.
    struct Candidate {
        std::int64_t rarity;
        int race;
        size_t position;
        std::string shard;
    };
    const User* save = GameData::TrySave();
    // Null when there is no save or the save has no library.
    const LibraryData* library = save && save->library ? save->library.TryGet() : nullptr;
    std::vector<Candidate> candidates;
    for (const auto& hero : config.FollowerCharacter) {
        if (!hero || hero->baseRarity.empty()) continue;
        const auto rarity =
            Engine::ParseEnumNumber(Engine::EnumTableOf<RarityCharacter>(), hero->baseRarity);
        // A rarity text that does not parse is ranked as Unknown instead of dropping the hero. The
        // size before the push serves as the position, so positions rise in table order even when
        // heroes are skipped.
        candidates.push_back({rarity.value_or(static_cast<std::int64_t>(RarityCharacter::Unknown)),
                              static_cast<int>(hero->race), candidates.size(),
                              std::string(heroShardPrefix) + hero->followerId});
    }
    // Ties keep table order.
    std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        if (a.rarity != b.rarity) return a.rarity > b.rarity;
        if (a.race != b.race) return a.race > b.race;
        // std::sort does not keep equal elements in order, so the position has to settle ties. For
        // (rarity, race, position), the entries (3,1,0), (3,2,1), (4,1,2) come out at positions 2,
        // 1, 0.
        return a.position < b.position;
    });
    std::vector<std::string> shards;
    // Must come before the loop, which dereferences the library.
    if (!library) return shards;
    for (const auto& candidate : candidates) {
        const std::string heroId = candidate.shard.substr(heroShardPrefix.size());
        if (library->unlockedCharacters.Contains(heroId) &&
            config.ItemConfigRef.Contains(candidate.shard))
            shards.push_back(candidate.shard);
    }
    return shards;
}

std::vector<std::string> GetCharracter(const ConfigAll& config) {
    std::vector<std::string> heroes;
    for (const auto& hero : config.FollowerCharacter) {
        if (hero) heroes.push_back(hero->followerId);
    }
    return heroes;
}

}  // namespace Velkar::ConfigAllUtilitites

/*
 * Decides what the lobby may do with its five slots, as free functions that work on a formation of
 * hero ids and a table resolving those ids to heroes. An empty id is a free slot, and an id the
 * table cannot resolve counts as no hero. The card, tap and reset rules only return an answer, so
 * the caller has to apply it to the formation. The sorting, relic and piggy bank rules also read
 * the device's settings, the configuration or the server's flags.
 */
#include "battle_view/lobby/lobby_rules.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/local/local_save_support.h"
#include "core/save/user_save_utilities.h"
#include "heroes/roster/hero_panels.h"
#include "net/flags/flag_manager.h"
#include "records/battle/battle_enums.h"
#include "records/core/config_all.h"
#include "records/maze/maze_config.h"
#include "services/battle_model/battle_data.h"
#include "services/roster/sorter.h"

namespace Velkar {
namespace {

// An empty value never matches, so the free slots of a formation, which are empty strings too,
// cannot be taken for a hit.
bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return !value.empty() && std::find(list.begin(), list.end(), value) != list.end();
}

// Gives null both for an id the table does not hold and for an entry holding nothing; an empty
// slot id normally ends up here as well.
const CharacterInfo* Hero(const HeroTable& heroes, const std::string& genId) {
    const auto* found = heroes.Find(genId);
    return found && *found ? found->Get() : nullptr;
}

// Finds the nearest slot by squared distance, which saves the square root, so the limit has to be
// squared too: 2 means about 1.41 units. For a slot at (0,0,0) the pick point is (0,0,1): a touch
// at (1,0,1) gives 1 and counts, one at (1,0,2.5) gives 3.25 and does not. On a tie the lower
// index wins.
int BestSlot(glm::vec3 ground, const std::vector<glm::vec3>& slots, float distanceCheck) {
    int best = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
        const glm::vec3 delta = ground - (slots[i] + kPickForward);
        const float d = glm::dot(delta, delta);
        if (d > distanceCheck) continue;
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace

bool HasFilledSlot(const Formation& formation) {
    return std::any_of(formation.begin(), formation.end(),
                       [](const std::string& id) { return !id.empty(); });
}

Formation FixFormation(const Formation& stored, const HeroTable& heroes, bool applyHp) {
    Formation fixed = stored;
    for (std::string& id : fixed) {
        const CharacterInfo* hero = Hero(heroes, id);
        // Slots are blanked rather than erased, so the remaining heroes keep their positions.
        // Health matters only with applyHp; otherwise a hero at zero stays placed.
        if (!hero || (applyHp && hero->HpPercent <= 0)) id.clear();
    }
    return fixed;
}

CardStatus GetCardStatus(const std::string& genId, const Formation& formation,
                         const HeroTable& heroes) {
    CardStatus status;
    const CharacterInfo* hero = Hero(heroes, genId);
    if (!hero) return status;
    status.selected = Contains(formation, genId);
    // The comparison is by CharacterId, so another copy of a placed hero is blocked as well. A
    // placed card also matches itself, which is why it is never choosable and needs the separate
    // forced case below to stay clickable.
    bool sameHeroPlaced = false;
    for (const std::string& placed : formation) {
        const CharacterInfo* other = Hero(heroes, placed);
        if (other && other->CharacterId == hero->CharacterId) sameHeroPlaced = true;
    }
    status.choosable = !sameHeroPlaced && hero->HpPercent > 0;
    const bool forced = status.selected && hero->HpPercent > 0;
    status.clickable = status.choosable || forced;
    return status;
}

CardTap ChooseCard(const std::string& genId, const std::string& heroId, const Formation& formation,
                   const std::vector<std::string>& requireList) {
    // This test comes first, so a tap on a required hero neither removes nor adds it.
    if (Contains(requireList, heroId)) return {};
    // The whole formation is searched for the hero before any free slot is considered, otherwise a
    // placed hero could be added twice. With {a, "", b, "", ""} a tap on b removes slot 2, and a
    // tap on c adds to slot 1.
    for (size_t i = 0; i < formation.size(); ++i) {
        if (formation[i] == genId) return {CardTap::Kind::Remove, static_cast<int>(i)};
    }
    for (size_t i = 0; i < formation.size(); ++i) {
        if (formation[i].empty()) return {CardTap::Kind::Add, static_cast<int>(i)};
    }
    return {};
}

std::vector<int> SlotsToReset(const Formation& formation,
                              const std::vector<std::string>& requireList,
                              const HeroTable& heroes) {
    std::vector<int> slots;
    for (size_t i = 0; i < formation.size(); ++i) {
        if (formation[i].empty()) continue;
        const CharacterInfo* hero = Hero(heroes, formation[i]);
        // A required hero may be listed by its slot id or by its CharacterId. One missing from the
        // table can only be matched by the slot id.
        const bool required = Contains(requireList, formation[i]) ||
                              (hero && Contains(requireList, hero->CharacterId));
        if (!required) slots.push_back(static_cast<int>(i));
    }
    return slots;
}

int PickSlot(std::optional<glm::vec3> ground, const std::vector<glm::vec3>& playerSlots,
             const std::vector<glm::vec3>& enemySlots, float distanceCheck) {
    if (!ground) return -1;
    // An enemy slot within reach wins even if a player slot is nearer. Its index is shifted past
    // the player's slots: with five of those, enemy slot 2 comes back as 7.
    const int enemy = BestSlot(*ground, enemySlots, distanceCheck);
    if (enemy >= 0) return enemy + static_cast<int>(playerSlots.size());
    return BestSlot(*ground, playerSlots, distanceCheck);
}

FormationTarget GetFormationTarget(BattleState kind, const std::string& towerType,
                                   const std::string& bossId, const std::string& idStage) {
    switch (kind) {
        case BattleState::BossLoop:
            // The campaign team is stored without a formation id, which differs from the default
            // case, where nothing is stored at all.
            return {true, std::nullopt, ""};
        case BattleState::Tower: {
            // Lower case matches the key under which TowerRecord looks up the same tower.
            std::string lower = towerType;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            return {true, lower, ""};
        }
        case BattleState::Pvp:
            return {true, "Pvp", ""};
        case BattleState::TokensHunter:
            return {true, "TokensHunter", ""};
        case BattleState::Friend:
            return {true, "Friend", ""};
        case BattleState::ArcaneMaze:
            return {true, "Maze", ""};
        case BattleState::GuildSoloBoss:
            return {true, "GuildSoloBoss", ""};
        case BattleState::GuildTeamBoss:
            return {true, "GuildTeamBoss", ""};
        case BattleState::TwistedBoss:
            return {true, "TwistedBoss", bossId};
        case BattleState::GrandAdventure:
            return {true, "GrandAdventure", idStage};
        // Hero trial and challenge fights end up here too, so their formations have no target.
        default:
            return {};
    }
}

std::vector<Ref<CharacterInfo>> SortHeroes(const std::vector<Ref<CharacterInfo>>& heroes,
                                           bool overideSorter, SortStyle sortType) {
    const int style =
        overideSorter ? static_cast<int>(sortType) : FormationLocalData().FormationSorting();
    return Sorter::SortInventoryCharacterCard(heroes, style);
}

void MovePriorityFirst(std::vector<Ref<CharacterInfo>>& heroes,
                       const std::vector<std::string>& priorityList) {
    // Walking the list backwards keeps its order, since each hero found is put at the very front.
    // With priorities {A, B} and heroes {C, B, A}, B moves first and gives {B, C, A}, then A gives
    // {A, B, C}. Ids without a hero are skipped, and the heroes themselves must not be null.
    for (auto id = priorityList.rbegin(); id != priorityList.rend(); ++id) {
        const auto found = std::find_if(heroes.begin(), heroes.end(),
                                        [&](const auto& hero) { return hero->GenId == *id; });
        if (found == heroes.end()) continue;
        // The reference is copied before the erase, which invalidates the iterator.
        auto hero = *found;
        heroes.erase(found);
        heroes.insert(heroes.begin(), hero);
    }
}

float RelicPowerIncrease(const std::vector<std::string>& relicIds) {
    const ConfigAll* config = BattleData::TryConfig();
    if (!config) return 0;
    float sum = 0;
    // The shares are added, not multiplied, and a relic listed twice counts twice: 0.05 and 0.1
    // make 0.15.
    for (const std::string& id : relicIds) {
        const auto* relic = config->MazeRelicsRef.Find(id);
        if (relic && *relic) sum += (*relic)->cpIncrease;
    }
    return sum;
}

bool ArenaFillsPiggyBank(const User& save) {
    return LocalSaveSupport::GetIntData(LocalSaveKey::Show, "piggyBank") > 0 &&
           FlagManager::IsPiggyBankActive() && !UserSaveUtilities::IsFullPiggyBank(save);
}

}  // namespace Velkar

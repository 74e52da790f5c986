// Rules of the pre-battle lobby that need no screen: cleaning the stored formation, what a hero
// card allows, what a card tap or the reset button does to the five slots, picking a slot under
// the finger, and where a mode's formation is stored.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/values/ordered_map.h"
#include "records/battle/battle_enums.h"
#include "services/battle_model/character_info.h"

namespace Velkar {

enum class SortStyle;
struct User;

inline constexpr int kFormationSlots = 5;
// A slot is picked within this squared distance of the point one unit in front of it.
inline constexpr float kPickRadiusSquared = 2;
inline constexpr glm::vec3 kPickForward{0, 0, 1};

using Formation = std::vector<std::string>;
using HeroTable = Engine::OrderedMap<std::string, Ref<CharacterInfo>>;

bool HasFilledSlot(const Formation& formation);

// A copy in which a hero the player may not use here (not in the table, or out of health while
// health carries over) leaves an empty slot.
Formation FixFormation(const Formation& stored, const HeroTable& heroes, bool applyHp);

struct CardStatus {
    bool selected = false;
    bool choosable = false;
    bool clickable = false;
};
// A placed card is highlighted, greyed and still tappable (to take it out); a second copy of a
// placed hero and a hero out of health cannot be tapped.
CardStatus GetCardStatus(const std::string& genId, const Formation& formation,
                         const HeroTable& heroes);

// What a tap on a card does: take the hero out of its slot, put it into the first empty slot,
// or nothing (a required hero, or no room).
struct CardTap {
    enum class Kind { None, Remove, Add } kind = Kind::None;
    int slot = -1;
};
CardTap ChooseCard(const std::string& genId, const std::string& heroId, const Formation& formation,
                   const std::vector<std::string>& requireList);

// The slots the reset button empties (the required heroes stay).
std::vector<int> SlotsToReset(const Formation& formation,
                              const std::vector<std::string>& requireList, const HeroTable& heroes);

// The slot under a ground point: enemy slots first (index 5 + j), then player slots; -1 for none.
int PickSlot(std::optional<glm::vec3> ground, const std::vector<glm::vec3>& playerSlots,
             const std::vector<glm::vec3>& enemySlots, float distanceCheck = kPickRadiusSquared);

// What the run's relics add to the shown power, as a fraction (0.15 for 15 %); a relic the table
// does not know adds nothing.
float RelicPowerIncrease(const std::vector<std::string>& relicIds);

// Where a mode keeps its formation on the server; kinds without one store nothing.
struct FormationTarget {
    bool stored = false;
    std::optional<std::string> formationId;
    std::string subId;
};
FormationTarget GetFormationTarget(BattleState kind, const std::string& towerType,
                                   const std::string& bossId, const std::string& idStage);

// Whether an arena fight asks the server to put points into the piggy bank: once the bank has
// been shown on this device, while the server lets the bank show and while it is not full.
bool ArenaFillsPiggyBank(const User& save);

// The order of the hero list: the mode's own when it fixes one, else the order the player chose
// for hero lists on this device. Heroes whose kind is not active drop out, as in every list.
std::vector<Ref<CharacterInfo>> SortHeroes(const std::vector<Ref<CharacterInfo>>& heroes,
                                           bool overideSorter, SortStyle sortType);
// The priority heroes move to the front in the order of the list.
void MovePriorityFirst(std::vector<Ref<CharacterInfo>>& heroes,
                       const std::vector<std::string>& priorityList);

}  // namespace Velkar

// What a maze battle does to the sandbox's run: the fought slot's guards are the enemies, the
// slot moves on and the run's heroes carry their wounds.
#pragma once

#include <boost/json.hpp>
#include <vector>

#include "sandbox/battle/fight.h"
#include "sandbox/core/items.h"

namespace Velkar::Sandbox {

struct Account;

// The end record's "heroes", "enemies" and "formation" after a fight on the slot at the
// battle's "position"; the run's copy changes as the client's will.
boost::json::object MazeBattleEnd(Account& account, const boost::json::object& body, bool won);

// What the slot at the battle's "position" lists as its reward, which a won fight there pays;
// empty when the run has no such slot.
ItemList MazeSlotRewards(Account& account, const boost::json::object& body);

// The guards of the slot at the battle's "position", in their slots; empty when the run has no
// such slot or nobody guards it.
std::vector<FightSlot> MazeEnemies(Account& account, const boost::json::object& body);

}  // namespace Velkar::Sandbox

#pragma once

#include <boost/json/object.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sandbox/battle/fight.h"
#include "sandbox/core/items.h"

namespace Velkar::Sandbox {

class Server;
struct Account;

/// The configuration document the sandbox serves, as its content holds it: parsed once.
std::shared_ptr<const boost::json::object> SharedConfig(Server& server);
/// A copy of it, for a caller that changes it.
boost::json::object ConfigDocument(Server& server);

/// A battle fought at once, as the replayed modes carry it.
struct ReplayedBattle {
    std::unique_ptr<Fight> fight;
    /// {initData, heroActions, endData {playerWin}}: the battle record the client replays.
    boost::json::object battleData;
    bool won = false;
};

/// Fights `players` against `enemies` to the end; `config` is the configuration document.
ReplayedBattle FightReplay(const boost::json::object& config, const std::string& playerId,
                           const std::vector<FightSlot>& players, std::vector<FightSlot> enemies,
                           const std::string& opponent, std::uint32_t seed,
                           const AccountBonuses* playerBonuses = nullptr);
/// The fight of a campaign stage: its configured team, five slots; a stage the map lacks gets a
/// team that grows with the stage number.
std::vector<FightSlot> StageEnemies(const boost::json::object& config, int stage);
/// What a won tower floor pays: the reward its configuration row (id "type-floor") lists, the
/// items of no amount left out; a floor the table lacks pays 100 gold a floor.
ItemList TowerPrize(const boost::json::object& config, const std::string& type, int floor);
/// The player's main formation as five fight slots, with the heroes' gear.
std::vector<FightSlot> PlayerTeam(boost::json::object& save);
/// The save's hero cards of these ids as five fight slots; unknown and empty ids stay empty.
std::vector<FightSlot> TeamOfCards(boost::json::object& save, const std::vector<std::string>& ids);
/// Sets the save's combat power as the server keeps it: every owned hero's power on its own, with
/// the account's bonuses, summed as the client's header sums it. A sandbox without hero tables
/// keeps the figure the save came with.
void KeepCombatPower(Server& server, Account& account);
/// An opponent like `players`, a little stronger or weaker by `seed`.
std::vector<FightSlot> MirroredTeam(const std::vector<FightSlot>& players, std::string_view seed);

}  // namespace Velkar::Sandbox

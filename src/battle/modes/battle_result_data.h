// What the completions add to the result popup's records: the campaign's further answers, the
// guild-boss result, the revive popup's answer, and the lobby a result leads back to.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/modes/result_records.h"
#include "records/battle/battle_end_records.h"
#include "records/battle/battle_enums.h"
#include "records/core/items.h"
#include "screens/manager/scene_types.h"

namespace Velkar {

class Character;

// The answers past the popup's own that the campaign completion handles, and the rule that
// keeps every finished battle with a way out.
struct ResultFollowUp {
    static constexpr int RETURN_QUESTPAGE = 6;
    static constexpr int RETURN_BATTLE_PASS = 7;
    static constexpr int RETURN_TRAINING_CAMP = 8;
    // An answer above `highest` (or below 0) is taken as "continue": the prize hunt's popup has
    // no step for the suggestions, and a finished battle must always have a way out.
    static int Normalise(int answer, int highest);
};

// The guild-boss result popup "s_resultBattleGuildBoss".
class PopupResultGuildBossData : public Data {
public:
    BattleState battleState = BattleState::GuildSoloBoss;
    // A raid's result: the raid line in place of the log button.
    bool isRaid = false;
    int raidCount = 0;
    std::int64_t damageDealt = 0;
    std::int64_t milestone = 0;
    std::vector<std::shared_ptr<Character>> listAllCharacter;
    DicItem dictReward;
    std::int64_t totalEnemyCp = 0;
    // Twisted realm: the damage still needed, formatted (empty at the top of the ladder), and
    // the mastery level it leads to.
    std::string nextDamageMilestone;
    int nextRank = 0;
    std::string levelReward;
    Ref<FlashSaleData> flashSale;
    std::string bossId;
};

// The revive popup "s_popupSecondChance"'s answer: "AD", "ITEM", or "NONE" when declined.
class SecondChanceReturnData : public ReturnedData {
public:
    std::string status{"NONE"};
};

// What the battle lobby "s_lobbyBattle3D" opens with after a result.
struct LobbyRequest {
    BattleState state = BattleState::BossLoop;
    bool IsNeedLoadMap = false;
    // The tower's enumeration name ("Human") and whether the floor is retried.
    std::string towerType;
    bool IsRetry = false;
};

}  // namespace Velkar

// The records that carry a finished mode battle into the result popup: one per battle kind,
// made fresh by the kind's completion step, and the answers the popup gives back.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/values/ordered_map.h"
#include "records/battle/battle_enums.h"
#include "records/core/items.h"
#include "screens/manager/scene_types.h"

namespace Velkar {

class Character;
struct FlashSaleData;

using RewardMap = Engine::OrderedMap<std::string, float>;
// Every character of both sides at the end, with its battle totals; they stay valid after the
// core has removed them.
using BattleCharacters = std::vector<std::shared_ptr<Character>>;

// The answers of the result popup.
struct ResultAnswer {
    static constexpr int WAITING = -1;
    static constexpr int CONTINUE = 0;
    static constexpr int NEXT = 1;
    static constexpr int RETURN_STAR_UPGRADE = 2;
    static constexpr int RETURN_GA_CHA = 3;
    static constexpr int RETURN_ENHANCE_GEAR = 4;
    static constexpr int RETURN_LEVEL_UP = 5;
    // The answers that lead to another screen.
    static constexpr std::array<int, 4> RETURN_SCENE_LIST{2, 3, 4, 5};
    static bool LeadsToAnotherScreen(int answer);
};

class PopupResultDataBase : public Data {
public:
    BattleState state = BattleState::BossLoop;
    // Campaign and tower only.
    bool hasRevived = false;
    bool IsPlayerWin = false;
    BattleCharacters ListAllCharacter;
    std::int64_t TotalPlayerCp = 0;
    std::int64_t TotalEnemyCp = 0;
};

// Campaign stage (BossLoop) and tower.
class PopupResultData : public PopupResultDataBase {
public:
    RewardMap DictReward;
    std::string Title;
    // Campaign: the stage the player fights next; towers carry 0.
    int NextStage = 0;
    bool HaveNextStage = false;
    // Towers: the tower kind's name in lower case.
    std::string towerType;
    int piggyBankPoint = 0;
    Engine::Ref<FlashSaleData> flashSale;
};

// The opponent of an arena battle as the result shows it.
struct ArenaOpponent {
    std::string userId;
    std::string nickName;
    std::string avatarId;
    int currentLevel = 1;
    int pvpElo = 0;
};

class PopupResultPvpData : public PopupResultDataBase {
public:
    ArenaOpponent EnemyPvpData;
    int AtkEloChange = 0;
    int DefEloChange = 0;
    int piggyBankPoint = 0;
    Engine::Ref<FlashSaleData> flashSale;
};

// The modes that name an opponent by name and avatar.
class PopupResultOpponentData : public PopupResultDataBase {
public:
    std::string enemyNickName;
    std::string enemyAvatar;
};

class PopupResultPzData : public PopupResultOpponentData {
public:
    int enemyLevel = 1;
    Item BetChange;
    Item EnemyBetChange;
    double feeValue = 0;
    double feePercent = 0;
    double totalEarned = 0;
};

class PopupResultTokensHunterData : public PopupResultOpponentData {
public:
    std::string enemyId;
    RewardMap DictReward;
};

class PopupResultFriendData : public PopupResultOpponentData {};
class PopupResultHeroTrialData : public PopupResultOpponentData {};

// Arcane maze and grand adventure.
class PopupResultArcaneMazeData : public PopupResultOpponentData {
public:
    RewardMap DictReward;
};
class PopupResultGrandData : public PopupResultArcaneMazeData {};

}  // namespace Velkar

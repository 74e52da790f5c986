// What a finished mode battle hands to the result popup "s_resultBattleBoss", one record per
// mode, and the popup's answers. The completion steps fill them; the popup reads them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/battle/battle_end_records.h"
#include "records/battle/battle_enums.h"
#include "records/core/items.h"
#include "screens/manager/scene_types.h"

namespace Velkar {

class Character;

// The completions' own result records. The result screens keep records of the same names
// (battle_view/result/result_records.h) until the two are made one; the inline namespace keeps
// the two apart in the program.
inline namespace completion_records {

// The result popup's answers.
struct ResultAnswer {
    static constexpr int CONTINUE = 0;
    static constexpr int NEXT = 1;
    static constexpr int RETURN_STAR_UPGRADE = 2;
    static constexpr int RETURN_GA_CHA = 3;
    static constexpr int RETURN_ENHANCE_GEAR = 4;
    static constexpr int RETURN_LEVEL_UP = 5;
    static constexpr int RETURN_QUESTPAGE = 6;
    static constexpr int RETURN_BATTLE_PASS = 7;
    static constexpr int RETURN_TRAINING_CAMP = 8;
    // The answers that lead to another screen.
    static constexpr std::array<int, 4> RETURN_SCENE_LIST = {2, 3, 4, 5};
    static bool LeadsToScene(int answer);
    // An answer the completions do not know is taken as "continue", so that no finished battle
    // is left without a way out.
    static int Normalise(int answer, int highest = RETURN_TRAINING_CAMP);
};

class PopupResultDataBase : public Data {
public:
    BattleState state = BattleState::BossLoop;
    bool hasRevived = false;
    bool IsPlayerWin = false;
    std::vector<std::shared_ptr<Character>> ListAllCharacter;
    std::int64_t TotalPlayerCp = 0;
    std::int64_t TotalEnemyCp = 0;
};

// Campaign stage and tower.
class PopupResultData : public PopupResultDataBase {
public:
    DicItem DictReward;
    std::string Title;
    int NextStage = 0;
    bool HaveNextStage = false;
    std::string towerType;
    int floor = 0;
    int piggyBankPoint = 0;
    Ref<FlashSaleData> flashSale;
};

class PopupResultPvpData : public PopupResultDataBase {
public:
    std::optional<UserPvpData> EnemyPvpData;
    int AtkEloChange = 0;
    int DefEloChange = 0;
    int RankChange = 0;
    int piggyBankPoint = 0;
    Ref<FlashSaleData> flashSale;
};

class PopupResultPzData : public PopupResultDataBase {
public:
    std::string enemyNickName;
    std::string enemyAvatar;
    int enemyLevel = 0;
    Item BetChange;
    Item EnemyBetChange;
    double feeValue = 0;
    double feePercent = 0;
    double totalEarned = 0;
};

class PopupResultTokensHunterData : public PopupResultDataBase {
public:
    std::optional<TokensHunterEnemyData> enemyData;
    DicItem DictReward;
    std::string enemyNickName;
    std::string enemyAvatar;
};

class PopupResultFriendData : public PopupResultDataBase {
public:
    std::string enemyNickName;
    std::string enemyAvatar;
};

class PopupResultArcaneMazeData : public PopupResultDataBase {
public:
    DicItem DictReward;
    std::string enemyNickName;
    std::string enemyAvatar;
};

class PopupResultGrandData : public PopupResultArcaneMazeData {};

class PopupResultHeroTrialData : public PopupResultDataBase {
public:
    std::string enemyNickName;
    std::string enemyAvatar;
};

// The guild-boss result popup "s_resultBattleGuildBoss".
class PopupResultGuildBossData : public Data {
public:
    BattleState battleState = BattleState::GuildSoloBoss;
    std::int64_t damageDealt = 0;
    std::int64_t milestone = 0;
    std::vector<std::shared_ptr<Character>> listAllCharacter;
    DicItem dictReward;
    std::int64_t totalEnemyCp = 0;
    std::string nextDamageMilestone;
    int nextRank = 0;
    Ref<FlashSaleData> flashSale;
    std::string bossId;
};

// The revive popup's answer "s_popupSecondChance": "AD", "ITEM" or "NONE".
class SecondChanceAnswer : public ReturnedData {
public:
    std::string status = "NONE";
};

// What the battle lobby "s_lobbyBattle3D" opens with after a result.
struct LobbyRequest {
    BattleState state = BattleState::BossLoop;
    bool IsNeedLoadMap = false;
    // The tower's enumeration name ("Human") and whether the floor is retried.
    std::string towerType;
    bool IsRetry = false;
};

}  // namespace completion_records

}  // namespace Velkar

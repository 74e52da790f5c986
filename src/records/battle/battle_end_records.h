// The answers that end a mode battle, and the opponents' records that the modes hand to a battle
// before it starts. The battle core merges them into the save and fills the result popup.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/battle/team_records.h"
#include "records/campaign/campaign_save.h"
#include "records/campaign/grand_wire.h"
#include "records/core/items.h"
#include "records/guild/guild_save.h"
#include "records/heroes/progression_wire.h"
#include "records/maze/maze_wire.h"
#include "records/modes/modes_save.h"
#include "records/net/base_response.h"
#include "records/shop/shop_save.h"

namespace Velkar {

// One character's totals of a finished battle, keyed by its in-battle id in the answer.
struct CharacterReportData {
    std::int64_t TotalDamageDeal = 0;
    std::int64_t TotalHeal = 0;
    std::int64_t TotalDamageTaken = 0;
    VELKAR_RECORD(CharacterReportData, TotalDamageDeal, TotalHeal, TotalDamageTaken)
};

// The battle part of every end answer.
struct BattleResponse {
    std::optional<OrderedMap<std::string, CharacterReportData>> reports;
    std::int64_t damageDeal = 0;
    std::int64_t targetDamage = 0;
    VELKAR_RECORD(BattleResponse, reports, damageDeal, targetDamage)
};

// The end of a campaign stage battle.
struct EndBossBattleResponse : BaseResponse {
    int currentAreaStage = 0;
    DicItem items;
    DicItem idleReward;
    std::int64_t startIdleTime = 0;
    int newLevel = 0;
    int currentExp = 0;
    std::string battleId;
    Ref<ChallengeMode> challenge;
    std::optional<std::vector<Ref<TriggerOfferData>>> listTriggerOffer;
    int rewardPiggyBank = 0;
    int ultimateHero = 0;
    Ref<BattleResponse> moreResponse;
    bool hasRevived = false;
    int reviveUsed = 0;
    Ref<FlashSaleData> flashSale;
    VELKAR_RECORD_DERIVED(EndBossBattleResponse, BaseResponse, currentAreaStage, items, idleReward,
                          startIdleTime, newLevel, currentExp, battleId, challenge,
                          listTriggerOffer, rewardPiggyBank, ultimateHero, moreResponse, hasRevived,
                          reviveUsed, flashSale)
};

// The end of a tower floor; `items` holds the new amounts of the items that changed.
struct EndTowerBattleResponse : BaseResponse {
    std::optional<DicItem> items;
    bool resetTower = false;
    Ref<TowerData> towerData;
    std::optional<std::vector<Ref<TriggerOfferData>>> listTriggerOffer;
    int rewardPiggyBank = 0;
    int ultimateHero = 0;
    Ref<BattleResponse> moreResponse;
    bool hasRevived = false;
    int reviveUsed = 0;
    Ref<FlashSaleData> flashSale;
    VELKAR_RECORD_DERIVED(EndTowerBattleResponse, BaseResponse, items, resetTower, towerData,
                          listTriggerOffer, rewardPiggyBank, ultimateHero, moreResponse, hasRevived,
                          reviveUsed, flashSale)
};

// The end of a guild or twisted-realm boss battle; the envelope's `rewards` hold new amounts.
struct EndShadowBattleResponse : BaseResponse {
    std::optional<std::vector<Ref<DungeonDamageRecord>>> damageRecords;
    std::optional<std::vector<Ref<TriggerOfferData>>> listTriggerOffer;
    int currentTicket = 0;
    bool resetDungeon = false;
    std::int64_t timeNextReset = 0;
    Ref<BattleResponse> moreResponse;
    int ultimateHero = 0;
    Ref<FlashSaleData> flashSale;
    VELKAR_RECORD_DERIVED(EndShadowBattleResponse, BaseResponse, damageRecords, listTriggerOffer,
                          currentTicket, resetDungeon, timeNextReset, moreResponse, ultimateHero,
                          flashSale)
};

// An arena player, as a leader-board row and as an opponent. The screens compute
// `defenceFormationCp` from `teamData` and store it back; `rank` is overwritten with the
// position in the loaded list.
struct UserPvpData {
    int pvpElo = 0;
    std::string nickName;
    int currentLevel = 0;
    std::string userId;
    std::string avatarId;
    int rank = 0;
    std::int64_t defenceFormationCp = 0;
    Ref<TeamDataResponse> teamData;
    VELKAR_RECORD(UserPvpData, pvpElo, nickName, currentLevel, userId, avatarId, rank,
                  defenceFormationCp, teamData)
};

// Another player's hero as a team description sends it: equipments are equipment texts.
struct UserHeroDetail {
    std::string characterId;
    int star = 0;
    int level = 0;
    std::vector<std::string> equipments;
    VELKAR_RECORD(UserHeroDetail, characterId, star, level, equipments)
};

// A tokens-hunter opponent: a bot team (null entries are empty slots) and, in `formation`, the
// player's attack formation for the match.
struct TokensHunterEnemyData {
    std::vector<Ref<UserHeroDetail>> botFormations;
    std::string name;
    std::string guildName;
    std::string enemyId;
    std::string avatarId;
    std::vector<std::string> formation;
    std::vector<Ref<UnionHeroComboResponse>> enemyUnionHeroes;
    VELKAR_RECORD(TokensHunterEnemyData, botFormations, name, guildName, enemyId, avatarId,
                  formation, enemyUnionHeroes)
};

// A friend's attack team for a friendly battle: the heroes by slot (null for an empty slot) and
// the friend's account-wide bonus sources, which the lobby uses for the friend's side.
struct FriendFormationResponse : BaseResponse {
    std::string userId;
    std::string nickName;
    std::string avatarId;
    int level = 0;
    std::vector<std::string> formation;
    std::vector<Ref<UserHeroDetail>> attackFormation;
    std::vector<Ref<UnionHeroComboResponse>> enemyUnionHeroes;
    std::vector<Ref<GuildSkillResponse>> enemyGuildSkills;
    std::vector<Ref<ElderTreeResponse>> enemyElderTrees;
    VELKAR_RECORD_DERIVED(FriendFormationResponse, BaseResponse, userId, nickName, avatarId, level,
                          formation, attackFormation, enemyUnionHeroes, enemyGuildSkills,
                          enemyElderTrees)
};

// The maze slot a battle is fought on.
struct ArcaneMazeBattleData {
    Ref<MazeSlotData> slotData;
    VELKAR_RECORD(ArcaneMazeBattleData, slotData)
};

// The prize-hunt opponent the matchmaking found.
struct UserPrizeHuntData {
    std::string nickName;
    int currentLevel = 0;
    std::string userId;
    std::string formation;
    std::string equipment;
    std::string outfit;
    std::string avatarId;
    VELKAR_RECORD(UserPrizeHuntData, nickName, currentLevel, userId, formation, equipment, outfit,
                  avatarId)
};

// The end of an arena battle.
struct EndArenaBattleResponse : BaseResponse {
    std::optional<std::vector<Ref<PvpReport>>> history;
    int freeTicket = 0;
    int ticket = 0;
    int pvpElo = 0;
    int atkEloChange = 0;
    int defEloChange = 0;
    std::optional<std::vector<Ref<UserPvpData>>> resultFindMatch;
    std::optional<std::vector<Ref<TriggerOfferData>>> listTriggerOffer;
    Ref<BattleResponse> moreResponse;
    int rewardPiggyBank = 0;
    int ultimateHero = 0;
    Ref<FlashSaleData> flashSale;
    VELKAR_RECORD_DERIVED(EndArenaBattleResponse, BaseResponse, history, freeTicket, ticket, pvpElo,
                          atkEloChange, defEloChange, resultFindMatch, listTriggerOffer,
                          moreResponse, rewardPiggyBank, ultimateHero, flashSale)
};

// The end of a friendly battle (not an envelope).
struct EndFriendBattleResponse {
    int status = 0;
    std::string error;
    Ref<NoticeObj> noticeObj;
    Ref<BattleResponse> moreResponse;
    VELKAR_RECORD(EndFriendBattleResponse, status, error, noticeObj, moreResponse)
};

// The end of a prize-hunt battle (not an envelope); `items` holds new amounts.
struct EndPzBattleResponse {
    int status = 0;
    std::string error;
    bool playerWin = false;
    std::string itemBetId;
    float playerBetModify = 0;
    float enemyBetModify = 0;
    std::string enemyNickName;
    std::string enemyAvatarId;
    int enemyLevel = 0;
    double playerEarned = 0;
    double feeNumber = 0;
    double feePercent = 0;
    std::optional<DicItem> items;
    std::optional<std::vector<Ref<TriggerOfferData>>> listTriggerOffer;
    Ref<BattleResponse> moreResponse;
    VELKAR_RECORD(EndPzBattleResponse, status, error, playerWin, itemBetId, playerBetModify,
                  enemyBetModify, enemyNickName, enemyAvatarId, enemyLevel, playerEarned, feeNumber,
                  feePercent, items, listTriggerOffer, moreResponse)
};

// The end of a tokens-hunter battle.
struct EndTokensHunterBattleResponse : BaseResponse {
    Ref<BattleResponse> moreResponse;
    bool isPlayerWin = false;
    VELKAR_RECORD_DERIVED(EndTokensHunterBattleResponse, BaseResponse, moreResponse, isPlayerWin)
};

// The end of a maze battle: the heroes' carried state and the slot's enemies after it.
struct EndMazeBattleResponse : BaseResponse {
    bool isPlayerWin = false;
    Ref<BattleResponse> moreResponse;
    std::vector<Ref<MazeHero>> heroes;
    std::vector<Ref<MazeHero>> enemies;
    std::vector<std::string> formation;
    VELKAR_RECORD_DERIVED(EndMazeBattleResponse, BaseResponse, isPlayerWin, moreResponse, heroes,
                          enemies, formation)
};

// The end of a hero-trial battle.
struct EndTokenHeroTrialResponse : BaseResponse {
    Ref<BattleResponse> moreResponse;
    bool isPlayerWin = false;
    int stage = 0;
    VELKAR_RECORD_DERIVED(EndTokenHeroTrialResponse, BaseResponse, moreResponse, isPlayerWin, stage)
};

// The end of a grand-adventure battle; its rewards are the envelope's. Absent `heroes`,
// `enemies` or `formation` leave the level's copy as it is.
struct GrandEndBattleResponse : BaseResponse {
    bool isPlayerWin = false;
    std::optional<std::vector<GrandHeroResponse>> heroes;
    std::optional<std::vector<GrandHeroResponse>> enemies;
    std::optional<std::vector<std::string>> formation;
    bool completedProgress = false;
    bool canClaimedStageReward = false;
    bool hasGate = false;
    Ref<BattleResponse> moreResponse;
    VELKAR_RECORD_DERIVED(GrandEndBattleResponse, BaseResponse, isPlayerWin, heroes, enemies,
                          formation, completedProgress, canClaimedStageReward, hasGate,
                          moreResponse)
};

}  // namespace Velkar

// Requests and answers of the PvP and challenge modes: arena, prize hunt, tokens hunter, the
// wall of honour and its leader boards, hero trial, deep bottom explorer and training camp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/battle/battle_end_records.h"
#include "records/heroes/progression_wire.h"
#include "records/modes/modes_save.h"
#include "records/net/base_response.h"

namespace Velkar {

// ---- Arena ----

// The stored team a formation popup edits.
enum class EditEquipmentType : std::int32_t { GENERAL = 0, ARENA = 1, PRIZE_HUNT = 2 };

struct GetPvpLeaderBoardRequest {
    VELKAR_RECORD(GetPvpLeaderBoardRequest)
};

// `selfRank` 0 means not ranked; the formations are hero card ids.
struct GetPvpLeaderBoardResponse : BaseResponse {
    std::vector<Ref<UserPvpData>> leaderBoard;
    int selfRank = 0;
    std::vector<Ref<UserPvpData>> resultFindMatch;
    std::vector<Ref<UnionHeroComboResponse>> playerUnionHeroes;
    int selfElo = 0;
    int seasonDays = 0;
    std::vector<std::string> attackFormation;
    std::vector<std::string> defenceFormation;
    VELKAR_RECORD_DERIVED(GetPvpLeaderBoardResponse, BaseResponse, leaderBoard, selfRank,
                          resultFindMatch, playerUnionHeroes, selfElo, seasonDays, attackFormation,
                          defenceFormation)
};

struct GetArenaFindMatchResponse : BaseResponse {
    std::vector<Ref<UserPvpData>> resultFindMatch;
    int freeTicket = 0;
    VELKAR_RECORD_DERIVED(GetArenaFindMatchResponse, BaseResponse, resultFindMatch, freeTicket)
};

struct GetHistoryPvpRequest {
    VELKAR_RECORD(GetHistoryPvpRequest)
};

struct GetHistoryPvpResponse : BaseResponse {
    OrderedMap<std::string, Ref<UserPvpData>> dictUserPvpData;
    std::vector<Ref<PvpReport>> history;
    VELKAR_RECORD_DERIVED(GetHistoryPvpResponse, BaseResponse, dictUserPvpData, history)
};

struct GetDailyRanking {
    int day = 0;
    VELKAR_RECORD(GetDailyRanking, day)
};

struct ClaimDailyRewardPvpRequest {
    int selfRank = 0;
    VELKAR_RECORD(ClaimDailyRewardPvpRequest, selfRank)
};

struct ClaimDailyRewardPvpResponse : BaseResponse {
    DicItem dictReward;
    std::int64_t timeReceiveDailyReward = 0;
    VELKAR_RECORD_DERIVED(ClaimDailyRewardPvpResponse, BaseResponse, dictReward,
                          timeReceiveDailyReward)
};

struct BuyArenaTicketRequest {
    int ticket = 0;
    VELKAR_RECORD(BuyArenaTicketRequest, ticket)
};

// `remainItems` holds the absolute amounts after the purchase.
struct BuyArenaTicketResponse : BaseResponse {
    DicItem remainItems;
    int buyTicketTimes = 0;
    VELKAR_RECORD_DERIVED(BuyArenaTicketResponse, BaseResponse, remainItems, buyTicketTimes)
};

// The hero card id of each slot in slot order, "" for an empty slot.
struct ChangeDefenderFormationPvpRequest {
    std::vector<std::string> formation;
    VELKAR_RECORD(ChangeDefenderFormationPvpRequest, formation)
};

struct ChangeDefenderFormationPvpResponse : BaseResponse {
    VELKAR_RECORD_DERIVED(ChangeDefenderFormationPvpResponse, BaseResponse)
};

// The end of a fight as an older server took it from the client; nothing sends it now.
struct EndPvpBattleRequest {
    int attackerElo = 0;
    int defenderElo = 0;
    std::string currentSeason;
    bool attackerWin = false;
    std::int64_t attackerCp = 0;
    std::int64_t defenderCp = 0;
    std::string attackerUserId;
    std::string defenderUserId;
    OrderedMap<std::string, std::vector<int>> attackerReport;
    OrderedMap<std::string, std::vector<int>> defenderReport;
    std::string idHeadGearAttacker;
    std::string idHeadGearDefender;
    VELKAR_RECORD(EndPvpBattleRequest, attackerElo, defenderElo, currentSeason, attackerWin,
                  attackerCp, defenderCp, attackerUserId, defenderUserId, attackerReport,
                  defenderReport, idHeadGearAttacker, idHeadGearDefender)
};

// A refresh of the opponents that no operation sends; the find-match request serves instead.
// The answer carries the envelope members itself.
struct RefreshFindPvpRequest {
    VELKAR_RECORD(RefreshFindPvpRequest)
};
struct RefreshFindPvpResponse {
    std::string errorMessage;
    int errorCode = 0;
    int httpCode = 0;
    Ref<NoticeObj> noticeObj;
    std::vector<Ref<UserPvpData>> newEnemyPvp;
    VELKAR_RECORD(RefreshFindPvpResponse, errorMessage, errorCode, httpCode, noticeObj, newEnemyPvp)
};

// ---- Prize hunt ----

// A prize-hunt battle: an arena report and the stake it won or lost.
struct PrizeReport : PvpReport {
    float changeItem = 0;
    VELKAR_RECORD_DERIVED(PrizeReport, PvpReport, changeItem)
};

struct GetPrizeHistoryResponse : BaseResponse {
    std::vector<Ref<PrizeReport>> history;
    VELKAR_RECORD_DERIVED(GetPrizeHistoryResponse, BaseResponse, history)
};

struct ClaimRewardProgress {
    std::string roomId;
    int totalWinToday = 0;
    bool claimed = false;
    VELKAR_RECORD(ClaimRewardProgress, roomId, totalWinToday, claimed)
};

struct PrizeHuntClaimRewardHistoryResponseDto : BaseResponse {
    std::vector<Ref<ClaimRewardProgress>> claimRewardProgress;
    VELKAR_RECORD_DERIVED(PrizeHuntClaimRewardHistoryResponseDto, BaseResponse, claimRewardProgress)
};

struct ClaimPrizeHuntRequest {
    std::string roomId;
    VELKAR_RECORD(ClaimPrizeHuntRequest, roomId)
};

struct ClaimPrizeHuntResponse : BaseResponse {
    DicItem itemsAdded;
    DicItem itemsRemain;
    VELKAR_RECORD_DERIVED(ClaimPrizeHuntResponse, BaseResponse, itemsAdded, itemsRemain)
};

// ---- Tokens hunter ----

// `milestoneClaimed` is keyed by milestone id as decimal text; `chance` is the attempts left.
struct TokensHunterData {
    std::int64_t endTime = 0;
    std::int64_t endBattleTime = 0;
    OrderedMap<std::string, int> timesPurchase;
    OrderedMap<std::string, bool> milestoneClaimed;
    bool hasPremium = false;
    float chance = 0;
    int ticketPurchaseTimes = 0;
    std::vector<std::string> attackFormation;
    VELKAR_RECORD(TokensHunterData, endTime, endBattleTime, timesPurchase, milestoneClaimed,
                  hasPremium, chance, ticketPurchaseTimes, attackFormation)
};

struct TokensHunterDataResponse : BaseResponse {
    Ref<TokensHunterData> tokensHunterData;
    VELKAR_RECORD_DERIVED(TokensHunterDataResponse, BaseResponse, tokensHunterData)
};

struct TokensHunterFindBotResponse : BaseResponse {
    Ref<TokensHunterEnemyData> enemyData;
    VELKAR_RECORD_DERIVED(TokensHunterFindBotResponse, BaseResponse, enemyData)
};

// The find-bot request is sent without a body, so nothing fills this record.
struct TokensHunterFindBotRequest {
    std::vector<std::string> formations;
    VELKAR_RECORD(TokensHunterFindBotRequest, formations)
};

// The envelope alone: its item fields carry the new balances.
struct TokensHunterRerollResponse : BaseResponse {
    VELKAR_RECORD_DERIVED(TokensHunterRerollResponse, BaseResponse)
};

struct TokensHunterBuyTicketRequest {
    std::int64_t amount = 0;
    VELKAR_RECORD(TokensHunterBuyTicketRequest, amount)
};

struct TokensHunterBuyTicketResponse : BaseResponse {
    DicItem updatedItems;
    VELKAR_RECORD_DERIVED(TokensHunterBuyTicketResponse, BaseResponse, updatedItems)
};

struct TokensHunterClaimMilestoneRequest {
    std::vector<std::string> milestoneIds;
    VELKAR_RECORD(TokensHunterClaimMilestoneRequest, milestoneIds)
};

// What the claim gave is the envelope's `rewards`.
struct TokensHunterClaimMilestoneResponse : BaseResponse {
    VELKAR_RECORD_DERIVED(TokensHunterClaimMilestoneResponse, BaseResponse)
};

struct TokensHunterExchangeRequest {
    std::string id;
    VELKAR_RECORD(TokensHunterExchangeRequest, id)
};

// `timesPurchase` is the exchanges still allowed on the row after this one.
struct TokensHunterExchangeResponse : BaseResponse {
    int timesPurchase = 0;
    VELKAR_RECORD_DERIVED(TokensHunterExchangeResponse, BaseResponse, timesPurchase)
};

// ---- Wall of honour and leader boards ----

// A leader-board row; `userId` is 0 in the row the client builds for the player.
struct UserLeaderBoardData {
    int rank = 0;
    std::string nickName;
    int currentLevel = 0;
    int userId = 0;
    std::string avatarId;
    std::string frameId;
    int point = 0;
    VELKAR_RECORD(UserLeaderBoardData, rank, nickName, currentLevel, userId, avatarId, frameId,
                  point)
};

// A milestone's holder or completer; `claimed` tells whether the viewer took its reward.
struct UserProgressionData {
    std::string userId;
    std::string nickName;
    int currentLevel = 0;
    std::string avatarId;
    std::string frameId;
    std::int64_t timestamp = 0;
    bool claimed = false;
    VELKAR_RECORD(UserProgressionData, userId, nickName, currentLevel, avatarId, frameId, timestamp,
                  claimed)
};

struct GetStatusProgressionRequest {
    std::string progressionName;
    VELKAR_RECORD(GetStatusProgressionRequest, progressionName)
};

// Keyed by the milestone's score as decimal text.
struct GetStatusProgressionResponse : BaseResponse {
    OrderedMap<std::string, Ref<UserProgressionData>> data;
    OrderedMap<std::string, std::vector<Ref<UserProgressionData>>> dataList;
    VELKAR_RECORD_DERIVED(GetStatusProgressionResponse, BaseResponse, data, dataList)
};

struct CheckUnClaimedRewardProgressionsRequest {
    VELKAR_RECORD(CheckUnClaimedRewardProgressionsRequest)
};

// Per ladder, whether a reward waits.
struct CheckUnClaimedRewardProgressionsResponse : BaseResponse {
    OrderedMap<std::string, bool> data;
    VELKAR_RECORD_DERIVED(CheckUnClaimedRewardProgressionsResponse, BaseResponse, data)
};

struct GetProgressionRewardRequest {
    std::string progressionName;
    int score = 0;
    VELKAR_RECORD(GetProgressionRewardRequest, progressionName, score)
};

struct GetProgressionRewardResponse : BaseResponse {
    DicItem itemsGet;
    DicItem currentReward;
    VELKAR_RECORD_DERIVED(GetProgressionRewardResponse, BaseResponse, itemsGet, currentReward)
};

// Per ladder, the scores now claimed.
struct GetProgressionRewardAllRespone : BaseResponse {
    OrderedMap<std::string, std::vector<int>> claimedScores;
    VELKAR_RECORD_DERIVED(GetProgressionRewardAllRespone, BaseResponse, claimedScores)
};

struct GetAllLeaderBoardRequest {
    VELKAR_RECORD(GetAllLeaderBoardRequest)
};

struct GetAllLeaderBoardResponse : BaseResponse {
    OrderedMap<std::string, Ref<UserLeaderBoardData>> data;
    VELKAR_RECORD_DERIVED(GetAllLeaderBoardResponse, BaseResponse, data)
};

struct GetLeaderBoardDetailRequest {
    std::string lbName;
    VELKAR_RECORD(GetLeaderBoardDetailRequest, lbName)
};

struct GetLeaderBoardDetailResponse : BaseResponse {
    std::vector<Ref<UserLeaderBoardData>> listLb;
    int selfRank = 0;
    VELKAR_RECORD_DERIVED(GetLeaderBoardDetailResponse, BaseResponse, listLb, selfRank)
};

// The whole wall: each ladder's leader, board and milestones.
struct WohResponse : BaseResponse {
    OrderedMap<std::string, Ref<UserLeaderBoardData>> data;
    OrderedMap<std::string, Ref<GetLeaderBoardDetailResponse>> listLbDetail;
    OrderedMap<std::string, Ref<GetStatusProgressionResponse>> progressionData;
    VELKAR_RECORD_DERIVED(WohResponse, BaseResponse, data, listLbDetail, progressionData)
};

// ---- Hero trial ----

struct HeroTrialEnemyResponse {
    int level = 0;
    int star = 0;
    std::string followerId;
    bool isTrialHero = false;
    VELKAR_RECORD(HeroTrialEnemyResponse, level, star, followerId, isTrialHero)
};

// The final chest; its id lies above the last stage and is claimed as a stage.
struct UserHeroTrialChestRewardResponse {
    int id = 0;
    std::vector<Item> rewards;
    bool isClaimed = false;
    VELKAR_RECORD(UserHeroTrialChestRewardResponse, id, rewards, isClaimed)
};

// `enemies` has one entry per formation position, null for an empty one.
struct UserHeroTrialStageResponse {
    int stage = 0;
    bool isClaimed = false;
    bool hasWon = false;
    std::vector<Item> rewards;
    std::vector<Ref<HeroTrialEnemyResponse>> enemies;
    VELKAR_RECORD(UserHeroTrialStageResponse, stage, isClaimed, hasWon, rewards, enemies)
};

struct UserHeroTrialQuestResponse {
    int id = 0;
    std::string questType;
    int progress = 0;
    int requireNumber = 0;
    bool isClaimed = false;
    Item reward;
    VELKAR_RECORD(UserHeroTrialQuestResponse, id, questType, progress, requireNumber, isClaimed,
                  reward)
};

struct HeroTrialResponse : BaseResponse {
    std::vector<Item> allStagesReward;
    Ref<UserHeroTrialChestRewardResponse> treasureChest;
    std::vector<Ref<UserHeroTrialStageResponse>> stages;
    std::vector<Ref<UserHeroTrialQuestResponse>> quests;
    int totalStageWin = 0;
    std::int64_t endTime = 0;
    VELKAR_RECORD_DERIVED(HeroTrialResponse, BaseResponse, allStagesReward, treasureChest, stages,
                          quests, totalStageWin, endTime)
};

struct HeroTrialClaimQuestRequest {
    int questId = 0;
    VELKAR_RECORD(HeroTrialClaimQuestRequest, questId)
};

struct HeroTrialClaimQuestResponse : BaseResponse {
    int questId = 0;
    bool isClaimed = false;
    VELKAR_RECORD_DERIVED(HeroTrialClaimQuestResponse, BaseResponse, questId, isClaimed)
};

// `stage` is a stage number or the treasure chest's id.
struct HeroTrialClaimStageRequest {
    int stage = 0;
    VELKAR_RECORD(HeroTrialClaimStageRequest, stage)
};

struct HeroTrialClaimStageResponse : BaseResponse {
    int stage = 0;
    bool isClaimed = false;
    VELKAR_RECORD_DERIVED(HeroTrialClaimStageResponse, BaseResponse, stage, isClaimed)
};

// ---- Deep bottom explorer ----

struct DeepBottomExplorerMilestoneResponseDto {
    int milestone = 0;
    DicItem rewards;
    bool isUnlock = false;
    bool isClaimed = false;
    VELKAR_RECORD(DeepBottomExplorerMilestoneResponseDto, milestone, rewards, isUnlock, isClaimed)
};

struct DeepBottomExplorerItemsExchangeResponseDto {
    std::string id;
    DicItem rewards;
    DicItem price;
    int timesExchange = 0;
    int limitTimesExchange = 0;
    bool isLimit = false;
    VELKAR_RECORD(DeepBottomExplorerItemsExchangeResponseDto, id, rewards, price, timesExchange,
                  limitTimesExchange, isLimit)
};

struct DeepBottomExplorerFriendMilestoneProgressResponseDto {
    std::int64_t userId = 0;
    std::string avatarId;
    int milestoneProgress = 0;
    VELKAR_RECORD(DeepBottomExplorerFriendMilestoneProgressResponseDto, userId, avatarId,
                  milestoneProgress)
};

struct DeepBottomExplorerResponseDto : BaseResponse {
    std::int64_t endTime = 0;
    int milestone = 0;
    std::vector<Ref<DeepBottomExplorerMilestoneResponseDto>> milestones;
    std::vector<Ref<DeepBottomExplorerItemsExchangeResponseDto>> itemsExchange;
    std::vector<Ref<DeepBottomExplorerFriendMilestoneProgressResponseDto>> friendMilestoneProgress;
    std::vector<int> milestoneClaimed;
    OrderedMap<std::string, std::int64_t> itemsExchanged;
    VELKAR_RECORD_DERIVED(DeepBottomExplorerResponseDto, BaseResponse, endTime, milestone,
                          milestones, itemsExchange, friendMilestoneProgress, milestoneClaimed,
                          itemsExchanged)
};

// The point values of the milestones to claim.
struct ClaimDeepBottomExplorerMilestoneRequestDto {
    std::vector<int> milestones;
    VELKAR_RECORD(ClaimDeepBottomExplorerMilestoneRequestDto, milestones)
};

// Every milestone now claimed; what the claim gave is the envelope's `rewards`.
struct ClaimDeepBottomExplorerMilestoneResponseDto : BaseResponse {
    std::vector<int> milestoneClaimed;
    VELKAR_RECORD_DERIVED(ClaimDeepBottomExplorerMilestoneResponseDto, BaseResponse,
                          milestoneClaimed)
};

struct ExchangeItemsDeepBottomExplorerRequestDto {
    std::string id;
    int amount = 0;
    VELKAR_RECORD(ExchangeItemsDeepBottomExplorerRequestDto, id, amount)
};

// Per offer id, the exchanges made after this one.
struct ExchangeItemsDeepBottomExplorerResponseDto : BaseResponse {
    OrderedMap<std::string, std::int64_t> itemsExchanged;
    VELKAR_RECORD_DERIVED(ExchangeItemsDeepBottomExplorerResponseDto, BaseResponse, itemsExchanged)
};

// An item exchange of the event boards' shared exchange panel; no request sends it as such.
struct ExchangeItemsRequestDto {
    std::string id;
    int amount = 0;
    VELKAR_RECORD(ExchangeItemsRequestDto, id, amount)
};

// ---- Training camp ----

struct TrainingCampUpdateResponse : BaseResponse {
    Ref<TrainingCampData> trainingCamp;
    VELKAR_RECORD_DERIVED(TrainingCampUpdateResponse, BaseResponse, trainingCamp)
};

struct ClaimTrainingCampQuestRequest {
    std::string questId;
    VELKAR_RECORD(ClaimTrainingCampQuestRequest, questId)
};

// `index` is the chest's index.
struct ClaimTrainingSpecialRequest {
    int index = 0;
    VELKAR_RECORD(ClaimTrainingSpecialRequest, index)
};

}  // namespace Velkar

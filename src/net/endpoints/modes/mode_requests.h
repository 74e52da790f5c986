// The PvP and challenge mode requests.
#pragma once

#include "engine/task/task.h"
#include "records/net/request_records.h"

namespace Velkar {

// Declares the calls that send the game-mode requests, from arena matches to training-camp quests,
// as static functions that each return a task. A caller fills a request record, passes it by
// value, awaits the task and reads the answer record; the class keeps no state between calls.
// Apart from the two empty request types, the records are only named here, which is enough for a
// declaration. Code that builds a request or awaits an answer must include the header that defines
// the record.
struct ChangeFormationRequest;
struct GetArenaFindMatchResponse;
struct BuyArenaTicketRequest;
struct BuyArenaTicketResponse;
struct ChangeDefenderFormationPvpRequest;
struct ChangeDefenderFormationPvpResponse;
struct ClaimDailyRewardPvpRequest;
struct ClaimDailyRewardPvpResponse;
struct GetHistoryPvpRequest;
struct GetHistoryPvpResponse;
struct GetPvpLeaderBoardRequest;
struct GetPvpLeaderBoardResponse;
struct GetDailyRanking;
struct GetPrizeHistoryResponse;
struct PrizeHuntClaimRewardHistoryResponseDto;
struct ClaimPrizeHuntRequest;
struct ClaimPrizeHuntResponse;
struct TokensHunterDataResponse;
struct TokensHunterFindBotResponse;
struct TokensHunterRerollResponse;
struct TokensHunterBuyTicketRequest;
struct TokensHunterBuyTicketResponse;
struct TokensHunterClaimMilestoneRequest;
struct TokensHunterClaimMilestoneResponse;
struct TokensHunterExchangeRequest;
struct TokensHunterExchangeResponse;
struct WohResponse;
struct GetAllLeaderBoardRequest;
struct GetAllLeaderBoardResponse;
struct GetLeaderBoardDetailRequest;
struct GetLeaderBoardDetailResponse;
struct HeroTrialResponse;
struct HeroTrialClaimQuestRequest;
struct HeroTrialClaimQuestResponse;
struct HeroTrialClaimStageRequest;
struct HeroTrialClaimStageResponse;
struct DeepBottomExplorerResponseDto;
struct ClaimDeepBottomExplorerMilestoneRequestDto;
struct ClaimDeepBottomExplorerMilestoneResponseDto;
struct ExchangeItemsDeepBottomExplorerRequestDto;
struct ExchangeItemsDeepBottomExplorerResponseDto;
struct TrainingCampUpdateResponse;
struct ClaimTrainingCampQuestRequest;
struct ClaimTrainingSpecialRequest;
struct ClaimQuestResponse;

// The arena, prize hunt, tokens hunter, leader board, hero trial, deep explorer and training
// camp requests. The daily arena reward and the training-camp quest show the error box
// themselves.
// Every one goes through the request core of the server service (ServerManager), which
// never throws to the caller: a failure is an envelope whose `errorMessage` is not empty.
class ModeRequests {
public:
    // There is nothing to construct: the class has no data members and its functions are all
    // static, so calls are written `ModeRequests::WoHData()`.
    ModeRequests() = delete;

    // The caller still has to pass a `ClassEmptyRequest`, unlike GetTokensHunterData, which takes
    // no argument.
    static Engine::Task<GetArenaFindMatchResponse> GetArenaFindMatch(ClassEmptyRequest dataRequest);
    static Engine::Task<BuyArenaTicketResponse> BuyArenaTicket(BuyArenaTicketRequest dataRequest);
    // Shares its answer type with ChangePrizehuntFormation, so a change to that record reaches
    // both the arena and the prize hunt.
    static Engine::Task<ChangeDefenderFormationPvpResponse> ChangeDefenderFormationPvp(
        ChangeDefenderFormationPvpRequest dataRequest);
    // The call reports its own failure, so a caller that also shows the message would show it
    // twice. The answer must still be tested before any reward in it is used.
    static Engine::Task<ClaimDailyRewardPvpResponse> ClaimDailyRewardPvp(
        ClaimDailyRewardPvpRequest dataRequest);  // box
    static Engine::Task<GetHistoryPvpResponse> GetHistoryPvp(GetHistoryPvpRequest dataRequest);
    static Engine::Task<GetPvpLeaderBoardResponse> GetPvpLeaderBoard(
        GetPvpLeaderBoardRequest dataRequest);
    // `GetDailyRanking` is the request record here, not a function. The answer has the same type
    // as that of GetPvpLeaderBoard, so nothing in its type tells which board was asked for.
    static Engine::Task<GetPvpLeaderBoardResponse> GetDailyRankingLeaderBoard(
        GetDailyRanking dataRequest);
    // The general formation change, read as the arena's answer.
    static Engine::Task<ChangeDefenderFormationPvpResponse> ChangePrizehuntFormation(
        ChangeFormationRequest dataRequest);
    static Engine::Task<GetPrizeHistoryResponse> GetPrizeHuntHistory(ClassEmptyRequest dataRequest);
    // This answer and the one from GetPrizeHuntHistory are separate types, although both names
    // speak of history.
    static Engine::Task<PrizeHuntClaimRewardHistoryResponseDto> GetProgressPrizeHuntReward(
        ClassEmptyRequest dataRequest);
    static Engine::Task<ClaimPrizeHuntResponse> ClaimRewardPrizeHunt(
        ClaimPrizeHuntRequest dataRequest);
    static Engine::Task<TokensHunterDataResponse> GetTokensHunterData();
    static Engine::Task<TokensHunterFindBotResponse> TokensHunterFindBot();
    static Engine::Task<TokensHunterRerollResponse> TokensHunterReroll();
    // Not marked as showing the box, so a failed purchase goes unseen unless the caller reports
    // `errorMessage`.
    static Engine::Task<TokensHunterBuyTicketResponse> TokensHunterBuyTicket(
        TokensHunterBuyTicketRequest dataRequest);
    static Engine::Task<TokensHunterClaimMilestoneResponse> ClaimMilestoneRewards(
        TokensHunterClaimMilestoneRequest dataRequest);
    static Engine::Task<TokensHunterExchangeResponse> ExchangeTokensHunterRewards(
        TokensHunterExchangeRequest dataRequest);
    static Engine::Task<WohResponse> WoHData();
    static Engine::Task<GetAllLeaderBoardResponse> GetAllLeaderBoard(
        GetAllLeaderBoardRequest dataRequest);
    static Engine::Task<GetLeaderBoardDetailResponse> GetLeaderBoardDetail(
        GetLeaderBoardDetailRequest dataRequest);
    // The hero-trial paths have no version segment.
    static Engine::Task<HeroTrialResponse> HeroTrialData();
    // Quest and stage claims have separate request types, so passing one to the other call does
    // not compile.
    static Engine::Task<HeroTrialClaimQuestResponse> HeroTrialClaimQuest(
        HeroTrialClaimQuestRequest dataRequest);
    static Engine::Task<HeroTrialClaimStageResponse> HeroTrialClaimStage(
        HeroTrialClaimStageRequest dataRequest);
    static Engine::Task<DeepBottomExplorerResponseDto> DeepBottomExplorerGetUserData();
    static Engine::Task<ClaimDeepBottomExplorerMilestoneResponseDto>
    DeepBottomExplorerClaimMilestone(ClaimDeepBottomExplorerMilestoneRequestDto dataRequest);
    static Engine::Task<ExchangeItemsDeepBottomExplorerResponseDto> DeepBottomExplorerExchangeItems(
        ExchangeItemsDeepBottomExplorerRequestDto dataRequest);
    // Takes `EmptyModelRequest`, where the arena and prize hunt calls with nothing to fill in take
    // `ClassEmptyRequest`.
    static Engine::Task<TrainingCampUpdateResponse> UpdateTrainingCamp(
        EmptyModelRequest dataRequest);
    static Engine::Task<ClaimQuestResponse> ClaimTrainingCampQuest(
        ClaimTrainingCampQuestRequest dataRequest);  // box
    // Has the same answer type as ClaimTrainingCampQuest but not its error box. Code that handles
    // both answers must report a failure for this one only.
    static Engine::Task<ClaimQuestResponse> ClaimSpecial(ClaimTrainingSpecialRequest dataRequest);
};

}  // namespace Velkar

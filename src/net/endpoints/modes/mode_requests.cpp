// The PvP and challenge mode endpoints of the server service: arena, prize hunt, tokens hunter,
// wall of honour and leader boards, hero trial, deep bottom explorer and training camp.
#include "net/endpoints/modes/mode_requests.h"

#include <string>
#include <string_view>

#include "net/endpoints/endpoint_paths.h"
#include "net/request/server_manager.h"
#include "records/battle/team_records.h"
#include "records/events/quest_wire.h"
#include "records/modes/modes_wire.h"

namespace Velkar {

namespace {

// Offers the competitive and challenge mode calls as ModeRequests methods that forward to the
// ServerManager singleton. A call passes its request record, if it has one, and a path to
// UserApiGet, UserApiPost or UserApiPostAsyn, and the template argument fixes which record the
// answer is read into. ServerManager's own members use the same endpoints, so both sets of paths
// have to stay in step. The constants sit in an unnamed namespace, which lets both files use the
// same names without a clash at link time.
const std::string kDefenderFormation = GameApi("/user/formation/defender/change");
const std::string kFormation = GameApi("/user/formation/change");
const std::string kTokensHunter = GameApi("/tokens-hunter");
const std::string kLeaderBoard = GameApi("/leader-board");
// The hero trial lives under a path without version segment.
constexpr std::string_view kHeroTrial = "/api/game/hero-trial";
// The deep bottom explorer lies outside the marketplace segment.
constexpr std::string_view kDeepBottom = "/api/v{version}/game/daily-event/deep-bottom-explorer";

}  // namespace

// ---- Arena ----

Engine::Task<GetArenaFindMatchResponse> ModeRequests::GetArenaFindMatch(
    ClassEmptyRequest dataRequest) {
    // This function is not a coroutine: it returns the core's task directly, and its own parameter
    // and the temporary path end with the call. The other methods here work the same way, so
    // adding a co_await to one changes how long its parameters live.
    return ServerManager::Instance().UserApiPost<GetArenaFindMatchResponse>(
        dataRequest, GameApi("/arena/find-match"));
}

Engine::Task<BuyArenaTicketResponse> ModeRequests::BuyArenaTicket(
    BuyArenaTicketRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<BuyArenaTicketResponse>(
        dataRequest, GameApi("/arena/buy-tickets"));
}

Engine::Task<ChangeDefenderFormationPvpResponse> ModeRequests::ChangeDefenderFormationPvp(
    ChangeDefenderFormationPvpRequest dataRequest) {
    // Moves the formation request on, so dataRequest must not be read after this call.
    return ServerManager::Instance().UserApiPost<ChangeDefenderFormationPvpResponse>(
        std::move(dataRequest), std::string(kDefenderFormation));
}

Engine::Task<ClaimDailyRewardPvpResponse> ModeRequests::ClaimDailyRewardPvp(
    ClaimDailyRewardPvpRequest dataRequest) {
    // The only arena call made through UserApiPostAsyn, which shows the common error box itself; a
    // caller should not add a second message.
    return ServerManager::Instance().UserApiPostAsyn<ClaimDailyRewardPvpResponse>(
        dataRequest, GameApi("/arena/claim/daily-reward"));
}

Engine::Task<GetHistoryPvpResponse> ModeRequests::GetHistoryPvp(GetHistoryPvpRequest dataRequest) {
    // Asks for the history with a POST, while the prize-hunt history is a GET; the verb belongs to
    // the endpoint and cannot be chosen by analogy.
    return ServerManager::Instance().UserApiPost<GetHistoryPvpResponse>(dataRequest,
                                                                        GameApi("/arena/history"));
}

Engine::Task<GetPvpLeaderBoardResponse> ModeRequests::GetPvpLeaderBoard(
    GetPvpLeaderBoardRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<GetPvpLeaderBoardResponse>(
        dataRequest, GameApi("/arena/leaderboard"));
}

// The request type differs from GetPvpLeaderBoard's but the response type is the same, so the
// results can share their display code.
Engine::Task<GetPvpLeaderBoardResponse> ModeRequests::GetDailyRankingLeaderBoard(
    GetDailyRanking dataRequest) {
    return ServerManager::Instance().UserApiPost<GetPvpLeaderBoardResponse>(
        dataRequest, GameApi("/arena/elo-change/leaderboard"));
}

// ---- Prize hunt ----

Engine::Task<ChangeDefenderFormationPvpResponse> ModeRequests::ChangePrizehuntFormation(
    ChangeFormationRequest dataRequest) {
    // Posts to the general formation path, not the defender one, even though the response type
    // carries the defender name.
    return ServerManager::Instance().UserApiPost<ChangeDefenderFormationPvpResponse>(
        std::move(dataRequest), std::string(kFormation));
}

Engine::Task<GetPrizeHistoryResponse> ModeRequests::GetPrizeHuntHistory(
    ClassEmptyRequest dataRequest) {
    return ServerManager::Instance().UserApiGet<GetPrizeHistoryResponse>(
        dataRequest, GameApi("/prize-hunt/history"));
}

// Reads how far the reward has come without claiming it; ClaimRewardPrizeHunt posts to the parent
// path to do that.
Engine::Task<PrizeHuntClaimRewardHistoryResponseDto> ModeRequests::GetProgressPrizeHuntReward(
    ClassEmptyRequest dataRequest) {
    return ServerManager::Instance().UserApiGet<PrizeHuntClaimRewardHistoryResponseDto>(
        dataRequest, GameApi("/prize-hunt/claim-reward/progress"));
}

Engine::Task<ClaimPrizeHuntResponse> ModeRequests::ClaimRewardPrizeHunt(
    ClaimPrizeHuntRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<ClaimPrizeHuntResponse>(
        std::move(dataRequest), GameApi("/prize-hunt/claim-reward"));
}

// ---- Tokens hunter ----

Engine::Task<TokensHunterDataResponse> ModeRequests::GetTokensHunterData() {
    // Copies the constant into a string for this request, so kTokensHunter itself stays unchanged
    // for later calls.
    return ServerManager::Instance().UserApiGet<TokensHunterDataResponse>(
        std::string(kTokensHunter));
}

Engine::Task<TokensHunterFindBotResponse> ModeRequests::TokensHunterFindBot() {
    return ServerManager::Instance().UserApiGet<TokensHunterFindBotResponse>(
        GameApi("/tokens-hunter/find-bot"));
}

// Carries no request record, and its GET asks for a new roll, so callers should send it once for
// each roll wanted.
Engine::Task<TokensHunterRerollResponse> ModeRequests::TokensHunterReroll() {
    return ServerManager::Instance().UserApiGet<TokensHunterRerollResponse>(
        GameApi("/tokens-hunter/re-roll"));
}

Engine::Task<TokensHunterBuyTicketResponse> ModeRequests::TokensHunterBuyTicket(
    TokensHunterBuyTicketRequest dataRequest) {
    // The ticket request travels in the POST, unlike the two parameterless GETs above it.
    return ServerManager::Instance().UserApiPost<TokensHunterBuyTicketResponse>(
        dataRequest, GameApi("/tokens-hunter/buy-tickets"));
}

Engine::Task<TokensHunterClaimMilestoneResponse> ModeRequests::ClaimMilestoneRewards(
    TokensHunterClaimMilestoneRequest dataRequest) {
    // Milestone claims of the tokens hunter and of the deep bottom explorer have separate methods,
    // paths and records; this one serves the tokens hunter.
    return ServerManager::Instance().UserApiPost<TokensHunterClaimMilestoneResponse>(
        std::move(dataRequest), GameApi("/tokens-hunter/claim-milestone-rewards"));
}

Engine::Task<TokensHunterExchangeResponse> ModeRequests::ExchangeTokensHunterRewards(
    TokensHunterExchangeRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<TokensHunterExchangeResponse>(
        std::move(dataRequest), GameApi("/tokens-hunter/exchange-rewards"));
}

// ---- Wall of honour and leader boards ----

Engine::Task<WohResponse> ModeRequests::WoHData() {
    // Takes the leader-board path without a suffix, so it must not be confused with the /all read
    // below, which has its own response type.
    return ServerManager::Instance().UserApiGet<WohResponse>(std::string(kLeaderBoard));
}

Engine::Task<GetAllLeaderBoardResponse> ModeRequests::GetAllLeaderBoard(
    GetAllLeaderBoardRequest dataRequest) {
    return ServerManager::Instance().UserApiGet<GetAllLeaderBoardResponse>(
        dataRequest, GameApi("/leader-board/all"));
}

Engine::Task<GetLeaderBoardDetailResponse> ModeRequests::GetLeaderBoardDetail(
    GetLeaderBoardDetailRequest dataRequest) {
    // Sends the request as a POST to /detail, while the overall board is fetched with a GET.
    return ServerManager::Instance().UserApiPost<GetLeaderBoardDetailResponse>(
        std::move(dataRequest), GameApi("/leader-board/detail"));
}

// ---- Hero trial ----

Engine::Task<HeroTrialResponse> ModeRequests::HeroTrialData() {
    // The path goes out without a version segment, so kHeroTrial must not be wrapped in GameApi
    // like the arena paths.
    return ServerManager::Instance().UserApiGet<HeroTrialResponse>(std::string(kHeroTrial));
}

Engine::Task<HeroTrialClaimQuestResponse> ModeRequests::HeroTrialClaimQuest(
    HeroTrialClaimQuestRequest dataRequest) {
    // Repeats the base of kHeroTrial as a literal, with /quest/claim appended. A changed base
    // therefore has to be edited in three places: the constant, this line and the stage claim.
    return ServerManager::Instance().UserApiPost<HeroTrialClaimQuestResponse>(
        dataRequest, std::string("/api/game/hero-trial/quest/claim"));
}

Engine::Task<HeroTrialClaimStageResponse> ModeRequests::HeroTrialClaimStage(
    HeroTrialClaimStageRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<HeroTrialClaimStageResponse>(
        dataRequest, std::string("/api/game/hero-trial/stage/claim"));
}

// ---- Deep bottom explorer ----

Engine::Task<DeepBottomExplorerResponseDto> ModeRequests::DeepBottomExplorerGetUserData() {
    // Fetches the player's explorer data with no request record; the two methods below change it
    // by POST.
    return ServerManager::Instance().UserApiGet<DeepBottomExplorerResponseDto>(
        std::string(kDeepBottom));
}

// The path is kDeepBottom with /claim-milestone added, written out as one literal. The {version}
// token is sent on to the core untouched and must be kept when the path is edited.
Engine::Task<ClaimDeepBottomExplorerMilestoneResponseDto>
ModeRequests::DeepBottomExplorerClaimMilestone(
    ClaimDeepBottomExplorerMilestoneRequestDto dataRequest) {
    return ServerManager::Instance().UserApiPost<ClaimDeepBottomExplorerMilestoneResponseDto>(
        std::move(dataRequest),
        std::string("/api/v{version}/game/daily-event/deep-bottom-explorer/claim-milestone"));
}

Engine::Task<ExchangeItemsDeepBottomExplorerResponseDto>
ModeRequests::DeepBottomExplorerExchangeItems(
    ExchangeItemsDeepBottomExplorerRequestDto dataRequest) {
    // Uses the same base again with /exchange-items, so a change of the base concerns this literal
    // as well.
    return ServerManager::Instance().UserApiPost<ExchangeItemsDeepBottomExplorerResponseDto>(
        std::move(dataRequest),
        std::string("/api/v{version}/game/daily-event/deep-bottom-explorer/exchange-items"));
}

// ---- Training camp ----

Engine::Task<TrainingCampUpdateResponse> ModeRequests::UpdateTrainingCamp(
    EmptyModelRequest dataRequest) {
    // Only reads the current camp data, although the method name speaks of an update, so nothing
    // is claimed by calling it.
    return ServerManager::Instance().UserApiGet<TrainingCampUpdateResponse>(
        dataRequest, GameApi("/training-camp/current-data"));
}

Engine::Task<ClaimQuestResponse> ModeRequests::ClaimTrainingCampQuest(
    ClaimTrainingCampQuestRequest dataRequest) {
    // Goes through UserApiPostAsyn, so a failed quest claim is already shown to the player when
    // the caller receives the response.
    return ServerManager::Instance().UserApiPostAsyn<ClaimQuestResponse>(
        std::move(dataRequest), GameApi("/training-camp/claim-quest"));
}

Engine::Task<ClaimQuestResponse> ModeRequests::ClaimSpecial(
    ClaimTrainingSpecialRequest dataRequest) {
    // Uses plain UserApiPost, so a failed special claim stays unseen unless the caller reports its
    // errorMessage, although the response type is the same as for the quest claim.
    return ServerManager::Instance().UserApiPost<ClaimQuestResponse>(
        dataRequest, GameApi("/training-camp/claim-special"));
}

}  // namespace Velkar

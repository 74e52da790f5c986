// The PvP and challenge mode endpoints of the server service: arena, prize hunt, tokens hunter,
// wall of honour and leader boards, hero trial, deep bottom explorer and training camp.
#include <string>
#include <string_view>

#include "net/endpoints/endpoint_paths.h"
#include "net/request/server_manager.h"
#include "records/battle/team_records.h"
#include "records/events/quest_wire.h"
#include "records/modes/modes_wire.h"

namespace Velkar {

namespace {

// Implements the competitive and challenge mode calls as ServerManager members, grouped by mode.
// Each method pairs a request record with a path and a response type, hands them to UserApiGet,
// UserApiPost or UserApiPostAsyn, and returns the resulting task without looking at the answer.
// Nothing is cached, so each call asks the core again. ModeRequests sends the same endpoints with
// its own copy of the paths, so a path change has to be made in both places.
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

Engine::Task<GetArenaFindMatchResponse> ServerManager::GetArenaFindMatch(
    ClassEmptyRequest dataRequest) {
    // The request record carries no choice of opponent, yet the call is still a POST, unlike the
    // prize-hunt reads below, which take the same record type and use GET.
    return UserApiPost<GetArenaFindMatchResponse>(dataRequest, GameApi("/arena/find-match"));
}

Engine::Task<BuyArenaTicketResponse> ServerManager::BuyArenaTicket(
    BuyArenaTicketRequest dataRequest) {
    return UserApiPost<BuyArenaTicketResponse>(dataRequest, GameApi("/arena/buy-tickets"));
}

Engine::Task<ChangeDefenderFormationPvpResponse> ServerManager::ChangeDefenderFormationPvp(
    ChangeDefenderFormationPvpRequest dataRequest) {
    // Uses the defender path, which is separate from the general formation path that
    // ChangePrizehuntFormation posts to. Mixing up the two constants would still compile, as both
    // are plain strings.
    return UserApiPost<ChangeDefenderFormationPvpResponse>(std::move(dataRequest),
                                                           std::string(kDefenderFormation));
}

Engine::Task<ClaimDailyRewardPvpResponse> ServerManager::ClaimDailyRewardPvp(
    ClaimDailyRewardPvpRequest dataRequest) {
    // This claim uses UserApiPostAsyn, which shows the common error box itself; the other arena
    // calls leave reporting to their callers.
    return UserApiPostAsyn<ClaimDailyRewardPvpResponse>(dataRequest,
                                                        GameApi("/arena/claim/daily-reward"));
}

Engine::Task<GetHistoryPvpResponse> ServerManager::GetHistoryPvp(GetHistoryPvpRequest dataRequest) {
    return UserApiPost<GetHistoryPvpResponse>(dataRequest, GameApi("/arena/history"));
}

Engine::Task<GetPvpLeaderBoardResponse> ServerManager::GetPvpLeaderBoard(
    GetPvpLeaderBoardRequest dataRequest) {
    return UserApiPost<GetPvpLeaderBoardResponse>(dataRequest, GameApi("/arena/leaderboard"));
}

// Shares its response type with GetPvpLeaderBoard but ranks by the elo-change path, so one list
// view can show both boards while the request types keep the calls apart.
Engine::Task<GetPvpLeaderBoardResponse> ServerManager::GetDailyRankingLeaderBoard(
    GetDailyRanking dataRequest) {
    return UserApiPost<GetPvpLeaderBoardResponse>(dataRequest,
                                                  GameApi("/arena/elo-change/leaderboard"));
}

// ---- Prize hunt ----

Engine::Task<ChangeDefenderFormationPvpResponse> ServerManager::ChangePrizehuntFormation(
    ChangeFormationRequest dataRequest) {
    // Takes the general formation request but answers with the defender formation's response type,
    // so callers of both formation changes read the same record.
    return UserApiPost<ChangeDefenderFormationPvpResponse>(std::move(dataRequest),
                                                           std::string(kFormation));
}

Engine::Task<GetPrizeHistoryResponse> ServerManager::GetPrizeHuntHistory(
    ClassEmptyRequest dataRequest) {
    return UserApiGet<GetPrizeHistoryResponse>(dataRequest, GameApi("/prize-hunt/history"));
}

// Only reads the claim progress; the claim itself is the POST in ClaimRewardPrizeHunt, on the same
// path without /progress.
Engine::Task<PrizeHuntClaimRewardHistoryResponseDto> ServerManager::GetProgressPrizeHuntReward(
    ClassEmptyRequest dataRequest) {
    return UserApiGet<PrizeHuntClaimRewardHistoryResponseDto>(
        dataRequest, GameApi("/prize-hunt/claim-reward/progress"));
}

Engine::Task<ClaimPrizeHuntResponse> ServerManager::ClaimRewardPrizeHunt(
    ClaimPrizeHuntRequest dataRequest) {
    return UserApiPost<ClaimPrizeHuntResponse>(std::move(dataRequest),
                                               GameApi("/prize-hunt/claim-reward"));
}

// ---- Tokens hunter ----

Engine::Task<TokensHunterDataResponse> ServerManager::GetTokensHunterData() {
    // Uses the UserApiGet overload that takes a path alone, as this call has no request record.
    return UserApiGet<TokensHunterDataResponse>(std::string(kTokensHunter));
}

// Sends no parameters, so the caller has no say in which bot comes back.
Engine::Task<TokensHunterFindBotResponse> ServerManager::TokensHunterFindBot() {
    return UserApiGet<TokensHunterFindBotResponse>(GameApi("/tokens-hunter/find-bot"));
}

// A GET on a path that asks for a new roll, so an automatic repeat is not the same as reading the
// data again.
Engine::Task<TokensHunterRerollResponse> ServerManager::TokensHunterReroll() {
    return UserApiGet<TokensHunterRerollResponse>(GameApi("/tokens-hunter/re-roll"));
}

Engine::Task<TokensHunterBuyTicketResponse> ServerManager::TokensHunterBuyTicket(
    TokensHunterBuyTicketRequest dataRequest) {
    return UserApiPost<TokensHunterBuyTicketResponse>(dataRequest,
                                                      GameApi("/tokens-hunter/buy-tickets"));
}

// Belongs to the tokens hunter although the name does not say so; the prize hunt has its own claim
// method above.
Engine::Task<TokensHunterClaimMilestoneResponse> ServerManager::ClaimMilestoneRewards(
    TokensHunterClaimMilestoneRequest dataRequest) {
    return UserApiPost<TokensHunterClaimMilestoneResponse>(
        std::move(dataRequest), GameApi("/tokens-hunter/claim-milestone-rewards"));
}

Engine::Task<TokensHunterExchangeResponse> ServerManager::ExchangeTokensHunterRewards(
    TokensHunterExchangeRequest dataRequest) {
    // The sub-paths in this section are written out and not derived from kTokensHunter, so
    // renaming the base means changing each of them as well.
    return UserApiPost<TokensHunterExchangeResponse>(std::move(dataRequest),
                                                     GameApi("/tokens-hunter/exchange-rewards"));
}

// ---- Wall of honour and leader boards ----

Engine::Task<WohResponse> ServerManager::WoHData() {
    // Reads the bare leader-board path; GetAllLeaderBoard and GetLeaderBoardDetail use the
    // sub-paths /all and /detail with their own response types.
    return UserApiGet<WohResponse>(std::string(kLeaderBoard));
}

Engine::Task<GetAllLeaderBoardResponse> ServerManager::GetAllLeaderBoard(
    GetAllLeaderBoardRequest dataRequest) {
    return UserApiGet<GetAllLeaderBoardResponse>(dataRequest, GameApi("/leader-board/all"));
}

// Posts its selection, while the two reads above are GETs.
Engine::Task<GetLeaderBoardDetailResponse> ServerManager::GetLeaderBoardDetail(
    GetLeaderBoardDetailRequest dataRequest) {
    return UserApiPost<GetLeaderBoardDetailResponse>(std::move(dataRequest),
                                                     GameApi("/leader-board/detail"));
}

// ---- Hero trial ----

Engine::Task<HeroTrialResponse> ServerManager::HeroTrialData() {
    // The explicit std::string turns the constexpr view into an owning string for the request.
    return UserApiGet<HeroTrialResponse>(std::string(kHeroTrial));
}

Engine::Task<HeroTrialClaimQuestResponse> ServerManager::HeroTrialClaimQuest(
    HeroTrialClaimQuestRequest dataRequest) {
    // Spelled out in full, since GameApi is not used for the hero trial. It equals kHeroTrial
    // followed by /quest/claim, so a new base must be entered here and in HeroTrialClaimStage too.
    return UserApiPost<HeroTrialClaimQuestResponse>(
        dataRequest, std::string("/api/game/hero-trial/quest/claim"));
}

Engine::Task<HeroTrialClaimStageResponse> ServerManager::HeroTrialClaimStage(
    HeroTrialClaimStageRequest dataRequest) {
    return UserApiPost<HeroTrialClaimStageResponse>(
        dataRequest, std::string("/api/game/hero-trial/stage/claim"));
}

// ---- Deep bottom explorer ----

Engine::Task<DeepBottomExplorerResponseDto> ServerManager::DeepBottomExplorerGetUserData() {
    return UserApiGet<DeepBottomExplorerResponseDto>(std::string(kDeepBottom));
}

// Claims a milestone on the path kDeepBottom followed by /claim-milestone. The literal repeats
// that base, {version} token included, so the two have to change together.
Engine::Task<ClaimDeepBottomExplorerMilestoneResponseDto>
ServerManager::DeepBottomExplorerClaimMilestone(
    ClaimDeepBottomExplorerMilestoneRequestDto dataRequest) {
    return UserApiPost<ClaimDeepBottomExplorerMilestoneResponseDto>(
        std::move(dataRequest),
        std::string("/api/v{version}/game/daily-event/deep-bottom-explorer/claim-milestone"));
}

Engine::Task<ExchangeItemsDeepBottomExplorerResponseDto>
ServerManager::DeepBottomExplorerExchangeItems(
    ExchangeItemsDeepBottomExplorerRequestDto dataRequest) {
    // Follows the same pattern as the milestone claim, with /exchange-items as the last segment.
    return UserApiPost<ExchangeItemsDeepBottomExplorerResponseDto>(
        std::move(dataRequest),
        std::string("/api/v{version}/game/daily-event/deep-bottom-explorer/exchange-items"));
}

// ---- Training camp ----

Engine::Task<TrainingCampUpdateResponse> ServerManager::UpdateTrainingCamp(
    EmptyModelRequest dataRequest) {
    // Despite its name, this is a GET of the current camp data and sends no change; the two claims
    // below are the calls that post.
    return UserApiGet<TrainingCampUpdateResponse>(dataRequest,
                                                  GameApi("/training-camp/current-data"));
}

Engine::Task<ClaimQuestResponse> ServerManager::ClaimTrainingCampQuest(
    ClaimTrainingCampQuestRequest dataRequest) {
    // Shows the common error box itself through UserApiPostAsyn, whereas ClaimSpecial, with the
    // same response type, leaves the error to its caller. Code that handles both has to keep that
    // difference in mind.
    return UserApiPostAsyn<ClaimQuestResponse>(std::move(dataRequest),
                                               GameApi("/training-camp/claim-quest"));
}

Engine::Task<ClaimQuestResponse> ServerManager::ClaimSpecial(
    ClaimTrainingSpecialRequest dataRequest) {
    return UserApiPost<ClaimQuestResponse>(dataRequest, GameApi("/training-camp/claim-special"));
}

}  // namespace Velkar

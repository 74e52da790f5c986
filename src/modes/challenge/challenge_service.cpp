/*
 * Posts the challenge mode's two requests and applies what the server answers. Both hold a loading
 * session just for the time of the request and show the error box themselves, so callers need only
 * look at the returned value. ReportResult hands the stage back without storing it in
 * ChallengeUtil, while ClaimRewards marks the milestones there itself.
 */
#include "modes/challenge/challenge_service.h"

#include <memory>
#include <string>

#include "modes/challenge/challenge_util.h"
#include "modes/common/mode_screen.h"
#include "net/endpoints/endpoint_paths.h"
#include "net/request/server_manager.h"
#include "records/modes/challenge_wire.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "services/analytics/analytic_manager.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

constexpr std::string_view kFeature = "challenge";
constexpr std::string_view kBattleResultPath = "/challenge/battle-result";
constexpr std::string_view kClaimRewardsPath = "/challenge/claim-rewards";

}  // namespace

Engine::Task<std::optional<ChallengeStage>> ChallengeService::ReportResult(int stage,
                                                                           std::string challengeId,
                                                                           int starFlags) {
    ServerManager& server = ServerManager::Instance();
    ChallengeBattleResultResponse answer;
    {
        LoadingSession loading;
        answer = co_await server.UserApiPost<ChallengeBattleResultResponse>(
            ChallengeBattleResultRequest{
                .stageId = stage, .challengeId = std::move(challengeId), .starFlags = starFlags},
            GameApi(kBattleResultPath));
    }
    if (answer.Failed()) {
        co_await server.ShowErrorBox(answer);
        co_return std::nullopt;
    }
    // Done before the stage is checked, so rewards are handled even when the answer carries no
    // stage.
    server.HandleRewardResponse(answer);
    if (!answer.success || !answer.stage) co_return std::nullopt;
    co_return *answer.stage;
}

Engine::Task<bool> ChallengeService::ClaimRewards() {
    ServerManager& server = ServerManager::Instance();
    ChallengeClaimRewardsResponse answer;
    {
        LoadingSession loading;
        answer = co_await server.UserApiPost<ChallengeClaimRewardsResponse>(
            ChallengeClaimRewardsRequest{}, GameApi(kClaimRewardsPath));
    }
    if (!answer.errorMessage.empty()) {
        co_await server.ShowErrorBox(answer);
        co_return false;
    }
    // The milestones are marked and the inventory updated before the popup is awaited, so both are
    // current while it is open.
    ChallengeUtil::MilestoneClaimedUpdate(answer.rewards);
    for (const auto& [id, amount] : answer.inventoryUpdate) server.UpdateInventoryItem(id, amount);
    AnalyticManager::AnalyticEarnCurrency(answer.itemClaimed, std::string(kFeature));
    // A claim without items is still a success; it just has nothing to show.
    if (answer.itemClaimed.Empty()) co_return true;
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    for (const auto& [id, amount] : answer.itemClaimed) popup->DictRewardItems.Set(id, amount);
    co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), popup);
    co_return true;
}

}  // namespace Velkar

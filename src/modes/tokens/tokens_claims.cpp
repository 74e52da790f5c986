/*
 * Handles the server's answers to token claims in shared steps: a reward is merged into the save,
 * logged and then shown, while a refusal goes to the error box. The record belongs to the current
 * manager, so callers get a pointer to it and not a copy.
 */
#include "modes/tokens/tokens_claims.h"

#include <memory>
#include <string>

#include "modes/tokens/tokens_hunter_manager.h"
#include "net/request/server_manager.h"
#include "screens/manager/scene_manager.h"
#include "services/analytics/analytic_manager.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

constexpr std::string_view kFeature = "f_token_hunter";

}  // namespace

const TokensHunterData* TokensRecord() {
    const TokensHunterManager* manager = TokensHunterManager::Instance();
    return manager ? manager->Record() : nullptr;
}

Engine::Task<> ReloadTokensRecord() {
    if (TokensHunterManager* manager = TokensHunterManager::Instance())
        co_await manager->GetTokensHunterData();
}

void KeepTokensReward(const BaseResponse& answer) {
    ServerManager::Instance().HandleRewardResponse(answer);
    AnalyticManager::AnalyticEarnCurrency(answer.rewards, std::string(kFeature));
}

// The answer is taken by value so that it lives in the coroutine while the popup opens.
Engine::Task<> ShowTokensReward(BaseResponse answer) {
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    popup->DictRewardItems = answer.rewards;
    co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), popup);
}

Engine::Task<> TakeTokensReward(BaseResponse answer) {
    // Kept before the popup is awaited, so the save already holds the reward while it is shown.
    // Only the last use moves the answer.
    KeepTokensReward(answer);
    co_await ShowTokensReward(std::move(answer));
}

Engine::Task<> ShowTokensRefusal(BaseResponse answer) {
    co_await ServerManager::Instance().ShowErrorBox(answer.errorCode, answer.errorCode,
                                                    answer.errorMessage, std::string());
}

}  // namespace Velkar

/*
 * Keeps the server's last word on the player's online time and claimed rewards, and works out from
 * it which rewards are ready, claimed or counting. Load publishes a new keeper and fills it with
 * the check request; ClaimReward later writes its answer into the same cached object that Data()
 * hands out. The functions in OnlineRewardRules store nothing: they compare the state passed in
 * with config rows.
 */
#include "events/timed/online_reward_manager.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/state/game_data.h"
#include "net/endpoints/endpoint_paths.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/events/login_event_config.h"
#include "records/net/request_records.h"

namespace Velkar {

namespace {

const std::string kCheckPath = GameApi("/claim/check/online-reward");
const std::string kClaimPath = GameApi("/claim/online-reward");
constexpr std::int64_t kSecondsPerMinute = 60;

// Created on first use and empty until Load has run, so Current() can return null.
std::shared_ptr<OnlineRewardManager>& Held() {
    static std::shared_ptr<OnlineRewardManager> keeper;
    return keeper;
}

}  // namespace

std::shared_ptr<OnlineRewardManager> OnlineRewardManager::Current() {
    return Held();
}

Engine::Task<> OnlineRewardManager::Load() {
    auto keeper = Engine::Make<OnlineRewardManager>();
    // Published before the data arrives: during the load, and after a failed one, Current()
    // already returns this keeper.
    Held() = keeper;
    co_await keeper->InitData();
}

Engine::Task<> OnlineRewardManager::InitData() {
    auto keep = Self<OnlineRewardManager>();
    // An empty answer stands in while the request runs, so Data() has an object to return in the
    // meantime.
    temporary.SetData(KEY_ONLINE_REWARD, std::make_shared<OnlineRewardCheckResponse>());
    temporary.SetChange(KEY_ONLINE_REWARD);
    // A null result means the server refused and the error box has been shown; the throw passes
    // the failure on to whoever awaits Load.
    if (!co_await GetOnlineRewardData()) throw std::runtime_error(kLoadFailed);
}

Engine::Task<std::shared_ptr<OnlineRewardCheckResponse>>
OnlineRewardManager::GetOnlineRewardData() {
    auto keep = Self<OnlineRewardManager>();
    ServerManager& server = ServerManager::Instance();
    OnlineRewardCheckResponse answer =
        co_await server.UserApiPost<OnlineRewardCheckResponse>(EmptyRequest{}, kCheckPath);
    if (answer.Failed()) {
        co_await server.ShowErrorBox(answer);
        co_return nullptr;
    }
    auto stored = std::make_shared<OnlineRewardCheckResponse>(std::move(answer));
    // Puts a new object in the store, so a pointer taken from Data() earlier keeps the old state.
    // ClaimReward changes the cached object in place instead, and earlier holders see that.
    temporary.SetData(KEY_ONLINE_REWARD, stored);
    co_return stored;
}

Engine::Task<std::shared_ptr<OnlineRewardClaimResponse>> OnlineRewardManager::ClaimReward(
    OnlineRewardClaimRequest dataRequest) {
    auto keep = Self<OnlineRewardManager>();
    ServerManager& server = ServerManager::Instance();
    OnlineRewardClaimResponse answer =
        co_await server.UserApiPost<OnlineRewardClaimResponse>(dataRequest, kClaimPath);
    if (answer.Failed()) {
        co_await server.ShowErrorBox(answer);
        co_return nullptr;
    }
    server.HandleRewardResponse(answer);
    // The cached check answer takes the claim's state, field by field.
    auto cached = Data();
    if (!cached) {
        cached = std::make_shared<OnlineRewardCheckResponse>();
        temporary.SetData(KEY_ONLINE_REWARD, cached);
    }
    // The casts limit this assignment to the BaseResponse part. The other fields are copied by
    // hand below, so a field added to both answers needs its own line here.
    static_cast<BaseResponse&>(*cached) = static_cast<const BaseResponse&>(answer);
    cached->isValid = answer.isValid;
    cached->totalOnlineSeconds = answer.totalOnlineSeconds;
    cached->claimed = answer.claimed;
    // The move comes last because the lines above still read the answer.
    co_return std::make_shared<OnlineRewardClaimResponse>(std::move(answer));
}

std::shared_ptr<OnlineRewardCheckResponse> OnlineRewardManager::Data() const {
    return temporary.GetTempData<std::shared_ptr<OnlineRewardCheckResponse>>(KEY_ONLINE_REWARD)
        .value_or(nullptr);
}

namespace OnlineRewardRules {

// Both sides count seconds and the limit is inclusive: a row that requires 600 is ready at exactly
// 600.
bool IsReady(const OnlineRewardCheckResponse& state, const OnlineRewardConfig& row) {
    return state.totalOnlineSeconds >= row.totalTimeRequire;
}

// An id the server did not list counts as not claimed.
bool IsClaimed(const OnlineRewardCheckResponse& state, int id) {
    return state.claimed.Get(id, false);
}

bool IsCounting(const OnlineRewardCheckResponse& state, const OnlineRewardConfig& row) {
    const ConfigAll* config = GameData::TryConfig();
    if (config == nullptr) return false;
    // Only the first unreached row in table order can count down, which relies on the table rising
    // by required time. With 700 seconds online and rows at 300, 600, 1200 and 1800, just the 1200
    // row gives true. Once every row is reached, none does.
    for (const auto& candidate : config->OnlineRewardConfig) {
        if (candidate && candidate->totalTimeRequire > state.totalOnlineSeconds)
            return candidate.TryGet() == &row || candidate->id == row.id;
    }
    return false;
}

bool CanClaimAll(const OnlineRewardCheckResponse& state) {
    const ConfigAll* config = GameData::TryConfig();
    if (config == nullptr) return false;
    // One ready, unclaimed row is enough for true.
    for (const auto& row : config->OnlineRewardConfig)
        if (row && IsReady(state, *row) && !IsClaimed(state, row->id)) return true;
    return false;
}

// Splits seconds without padding: 125 shows as 2m:5s. A negative value would print a minus sign,
// so callers should stop at 0.
std::string CountdownText(std::int64_t remaining) {
    return fmt::format("<color=#b2d175>{}m:{}s</color>", remaining / kSecondsPerMinute,
                       remaining % kSecondsPerMinute);
}

}  // namespace OnlineRewardRules

}  // namespace Velkar

/*
 * Keeps a mark in server time past which the idle loot has to be asked for again. GetIdleResponse
 * moves the mark when the server answers, NeedRefresh compares it with the server clock, and
 * FroceNeedRefresh sets it directly. The static readers work from the save, the VIP table and the
 * clock, and never touch the mark.
 */
#include "campaign/idle/idle_chest_reward_repository.h"
#include "net/endpoints/campaign/campaign_requests.h"

#include <algorithm>

#include "campaign/idle/idle_rules.h"
#include "core/state/game_data.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/shop/vip_config.h"

namespace Velkar {
namespace {

// A moment in Unix milliseconds, not a duration. Without a save it is 0, so
// CurrentCooldownInSeconds counts from 1970 and in practice returns the VIP maximum.
std::int64_t TotalIdleTime() {
    const User* save = GameData::TrySave();
    if (!save || !save->progress || !save->progress->currentIdleReward) return 0;
    return save->progress->currentIdleReward->totalIdleTime;
}

}  // namespace

bool IdleChestRewardResponsitory::NeedRefresh() const {
    return nextTimeRefresh < GameData::ServerUnixMsNow();
}

void IdleChestRewardResponsitory::FroceNeedRefresh(std::int64_t afterNow) {
    nextTimeRefresh = GameData::ServerUnixMsNow() + afterNow;
}

Engine::Task<std::optional<CheckIdleRewardResponse>>
IdleChestRewardResponsitory::GetIdleResponse() {
    CheckIdleRewardResponse answer =
        co_await CampaignRequests::CheckIdleReward(CheckIdleRewardRequest{});
    // The mark and the cached items stay as they were, so a list that was stale still counts as
    // stale.
    if (answer.Failed()) co_return std::nullopt;
    nextTimeRefresh = NextWholeIdleMinute(TotalIdleTime(), GameData::ServerUnixMsNow());
    currentData = answer.rewards;
    co_return answer;
}

std::int64_t IdleChestRewardResponsitory::MaxIdleTime() {
    const ConfigAll& config = GameData::Config();
    if (config.VipConfig.empty()) return 0;
    const User* save = GameData::TrySave();
    const int vip = save && save->progress ? save->progress->currentLevelVip : 0;
    const std::size_t index =
        std::min<std::size_t>(std::size_t(std::max(0, vip)), config.VipConfig.size() - 1);
    return config.VipConfig[index]->maxIdleTime;
}

std::int64_t IdleChestRewardResponsitory::CurrentCooldownInSeconds() {
    const std::int64_t idle = (GameData::ServerUnixMsNow() - TotalIdleTime()) / 1000;
    return std::min(MaxIdleTime(), idle);
}

}  // namespace Velkar

/*
 * Keeps the leader board in a temporary cache and derives the arena's badges by comparing current
 * values with the ones last seen. InitData and the two Refresh methods move the last-seen values
 * forward, while the checks leave them alone. Rewards depend on the cached board's selfRank, so
 * without a board there is no reward badge.
 */
#include "modes/arena/arena_manager.h"
#include "net/endpoints/modes/mode_requests.h"

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "modes/arena/arena_rules.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/modes/arena_config.h"
#include "records/modes/modes_wire.h"

namespace Velkar {

namespace {

// Falls back to 0 when there is no save or it has no arena part.
int Multiplier() {
    const User* save = GameData::TrySave();
    return save && save->pvp ? save->pvp->multipleReward : 0;
}

std::optional<Item> RewardOfRank(int rank, bool daily) {
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return std::nullopt;
    return ArenaRules::BandReward(config->PvpRewardConfig, rank, daily, Multiplier());
}

}  // namespace

Engine::Task<> ArenaManager::InitData() {
    co_await InitLeaderBoard();
    // The cache is read instead of a result, since InitLeaderBoard reports no failure. With no
    // board cached, the last-seen values stay unset.
    if (const auto board = TempData()) {
        lastDailyReward = GetCurrentDailyRewards(board->selfRank);
        lastSeasonReward = GetCurrentSessionRewards(board->selfRank);
        lastHistory = GetLastestHistory();
    }
}

Engine::Task<> ArenaManager::InitLeaderBoard() {
    auto response =
        std::make_shared<GetPvpLeaderBoardResponse>(co_await ModeRequests::GetPvpLeaderBoard({}));
    if (response->Failed()) {
        Engine::LogInfo(Engine::LogChannel::General,
                        "There was an error while retrieving leader board data");
        co_return;
    }
    Store(response);
}

Engine::Task<std::shared_ptr<GetPvpLeaderBoardResponse>> ArenaManager::GetLeaderBoard() {
    auto response =
        std::make_shared<GetPvpLeaderBoardResponse>(co_await ModeRequests::GetPvpLeaderBoard({}));
    if (response->Failed()) {
        // The box shows on its own; the caller decides at once what follows.
        (void)ServerManager::Instance().ShowErrorBox(*response);
        co_return nullptr;
    }
    Store(response);
    co_return response;
}

// Ranks are written into the rows before caching, so readers of the cache find them set. An empty
// row still uses up its place: a row, a gap and a row get 1, nothing and 3.
void ArenaManager::Store(const std::shared_ptr<GetPvpLeaderBoardResponse>& response) {
    int rank = 0;
    for (const auto& entry : response->leaderBoard) {
        ++rank;
        if (entry) entry->rank = rank;
    }
    temporary.SetData(std::string(LEADER_BOARD), response);
}

std::shared_ptr<GetPvpLeaderBoardResponse> ArenaManager::TempData() const {
    return temporary
        .GetTempData<std::shared_ptr<GetPvpLeaderBoardResponse>>(std::string(LEADER_BOARD))
        .value_or(nullptr);
}

std::optional<Item> ArenaManager::GetCurrentDailyRewards(int selfRank) const {
    return RewardOfRank(selfRank, true);
}

std::optional<Item> ArenaManager::GetCurrentSessionRewards(int selfRank) const {
    return RewardOfRank(selfRank, false);
}

// Lit when either reward differs from the one last seen, for example after a rank change into
// another band.
bool ArenaManager::CheckReddotRewards() const {
    const auto board = TempData();
    if (!board) return false;
    return ArenaRules::RewardsDiffer(GetCurrentDailyRewards(board->selfRank), lastDailyReward) ||
           ArenaRules::RewardsDiffer(GetCurrentSessionRewards(board->selfRank), lastSeasonReward);
}

bool ArenaManager::CheckReddotHistory() {
    // The answer is taken before the mark is cleared; the other way round, the mark could not hold
    // back the badge on this call.
    const bool lit = PeekReddotHistory();
    if (lastHistory && GetLastestHistory()) isCheckReddotHistory = false;
    return lit;
}

// With no defence seen before, any defence lights the badge. Otherwise start times decide: last
// seen 100 and newest 200 light it, 100 and 100 do not.
bool ArenaManager::PeekReddotHistory() const {
    const Ref<PvpReport> newest = GetLastestHistory();
    if (!lastHistory) return static_cast<bool>(newest);
    if (!newest) return false;
    if (isCheckReddotHistory) return false;
    return newest->startAt != lastHistory->startAt;
}

Ref<PvpReport> ArenaManager::GetLastestHistory() const {
    const User* save = GameData::TrySave();
    if (!save || !save->pvp) return nullptr;
    return ArenaRules::LatestDefence(save->pvp->history, save->id);
}

// Takes the current rewards as seen, which puts out the reward badge until they change again.
void ArenaManager::RefreshRewards() {
    const auto board = TempData();
    if (!board) return;
    lastDailyReward = GetCurrentDailyRewards(board->selfRank);
    lastSeasonReward = GetCurrentSessionRewards(board->selfRank);
}

void ArenaManager::RefreshHistory() {
    // The mark holds the badge back until CheckReddotHistory next runs with both a seen and a
    // newest defence present.
    isCheckReddotHistory = true;
    lastHistory = GetLastestHistory();
}

}  // namespace Velkar

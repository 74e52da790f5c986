// The arena's per-login state: the cached season leader board, the reward of a rank, and what
// the reward and record badges compare with (the rewards and the newest defence last seen).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/containers/temporary.h"
#include "core/registry/ingame_registry.h"
#include "engine/object/object.h"
#include "engine/task/task.h"
#include "records/core/items.h"

namespace Velkar {

struct GetPvpLeaderBoardResponse;
struct PvpReport;

class ArenaManager : public Engine::Object, public SingletonIngameHandler<ArenaManager> {
public:
    static constexpr std::string_view LEADER_BOARD = "LEADER_BOARD";

    // At loading: the leader board, then the current rewards and the newest defence as seen, so
    // that nothing counts as new right after log-in.
    Engine::Task<> InitData();
    // Loads and caches the board; a failure is only logged.
    Engine::Task<> InitLeaderBoard();
    // Always asks the server; caches and yields the answer. A failure shows the error box and
    // yields none, leaving the cache as it was.
    Engine::Task<std::shared_ptr<GetPvpLeaderBoardResponse>> GetLeaderBoard();
    // The cached board, or null.
    std::shared_ptr<GetPvpLeaderBoardResponse> TempData() const;

    // The first daily (season) reward item of the rank's band times the arena's multiplier.
    std::optional<Item> GetCurrentDailyRewards(int selfRank) const;
    std::optional<Item> GetCurrentSessionRewards(int selfRank) const;

    bool CheckReddotRewards() const;
    // The first test after the record was opened answers no badge.
    bool CheckReddotHistory();
    // What CheckReddotHistory answers now, leaving the mark of the opened record in place.
    bool PeekReddotHistory() const;
    // The newest saved report in which another player attacked; null when none.
    Ref<PvpReport> GetLastestHistory() const;
    void RefreshRewards();
    void RefreshHistory();

    const std::optional<Item>& LastDailyReward() const { return lastDailyReward; }
    const std::optional<Item>& LastSeasonReward() const { return lastSeasonReward; }

private:
    // Numbers the rows by their place and caches the answer.
    void Store(const std::shared_ptr<GetPvpLeaderBoardResponse>& response);

    Temporary temporary;
    bool isCheckReddotHistory = false;
    std::optional<Item> lastDailyReward;
    std::optional<Item> lastSeasonReward;
    Ref<PvpReport> lastHistory;
};

// The arena's second per-login manager; it holds nothing.
class ArenaUtil : public SingletonIngameHandler<ArenaUtil> {};

}  // namespace Velkar

// The free-ad rewards' one set of rules and requests, used by the free-rewards panel and by the
// ad rewards popup alike: which rows show, what a row's button does, the report of a watched
// video and the claim of a full row.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/task/task.h"
#include "records/core/record_types.h"

namespace Velkar {

namespace Engine {
class Object;
}
class ItemWatchAds;
struct FreeAdRewardConfig;
struct FreeAdRewardProgress;

namespace FreeAdRewards {

// The save's entries that have a configuration row, in save order.
std::vector<Ref<FreeAdRewardProgress>> ShownEntries();
// The save's entry and the configuration row of `id`; empty when there is none.
Ref<FreeAdRewardProgress> EntryOf(const std::string& id);
Ref<FreeAdRewardConfig> RowOf(const std::string& id);

enum class Tap { Nothing, WatchVideo, Claim };
// A claimed row does nothing; a full row (one whose claim was refused) claims, so its reward is
// not lost; any other row plays a video.
Tap TapOf(const FreeAdRewardProgress& progress, const FreeAdRewardConfig& config);

// Plays a rewarded video; `watched` runs once it has been seen to the end, unless `owner` has
// gone by then. Without a loaded video the ad service shows its toast and nothing is counted.
void PlayVideo(std::weak_ptr<Engine::Object> owner, std::function<void()> watched);

// Reports one watched video of `id` to the server and counts it in the save. True when the row
// is full now and should be claimed; a refusal shows the error box and counts nothing.
Engine::Task<bool> ReportWatched(std::string id);

// Claims the full row `id`: the answer is merged, the reward popup shows the row's configured
// reward and the earnings are logged. The row is marked claimed once the server has paid it; a
// refusal (its box shown by the request) leaves it full and claimable. True when it was paid.
Engine::Task<bool> Claim(std::string id);

}  // namespace FreeAdRewards

// The reaction to a row's button, for a screen or panel that lists free-ad rewards: a tap plays
// a video or claims a full row, the video that fills a row claims it at once, and nothing else
// starts while a report or a claim is under way. The host redraws its rows after each change.
template <class Host>
class FreeAdRewardRows : public Host {
public:
    void OnClickItem(ItemWatchAds& row);
    Engine::Task<> OnWatchAds(std::string id);
    Engine::Task<> OnClaim(std::string id);

protected:
    virtual void RedrawRows() = 0;

private:
    bool busy = false;
};

}  // namespace Velkar

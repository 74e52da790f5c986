// The online-time rewards of the first three days: the server's count of online seconds and the
// rewards taken, with the check and claim requests.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/containers/temporary.h"
#include "engine/object/object.h"
#include "engine/task/task.h"
#include "records/events/login_event_wire.h"

namespace Velkar {

struct OnlineRewardConfig;

// A plain keeper that the home screen's check makes anew; its cache starts from an empty answer
// (nothing taken, no seconds), so the bubbles can be drawn before the server has answered.
class OnlineRewardManager : public Engine::Object {
public:
    static constexpr const char* KEY_ONLINE_REWARD = "KEY_ONLINE_REWARD";
    static constexpr const char* kLoadFailed =
        "There was an error while retrieving online reward data";

    static std::shared_ptr<OnlineRewardManager> Current();
    // Makes a new keeper, keeps it as the current one and loads it; fails as InitData does.
    static Engine::Task<> Load();

    // Throws kLoadFailed when the check is refused.
    Engine::Task<> InitData();
    // The check; a refusal waits for the error box and answers null, keeping the cache.
    Engine::Task<std::shared_ptr<OnlineRewardCheckResponse>> GetOnlineRewardData();
    // The claim of one reward or (-1) of every ready one; the cache takes the answer's state.
    Engine::Task<std::shared_ptr<OnlineRewardClaimResponse>> ClaimReward(
        OnlineRewardClaimRequest dataRequest);
    // The cached check answer.
    std::shared_ptr<OnlineRewardCheckResponse> Data() const;

private:
    Temporary temporary;
};

// The rules every view of the online rewards reads from the cached state.
namespace OnlineRewardRules {
// Enough online seconds for the reward.
bool IsReady(const OnlineRewardCheckResponse& state, const OnlineRewardConfig& row);
// Marked taken; an id missing from the map is not taken.
bool IsClaimed(const OnlineRewardCheckResponse& state, int id);
// The first row, in table order, that still needs more seconds.
bool IsCounting(const OnlineRewardCheckResponse& state, const OnlineRewardConfig& row);
// Some row is ready and not taken.
bool CanClaimAll(const OnlineRewardCheckResponse& state);
// "<color=#b2d175>{m}m:{s}s</color>" for the seconds left.
std::string CountdownText(std::int64_t remaining);
}  // namespace OnlineRewardRules

}  // namespace Velkar

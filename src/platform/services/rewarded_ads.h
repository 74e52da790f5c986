// The rewarded-video ad network, and the stand-in that plays test ads.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/dispatcher.h"

namespace Velkar::Platform {

// Notices of the ad network for rewarded ads, always on the main loop.
struct RewardedAdCallbacks {
    std::function<void()> onInitialized;
    std::function<void(std::string adUnit)> onLoaded;
    std::function<void(std::string adUnit, std::string error)> onLoadFailed;
    std::function<void(std::string adUnit)> onDisplayed;
    std::function<void(std::string adUnit, std::string error)> onDisplayFailed;
    std::function<void(std::string adUnit)> onHidden;
    std::function<void(std::string adUnit)> onRewardReceived;
};

// Loads and shows rewarded videos of one ad network.
class RewardedAds {
public:
    virtual ~RewardedAds() = default;

    virtual void Initialize(std::string sdkKey, RewardedAdCallbacks callbacks) = 0;
    virtual void Load(std::string adUnit) = 0;
    virtual bool IsReady(const std::string& adUnit) const = 0;
    virtual void Show(std::string adUnit) = 0;
};

// How the player leaves the plainly marked test ad.
enum class TestAdOutcome { Watched, Closed, DisplayFailed };
using TestAdDialog =
    std::function<void(const std::string& adUnit, std::function<void(TestAdOutcome)> answer)>;

// Plays test ads against the sandbox; elsewhere the network never starts. A watched ad reports
// the reward and then that it was hidden; a closed one only that it was hidden.
class SandboxRewardedAds final : public RewardedAds {
public:
    SandboxRewardedAds(bool sandboxMode, Dispatcher dispatcher);
    ~SandboxRewardedAds() override;

    void Initialize(std::string sdkKey, RewardedAdCallbacks callbacks) override;
    void Load(std::string adUnit) override;
    bool IsReady(const std::string& adUnit) const override { return ready.contains(adUnit); }
    void Show(std::string adUnit) override;

    // The app shows its test-ad screen through this; without one every ad is watched.
    void SetTestAdDialog(TestAdDialog dialog);
    void QueueOutcome(TestAdOutcome outcome);
    // The next load fails with this error.
    void QueueLoadFailure(std::string error);

private:
    // `displayed` tells whether the show was already reported.
    void Finish(std::string adUnit, TestAdOutcome outcome, bool displayed);
    void Deliver(std::function<void(RewardedAdCallbacks&)> call);

    const bool sandboxMode;
    const Dispatcher dispatcher;
    std::shared_ptr<bool> alive;
    RewardedAdCallbacks callbacks;
    bool initialized = false;
    std::set<std::string> ready;
    std::deque<TestAdOutcome> outcomes;
    std::deque<std::string> loadFailures;
    TestAdDialog dialog;
};

}  // namespace Velkar::Platform

// Rewarded ads: one ad kept loaded, failed loads retried with a growing delay, and the caller
// told when the network granted the reward.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/task/task.h"

namespace Velkar::Platform {
class RewardedAds;
}

namespace Velkar {

// The ad component of the run. It only reports that an ad was watched to the end; what the
// reward is and whether it may be had is the calling feature's and the game server's.
class AppLovinAdsManager {
public:
    static constexpr std::string_view kSdkKey = "sandbox-rewarded-sdk";
    static constexpr std::string_view adUnitId = "0123456789abcdef";
    static constexpr int kMaxRetryExponent = 6;

    static AppLovinAdsManager& Instance();
    static AppLovinAdsManager* TryInstance();
    // Starts the network of this client (a new client starts over).
    static void Start(Platform::RewardedAds* network);
    static void Stop();

    // Shows a loaded ad and keeps the callback for its reward; with none ready, the toast
    // "STRING_ADS_NOT_READY" and the callback is never called.
    void ShowRewardedVideo(std::function<void(std::string adUnit)> callback);
    bool IsRewardedAdReady() const;
    void LoadRewardedAd();
    void RecheckData() { AvailableFastRewardCount = 2; }

    // Seconds before the next load after `failures` failures in a row: 2, 4, ... 64.
    static double RetryDelaySeconds(int failures);
    int RetryAttempt() const { return retryAttempt; }
    int AvailableFastRewardCount = 0;

private:
    explicit AppLovinAdsManager(Platform::RewardedAds* network);
    void OnInitialized();
    Engine::Task<> RetryLoad(std::shared_ptr<bool> alive, double delayMs);

    Platform::RewardedAds* network;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    int retryAttempt = 0;
    std::function<void(std::string)> onWatchAdsFinish;
};

}  // namespace Velkar

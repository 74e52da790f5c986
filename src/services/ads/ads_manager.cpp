/*
 * Holds the single ad manager, which asks the network for a rewarded ad, shows it on request and
 * passes the reward to the caller. Start builds the manager, and its constructor hands the network
 * the callbacks that then drive loading. Initialization, a closed ad and a failed display each
 * load again at once, while a failed load waits in RetryLoad. Callbacks and waiting retries watch
 * the manager's alive token, so those that arrive after Stop or a new Start do nothing.
 */
#include "services/ads/ads_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "engine/task/wait.h"
#include "platform/services/rewarded_ads.h"
#include "screens/common/screen_texts.h"
#include "screens/overlay/toast_message.h"

namespace Velkar {

using ScreenTexts::Tr;

namespace {
std::unique_ptr<AppLovinAdsManager> instance;
}  // namespace

AppLovinAdsManager& AppLovinAdsManager::Instance() {
    if (!instance) throw std::logic_error("the ad service is not started");
    return *instance;
}

AppLovinAdsManager* AppLovinAdsManager::TryInstance() {
    return instance.get();
}

void AppLovinAdsManager::Start(Platform::RewardedAds* network) {
    // The new manager is built, and has called Initialize, before the old one is destroyed.
    instance.reset(new AppLovinAdsManager(network));
}

void AppLovinAdsManager::Stop() {
    instance.reset();
}

AppLovinAdsManager::AppLovinAdsManager(Platform::RewardedAds* network) : network(network) {
    // Without a network the manager still exists: loads do nothing and no ad is ever ready.
    if (!network) return;
    std::weak_ptr<bool> weak = alive;
    Platform::RewardedAdCallbacks callbacks;
    callbacks.onInitialized = [this, weak] {
        if (!weak.expired()) OnInitialized();
    };
    callbacks.onLoaded = [this, weak](std::string) {
        if (!weak.expired()) retryAttempt = 0;
    };
    callbacks.onLoadFailed = [this, weak](std::string, std::string error) {
        if (weak.expired()) return;
        ++retryAttempt;
        Engine::LogDebug(Engine::LogChannel::Platform, "rewarded ad failed to load: {}", error);
        RetryLoad(alive, RetryDelaySeconds(retryAttempt) * 1000.0);
    };
    callbacks.onDisplayFailed = [this, weak](std::string, std::string) {
        if (!weak.expired()) LoadRewardedAd();
    };
    callbacks.onHidden = [this, weak](std::string) {
        if (!weak.expired()) LoadRewardedAd();
    };
    callbacks.onRewardReceived = [this, weak](std::string adUnit) {
        if (!weak.expired() && onWatchAdsFinish) onWatchAdsFinish(adUnit);
    };
    network->Initialize(std::string(kSdkKey), std::move(callbacks));
}

void AppLovinAdsManager::OnInitialized() {
    Engine::LogDebug(Engine::LogChannel::Platform, "the ad network started");
    LoadRewardedAd();
}

double AppLovinAdsManager::RetryDelaySeconds(int failures) {
    // The exponent is held between 1 and 6: one failure gives 2 s, three give 8 s, and the seventh
    // still gives 64 s.
    return std::pow(2.0, std::min(kMaxRetryExponent, std::max(failures, 1)));
}

Engine::Task<> AppLovinAdsManager::RetryLoad(std::shared_ptr<bool> held, double delayMs) {
    std::weak_ptr<bool> weak = held;
    // A coroutine keeps its parameters until it ends, so holding this reference through the wait
    // would stop the token from expiring.
    held.reset();
    co_await Engine::DelayRealtime(delayMs);
    if (weak.expired()) co_return;
    if (auto* manager = TryInstance()) manager->LoadRewardedAd();
}

void AppLovinAdsManager::LoadRewardedAd() {
    if (network) network->Load(std::string(adUnitId));
}

bool AppLovinAdsManager::IsRewardedAdReady() const {
    return network && network->IsReady(std::string(adUnitId));
}

void AppLovinAdsManager::ShowRewardedVideo(std::function<void(std::string)> callback) {
    // Cleared first, so a request that finds no ad leaves no earlier caller's callback waiting for
    // a reward.
    onWatchAdsFinish = nullptr;
    if (IsRewardedAdReady()) {
        // Stored before Show, so it is in place however soon the reward arrives.
        onWatchAdsFinish = std::move(callback);
        network->Show(std::string(adUnitId));
        return;
    }
    ToastMessageController::Show(Tr("STRING_ADS_NOT_READY"));
}

}  // namespace Velkar

/*
 * Plays the life of a rewarded ad without a network: `Initialize` stores the callbacks, `Load`
 * puts an ad unit into `ready`, and `Show` takes it out and ends in `Finish`. Notices are posted
 * through `Deliver`, except those that follow a dialog's answer, which `Finish` makes directly.
 * Queued failures and outcomes are used up in the order they were added.
 */
#include "platform/services/rewarded_ads.h"

#include "engine/log/log.h"

namespace Velkar::Platform {

SandboxRewardedAds::SandboxRewardedAds(bool sandboxMode, Dispatcher dispatcher)
    : sandboxMode(sandboxMode),
      dispatcher(std::move(dispatcher)),
      alive(std::make_shared<bool>(true)) {}

SandboxRewardedAds::~SandboxRewardedAds() {
    *alive = false;
}

void SandboxRewardedAds::Deliver(std::function<void(RewardedAdCallbacks&)> call) {
    // The callbacks are looked up when the task runs, so a notice still waiting goes to the set
    // given by the latest `Initialize`.
    dispatcher([this, guard = alive, call = std::move(call)] {
        if (*guard) call(callbacks);
    });
}

void SandboxRewardedAds::Initialize(std::string sdkKey, RewardedAdCallbacks newCallbacks) {
    // Stored before the sandbox check because a later `Load` still reports its failure through
    // them.
    callbacks = std::move(newCallbacks);
    if (!sandboxMode) {
        Engine::LogWarning(Engine::LogChannel::Platform,
                           "ads: the ad network is unavailable outside the sandbox");
        return;
    }
    Deliver([this](RewardedAdCallbacks& c) {
        initialized = true;
        if (c.onInitialized) c.onInitialized();
    });
}

void SandboxRewardedAds::Load(std::string adUnit) {
    // This failure leaves `loadFailures` untouched, so a queued error waits for a load made after
    // initialization.
    if (!initialized) {
        Deliver([adUnit](RewardedAdCallbacks& c) {
            if (c.onLoadFailed) c.onLoadFailed(adUnit, "the ad network is not available");
        });
        return;
    }
    if (!loadFailures.empty()) {
        std::string error = std::move(loadFailures.front());
        loadFailures.pop_front();
        Deliver([adUnit, error](RewardedAdCallbacks& c) {
            if (c.onLoadFailed) c.onLoadFailed(adUnit, error);
        });
        return;
    }
    Deliver([this, adUnit](RewardedAdCallbacks& c) {
        // The unit becomes ready in the same task that reports it, so `IsReady` is already true
        // inside `onLoaded`.
        ready.insert(adUnit);
        if (c.onLoaded) c.onLoaded(adUnit);
    });
}

void SandboxRewardedAds::Show(std::string adUnit) {
    if (!ready.contains(adUnit)) {
        Deliver([adUnit](RewardedAdCallbacks& c) {
            if (c.onDisplayFailed) c.onDisplayFailed(adUnit, "no ad is loaded");
        });
        return;
    }
    // One load pays for one show, whatever the outcome; even a failed display needs a new `Load`.
    ready.erase(adUnit);
    // A queued outcome wins over the dialog, which is then not opened.
    if (!outcomes.empty()) {
        const TestAdOutcome outcome = outcomes.front();
        outcomes.pop_front();
        Deliver([this, adUnit, outcome](RewardedAdCallbacks&) { Finish(adUnit, outcome, false); });
        return;
    }
    if (!dialog) {
        Deliver([this, adUnit](RewardedAdCallbacks&) {
            Finish(adUnit, TestAdOutcome::Watched, false);
        });
        return;
    }
    Deliver([adUnit](RewardedAdCallbacks& c) {
        if (c.onDisplayed) c.onDisplayed(adUnit);
    });
    dialog(adUnit, [this, guard = alive, adUnit](TestAdOutcome outcome) {
        if (*guard) Finish(adUnit, outcome, true);
    });
}

void SandboxRewardedAds::Finish(std::string adUnit, TestAdOutcome outcome, bool displayed) {
    // With `displayed` false, Watched gives shown, reward, hidden, and Closed gives shown, hidden.
    // With `displayed` true the first notice is left out, as `Show` has already posted it.
    if (outcome == TestAdOutcome::DisplayFailed) {
        if (callbacks.onDisplayFailed) callbacks.onDisplayFailed(adUnit, "the test ad failed");
        return;
    }
    if (!displayed && callbacks.onDisplayed) callbacks.onDisplayed(adUnit);
    if (outcome == TestAdOutcome::Watched && callbacks.onRewardReceived) {
        callbacks.onRewardReceived(adUnit);
    }
    if (callbacks.onHidden) callbacks.onHidden(adUnit);
}

void SandboxRewardedAds::SetTestAdDialog(TestAdDialog newDialog) {
    dialog = std::move(newDialog);
}

void SandboxRewardedAds::QueueOutcome(TestAdOutcome outcome) {
    outcomes.push_back(outcome);
}

void SandboxRewardedAds::QueueLoadFailure(std::string error) {
    loadFailures.push_back(std::move(error));
}

}  // namespace Velkar::Platform

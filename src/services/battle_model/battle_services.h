// Platform services the battle screens use: analytics events and rewarded ads. The app binds
// them; unbound, events are only written to the log and no rewarded ad is ever ready.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/services/analytics.h"

namespace Velkar {

enum class UiClipId : std::int32_t;
enum class BgmId : std::int32_t;

// Sounds of the battle screens; without a sound manager (tests, tools) they do nothing.
namespace BattleSounds {
void StopUi(UiClipId clip, const void* player);
void Music(BgmId music, bool loop = true);
// Switches off the sound groups of both teams (the battle's voices and hits).
void TeamGroupsOff();
}  // namespace BattleSounds

struct BattleScreenServices {
    std::function<void(std::string, Platform::AnalyticsParameters)> logEvent;
    std::function<bool()> isRewardedAdReady;
    // Shows a rewarded ad; the callback says whether the player watched it to the end.
    std::function<void(std::function<void(bool watched)>)> showRewardedAd;

    static BattleScreenServices& Current();
    void LogEvent(std::string name, Platform::AnalyticsParameters parameters) const;
    bool IsRewardedAdReady() const { return isRewardedAdReady && isRewardedAdReady(); }
};

}  // namespace Velkar

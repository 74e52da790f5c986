/*
 * Supplies the logic of the developer panels as small functions that take their input as
 * arguments, so they run without a screen. The gesture detector is the one piece with memory: it
 * is fed a frame at a time and counts crossings between calls. The remaining functions format
 * information texts, select offers from the configuration, check input and read a stored account
 * override.
 */
#include "boot/dev/dev_rules.h"

#include <cmath>
#include <cstdlib>

#include "engine/text/format.h"
#include "platform/storage/preferences.h"
#include "records/core/config_all.h"
#include "records/shop/bundle_config.h"
#include "records/shop/offer_config.h"
#include "records/shop/purchase_records.h"
#include "services/loading/loading_manager.h"
#include "shop/offers/trigger_offers.h"

namespace Velkar {
namespace {

constexpr double kSmoothing = 0.1;
constexpr std::size_t kMebibyte = 1048576;
// Both hero limits are inclusive.
constexpr int kMaxHeroStar = 15;
constexpr int kMaxHeroLevel = 1000;

}  // namespace

// A small state machine: gestureCount is 0 when idle, 1 once the second finger is down, and one
// higher after each crossing. The fourth crossing finds it at 4, which equals kSwipes, and ends
// the gesture.
bool HiddenGesture::CheckHiddenTouchSuccess(const GestureInput& input, float screenWidth,
                                            double nowSeconds) {
    if (input.controlD) return true;
    using Phase = GestureInput::Phase;
    if (gestureCount > 0) {
        if (input.touchCount < 2) return false;
        // Measured from the last crossing, in either direction. On a screen 400 wide the finger
        // must move more than 100 from there, so swiping back and forth counts.
        if (std::abs(input.secondPosition.x - startGesturePos.x) > screenWidth / 4) {
            startGesturePos = input.secondPosition;
            const int before = gestureCount++;
            if (before == kSwipes) {
                // Cleared before the time is checked: a gesture that took too long fails and must
                // start again with a new touch of the second finger.
                gestureCount = 0;
                return nowSeconds - startGestureTime < gestureTime;
            }
        }
    }
    // Another touch of the second finger restarts both the count and the clock.
    if (input.touchCount >= 2 && input.secondPhase == Phase::Began) {
        startGesturePos = input.secondPosition;
        startGestureTime = nowSeconds;
        gestureCount = 1;
        return false;
    }
    if (input.secondPhase == Phase::Ended) gestureCount = 0;
    return false;
}

// Moves a tenth of the way to the new frame: an average of 0.020 and a frame of 0.030 give 0.021,
// so one slow frame barely shifts the display.
double SmoothFrameTime(double average, double frameSeconds) {
    return average + (frameSeconds - average) * kSmoothing;
}

std::string FpsText(double averageSeconds) {
    // The test avoids dividing by zero before a frame has been measured; the text is then "FPS:
    // 0". An average of 0.02 gives 50.
    const long fps = averageSeconds > 0 ? std::lround(1.0 / averageSeconds) : 0;
    return Engine::FormatText("FPS: {0}", fps);
}

// Integer division drops the remainder: 1572864 bytes show as 1.
std::string MemoryText(std::size_t allocated, std::size_t reserved, std::size_t unusedReserved) {
    return Engine::FormatText("Memory alloc {0}\n", allocated / kMebibyte) +
           Engine::FormatText("Memory reserved {0}\n", reserved / kMebibyte) +
           Engine::FormatText("Memory unused reserved {0}\n", unusedReserved / kMebibyte);
}

std::string SafeAreaText(float x, float y, float width, float height) {
    return Engine::FormatText("SafeArea: {0}; {1}; {2}; {3}", x, y, width, height);
}

std::string BuildInfoText() {
    return Engine::FormatText("Version: {0} ({1})\nBuild: {2}\nGitHash: {3}",
                              std::string(BuildInfo::Version), std::string(BuildInfo::Mode),
                              BuildInfo::BuildNumber, std::string(BuildInfo::GitHash));
}

std::string SystemInfoText(std::string_view processor, int processorCount,
                           std::optional<int> megahertz, std::string_view deviceModel,
                           std::string_view deviceId, std::string_view graphicsApi,
                           std::string_view graphicsDevice, std::string_view graphicsVersion) {
    // Carries its own leading comma, so an unknown clock leaves no stray separator behind the
    // processor count.
    const std::string clock = megahertz ? Engine::FormatText(", {0}MHz", *megahertz) : "";
    return Engine::FormatText(
               "<b><color=cyan>Processor type</color></b>: {0}, "
               "<b>Processor count</b>: {1}{2}\n",
               std::string(processor), processorCount, clock) +
           "<b><color=cyan>Device model</color></b>: " + std::string(deviceModel) +
           ", <b>ID</b>: " + std::string(deviceId) + "\n" +
           Engine::FormatText(
               "<b><color=cyan>Graphic device type</color></b>: {0}, {1}, <b>version</b>: {2}\n",
               std::string(graphicsApi), std::string(graphicsDevice), std::string(graphicsVersion));
}

// Ids come in the order of the offer table. Null rows in either table are skipped.
std::vector<std::string> TriggerOfferChoices(const ConfigAll& config) {
    std::vector<std::string> ids;
    for (const auto& offer : config.TriggerOfferConfig) {
        if (!offer || !offer->preTriggerOffer.empty()) continue;
        for (const auto& bundle : config.IAPConfig) {
            if (bundle && bundle->id == offer->id) {
                ids.push_back(offer->id);
                // Stops at the first match, so an id with two bundles is listed once for its offer
                // row.
                break;
            }
        }
    }
    return ids;
}

std::optional<AddTriggerOfferRequest> TriggerOfferRequest(const ConfigAll& config,
                                                          std::string_view id) {
    const IAPConfig* bundle = nullptr;
    for (const auto& row : config.IAPConfig) {
        // No break here: if several rows share the id, the last one is used. The pointer refers
        // into `config`, which must outlive the call.
        if (row && row->id == id) bundle = row.Get();
    }
    // The empty id is refused separately, because a row with an empty id would match it.
    if (!bundle || id.empty()) return std::nullopt;
    AddTriggerOfferRequest request;
    request.triggerOffers.push_back(TriggerOffers::ItemOf(std::string(id), bundle));
    return request;
}

// Zero is refused for both numbers, which also rejects the 0 that the panel's parser returns for
// unreadable text.
bool CanAddHero(std::string_view id, int level, int star) {
    return !id.empty() && star > 0 && star <= kMaxHeroStar && level > 0 && level <= kMaxHeroLevel;
}

// The whole text must be consumed: "1" and "01" are true, "1x" and "2" are false. The copy
// supplies the terminating zero that strtol needs and a view may lack.
bool ParseFlag(std::string_view text) {
    if (text.empty()) return false;
    char* end = nullptr;
    const std::string copy(text);
    const long value = std::strtol(copy.c_str(), &end, 10);
    return end && *end == '\0' && value == 1;
}

bool AccountEditorService::TryGetAccountLocal(Platform::Preferences& preferences,
                                              std::string& deviceId, std::string& key) {
    // Cleared first, so a false result never leaves the caller's earlier values in place.
    deviceId.clear();
    key.clear();
    // Presence is tested, not content: keys stored with empty strings still give true.
    if (!preferences.HasKey(ACCOUNT_USE) || preferences.GetInt(ACCOUNT_USE) != 1 ||
        !preferences.HasKey(ACCOUNT_DEVICEID) || !preferences.HasKey(ACCOUNT_KEY)) {
        return false;
    }
    deviceId = preferences.GetString(ACCOUNT_DEVICEID);
    key = preferences.GetString(ACCOUNT_KEY);
    return true;
}

}  // namespace Velkar

// The idle-chest event, the free-reward ads and the ad team buff.

#include <algorithm>
#include <array>
#include <string>

#include "sandbox/boot/player.h"
#include "sandbox/campaign/idle_event.h"
#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/router.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "sandbox/register.h"
#include "sandbox/shop/sample_config.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

namespace RewardError {
inline constexpr int WatchMore = 4404;
}  // namespace RewardError

// Thirty minutes in milliseconds, 1,800,000.
constexpr std::int64_t kAdBuffMs = 30 * 60'000;
constexpr std::int64_t kAdsPerBuff = 3;

// ---- Ad team buff: every third ad watched starts half an hour of the buff ----

HttpResponse ViewBuffAd(Context& context) {
    // The count lives in the account's "adBuff" object, where EarnBuff spends it. Viewing an ad
    // does not start the buff by itself.
    json::object& buff = context.Player().Feature("adBuff");
    buff["buffAdNumber"] = IntOf(buff, "buffAdNumber") + 1;
    return Ok(context, {{"buffAdNumber", IntOf(buff, "buffAdNumber")}});
}

HttpResponse EarnBuff(Context& context) {
    json::object& buff = context.Player().Feature("adBuff");
    // Refused before any change, so ads already counted are kept.
    if (IntOf(buff, "buffAdNumber") < kAdsPerBuff)
        return Refuse(400, RewardError::WatchMore, "STRING_WATCH_MORE_ADS");
    // Three ads are taken off instead of clearing the count, so spare ads carry over: 5 watched
    // leave 2.
    buff["buffAdNumber"] = IntOf(buff, "buffAdNumber") - kAdsPerBuff;
    // A buff still running is extended, not restarted: with 10 minutes left it then ends 40
    // minutes from now. One that has run out counts from now and gets 30.
    buff["buffLastTime"] = std::max(context.Now(), IntOf(buff, "buffLastTime")) + kAdBuffMs;
    return Ok(context, {{"buffLastTime", IntOf(buff, "buffLastTime")},
                        {"buffAdNumber", IntOf(buff, "buffAdNumber")}});
}

}  // namespace

void RegisterRewardRoutes(Router& router) {
    router.Get(GameRoute("/idle-reward/event/config"), Access::Session, [](Context& context) {
        // Sends the same constant the idle claim multiplies by, so the shown and the paid
        // multiplier agree.
        return Ok(context, {{"IdleRewardEventConfig",
                             json::array{json::object{{"multiple", IdleEventMultiple}}}}});
    });
    router.Post(GameRoute("/user/formation/view-buff-ad"), Access::Session, ViewBuffAd);
    router.Post(GameRoute("/user/formation/buff"), Access::Session, EarnBuff);
}

}  // namespace Velkar::Sandbox

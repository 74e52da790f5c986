/*
 * Answers three questions for the badge nodes: whether a stored time mark has passed, which badge
 * belongs to an event, shop tab or ship, and whether a watched value differs from the one last
 * saved. Marks are millisecond times of the server clock kept as text in the local save;
 * SaveReddotToDay writes them and the FirstTime checks compare them with now. The lookups only map
 * names, and lit states come from the cache of ReddotManager.
 */
#include "services/reddot/reddot_support.h"

#include <ctime>

#include "core/local/local_save_support.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/values/number.h"
#include "services/reddot/reddot_manager.h"

namespace Velkar {
namespace {

constexpr std::int64_t kDayMs = 86'400'000;
constexpr std::int64_t kWeekMs = 7 * kDayMs;

// The division drops the time of day. At 129,600,000 (noon of day 1) it gives 1, so the result is
// 2 * 86,400,000 = 172,800,000. Exactly at midnight the answer is the following midnight, so the
// result lies after now.
std::int64_t NextUtcMidnight(std::int64_t nowMs) {
    return (nowMs / kDayMs + 1) * kDayMs;
}

// Now minus the same moment one calendar month earlier (UTC).
std::int64_t LengthOfPastMonth(std::int64_t nowMs) {
    const std::time_t seconds = static_cast<std::time_t>(nowMs / 1000);
    std::tm date{};
    gmtime_r(&seconds, &date);
    // In January this makes the month -1, which timegm carries into December of the year before. A
    // day the earlier month lacks rolls over as well: 31 March becomes 31 February, which is 3
    // March outside leap years, so the span is 28 days.
    date.tm_mon -= 1;
    const std::time_t earlier = timegm(&date);
    // The earlier moment has whole seconds only, so the milliseconds of now are taken off too and
    // the span is a whole number of seconds.
    return nowMs - static_cast<std::int64_t>(earlier) * 1000 - nowMs % 1000;
}

}  // namespace

std::int64_t ReddotSupport::Mark(std::string_view saveKey) const {
    // Text that does not parse as a number counts as 0, the start of 1970, so the checks below
    // take it as long past.
    return Engine::ParseInt64(LocalSaveSupport::GetStringData(saveKey)).value_or(0);
}

bool ReddotSupport::FirstTimeToday(std::string_view saveKey) const {
    // After SaveReddotToDay the mark lies in the future, so this stays false through that UTC day
    // and turns true once the clock has passed midnight.
    return Mark(saveKey) < GameData::ServerUnixMsNow();
}

void ReddotSupport::SaveReddotToDay(std::string_view saveKey) const {
    LocalSaveSupport::SetStringData(saveKey,
                                    std::to_string(NextUtcMidnight(GameData::ServerUnixMsNow())));
}

bool ReddotSupport::FirstTimeThisWeek(std::string_view saveKey) const {
    // Counts from the mark, not from the moment of saving: a mark written by SaveReddotToDay on
    // Monday noon is Tuesday 00:00, so this turns true on Tuesday of the next week.
    return IsTimeElapsed(saveKey, kWeekMs);
}

bool ReddotSupport::FirstTimeThisMonth(std::string_view saveKey) const {
    return IsTimeElapsed(saveKey, LengthOfPastMonth(GameData::ServerUnixMsNow()));
}

bool ReddotSupport::IsTimeElapsed(std::string_view saveKey, std::int64_t timeSpanMs) const {
    // The limit itself counts as elapsed. A mark still in the future gives a negative difference,
    // which is below a positive span.
    return GameData::ServerUnixMsNow() - Mark(saveKey) >= timeSpanMs;
}

ReddotName ReddotUtil::GetReddotNameByEventType(EventType eventType) {
    switch (eventType) {
        case EventType::SevenDays:
            return ReddotName::EventSevenDay;
        case EventType::NewBie:
            return ReddotName::EventNewbie;
        case EventType::Daily:
            return ReddotName::EventDaily;
        case EventType::Adventure:
            return ReddotName::EventAdventure;
        case EventType::SpecialEvent:
            return ReddotName::EventSpecial;
        default:
            break;
    }
    LogDebug(Engine::LogChannel::General, "no badge for the event tab {}",
             Engine::EnumName(eventType));
    return ReddotName::Unknown;
}

ReddotName ReddotUtil::GetReddotNameByEventId(EventId eventType) {
    switch (eventType) {
        case EventId::SevenDays:
            return ReddotName::SevenDay;
        case EventId::MonthLy:
            return ReddotName::ThirtyDay;
        case EventId::FreeRewards:
            return ReddotName::FreeReward;
        case EventId::Consumption:
            return ReddotName::Consumption;
        case EventId::TrainingCamp:
            return ReddotName::TrainningCamp;
        case EventId::TokensHunter:
            return ReddotName::TokensHunter;
        case EventId::CollectHeroes:
            return ReddotName::CollectHeroes;
        case EventId::DeepBottomExplorer:
            return ReddotName::DeepBottomExplorer;
        case EventId::HeroTrial:
            return ReddotName::HeroTrialEvent;
        case EventId::MysticalTreasure:
            return ReddotName::MysticalTreasureEvent;
        case EventId::ImmortalIsland:
            return ReddotName::ImmortalIsland;
        case EventId::ChallengeWisdom:
            return ReddotName::ChallengeWisdom;
        // Answered apart from the default so that an unknown event does not write a log line.
        case EventId::Unknown:
            return ReddotName::Unknown;
        default:
            // The fortune wheel (`LuckySpin`) is one of these on purpose: its two badges hang under
            // no event tab, and its screen works them out itself.
            break;
    }
    LogDebug(Engine::LogChannel::General, "no badge for the event {}", Engine::EnumName(eventType));
    return ReddotName::Unknown;
}

ReddotName ReddotUtil::GetReddotNameByShopType(ShopType shopType) {
    switch (shopType) {
        case ShopType::DailyDeal:
            return ReddotName::ShopOffer;
        case ShopType::WeeklyDeal:
            return ReddotName::ShopWeeklyDeal;
        case ShopType::PlayerVipProgress:
            return ReddotName::ShopVipPrivilege;
        default:
            break;
    }
    LogDebug(Engine::LogChannel::General, "no badge for the shop tab {}",
             Engine::EnumName(shopType));
    return ReddotName::Unknown;
}

ReddotName ReddotUtil::GetReddotNameByMerchantShipType(MerchantShipType merchantShipType) {
    switch (merchantShipType) {
        case MerchantShipType::Limited:
            return ReddotName::ShopVisitingShip;
        case MerchantShipType::Merchant:
            return ReddotName::ShopMerchantShip;
        case MerchantShipType::Advanced:
            return ReddotName::ShopAdvancedShip;
        case MerchantShipType::Battle:
            return ReddotName::ShopBattlePassShip;
        case MerchantShipType::Monthly:
            return ReddotName::ShopMonthlyCardShip;
        default:
            break;
    }
    LogDebug(Engine::LogChannel::General, "no badge for the ship {}",
             Engine::EnumName(merchantShipType));
    return ReddotName::Unknown;
}

bool ReddotUtil::HaveReddot(ShopType shopType) {
    const ReddotName name = GetReddotNameByShopType(shopType);
    // Stops at Unknown, so a tab without a badge does not reach the registry.
    return name != ReddotName::Unknown && ReddotManager::Instance().HaveReddot(name);
}

bool ReddotUtil::HaveReddot(MerchantShipType merchantShipType) {
    const ReddotName name = GetReddotNameByMerchantShipType(merchantShipType);
    return name != ReddotName::Unknown && ReddotManager::Instance().HaveReddot(name);
}

bool ModifiedValueChecker::Check(ReddotName feature, std::optional<std::string> value) const {
    const std::string stored = GetString(GenPropertiesKey(feature));
    if (stored.empty() || !value) return true;
    // Compares text, not numbers, so a value has to be formatted the same way for Save and Check:
    // "7" and "07" count as different.
    return stored != *value;
}

// Once a value that is not empty is saved, Check answers false for that same text and true again
// when the value changes.
void ModifiedValueChecker::Save(ReddotName feature, std::string_view value) const {
    SetString(GenPropertiesKey(feature), value);
}

std::string ModifiedValueChecker::GenPropertiesKey(ReddotName dataName) {
    // The member name is the storage key, so renaming a member of ReddotName loses the link to
    // values already saved under the old name.
    return Engine::EnumName(dataName);
}

}  // namespace Velkar

// Shared helpers of the badge nodes: first visit of the day, the last seen value of a watched
// field, and the badges of events, shops and ships.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/local/local_data.h"
#include "engine/json/record.h"
#include "records/events/event_save.h"
#include "records/shop/shop_enums.h"
#include "services/reddot/reddot_name.h"

namespace Velkar {

// Marks per user of this device: "seen today", kept until the next midnight of the server clock.
class ReddotSupport : public SingletonIngameHandler<ReddotSupport> {
public:
    // True when the mark stored under the key lies before now, or when there is none.
    bool FirstTimeToday(std::string_view saveKey) const;
    // Stores the next midnight (UTC) of the server clock as the mark.
    void SaveReddotToDay(std::string_view saveKey) const;
    // At least 7 days, a calendar month or `timeSpanMs` between the mark and now.
    bool FirstTimeThisWeek(std::string_view saveKey) const;
    bool FirstTimeThisMonth(std::string_view saveKey) const;
    bool IsTimeElapsed(std::string_view saveKey, std::int64_t timeSpanMs) const;

    // Enumeration keys are stored under their member names.
    template <class E>
        requires std::is_enum_v<E>
    bool FirstTimeToday(E saveKey) const {
        return FirstTimeToday(Engine::EnumName(saveKey));
    }
    template <class E>
        requires std::is_enum_v<E>
    void SaveReddotToDay(E saveKey) const {
        SaveReddotToDay(Engine::EnumName(saveKey));
    }

private:
    std::int64_t Mark(std::string_view saveKey) const;
};

// The badge of an event tab, an event, a shop tab or a ship; `Unknown` when there is none.
class ReddotUtil : public SingletonIngameHandler<ReddotUtil> {
public:
    static ReddotName GetReddotNameByEventType(EventType eventType);
    static ReddotName GetReddotNameByEventId(EventId eventType);
    static ReddotName GetReddotNameByShopType(ShopType shopType);
    static ReddotName GetReddotNameByMerchantShipType(MerchantShipType merchantShipType);
    // The cached state of the mapped badge; false when there is none.
    static bool HaveReddot(ShopType shopType);
    static bool HaveReddot(MerchantShipType merchantShipType);
};

// The last value of a watched field the player has seen, per badge and user.
class ModifiedValueChecker : public LocalData<ModifiedValueChecker> {
public:
    std::string DataName() const override { return "modify"; }
    // True when nothing is stored for the badge, the stored text is empty, `value` is none, or
    // the stored text differs from `value`.
    bool Check(ReddotName feature, std::optional<std::string> value) const;
    void Save(ReddotName feature, std::string_view value) const;
    static std::string GenPropertiesKey(ReddotName dataName);
};

}  // namespace Velkar

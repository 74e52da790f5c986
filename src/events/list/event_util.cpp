/*
 * Decides which of the player's saved events are open to them and in which order they are listed.
 * InitConfig fills three tables, the stage requirements from the configuration and the order and
 * purchase exceptions from fixed values, and runs at start and again when the configuration is
 * refreshed. Available checks one event against these tables, the save and the server time; Filter
 * applies it to one event type and sorts what is left.
 */
#include "events/list/event_util.h"

#include <algorithm>
#include <exception>

#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "core/util/collections.h"
#include "engine/log/log.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/user.h"
#include "services/events/event_helper.h"
#include "shop/features/first_purchase_gift.h"

namespace Velkar {

namespace {

// Whether the player ever paid real money.
bool EverPaid() {
    // Without a save or a configuration the player counts as never having paid.
    const User* save = GameData::TrySave();
    const ConfigAll* config = GameData::TryConfig();
    return save && config && FirstPurchaseGiftLocalData::IsBought(*save, *config);
}

}  // namespace

void EventUtil::InitConfig() {
    // Starting from an empty table drops requirements whose configuration row has gone since the
    // last run.
    stageRequire.emplace();
    AddStageRequire(EventId::DeepBottomExplorer, "deepBottomExplorer");
    AddStageRequire(EventId::ImmortalIsland, "immortalIsland");
    AddStageRequire(EventId::MysticalTreasure, "mysticaltreasure");
    AddStageRequire(EventId::HeroTrial, "herotrial");
    orderValue = {};
    orderValue.Set(EventId::ImmortalIsland, 1);
    requireFirstTimePurchase = {EventId::ImmortalIsland};
}

void EventUtil::AddStageRequire(EventId eventId, std::string_view feature) {
    const ConfigAll* config = GameData::TryConfig();
    if (!stageRequire) return;
    if (config == nullptr) return;
    const auto* row = config->UnlockConfigRef.Find(std::string(feature));
    // An event without a row gets no entry, and CheckStageRequrie then lets it pass.
    if (row == nullptr || !*row) return;
    stageRequire->Set(eventId, (*row)->require);
}

bool EventUtil::CheckStageRequrie(EventId eventId) const {
    if (!stageRequire) return true;
    const int* stage = stageRequire->Find(eventId);
    return stage == nullptr || Utilities::CheckUnlockStage(*stage);
}

int EventUtil::GetOrder(EventId eventId) const {
    return orderValue.Get(eventId, ORDER_DEFAULT);
}

bool EventUtil::Available(EventId eventId) const {
    const auto unit = EventHelper::getEventUnitByEventId(EventHelper::SavedEvents(), eventId);
    if (!unit) return false;
    // For these events a past purchase answers before the stage and the end time are looked at,
    // but the event must still be in the save.
    if (requireFirstTimePurchase.contains(eventId) && EverPaid()) return true;
    if (!CheckStageRequrie(eventId)) return false;
    return unit->endTime == 0 || unit->endTime > EventHelper::ServerNow();
}

std::vector<Engine::Ref<EventUnit>> EventUtil::Filter(EventType eventType) const {
    std::vector<Engine::Ref<EventUnit>> found;
    for (const auto& unit : EventHelper::SavedEvents())
        if (unit && unit->eventType == eventType && Available(unit->eventId)) found.push_back(unit);
    // ImmortalIsland, with order 1, moves ahead of events at the default 100, which keep their
    // saved order among themselves.
    Utilities::StableSort(found, [this](const auto& a, const auto& b) {
        return GetOrder(a->eventId) < GetOrder(b->eventId);
    });
    return found;
}

std::vector<Item> EventUtil::GetRewardBonusOfDaily() {
    std::vector<Item> total;
    try {
        for (const auto& unit : EventHelper::SavedEvents())
            if (unit) Utilities::AddItemsToTotalItem(total, unit->dailyRewards);
    } catch (const std::exception& failure) {
        Engine::LogError(Engine::LogChannel::Events, "error when get reward daily in events: {}",
                         failure.what());
        // A sum broken off halfway is dropped, not returned.
        return {};
    }
    return total;
}

}  // namespace Velkar

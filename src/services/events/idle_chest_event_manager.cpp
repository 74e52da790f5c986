/*
 * Keeps one shared event manager whose cache starts with a default reward row and takes the
 * server's answer once that request succeeds. Load publishes the new manager before it awaits the
 * request, so readers never wait for the network. CurrentMultiple reads the first cached row and
 * falls back to the default multiple when there is no manager or no usable row.
 */
#include "services/events/idle_chest_event_manager.h"
#include "net/endpoints/events/reward_requests.h"

#include "engine/log/log.h"
#include "records/net/request_records.h"

namespace Velkar {

namespace {

std::shared_ptr<IdleChestEventManager>& Held() {
    static std::shared_ptr<IdleChestEventManager> keeper;
    return keeper;
}

}  // namespace

std::shared_ptr<IdleChestEventManager> IdleChestEventManager::Current() {
    return Held();
}

Engine::Task<> IdleChestEventManager::Load() {
    auto keeper = Engine::Make<IdleChestEventManager>();
    // This replaces the previous manager; an answer still on its way to the old one lands in the
    // old one's cache, not here.
    Held() = keeper;
    co_await keeper->InitData();
}

Engine::Task<> IdleChestEventManager::InitData() {
    auto row = Engine::MakeRef<IdleRewardEventConfig>();
    row->multiple = kDefaultMultiple;
    idleRewards.push_back(row);
    auto primed = std::make_shared<IdleChestEventRespone>();
    primed->IdleRewardEventConfig = idleRewards;
    temporary.SetData(KEY_IDLE_CHEST_EVENT, primed);
    temporary.SetChange(KEY_IDLE_CHEST_EVENT);
    if (!co_await GetIdleChestEventData())
        Engine::LogInfo(Engine::LogChannel::Events, "idle chest event: the default multiple stays");
}

Engine::Task<std::shared_ptr<IdleChestEventRespone>>
IdleChestEventManager::GetIdleChestEventData() {
    // Holds the manager across the await, since another Load may drop the shared reference
    // meanwhile.
    auto keep = Self<IdleChestEventManager>();
    IdleChestEventRespone answer =
        co_await RewardRequests::getIdleChestEventData(EmptyModelRequest{});
    // Leaving before SetData keeps the primed default row in the cache.
    if (answer.Failed()) co_return nullptr;
    auto stored = std::make_shared<IdleChestEventRespone>(std::move(answer));
    temporary.SetData(KEY_IDLE_CHEST_EVENT, stored);
    co_return stored;
}

std::shared_ptr<IdleChestEventRespone> IdleChestEventManager::Data() const {
    return temporary.GetTempData<std::shared_ptr<IdleChestEventRespone>>(KEY_IDLE_CHEST_EVENT)
        .value_or(nullptr);
}

int IdleChestEventManager::CurrentMultiple() {
    const auto keeper = Current();
    const auto data = keeper ? keeper->Data() : nullptr;
    // An answer with an empty list reads as the default row.
    if (!data || data->IdleRewardEventConfig.empty() || !data->IdleRewardEventConfig.front())
        return kDefaultMultiple;
    return data->IdleRewardEventConfig.front()->multiple;
}

}  // namespace Velkar

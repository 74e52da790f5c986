/*
 * Registers the timed events' loaders with the server service under their feature names. Binding
 * loads nothing: each lambda calls its Load when the service runs it, and without a service the
 * function returns with nothing bound.
 */
#include "events/timed/event_loaders.h"

#include "events/collect/collect_heroes_loader.h"

#include "events/timed/online_reward_manager.h"
#include "events/timed/seven_day_data_manager.h"
#include "net/request/server_manager.h"
#include "services/events/idle_chest_event_manager.h"

namespace Velkar {

void BindEventLoaders() {
    if (!ServerManager::HasInstance()) return;
    ServerManager& server = ServerManager::Instance();
    server.SetFeatureLoader("sevenDay", [] { return SevenDayDataManager::Load(); });
    server.SetFeatureLoader("onlineReward", [] { return OnlineRewardManager::Load(); });
    server.SetFeatureLoader("idleChest", [] { return IdleChestEventManager::Load(); });
    BindCollectHeroesLoader();
}

}  // namespace Velkar

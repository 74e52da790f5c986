/*
 * Fetches the collect-heroes record over the network and stores it in the held save, through a
 * coroutine that the server manager is given under the key "collectHeroes".
 */
#include "events/collect/collect_heroes_loader.h"
#include "net/endpoints/events/login_event_requests.h"

#include <cstdint>

#include "core/restart/restart_teardown.h"
#include "engine/log/log.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "records/events/login_event_wire.h"
#include "records/net/request_records.h"

namespace Velkar {

namespace {

Engine::Task<> LoadCollectHeroes() {
    ServerManager& server = ServerManager::Instance();
    // Taken before the await, so that the number checked afterwards is the one the request was
    // sent under.
    const std::uint64_t session = Utilities::SessionNumber();
    const auto answer = co_await LoginEventRequests::GetCollectHeroesData(EmptyRequest{});
    // The event of a session that a restart ended may be another account's than the one in play.
    Utilities::EndIfSessionOver(session);
    if (answer.Failed() || !answer.collectHeroesData) {
        Engine::LogInfo(Engine::LogChannel::Events, "collect heroes not loaded: {}",
                        answer.errorMessage);
        co_return;
    }
    // Looked up after the await rather than before it, since no save may be held by then.
    if (User* save = server.SaveData.TryGet()) save->collectHeroes = answer.collectHeroesData;
}

}  // namespace

void BindCollectHeroesLoader() {
    if (!ServerManager::HasInstance()) return;
    ServerManager::Instance().SetFeatureLoader("collectHeroes", [] { return LoadCollectHeroes(); });
}

}  // namespace Velkar

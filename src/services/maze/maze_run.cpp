/*
 * Keeps the one arcane maze run of the process and loads it from the server. Bind registers Load
 * with ServerManager under "maze", and Load replaces the shared reference that Data and Get hand
 * out. Without a ServerManager both do nothing and the held run stays.
 */
#include "services/maze/maze_run.h"
#include "net/endpoints/campaign/maze_requests.h"

#include <cstdint>

#include "core/restart/restart_teardown.h"
#include "engine/log/log.h"
#include "net/request/server_manager.h"
#include "records/maze/maze_wire.h"

namespace Velkar::MazeRun {

Engine::Ref<AcanmazeData>& Data() {
    static Engine::Ref<AcanmazeData> run;
    return run;
}

AcanmazeData* Get() {
    return Data().TryGet();
}

Engine::Task<> Load() {
    if (!ServerManager::HasInstance()) co_return;
    // Read before the await, so that the check after it is made against the session that sent the
    // request.
    const std::uint64_t session = Utilities::SessionNumber();
    const ArcanmazeReponse answer = co_await MazeRequests::GetArcanmaze(EmptyModelRequest{});
    // The run of a session that a restart ended may be another account's than the one in play.
    Utilities::EndIfSessionOver(session);
    if (answer.Failed()) {
        Engine::LogInfo(Engine::LogChannel::Requests, "Error maze {}", answer.errorMessage);
        Data() = nullptr;
        co_return;
    }
    Data() = answer.data;
}

void Bind() {
    if (!ServerManager::HasInstance()) return;
    ServerManager::Instance().SetFeatureLoader("maze", [] { return Load(); });
}

}  // namespace Velkar::MazeRun

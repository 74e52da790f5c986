// The arcane maze endpoints of the server service: the run, its actions and the blessings.
#include "net/endpoints/campaign/maze_requests.h"

#include <string>
#include <string_view>

#include "net/endpoints/endpoint_paths.h"
#include "net/request/server_manager.h"
#include "records/maze/maze_wire.h"

namespace Velkar {

namespace {

// Reads the maze run with a GET and changes it with two POSTs, one for actions and one for
// blessings. Each call has its own path and response record, and returns the core's task without
// looking at the result.
const std::string kMaze = GameApi("/maze");
const std::string kMazeAction = GameApi("/maze/action");
const std::string kMazeBlessing = GameApi("/maze/blessing/action");

}  // namespace

Engine::Task<ArcanmazeReponse> MazeRequests::GetArcanmaze(EmptyModelRequest dataRequest) {
    return ServerManager::Instance().UserApiGet<ArcanmazeReponse>(dataRequest, std::string(kMaze));
}

Engine::Task<ArcanmazeUseModelReponse> MazeRequests::UseArcanmaze(
    ArcanmazeUseModelRequest dataRequest) {
    // Moving is fine here because dataRequest is the method's own copy and is not used afterwards.
    return ServerManager::Instance().UserApiPost<ArcanmazeUseModelReponse>(
        std::move(dataRequest), std::string(kMazeAction));
}

Engine::Task<MazeBlessingModelResponse> MazeRequests::UsingMazeBlessing(
    MazeBlessingModelRequest dataRequest) {
    // Blessings have their own action path, /maze/blessing/action, so a blessing request does not
    // go through UseArcanmaze.
    return ServerManager::Instance().UserApiPost<MazeBlessingModelResponse>(
        std::move(dataRequest), std::string(kMazeBlessing));
}

}  // namespace Velkar

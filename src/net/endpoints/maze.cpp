// The arcane maze endpoints of the server service: the run, its actions and the blessings.
#include <string>
#include <string_view>

#include "net/endpoints/endpoint_paths.h"
#include "net/request/server_manager.h"
#include "records/maze/maze_wire.h"

namespace Velkar {

namespace {

// Fetches the maze run with a GET and sends the player's actions and blessing choices as POSTs,
// each to its own path. No run state is kept here; callers work from the returned records.
const std::string kMaze = GameApi("/maze");
const std::string kMazeAction = GameApi("/maze/action");
const std::string kMazeBlessing = GameApi("/maze/blessing/action");

}  // namespace

Engine::Task<ArcanmazeReponse> ServerManager::GetArcanmaze(EmptyModelRequest dataRequest) {
    return UserApiGet<ArcanmazeReponse>(dataRequest, std::string(kMaze));
}

// Moves the request into the core, as UsingMazeBlessing does, and leaves any error in the response
// for the caller to report.
Engine::Task<ArcanmazeUseModelReponse> ServerManager::UseArcanmaze(
    ArcanmazeUseModelRequest dataRequest) {
    return UserApiPost<ArcanmazeUseModelReponse>(std::move(dataRequest), std::string(kMazeAction));
}

Engine::Task<MazeBlessingModelResponse> ServerManager::UsingMazeBlessing(
    MazeBlessingModelRequest dataRequest) {
    return UserApiPost<MazeBlessingModelResponse>(std::move(dataRequest),
                                                  std::string(kMazeBlessing));
}

}  // namespace Velkar

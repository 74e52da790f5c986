// The arcane maze endpoints of the server service: the run, its actions and the blessings.
#include <string>
#include <string_view>

#include "net/request/server_manager.h"
#include "records/maze/maze_wire.h"

namespace Velkar {

namespace {

constexpr std::string_view kMaze = "/api/v{version}/marketplace/game/maze";
constexpr std::string_view kMazeAction = "/api/v{version}/marketplace/game/maze/action";
constexpr std::string_view kMazeBlessing = "/api/v{version}/marketplace/game/maze/blessing/action";

}  // namespace

Engine::Task<ArcanmazeReponse> ServerManager::GetArcanmaze(EmptyModelRequest dataRequest) {
    return UserApiGet<ArcanmazeReponse>(dataRequest, std::string(kMaze));
}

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

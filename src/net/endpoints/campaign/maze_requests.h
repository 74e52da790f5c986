// The arcane maze requests.
#pragma once

#include "engine/task/task.h"
#include "records/net/request_records.h"

namespace Velkar {

struct ArcanmazeReponse;
struct ArcanmazeUseModelRequest;
struct ArcanmazeUseModelReponse;
struct MazeBlessingModelRequest;
struct MazeBlessingModelResponse;

// The arcane maze state, its moves and its blessings.
// Every one goes through the request core of the server service (ServerManager), which
// never throws to the caller: a failure is an envelope whose `errorMessage` is not empty.
class MazeRequests {
public:
    MazeRequests() = delete;

    static Engine::Task<ArcanmazeReponse> GetArcanmaze(EmptyModelRequest dataRequest);
    static Engine::Task<ArcanmazeUseModelReponse> UseArcanmaze(
        ArcanmazeUseModelRequest dataRequest);
    static Engine::Task<MazeBlessingModelResponse> UsingMazeBlessing(
        MazeBlessingModelRequest dataRequest);
};

}  // namespace Velkar

// The grand adventure requests.
#pragma once

#include <string>

#include "engine/task/task.h"

namespace Velkar {

struct GrandActionRequest;
struct GrandActionResponse;
struct GrandGateResponse;
struct GrandRewardMapResponse;
struct GrandHealingRequest;
struct GrandHealingResponse;
struct GrandListLevelResponse;
struct GrandResponse;

// The grand adventure requests: the level list, a level, its tiles, gate and map reward.
// Every one goes through the request core of the server service (ServerManager), which
// never throws to the caller: a failure is an envelope whose `errorMessage` is not empty.
class GrandRequests {
public:
    GrandRequests() = delete;

    static Engine::Task<GrandListLevelResponse> GetGrandLevelList();
    static Engine::Task<GrandResponse> GetGrandLevelDetail(std::string levelId);
    static Engine::Task<GrandResponse> ResetGrandLevel(std::string levelId);
    static Engine::Task<GrandHealingResponse> UseGrandHealingPotion(
        GrandHealingRequest dataRequest);
    // Every tile action shares one path; the gate and the map reward answer with their own
    // records.
    static Engine::Task<GrandActionResponse> GrandTileAction(GrandActionRequest dataRequest);
    static Engine::Task<GrandGateResponse> GrandNextMap(GrandActionRequest dataRequest);
    static Engine::Task<GrandRewardMapResponse> GrandRewardMap(GrandActionRequest dataRequest);
};

}  // namespace Velkar

// The grand adventure endpoints of the server service.
#include <string>
#include <string_view>

#include "net/endpoints/endpoint_paths.h"
#include "net/request/http_request.h"
#include "net/request/server_manager.h"
#include "records/campaign/grand_wire.h"
#include "records/net/request_records.h"

namespace Velkar {

namespace {

// Implements the grand adventure calls of ServerManager: list the levels, open or reset one level,
// use a healing potion and send an action on the map. Paths that name a level are put together by
// LevelPath, and the others are fixed strings. The action calls share one path and one request
// type and differ only in the reply type they expect. No error box is shown here, so callers
// report failures.
const std::string kLevels = GameApi("/grand-adventure/levels");
const std::string kLevel = GameApi("/grand-adventure/level/");
const std::string kAction = GameApi("/grand-adventure/level/action");
const std::string kHealing = GameApi("/grand-adventure/level/healing-potion");
constexpr std::string_view kResetSuffix = "/reset";

// Appends a placeholder to the level prefix and has FillPathValue put the id in its place, so
// level "12" gives a path ending in /grand-adventure/level/12. The prefix must keep its trailing
// slash, because nothing else separates it from the id.
std::string LevelPath(const std::string& levelId) {
    return HttpRequest::FillPathValue(std::string(kLevel) + "{level}", "{level}", levelId);
}

}  // namespace

Engine::Task<GrandListLevelResponse> ServerManager::GetGrandLevelList() {
    return UserApiGet<GrandListLevelResponse>(std::string(kLevels));
}

Engine::Task<GrandResponse> ServerManager::GetGrandLevelDetail(std::string levelId) {
    return UserApiGet<GrandResponse>(LevelPath(levelId));
}

Engine::Task<GrandResponse> ServerManager::ResetGrandLevel(std::string levelId) {
    // The suffix goes on after the id is filled in, so level "12" ends in /level/12/reset.
    return UserApiPost<GrandResponse>(EmptyRequest{},
                                      LevelPath(levelId) + std::string(kResetSuffix));
}

Engine::Task<GrandHealingResponse> ServerManager::UseGrandHealingPotion(
    GrandHealingRequest dataRequest) {
    return UserApiPost<GrandHealingResponse>(dataRequest, std::string(kHealing));
}

Engine::Task<GrandActionResponse> ServerManager::GrandTileAction(GrandActionRequest dataRequest) {
    return UserApiPost<GrandActionResponse>(dataRequest, std::string(kAction));
}

// Posts the same record type to the same path as GrandTileAction and GrandRewardMap. The path does
// not tell the server which action is wanted, so the caller must pair the request contents with
// the method whose reply type fits them.
Engine::Task<GrandGateResponse> ServerManager::GrandNextMap(GrandActionRequest dataRequest) {
    return UserApiPost<GrandGateResponse>(dataRequest, std::string(kAction));
}

Engine::Task<GrandRewardMapResponse> ServerManager::GrandRewardMap(GrandActionRequest dataRequest) {
    return UserApiPost<GrandRewardMapResponse>(dataRequest, std::string(kAction));
}

}  // namespace Velkar

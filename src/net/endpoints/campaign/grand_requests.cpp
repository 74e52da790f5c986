// The grand adventure endpoints of the server service.
#include "net/endpoints/campaign/grand_requests.h"

#include <string>
#include <string_view>

#include "net/endpoints/endpoint_paths.h"
#include "net/request/http_request.h"
#include "net/request/server_manager.h"
#include "records/campaign/grand_wire.h"
#include "records/net/request_records.h"

namespace Velkar {

namespace {

// Lists, reads, resets and plays the grand adventure levels. Reading and resetting name the level
// in the path, which LevelPath builds, while the potion and the tile actions carry their details
// in the request record. The tile action, the gate and the map reward post the same record type to
// one path and differ in the response record they expect.
const std::string kLevels = GameApi("/grand-adventure/levels");
// The closing slash is needed, since LevelPath joins the id placeholder straight onto this text.
const std::string kLevel = GameApi("/grand-adventure/level/");
const std::string kAction = GameApi("/grand-adventure/level/action");
const std::string kHealing = GameApi("/grand-adventure/level/healing-potion");
constexpr std::string_view kResetSuffix = "/reset";

// Builds the path of one level by appending a {level} placeholder and having it replaced with the
// id: "12" gives /api/v{version}/marketplace/game/grand-adventure/level/12. The {version} part
// stays for the request core to fill.
std::string LevelPath(const std::string& levelId) {
    return HttpRequest::FillPathValue(std::string(kLevel) + "{level}", "{level}", levelId);
}

}  // namespace

Engine::Task<GrandListLevelResponse> GrandRequests::GetGrandLevelList() {
    return ServerManager::Instance().UserApiGet<GrandListLevelResponse>(std::string(kLevels));
}

Engine::Task<GrandResponse> GrandRequests::GetGrandLevelDetail(std::string levelId) {
    return ServerManager::Instance().UserApiGet<GrandResponse>(LevelPath(levelId));
}

Engine::Task<GrandResponse> GrandRequests::ResetGrandLevel(std::string levelId) {
    // The suffix is added after the id is filled in, so level "12" ends in /level/12/reset. The
    // POST still takes a request record, hence the EmptyRequest; the level is named by the path
    // alone.
    return ServerManager::Instance().UserApiPost<GrandResponse>(
        EmptyRequest{}, LevelPath(levelId) + std::string(kResetSuffix));
}

Engine::Task<GrandHealingResponse> GrandRequests::UseGrandHealingPotion(
    GrandHealingRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<GrandHealingResponse>(dataRequest,
                                                                       std::string(kHealing));
}

Engine::Task<GrandActionResponse> GrandRequests::GrandTileAction(GrandActionRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<GrandActionResponse>(dataRequest,
                                                                      std::string(kAction));
}

Engine::Task<GrandGateResponse> GrandRequests::GrandNextMap(GrandActionRequest dataRequest) {
    // Sends just what GrandTileAction would send for the same record; the template argument
    // decides which record the answer is read into, so the caller must pick the method that fits
    // the action.
    return ServerManager::Instance().UserApiPost<GrandGateResponse>(dataRequest,
                                                                    std::string(kAction));
}

Engine::Task<GrandRewardMapResponse> GrandRequests::GrandRewardMap(GrandActionRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<GrandRewardMapResponse>(dataRequest,
                                                                         std::string(kAction));
}

}  // namespace Velkar

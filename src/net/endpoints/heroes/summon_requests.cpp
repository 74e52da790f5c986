// The hero summon and breeding endpoints of the server service.
#include "net/endpoints/heroes/summon_requests.h"

#include <optional>
#include <string>
#include <string_view>

#include "net/endpoints/endpoint_paths.h"
#include "net/request/server_manager.h"
#include "records/summons/breed_records.h"
#include "records/summons/summon_records.h"

namespace Velkar {

namespace {

// Turns summon, wish-list, egg and box calls into requests on the shared ServerManager and hands
// back its tasks. SummonHero picks its path from the summon group through SummonPath and may
// answer without sending anything; the other methods each have one fixed path. The path strings
// are the only data held here. They are built together with the program's other static objects, so
// a request made from another file's static initializer could run before they exist. Errors travel
// inside the response, and Gacha and ClaimGachaReward also show them to the player.
const std::string kRegularSummon = GameApi("/gacha/regular-summon");
const std::string kFactionSummon = GameApi("/gacha/faction-summon");
const std::string kFriendSummon = GameApi("/gacha/friend-summon");
const std::string kEmpoweredSummon = GameApi("/gacha/empowered-summon");
const std::string kSummonData = GameApi("/gacha/summon-data");
const std::string kWishList = GameApi("/gacha/update-wishlist");
const std::string kSelectedHeroes = GameApi("/gacha/update-selected-heroes");
const std::string kChangeFaction = GameApi("/gacha/change-faction");
const std::string kClaimChest = GameApi("/gacha/claim-reward");
const std::string kSummonHero = GameApi("/gacha/summon-hero");
// These three paths are spelled out instead of being built by GameApi. The {version} token is
// passed on as it stands, so it must keep exactly this spelling.
constexpr std::string_view kBreedBox = "/api/v{version}/marketplace/turning-nft/breed-box";
constexpr std::string_view kUnlockEgg = "/api/v{version}/marketplace/turning-nft/unlock";
constexpr std::string_view kOpenBox = "/api/v{version}/marketplace/gacha/open-box-game";

// The returned view points into the path constants above, which live until the program ends, so it
// stays valid while SummonHero is suspended. Returning a view of a temporary GameApi string here
// would leave it dangling.
std::optional<std::string_view> SummonPath(ESummonGroupType group) {
    switch (group) {
        case ESummonGroupType::RegularSummon:
            return kRegularSummon;
        case ESummonGroupType::FactionSummon:
            return kFactionSummon;
        case ESummonGroupType::FriendSummon:
            return kFriendSummon;
        case ESummonGroupType::EmpoweredSummon:
            return kEmpoweredSummon;
        default:
            // A group without its own case ends here, and SummonHero then sends nothing.
            return std::nullopt;
    }
}

}  // namespace

// Callers have two things to check: an empty optional means the group has no summon path, while a
// filled one may still carry an errorMessage. This is a coroutine, unlike the methods below,
// because the response has to be wrapped in the optional once it arrives.
Engine::Task<std::optional<GachaResponse>> SummonRequests::SummonHero(GachaRequest dataRequest,
                                                                      ESummonGroupType group) {
    const std::optional<std::string_view> path = SummonPath(group);
    if (!path) co_return std::nullopt;
    co_return co_await ServerManager::Instance().UserApiPost<GachaResponse>(std::move(dataRequest),
                                                                            std::string(*path));
}

Engine::Task<TavernResponse> SummonRequests::GetTavernData(EmptyRequest dataRequest) {
    return ServerManager::Instance().UserApiGet<TavernResponse>(dataRequest,
                                                                std::string(kSummonData));
}

// Takes no group and always posts to the one summon path, so the answer is not optional. Since
// UserApiPostAsyn reports the error, a caller that reports it too would show it twice.
Engine::Task<GachaResponse> SummonRequests::Gacha(GachaRequest dataRequest) {
    return ServerManager::Instance().UserApiPostAsyn<GachaResponse>(std::move(dataRequest),
                                                                    std::string(kSummonHero));
}

// Answers with the same record type as GetTavernData, so a caller can handle both results alike.
Engine::Task<TavernResponse> SummonRequests::UpdateWishList(
    UpdateGachaWishListRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<TavernResponse>(std::move(dataRequest),
                                                                 std::string(kWishList));
}

Engine::Task<UpdateSelectedHeroResponse> SummonRequests::UpdateSelectedHero(
    UpdateSelectedHeroRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<UpdateSelectedHeroResponse>(
        std::move(dataRequest), std::string(kSelectedHeroes));
}

Engine::Task<FactionResponse> SummonRequests::ChangeFaction(ChangeFactionRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<FactionResponse>(std::move(dataRequest),
                                                                  std::string(kChangeFaction));
}

Engine::Task<ClaimGachaRewardResponse> SummonRequests::ClaimGachaReward(
    ClaimGachaRewardRequest dataRequest) {
    return ServerManager::Instance().UserApiPostAsyn<ClaimGachaRewardResponse>(
        std::move(dataRequest), std::string(kClaimChest));
}

Engine::Task<MintBoxResponse> SummonRequests::MintBox(MintBoxRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<MintBoxResponse>(std::move(dataRequest),
                                                                  std::string(kBreedBox));
}

Engine::Task<OpenEggResponse> SummonRequests::OpenEgg(EggBoxRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<OpenEggResponse>(dataRequest,
                                                                  std::string(kUnlockEgg));
}

Engine::Task<OpenBoxResponse> SummonRequests::OpenBox(OpenBoxRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<OpenBoxResponse>(dataRequest,
                                                                  std::string(kOpenBox));
}

}  // namespace Velkar

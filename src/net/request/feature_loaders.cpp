// Feature data loaded through the service, and its small queries about the save.
#include "engine/log/log.h"
#include "net/request/link_api.h"
#include "net/request/server_manager.h"
#include "platform/device/open_link.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"
#include "records/net/server_records.h"

namespace Velkar {

using Engine::LogChannel;

void ServerManager::SetFeatureLoader(std::string name, FeatureLoader loader) {
    featureLoaders[std::move(name)] = std::move(loader);
}

Engine::Task<> ServerManager::LoadFeature(std::string name) {
    const auto found = featureLoaders.find(name);
    if (found == featureLoaders.end() || !found->second) {
        Pending("features", "load the " + name + " data");
        co_return;
    }
    // A copy: the loader may replace itself while it runs.
    const FeatureLoader loader = found->second;
    co_await loader();
}

Engine::Task<bool> ServerManager::CheckSkipTutorial() {
    if (isCanSkipTutorial) co_return true;
    RequestGetLinkLogin request;
    request.accountId = GetAccountID();
    request.deviceId = services.deviceId;
    request.marketplaceId = GetMarketID();
    const ChooseServerData list = co_await GetListServer(std::move(request));
    if (!list.error.empty()) co_return false;
    for (const AreaServer& area : list.listServer) {
        for (const ServerUnit& server : area.listServer) {
            if (server.userLoginInfo && server.userLoginInfo->stage > kSkipTutorialStage) {
                isCanSkipTutorial = true;
                co_return true;
            }
        }
    }
    co_return false;
}

int ServerManager::LastAreaStage() const {
    const User& save = Save();
    return save.lb ? save.lb->currentAreaStage : 0;
}

bool ServerManager::IsLockUser() const {
    const User& save = Save();
    if (!save.banlockUser) return false;
    const EBanUserStatus status = save.banlockUser->status;
    return status == EBanUserStatus::BANNED || status == EBanUserStatus::PERMANENTLY;
}

void ServerManager::GoToMarket() const {
    const std::string address = LinkAPI::GetLinkMarket();
    if (services.links == nullptr || address.empty() || !services.links->Open(address))
        LogWarning(LogChannel::Requests, "the marketplace page could not be opened");
}

bool ServerManager::CheckEnoughResource(const std::string& resourceID, float price) const {
    return Save().inventory->items.At(resourceID) >= price;
}

}  // namespace Velkar

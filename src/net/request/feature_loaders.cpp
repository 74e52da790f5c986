// Feature data loaded through the service, and its small queries about the save.
#include "net/request/server_manager.h"

#include <cctype>
#include <cstdint>

#include <fmt/format.h>

#include "core/progress/progress_utils.h"
#include "core/restart/restart_teardown.h"
#include "engine/log/log.h"
#include "net/endpoints/shop/store_requests.h"
#include "net/request/link_api.h"
#include "platform/device/open_link.h"
#include "records/battle/battle_enums.h"
#include "records/campaign/campaign_save.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"
#include "records/events/battle_pass_config.h"
#include "records/events/event_save.h"
#include "records/net/server_records.h"
#include "records/shop/store_wire.h"

namespace Velkar {

using Engine::LogChannel;

// Assigning through the index replaces a loader already stored under the name, so the last
// registration counts. An empty loader can be stored as well; LoadFeature then treats the name as
// unregistered.
void ServerManager::SetFeatureLoader(std::string name, FeatureLoader loader) {
    featureLoaders[std::move(name)] = std::move(loader);
}

Engine::Task<> ServerManager::LoadFeature(std::string name) {
    const auto found = featureLoaders.find(name);
    if (found == featureLoaders.end() || !found->second) {
        // Every feature registers its loader when it starts; asking for another is a slip.
        LogError(LogChannel::Requests, "no loader is registered for the feature data {}", name);
        co_return;
    }
    // A copy: the loader may replace itself while it runs.
    const FeatureLoader loader = found->second;
    // The copy lives in this coroutine's frame until the awaited task ends, so whatever the loader
    // captured stays alive across its suspensions.
    co_await loader();
}

Engine::Task<> ServerManager::LoadBattlePassData() {
    // The number has to be read before the first suspension; taken after the request it would
    // already be that of the new session, and the check below could not notice a restart.
    const std::uint64_t session = Utilities::SessionNumber();
    const BattlePassResponse answer = co_await StoreRequests::GetBattlePassConfigs({});
    // The loading goes home without waiting for it: once a restart has read the tables anew,
    // this answer is older than what the game holds.
    Utilities::EndIfSessionOver(session);
    // An answer with an error leaves the earlier rootBattlePass in place, so the level queries
    // below go on with the tables they had.
    if (!answer.errorMessage.empty()) {
        Engine::LogWarning(Engine::LogChannel::Requests, "battle pass configuration: {}",
                           answer.errorMessage);
        co_return;
    }
    // The five tables go into a new root that replaces the old one in a single assignment, so code
    // still holding the earlier reference keeps a matching set.
    auto root = Engine::MakeRef<RootBattlePass>();
    root->BattlePassInforConfig = answer.BattlePassInforConfig;
    root->BattlePassGroupQuestConfig = answer.BattlePassGroupQuestConfig;
    root->BattlePassServerConfig = answer.BattlePassServerConfig;
    root->PremiumquestConfig = answer.PremiumquestConfig;
    root->PremiumBuyInforConfig = answer.PremiumBuyInforConfig;
    rootBattlePass = root;
}

// Only a yes is remembered: once isCanSkipTutorial is set no further request is made, while a no
// or a failed server list is asked for again on the next call.
Engine::Task<bool> ServerManager::CheckSkipTutorial() {
    if (isCanSkipTutorial) co_return true;
    RequestGetLinkLogin request;
    request.accountId = GetAccountID();
    request.deviceId = services.deviceId;
    request.marketplaceId = GetMarketID();
    const std::optional<ChooseServerData> list = co_await GetListServer(std::move(request));
    if (!list || !list->error.empty()) co_return false;
    for (const AreaServer& area : list->listServer) {
        for (const ServerUnit& server : area.listServer) {
            // One server in any area is enough, and the stage must be above kSkipTutorialStage,
            // not equal to it. Servers without login info are passed over.
            if (server.userLoginInfo && server.userLoginInfo->stage > kSkipTutorialStage) {
                isCanSkipTutorial = true;
                co_return true;
            }
        }
    }
    co_return false;
}

int ServerManager::CurrentAreaStage() const {
    return Utilities::GetNextAreaStage(LastAreaStage());
}

// A save without its lb section counts as stage 0, which CurrentAreaStage then hands on to
// GetNextAreaStage.
int ServerManager::LastAreaStage() const {
    const User& save = Save();
    return save.lb ? save.lb->currentAreaStage : 0;
}

// A save with no ban record is not locked, and neither is one whose record has a status other than
// the two tested here.
bool ServerManager::IsLockUser() const {
    const User& save = Save();
    if (!save.banlockUser) return false;
    const EBanUserStatus status = save.banlockUser->status;
    return status == EBanUserStatus::BANNED || status == EBanUserStatus::PERMANENTLY;
}

void ServerManager::GoToMarket() const {
    const std::string address = LinkAPI::GetLinkMarket();
    // The order matters: the null test comes before the call through links, and an empty address
    // is never handed to Open. All three failures end in the same warning, and the caller learns
    // nothing of them.
    if (services.links == nullptr || address.empty() || !services.links->Open(address))
        LogWarning(LogChannel::Requests, "the marketplace page could not be opened");
}

// Owning exactly the price is enough. The save must have its inventory section, which is
// dereferenced directly.
bool ServerManager::CheckEnoughResource(const std::string& resourceID, float price) const {
    return Save().inventory->items.At(resourceID) >= price;
}

namespace {

// Towers are saved under the lower-case name of their kind ("human").
std::string TowerKey(TowerType tower) {
    std::string name = Engine::EnumName(tower);
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values other than EOF.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// The result refers into the save itself, so use it at once and don't keep it past a change of the
// save. The tower section and the entry for this kind must exist.
const TowerInfo& TowerRecord(const User& save, TowerType tower) {
    return *save.tower->towerInfos.At(TowerKey(tower));
}

}  // namespace

std::vector<std::string> ServerManager::GetFormationTowerByTowerId(TowerType towerId) const {
    return TowerRecord(Save(), towerId).lstHeroId;
}

std::string ServerManager::GetTowerFloorByTowerId(TowerType towerType) const {
    // A human tower with floors at 12 gives "human-12".
    return fmt::format("{}-{}", TowerKey(towerType), TowerRecord(Save(), towerType).floors);
}

// The level rows are read by position: the row at position i is the level after level i.
Engine::Ref<BattlePassServerConfig> ServerManager::GetNextBattleBassLevel() const {
    const User* save = SaveData.TryGet();
    if (!rootBattlePass || !save || !save->battlePass) return {};
    const auto& rows = rootBattlePass->BattlePassServerConfig;
    if (rows.empty()) return {};
    const int level = save->battlePass->level;
    // With 30 rows, level 3 gives rows[3], the fourth row; level 30 has no row of its own and gets
    // the last one.
    if (level >= 0 && static_cast<size_t>(level) < rows.size()) return rows[level];
    return rows.back();
}

// Takes the first row, in table order, whose point is strictly above the pass's own, so it is the
// nearest threshold only while the rows ascend. With points 0, 100 and 250 and a pass at 100 the
// result is 250; at 250 no row is left and the caller's score comes back.
int ServerManager::GetMinScore(int score) const {
    const User* save = SaveData.TryGet();
    if (!rootBattlePass || !save || !save->battlePass) return score;
    for (const auto& row : rootBattlePass->BattlePassServerConfig) {
        if (row && row->point > save->battlePass->point) return row->point;
    }
    return score;
}

// Counts the rows already reached, whatever their order, and adds one. With points 0, 100 and 250
// and a pass at 120, two rows are reached and the result is 3. Without tables or a battle pass it
// is 1, and null rows add nothing.
int ServerManager::GetScoreLevel() const {
    const User* save = SaveData.TryGet();
    int reached = 0;
    if (rootBattlePass && save && save->battlePass) {
        for (const auto& row : rootBattlePass->BattlePassServerConfig)
            reached += row && row->point <= save->battlePass->point ? 1 : 0;
    }
    return 1 + reached;
}

}  // namespace Velkar

/*
 * Loads two server records, the player's and the event configuration, and keeps the last good
 * answer of each. InitData and InitConfigData first ask the shared window whether the held record
 * may be served, and only otherwise suspend on Fetch. A successful load stores the record before
 * it marks the window as loaded. The item lists read the cached configuration alone and start no
 * request, so they stay empty until InitConfigData has succeeded once.
 */
#include "events/luckybee/lucky_bee_manager.h"

#include "engine/log/log.h"
#include "net/request/server_manager.h"

namespace Velkar {

namespace {

template <class RECORD>
Engine::Task<Engine::Ref<RECORD>> Fetch(std::string path) {
    const RECORD answer = co_await ServerManager::Instance().UserApiGet<RECORD>(std::move(path));
    if (answer.Failed()) {
        // A refused request is logged and becomes a null reference, which callers test instead of
        // an error code.
        Engine::LogInfo(Engine::LogChannel::Events, "lucky bee not loaded: {}",
                        answer.errorMessage);
        co_return Engine::Ref<RECORD>{};
    }
    co_return Engine::MakeRef<RECORD>(answer);
}

}  // namespace

Engine::Task<Engine::Ref<LuckyBeeResponseDto>> LuckyBeeManager::InitData() {
    // Keeps the manager alive across the suspension below, after which its members are written.
    auto keep = Self<LuckyBeeManager>();
    if (window.Serves(static_cast<bool>(cacheRespone))) co_return cacheRespone;
    auto answer = co_await Fetch<LuckyBeeResponseDto>(std::string(kDataPath));
    if (!answer) co_return answer;
    cacheRespone = answer;
    window.Loaded();
    co_return answer;
}

Engine::Task<Engine::Ref<LuckyBeeConfig>> LuckyBeeManager::InitConfigData() {
    auto keep = Self<LuckyBeeManager>();
    if (window.Serves(static_cast<bool>(cacheConfig))) co_return cacheConfig;
    auto answer = co_await Fetch<LuckyBeeConfig>(std::string(kConfigPath));
    if (!answer) co_return answer;
    cacheConfig = answer;
    window.Loaded();
    co_return answer;
}

Engine::Task<> LuckyBeeManager::InitAll() {
    auto keep = Self<LuckyBeeManager>();
    co_await InitConfigData();
    co_await InitData();
}

Engine::Task<Engine::Ref<LuckyBeeResponseDto>> LuckyBeeUtil::getLuckyBeeData() {
    auto keep = Self<LuckyBeeUtil>();
    LuckyBeeManager& manager = LuckyBeeManager::Instance();
    // Makes the window turn down a held record, so the InitData call below goes to the server.
    manager.ForceCallAtNext();
    co_return co_await manager.InitData();
}

std::vector<Item> LuckyBeeUtil::ListItems(const LuckyBeeConfig* config, bool special) {
    std::vector<Item> items;
    if (!config) return items;
    // Null rows are skipped. Rewards are appended unmerged, so an item id found in two rows gives
    // two entries.
    for (const auto& row : config->LuckyBeeGachaConfig)
        if (row && row->isSpecial == special)
            items.insert(items.end(), row->reward.begin(), row->reward.end());
    return items;
}

std::vector<Item> LuckyBeeUtil::ListItemBasic() {
    const LuckyBeeManager* manager = LuckyBeeManager::TryInstance();
    return ListItems(manager ? manager->GetCacheLuckyBeeConfig().TryGet() : nullptr, false);
}

std::vector<Item> LuckyBeeUtil::ListItemSpecial() {
    const LuckyBeeManager* manager = LuckyBeeManager::TryInstance();
    return ListItems(manager ? manager->GetCacheLuckyBeeConfig().TryGet() : nullptr, true);
}

}  // namespace Velkar

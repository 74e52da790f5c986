// The lucky bee: the player's record and the event configuration, fetched at start-up and on
// demand and served from a short cache. The client shows only its gacha preview.
#pragma once

#include <vector>

#include "core/registry/ingame_registry.h"
#include "engine/object/object.h"
#include "engine/task/task.h"
#include "events/list/cache_window.h"
#include "records/core/items.h"
#include "records/events/lucky_bee_wire.h"

namespace Velkar {

class LuckyBeeManager : public Engine::Object, public SingletonIngameHandler<LuckyBeeManager> {
public:
    static constexpr std::string_view kDataPath = "/api/marketplace/game/lucky-bee";
    static constexpr std::string_view kConfigPath = "/api/marketplace/game/event/LuckyBee/config";

    // The held record while it is fresh, else a fetch; null when the fetch is refused (the
    // cache, its time and the force flag then stay as they were).
    Engine::Task<Engine::Ref<LuckyBeeResponseDto>> InitData();
    Engine::Task<Engine::Ref<LuckyBeeConfig>> InitConfigData();
    // The game entry's load: the configuration, then the player's record.
    Engine::Task<> InitAll();

    const Engine::Ref<LuckyBeeResponseDto>& GetCacheLuckyBeeRespone() const { return cacheRespone; }
    const Engine::Ref<LuckyBeeConfig>& GetCacheLuckyBeeConfig() const { return cacheConfig; }
    void ForceCallAtNext() { window.needForceAtNextCall = true; }
    // Both records share one time stamp and one force flag.
    const CacheWindow& Window() const { return window; }

private:
    CacheWindow window;
    Engine::Ref<LuckyBeeResponseDto> cacheRespone;
    Engine::Ref<LuckyBeeConfig> cacheConfig;
};

class LuckyBeeUtil : public Engine::Object, public SingletonIngameHandler<LuckyBeeUtil> {
public:
    // Always fetches the player's record.
    Engine::Task<Engine::Ref<LuckyBeeResponseDto>> getLuckyBeeData();
    // The reward entries of every basic (special) gacha row, rows in configuration order.
    static std::vector<Item> ListItemBasic();
    static std::vector<Item> ListItemSpecial();
    static std::vector<Item> ListItems(const LuckyBeeConfig* config, bool special);
};

}  // namespace Velkar

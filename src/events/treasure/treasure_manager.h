// The mystical treasure: the event's cached server record with its reload window, its claims
// and exchange, which patch the cached record in place; and the badge tests and exchange rows.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/registry/ingame_registry.h"
#include "engine/object/object.h"
#include "engine/task/task.h"
#include "events/exchange/item_exchange_model.h"
#include "events/list/cache_window.h"
#include "records/events/treasure_wire.h"

namespace Velkar {

class MysticalTreasureManager : public Engine::Object,
                                public SingletonIngameHandler<MysticalTreasureManager> {
public:
    static constexpr std::string_view kDataPath = "/api/game/mystical-treasure";
    static constexpr std::string_view kClaimQuestPath = "/api/game/mystical-treasure/claim/quest";
    static constexpr std::string_view kClaimSpecialPath =
        "/api/game/mystical-treasure/claim/special";
    static constexpr std::string_view kExchangePath = "/api/game/mystical-treasure/exchange-items";

    // The held record while it is fresh and no forced load is pending, else a load; null when
    // the load is refused (the cache stays, and so does a pending force). Nothing is shown.
    Engine::Task<Engine::Ref<MysticalTreasureResponse>> InitData();
    // The game entry's load.
    Engine::Task<> InitAtStart();
    void ForceCallAtNext() { window.needForceAtNextCall = true; }
    const Engine::Ref<MysticalTreasureResponse>& GetCacheMysticalTreasureRespone() const {
        return cacheRespone;
    }
    const CacheWindow& Window() const { return window; }

    // The claims and the exchange answer null when refused, and patch the cache on success.
    Engine::Task<Engine::Ref<ClaimMysticalTreasureQuestResponseDto>> claimQuest(int treasureIndex,
                                                                                int questIndex);
    Engine::Task<Engine::Ref<ClaimMysticalTreasureSpecialResponseDto>> claimTreasure(
        int treasureIndex, std::string treasureSpecialIndex);
    Engine::Task<Engine::Ref<ExchangeItemMysticalTreasureResponseDto>> exchangeItem(
        int exchangeItemId, int amount);

    // The first cached tab of that index, or a new empty tab.
    Engine::Ref<MysticalTreasureTabResponse> GetTreasureTab(int idTreasure) const;
    std::map<int, Engine::Ref<MysticalTreasureTabQuestResponseDto>> getDictionaryFromQuest(
        int idTreasure) const;
    Engine::Ref<MysticalTreasureItemsExchangeResponseDto> getItemExchange(int index) const;
    std::int64_t getEndTime() const;
    std::vector<Engine::Ref<MysticalTreasureTabResponse>> getTreasureTabList() const;
    // The tab's first row (column) chest of that id, or a new empty chest.
    static Engine::Ref<MysticalTreasureSpecialRewardsResponseDto> GetChestInRowBonus(
        const MysticalTreasureTabResponse& tab, const std::string& idChest);
    static Engine::Ref<MysticalTreasureSpecialRewardsResponseDto> GetChestInColumnBonus(
        const MysticalTreasureTabResponse& tab, const std::string& idChest);

    void UpdateQuest(int treasureIndex, int questIndex);
    void UpdateTreasureSpecial(int treasureIndex, const ClaimMysticalTreasureSpecialResponseDto& r);
    void UpdateExchangeItem(const ExchangeItemMysticalTreasureResponseDto& response);
    // For tests and the gallery.
    void SetCache(Engine::Ref<MysticalTreasureResponse> value) { cacheRespone = std::move(value); }

private:
    CacheWindow window;
    Engine::Ref<MysticalTreasureResponse> cacheRespone;
};

namespace Engine {
class UiImage;
}  // namespace Engine

class MysticalTreasureUtils : public Engine::Object,
                              public SingletonIngameHandler<MysticalTreasureUtils> {
public:
    // A forced load: always asks the server.
    Engine::Task<Engine::Ref<MysticalTreasureResponse>> getMysticalTreasureData();

    // Open, and its unlock time not ahead of server now.
    static bool IsAvailablePage(const MysticalTreasureTabResponse& tab);
    static bool CheckPageRedot(const MysticalTreasureTabResponse& tab);
    // The chest's quests that are both unlocked and claimed, in the cached tab of that index.
    static int getProgressNumberChest(const MysticalTreasureSpecialRewardsResponseDto& chest,
                                      int treasureIndex);
    static bool ChestWon(const MysticalTreasureSpecialRewardsResponseDto& chest, int treasureIndex);
    static bool SpecialWon(const MysticalTreasureTabResponse& tab);

    // Each scans the tabs in order, remembers the position of the first that qualifies and
    // answers true; with none it answers false and keeps what it remembered.
    bool CheckRedotForQuest(const MysticalTreasureResponse& response);
    bool CheckRedotForChest(const MysticalTreasureResponse& response);
    bool CheckRedotForSpecialTreasure(const MysticalTreasureResponse& response);
    static bool CheckReddotForExchangeItem(const MysticalTreasureResponse& response);
    // The tab the event screen opens with next: the smallest of the remembered positions.
    int getNumberTabHaveReward();

    static std::vector<ItemExchangeModel> ListExchangeItem();
    // A piece's cover: "_1" for the corner pieces 1, 3, 13 and 15, "_2" otherwise; the corners
    // 1, 3 and 13 are turned to face their corner.
    static std::string CoverSprite(int treasureIndex, int questIndex);
    static void loadSpriteForFade(Engine::UiImage& image, int treasureIndex, int questIndex);
    // The whole held amount; 0 (and a log line) for an item the inventory lacks.
    static int GetCurrencyAmount(const std::string& key);

    int idChestHaveReward = 0;
    int idQuestHaveReward = 0;
    int idSpecialChestHaveReward = 0;
};

}  // namespace Velkar

// The immortal island's per-login service: it loads the event configuration and the player's
// record at log-in, sends the floor actions (begin, open a cell, change the selection, finish
// the floor) and the exchange, applies their answers to the record, and watches for the end of
// the event. ImmortalIslandUtil answers the questions the screens ask of that state.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/registry/ingame_registry.h"
#include "engine/object/object.h"
#include "engine/task/cancellation.h"
#include "engine/task/task.h"
#include "modes/island/island_state.h"

namespace Velkar {

// What the floor actions hand back to the screens; an absent result means the action failed
// and its error box has been shown. An answer that lost the members saying what the server did
// is no result either: its box follows the record read again.
struct BeginResponseUI {};
struct GachaResponseUI {
    OrderedMap<std::string, float> rewards;
    // The cell's prize: the first granted item that is not an event stone.
    Item reward;
    bool isSpecial = false;
};
struct FinishFloorResponseUI {};
struct ExchangeReponseUI {
    OrderedMap<std::string, float> rewards;
};

class ImmortalIslandManager : public Engine::Object,
                              public SingletonIngameHandler<ImmortalIslandManager> {
public:
    static constexpr std::string_view kConfigPath = "/api/v{version}/game/immortal-island/config";
    static constexpr std::string_view kDataPath = "/api/v{version}/game/immortal-island/data";
    static constexpr std::string_view kStartPath = "/api/v{version}/game/immortal-island/start";
    static constexpr std::string_view kChangePath =
        "/api/v{version}/game/immortal-island/change-reward-selected";
    static constexpr std::string_view kGachaPath =
        "/api/v{version}/game/immortal-island/gacha-cell-reward";
    static constexpr std::string_view kFinishPath =
        "/api/v{version}/game/immortal-island/finish-floor";
    static constexpr std::string_view kExchangePath =
        "/api/v{version}/game/immortal-island/exchange-items";
    // The analytics feature tag of every spend and earning here.
    static constexpr std::string_view kFeature = "immortalIsland";

    const ImmortalIslandConfig* Config() const { return _config.get(); }
    const ImmortalIslandData* Data() const { return _data.get(); }

    // The log-in load: the configuration, then the record, both silent on failure; the end
    // watch starts once a record is held.
    Engine::Task<> InitData();
    // Each loads only what is not yet held; `isInit` keeps a failure silent, otherwise the
    // error box shows it. True when the load succeeded.
    Engine::Task<bool> GetEventConfig(bool isInit);
    Engine::Task<bool> GetUserEventData(bool isInit);

    Engine::Task<std::optional<BeginResponseUI>> Begin();
    Engine::Task<std::optional<GachaResponseUI>> Gacha(int cellIndex);
    // `indexData[i]` is the position, in the pool of the current floor, of the reward chosen
    // for slot i; a slot without a position is sent unfilled. A position outside the pool sends
    // nothing and answers false.
    Engine::Task<bool> ChangeSelectedReward(std::vector<int> indexData);
    // Finishes the floor; on the way to an ordinary floor the old selection is sent again.
    Engine::Task<std::optional<FinishFloorResponseUI>> FinishFloor();
    Engine::Task<std::optional<ExchangeReponseUI>> ExchangeItem(std::string id, int amount);

    using SelectionPool = OrderedMap<std::string, Ref<ImmortalIslandRewardSelectionConfig>>;
    // The configuration's tables; empty without a configuration.
    const SelectionPool& GetNormalRewardSelectionConfig() const;
    const SelectionPool& GetSpecialRewardSelectionConfig() const;
    const OrderedMap<std::string, Ref<ImmortalIslandCellRewardConfig>>& GetCellRewardConfig() const;
    const OrderedMap<std::string, Ref<ImmortalIslandItemExchangeConfig>>& GetItemExchangeConfig()
        const;

    // (Re)starts the end watch: it waits while the record's end lies ahead of the server clock.
    void RunEventTask();
    // Whether an end watch is waiting now.
    bool Watching() const { return watching; }

    // Tests and the gallery put a configuration and a record in place as if loaded.
    void SetForTest(std::shared_ptr<ImmortalIslandConfig> config,
                    std::shared_ptr<ImmortalIslandData> data);

    // The answers' effect on the record.
    void UpdateAfterGacha(int cellIndex, const GachaCellRewardResponseDto& response,
                          const Item& prize);
    void UpdateSlotAfterGacha(const GachaCellRewardResponseDto& response);
    void UpdateCellAfterGacha(int cellIndex, const GachaCellRewardResponseDto& response,
                              const Item& prize);
    void UpdateSlotAfterChangeSelection(const ChangeSelectedRewardResponseDto& response);
    void UpdateAfterFinish(const FinishFloorImmortalIslandResponseDto& response);
    void UpdateAfterExchange(const ExchangeItemsResponseDto& response);

    // The prize of an opened cell: the first granted item that is not an event stone; an
    // empty item when there is none.
    static Item PrizeOf(const OrderedMap<std::string, float>& rewards);
    // The request for these pool positions, one entry per slot (null past the list); nothing
    // when a position lies outside the pool.
    static std::optional<ChangeSelectedRewardsRequestDto> PositionsRequest(
        const SelectionPool* pool, const std::vector<int>& positions, int slots);
    // The request that sends these selection ids again, one entry per slot (null past the list).
    static ChangeSelectedRewardsRequestDto SelectionRequest(const std::vector<std::string>& ids,
                                                            int slots);

protected:
    void OnDispose() override;

private:
    Engine::Task<bool> ReloadUserEventData();
    Engine::Task<> Lost(std::string what);
    Engine::Task<> CarrySelection(std::vector<std::string> oldSelection);
    Engine::Task<> WatchEnd(Engine::CancellationToken token);
    Engine::Task<> OnEndEvent();
    void StopWatch();

    std::shared_ptr<ImmortalIslandConfig> _config;
    std::shared_ptr<ImmortalIslandData> _data;
    std::unique_ptr<Engine::CancellationSource> cancellation;
    bool watching = false;
};

// The rules the screens ask about the island, read from the manager's current configuration
// and record. Without a record the record questions answer false, 0, an empty list or nothing.
class ImmortalIslandUtil : public SingletonIngameHandler<ImmortalIslandUtil> {
public:
    static constexpr std::string_view SPECIAL = "SPECIAL";
    static constexpr std::string_view kStone = "CUR_IMMORTAL_STONE_001";
    static constexpr std::string_view kKey = "CUR_IMMORTAL_KEY_001";
    static constexpr int kSpecialEvery = 10;

    ImmortalIslandUtil() = default;
    // Reads this manager instead of the registered one (tests).
    explicit ImmortalIslandUtil(const ImmortalIslandManager* source) : source(source) {}

    bool IsStarted() const;
    bool IsOpened(int cellIndex) const;
    bool IsSpecialCell(int cellIndex) const;
    int GetCurrentLevel() const;
    static bool IsSpecialLevel(int level) { return level % kSpecialEvery == 0; }
    bool IsSpecialLevel() const;
    static bool IsNextOfSpecialLevel(int level) { return level % kSpecialEvery == 1; }
    bool IsNextOfSpecialLevel() const;
    static bool NextIsSpecialLevel(int level) { return (level + 1) % kSpecialEvery == 0; }
    bool NextIsSpecialLevel() const;
    // Entering or leaving a special floor: the player chooses anew.
    bool NeedResetSelection() const;
    std::string GetTitleString() const;
    std::string GetRequireBeginString() const;

    // The number of selection slots: the "SPECIAL" rows of the prize table (0 without record).
    int GetAmountSelectionItems() const;
    // Each ordinary row's first item that is neither a stone nor "SPECIAL", in table order.
    std::vector<Item> GetAllItemInPool() const;
    // The first reward of every row of the current floor's pool, or of the other pool.
    std::vector<Item> GetCurrentSelectionItems() const;
    std::vector<Item> GetNotCurrentSelectionItems() const;
    // Every reward of both pools, special first, summed by id in order of first appearance.
    std::vector<Item> GetListItemAvailable() const;
    std::optional<Item> GetRewardSelection(const std::string& selectionId) const;
    bool TryGetReviewReward(int slotIndex, std::optional<Item>& item) const;
    bool IsSelectedItems() const;
    bool IsAnySpecialRewardOpened() const;
    bool IsAllCellOpened() const;

    std::vector<Item> GetCost() const;
    std::vector<Item> GetExchangeCost(const std::string& id) const;
    int GetExchangeTime(const std::string& id) const;
    int GetRemainExchangeTime(const std::string& id) const;
    // The offers, in configuration order, whose stage is unlocked (by the campaign, or by the
    // given test).
    std::vector<Ref<ImmortalIslandItemExchangeConfig>> GetExchangeConfigAvailable() const;
    std::vector<Ref<ImmortalIslandItemExchangeConfig>> GetExchangeConfigAvailable(
        const std::function<bool(int stage)>& unlocked) const;

    // The pool of a floor: special on every tenth floor, normal otherwise.
    const ImmortalIslandManager::SelectionPool* PoolOf(int level, bool current = true) const;

private:
    const ImmortalIslandManager* Manager() const;
    const ImmortalIslandData* Record() const;
    const ImmortalIslandConfig* Configuration() const;

    const ImmortalIslandManager* source = nullptr;
};

}  // namespace Velkar

// The point passes sold as shop tabs. Each pass has reward sets; the player chooses one, earns
// points (an inventory item) and claims a free and, with the premium unlock, a premium reward
// at each threshold of the set. The generic manager holds the pass state the shop delivers, the
// shared set and reward tables, the claim and the set change; each pass names its tables,
// points item, shop tab and paths.
#pragma once

#include <string>
#include <vector>

#include "core/events/event_bus.h"
#include "core/registry/ingame_registry.h"
#include "engine/json/record.h"
#include "engine/object/object.h"
#include "engine/task/task.h"
#include "records/core/items.h"
#include "records/events/pass_shop_wire.h"
#include "records/shop/shop_enums.h"

namespace Velkar {

struct ShopBattlePassResponse;

// One reward set: the campaign stage that unlocks it and the item shown for it.
struct BattlePassShopSetConfig {
    int setNumber = 0;
    int stage = 0;
    std::string reward;
    template <class Row>
    static BattlePassShopSetConfig From(const Row& row) {
        return {row.setNumber, row.stage, row.reward};
    }
};

// One reward row of a set.
struct BattlePassShopSetRewardConfig {
    int id = 0;
    int setNumber = 0;
    int requirePoint = 0;
    std::vector<Item> freeReward;
    std::vector<Item> premiumReward;
    bool showEffect = false;
    bool showEffectPremium = false;
    template <class Row>
    static BattlePassShopSetRewardConfig From(const Row& row) {
        return {row.id,
                row.setNumber,
                row.requirePoint,
                std::vector<Item>(row.freeReward.begin(), row.freeReward.end()),
                std::vector<Item>(row.premiumReward.begin(), row.premiumReward.end()),
                row.showEffect,
                row.showEffectPremium};
    }
};

// What the pass panel and its popups use of a pass manager.
class IBattlePassShopManager {
public:
    virtual ~IBattlePassShopManager() = default;
    virtual std::vector<BattlePassShopSetRewardConfig> PrepareSetRewardConfig() const = 0;
    virtual std::vector<BattlePassShopSetConfig> PrepareSetConfig() const = 0;
    virtual Engine::Task<ClaimBattlePassShopResponse> ClaimRewardHandle(int id) = 0;
    virtual Engine::Task<ChangeSetNumberBattlePassShopResponse> ChangeSetNumberHandle(
        int setNumber) = 0;
    virtual ShopType GetShopType() const = 0;
    // The rewards of one set summed by item id; only the reached rows with `onlyUnlock`.
    virtual std::vector<Item> GetAllRewards(bool isFree, int setNumber, bool onlyUnlock) const = 0;
    virtual std::string ItemId() const = 0;
    virtual Engine::Task<ClaimBattlePassShopResponse> ClaimReward(int id) = 0;
    virtual Engine::Task<bool> SetReward(int selectItem) = 0;
    virtual const Engine::Ref<ShopBattlePassResponse>& GetData() const = 0;
    virtual const std::vector<BattlePassShopSetConfig>& GetBattlePassShopSetConfig() const = 0;
    virtual const std::vector<BattlePassShopSetRewardConfig>& GetBattlePassShopSetRewardConfig()
        const = 0;
};

// The manager's rules on given tables and state, for the managers and tests.
namespace BattlePassShopRules {
std::vector<Item> AllRewards(const std::vector<BattlePassShopSetRewardConfig>& rows,
                             const ShopBattlePassResponse* data, bool isFree, int setNumber,
                             bool onlyUnlock);
// The chosen set, or the first configured one while none is chosen (-1).
int ShownSet(const std::vector<BattlePassShopSetConfig>& sets, const ShopBattlePassResponse& data);
// A reached row of the shown set waits to be claimed (its premium side only with premium).
bool HasClaimable(const std::vector<BattlePassShopSetConfig>& sets,
                  const std::vector<BattlePassShopSetRewardConfig>& rows,
                  const ShopBattlePassResponse* data);
}  // namespace BattlePassShopRules

// The shared part of the pass managers. It implements the bus listener itself, so it is an
// Object the pass's own class derives from along with SingletonIngameHandler<T>.
class BattlePassShopManagerBase : public Engine::Object,
                                  public IBattlePassShopManager,
                                  public IRegister {
public:
    // The shop hands over the tab's pass state each time it loads its ships; the manager then
    // follows the points item.
    void SetData(Engine::Ref<ShopBattlePassResponse> battlePassData);
    bool CheckReddot() const;
    void OnEvent(const EventBase& eventBase) override;

    std::vector<Item> GetAllRewards(bool isFree, int setNumber, bool onlyUnlock) const override;
    Engine::Task<ClaimBattlePassShopResponse> ClaimReward(int id) override;
    Engine::Task<bool> SetReward(int selectItem) override;
    const Engine::Ref<ShopBattlePassResponse>& GetData() const override { return Data; }
    const std::vector<BattlePassShopSetConfig>& GetBattlePassShopSetConfig() const override {
        return setRows;
    }
    const std::vector<BattlePassShopSetRewardConfig>& GetBattlePassShopSetRewardConfig()
        const override {
        return setRewardRows;
    }

protected:
    // Builds the shared tables once every manager exists.
    void BuildTables();
    void DropState();

    Engine::Ref<ShopBattlePassResponse> Data;
    std::vector<BattlePassShopSetRewardConfig> setRewardRows;
    std::vector<BattlePassShopSetConfig> setRows;

private:
    EventSubscription itemChanges;
};

// A pass manager T: a per-login manager over the shared part.
template <class T>
class BattlePassShopManager : public BattlePassShopManagerBase, public SingletonIngameHandler<T> {
public:
    void OnAllSingleTonInitCompleted() override { BuildTables(); }

protected:
    void OnDispose() override { DropState(); }
};

}  // namespace Velkar

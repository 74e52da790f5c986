// The popups of a pass tab: the pass popup, which either offers the premium unlock or lets the
// player choose a reward set (one scene per pass), and the confirmation asked before the first
// claim of a set, which offers the set choice instead.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/values/ordered_map.h"
#include "events/battlepass/shop/battle_pass_shop_manager.h"
#include "screens/manager/controller.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

// The pass popup without its scene and manager, which a derived class supplies. OnActive must run
// first, as it takes the data copy and the mode that the other methods work on; after that a tap
// changes only currentSelect, and the confirm or buy button turns the state into the returned
// answer.
class PopupBattlePass : public ReturnController {
public:
    // Opens the premium offer.
    class PopupBuyData : public Data {};
    // Opens the set choice.
    class PopupChangeRewardData : public Data {};
    // The opener's answer. In the set choice YES means a different set was confirmed and NO that
    // the old one was kept; in the premium offer YES means the player wants to buy.
    class BattlePassReturnData : public ReturnedData {
    public:
        // Stays -1 unless the set choice is confirmed; it is filled for NO as well, so the result
        // has to be checked too.
        int newSetNumber = -1;
    };

    // A copy taken at opening. Points or a set number that change in the manager meanwhile show up
    // only when the popup is activated again.
    struct BattlePassData {
        std::int64_t resetTime = 0;
        std::string priceText;
        int point = 0;
        // -1 while no set is chosen.
        int currentSetNumber = -1;
        // Keeps the order of the config; its first entry is the default set.
        std::vector<int> listSetNumber;
        // Set number to the campaign stage that unlocks it.
        Engine::OrderedMap<int, int> dictSetNumberUnlock;
        Engine::OrderedMap<int, std::string> dictSetNumberItem;
        // Set number, then row id, to the points the row needs. The two reward maps below use the
        // same keys, which is what lets SumRewards match a row with its threshold.
        Engine::OrderedMap<int, Engine::OrderedMap<int, int>> dictDictRequirePoint;
        Engine::OrderedMap<int, Engine::OrderedMap<int, std::vector<Item>>> dictDictFreeRewards;
        Engine::OrderedMap<int, Engine::OrderedMap<int, std::vector<Item>>> dictDictPremiumRewards;
    };

    // Lists below this many items sit in the fixed row, longer ones scroll.
    static constexpr std::size_t kScrollFrom = 4;

    // Called on each use and returns a reference, so an implementation must have a live manager
    // whenever the popup is opened.
    virtual IBattlePassShopManager& GetManager() const = 0;

    // Throws std::invalid_argument for data that is neither of the two kinds above.
    void OnActive(std::shared_ptr<Data> data) override;
    // The premium offer's countdown runs while the popup shows.
    void OnShown() override;
    // Hands out the object itself, not a copy, and the next opening resets it, so the answer
    // should be read before then.
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnData; }

    BattlePassData PrepareData() const;
    // Draws the current mode from currentData and does not fetch anything new from the manager.
    void UpdateUI();
    // Every row's rewards of a set summed by id, whatever the points.
    std::vector<Item> GetAllRewardsForChange(bool isFree, int setNumber) const;
    // The same over the reached rows, or over all with `includeNotUnlocked`.
    std::vector<Item> GetAllRewardsForBuy(bool isFree, int setNumber,
                                          bool includeNotUnlocked) const;
    void UpdateItemChangeReward();
    // `needUnlock` is the lock state from when the tab was drawn.
    void OnTabItem(int setNumber, bool needUnlock);
    void OnConfirmButtonClicked();
    void UpdateItemBuy();
    void OnBuyButtonClicked();

    bool IsChangeReward() const { return isChangeReward; }
    int CurrentSelect() const { return currentSelect; }
    const BattlePassData& CurrentData() const { return currentData; }
    // Whether the free list of the shown mode scrolls (4 items or more).
    bool FreeListScrolls() const;

    // Rows whose threshold lies above `point` are left out; with a null `requirePoint` all rows
    // count and `point` is ignored.
    static std::vector<Item> SumRewards(const Engine::OrderedMap<int, std::vector<Item>>& rows,
                                        const Engine::OrderedMap<int, int>* requirePoint,
                                        int point);

protected:
    void OnAwake() override;

private:
    void StartCountdown();
    void FillList(std::vector<std::shared_ptr<AllItemView>>& fixedPool,
                  std::vector<std::shared_ptr<AllItemView>>& scrollPool,
                  const std::shared_ptr<AllItemView>& fixedPrefab,
                  const std::shared_ptr<AllItemView>& scrollPrefab, Engine::Node& fixedView,
                  Engine::Node& scrollView, const std::vector<Item>& items);

    // Templates for the cells, hidden in OnAwake. The parent of each one is the container its
    // cells are placed in.
    VELKAR_BIND(AllItemView, freeRewardItemPf);
    VELKAR_BIND(AllItemView, freeRewardScrollItemPf);
    VELKAR_BIND(AllItemView, premiumRewardItemPf);
    VELKAR_BIND(AllItemView, premiumRewardScrollItemPf);
    VELKAR_BIND(AllItemView, selectRewardItemPf);
    // Of each fixed and scrolling pair exactly one is active after a fill.
    VELKAR_BIND(Engine::Node, freeRewardFixedView);
    VELKAR_BIND(Engine::Node, freeRewardScrollView);
    VELKAR_BIND(Engine::Node, premiumRewardFixedView);
    VELKAR_BIND(Engine::Node, premiumRewardScrollView);
    VELKAR_BIND(Engine::Button, bgButtons);
    // Shown in the premium offer, while changeRewardGroup and selectRewardPanel belong to the set
    // choice.
    VELKAR_BIND(Engine::Node, buyGroup);
    VELKAR_BIND(Engine::Label, resetText);
    VELKAR_BIND(Engine::Button, buyButton);
    VELKAR_BIND(Engine::Label, buyText);
    VELKAR_BIND(Engine::Node, changeRewardGroup);
    VELKAR_BIND(Engine::Button, confirmButton);
    VELKAR_BIND(Engine::Node, selectRewardPanel);
    VELKAR_BIND(Engine::Label, txtFreeTitle);
    VELKAR_BIND(Engine::Label, txtPremiumTitle);
    VELKAR_BIND(Engine::Label, txtTitle);

    // Each pool goes with one prefab and its container; sharing a pool between two lists would mix
    // their cells.
    std::vector<std::shared_ptr<AllItemView>> freeRewardPool;
    std::vector<std::shared_ptr<AllItemView>> freeRewardScrollPool;
    std::vector<std::shared_ptr<AllItemView>> premiumRewardPool;
    std::vector<std::shared_ptr<AllItemView>> premiumRewardScrollPool;
    std::vector<std::shared_ptr<AllItemView>> selectRewardPool;
    bool isChangeReward = false;
    // The set in force when the set choice opened. It is not updated by taps, and the premium
    // offer leaves it and currentSelect untouched.
    int oldSelect = -1;
    int currentSelect = -1;
    BattlePassData currentData;
    // Created with the popup and reused for each opening, so it is never null.
    std::shared_ptr<BattlePassReturnData> returnData = std::make_shared<BattlePassReturnData>();
};

// The regal pass in its own scene; the behaviour is all in the base class.
class PopupRegalBattlePass : public PopupBattlePass {
public:
    static constexpr std::string_view kScene = "s_popupRegal";
    std::string SceneName() const override { return std::string(kScene); }
    IBattlePassShopManager& GetManager() const override;
};

class PopupTwistedBountiesBattlePass : public PopupBattlePass {
public:
    static constexpr std::string_view kScene = "s_popupTwistedBounties";
    std::string SceneName() const override { return std::string(kScene); }
    IBattlePassShopManager& GetManager() const override;
};

// Asks before a claim and answers with YES to go ahead or CHANGE to pick another set first. Closed
// in any other way, it gives neither of these, so the opener should claim on YES alone.
class PopupConfirmClaimBattlePass : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_popupConfirmClaimBattlePass";
    class PopupConfirmClaimBattlePassData : public Data {
    public:
        // Shown as given, without summing or filtering; four or more items scroll, as in the pass
        // popup.
        std::vector<Item> ListItems;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnedData; }
    // Needs the data stored by OnActive and must not be called before it.
    void RefreshView();
    void OnClickChange();
    void OnClickConfirm();

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(AllItemView, freeRewardItemPf);
    VELKAR_BIND(AllItemView, freeRewardScrollItemPf);
    VELKAR_BIND(Engine::Node, freeRewardFixedView);
    VELKAR_BIND(Engine::Node, freeRewardScrollView);
    VELKAR_BIND(Engine::Button, btnChange);
    VELKAR_BIND(Engine::Button, btnConfirm);

    std::vector<std::shared_ptr<AllItemView>> freeRewardPool;
    std::vector<std::shared_ptr<AllItemView>> freeRewardScrollPool;
    // Null until the first successful opening; it shares ownership of the opener's data, so the
    // items stay alive while they are shown.
    std::shared_ptr<PopupConfirmClaimBattlePassData> popupConfirmClaimBattlePassData;
    std::shared_ptr<ReturnedData> returnedData = std::make_shared<ReturnedData>();
};

}  // namespace Velkar

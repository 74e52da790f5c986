// The currency stores "s_store": six server-kept shops, one tab each, whose slots the player
// buys one at a time, with a paid early restock and the countdown to the timed one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/event_bus.h"
#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "equipment/item_use/store_slot_purchase.h"
#include "screens/manager/controller.h"
#include "services/shop/shop_scenes.h"
#include "shop/stores/store_rules.h"
#include "widgets/lists/recycling_list_view.h"

namespace Velkar {

class AllItemView;
struct Shop;
struct ShopItem;
struct StoreSetConfig;

// One slot as a cell shows it.
struct StoreItemModel {
    Engine::Ref<StoreSetConfig> storeSetConfig;
    Engine::Ref<ShopItem> shopItem;
    std::function<void(const StoreItemModel&)> onButtonClicked;
    int viewIndex = 0;
};

class StoreToggleButton : public Engine::Component {
public:
    VELKAR_CLONE(StoreToggleButton)
    StoreRules::EStoreType storeType = StoreRules::EStoreType::BLACK_MARKET;
    std::function<void(StoreRules::EStoreType)> OnToggleActive;
    bool IsActive = false;
    void UpdateUI(int curTabIndex);

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, inactiveButton);
    VELKAR_BIND(Engine::Button, activeButton);
};

// A slot cell: what it sells, its price and whether it is sold out.
class StoreItemView : public Engine::Component, public IRegister {
public:
    VELKAR_CLONE(StoreItemView)

    void SetData(StoreItemModel value);
    void OnEvent(const EventBase& event) override;
    const StoreItemModel& Model() const { return model; }
    const std::string& PriceText() const { return priceValueText->Text(); }
    bool SoldOut() const { return unavailablePanel->ActiveSelf(); }
    bool SaleShown() const { return saleGroup->ActiveSelf(); }
    bool ReddotShown() const;
    void OnClick();

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    void ShowPriceColour(float owned);

    VELKAR_BIND(Engine::Node, slotItem);
    VELKAR_BIND(Engine::UiImage, priceIcon);
    VELKAR_BIND(Engine::Label, priceValueText);
    VELKAR_BIND(Engine::Node, unavailablePanel);
    VELKAR_BIND(Engine::Node, saleGroup);
    VELKAR_BIND(Engine::Label, saleText);
    VELKAR_BIND(Engine::Button, slotButton);

    std::string priceId;
    int priceCount = 0;
    StoreItemModel model;
    // Made when the cell wakes, so a copy of a cell never shares its subscription.
    std::shared_ptr<EventSubscription> itemChanges;
};

// A row of slot cells; the special row also counts down to its restock.
class ShelveView : public Engine::Component {
public:
    VELKAR_CLONE(ShelveView)
    int ItemViewCount() const;
    void SetData(const std::vector<StoreItemModel>& itemModels);
    std::vector<std::shared_ptr<StoreItemView>> ItemViews() const;

protected:
    void OnAwake() override;
    std::vector<std::shared_ptr<StoreItemView>> itemViews;
};

class SpecialShelveView : public ShelveView {
public:
    VELKAR_CLONE(SpecialShelveView)
    void SetData(const std::vector<StoreItemModel>& itemModels, std::int64_t resetTime,
                 std::function<void()> onOutOfTimeCallback);

private:
    VELKAR_BIND(Engine::Label, specialRefeshText);
    VELKAR_BIND(Engine::Node, _imgBg);
};

// The shelves are a recycling list: only those in sight are built, and each is filled again from
// the slots it stands for when it comes back into sight.
class StoreScene : public Controller, public IRegister, public RecyclingListView::Delegate {
public:
    static constexpr std::string_view kScene = ShopScenes::kStore;
    static constexpr std::string_view kLoadingKey = "s_store";
    using ViewData = StoreViewData;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override;
    void OnEvent(const EventBase& event) override;
    std::string RegisterName() const override { return "StoreScene"; }

    void OnTabChanged(int tabIndex, bool handleMoveToggleScroller);
    void Refresh();
    Engine::Task<> OnRefreshStoreButtonClicked();
    Engine::Task<> OnItemClicked(StoreItemModel model);

    int CurrentTab() const { return currentTabIndex; }
    const std::vector<StoreItemModel>& Models() const { return scrollerData; }
    // The shelves built now, those in sight, in order.
    std::vector<std::shared_ptr<ShelveView>> Rows() const;

    int NumberOfCells(RecyclingListView& list) override;
    float CellSize(RecyclingListView& list, int row) override;
    std::shared_ptr<Engine::Node> CellView(RecyclingListView& list, int row) override;
    bool HeroStoreLocked() const { return panelLockHero->ActiveSelf(); }
    const std::string& UnlockHint() const { return dialogText->Text(); }

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    Engine::Task<bool> LoadStore();
    Engine::Task<> Open(int tab);
    Engine::Task<> RunRefresh();
    Engine::Task<> RefreshStore(int tab, std::vector<Item> price);
    Engine::Task<> Countdown(std::int64_t resetTime);
    // Reloads the shelves, at the top or where the player was.
    void FillRows(bool keepPlace);
    int PerRow() const;
    std::vector<StoreItemModel> RowModels(int row) const;
    // A shelf whose first slot is a special one is a special shelf.
    bool SpecialRow(int row) const;
    float DesignedHeight(int row) const;
    void CentreToggles();
    // The refresh button names what the next refresh of the tab costs.
    void ShowRefreshPrice(const Shop& shop);

    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Button, btnRefresh);
    VELKAR_BIND(Engine::UiImage, refreshPriceIcon);
    VELKAR_BIND(Engine::Label, refreshPriceText);
    VELKAR_BIND(Engine::Label, titleText);
    VELKAR_BIND(Engine::UiImage, mainCurrencyImage);
    VELKAR_BIND(Engine::Label, hardCurrencyText);
    VELKAR_BIND(Engine::Node, diamondWrap);
    VELKAR_BIND(Engine::UiImage, diamondCurrencyImage);
    VELKAR_BIND(Engine::Label, diamondCurrencyText);
    VELKAR_BIND(Engine::Label, refreshText);
    VELKAR_BIND(Engine::Node, panelLockHero);
    VELKAR_BIND(Engine::Label, txtLockHero);
    VELKAR_BIND(Engine::Node, guildToggle);
    VELKAR_BIND(Engine::Node, scrollRectToggles);
    VELKAR_BIND(Engine::Label, dialogText);
    VELKAR_BIND(Engine::Node, detailHeroStore);
    VELKAR_BIND(Engine::Node, detailStore);
    VELKAR_BIND(RecyclingListView, storeList);
    VELKAR_BIND(Engine::Node, shelveViewPf);
    VELKAR_BIND(Engine::Node, specialShelveViewPf);

    std::vector<std::shared_ptr<StoreToggleButton>> toggleButtons;
    int currentTabIndex = 0;
    std::vector<StoreItemModel> scrollerData;
    // What each shelf gains over its designed height in the list's room.
    float rowGrowth = 0;
    bool refreshing = false;
    EventSubscription itemChanges;
};

}  // namespace Velkar

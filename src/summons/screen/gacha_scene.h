// The summon screen: one of four summon groups at a time with its banner, prices and summon
// buttons, the progress chest, the shown rates, the wish list and the faction change.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/event_bus.h"
#include "engine/object/signal.h"
#include "engine/scene/binding.h"
#include "engine/task/cancellation.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/graphics/ui_image.h"
#include "engine/ui/input/pointer_target.h"
#include "records/heroes/hero_enums.h"
#include "records/summons/summon_records.h"
#include "screens/manager/controller.h"
#include "summons/rules/summon_rules.h"
#include "summons/screen/tavern_scroll_item_view.h"
#include "summons/wishlist/gacha_wish_list_item.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

class ChangeFactionView;
struct FollowerCharacter;
struct InventoryCharacterCard;
class SwipeDetection;
namespace Engine {
class Animator;
}

class GachaScene : public Controller, public ITavernScrollItemViewDelegate, public IRegister {
public:
    static constexpr std::string_view kScene = "s_gacha";
    static constexpr std::string_view kSummonAgainKey = "SummonAgain";
    static constexpr std::string_view kWishBadgeKey = "GachaWishList";
    static constexpr double kSwitchDelayMs = 100;
    static constexpr double kAfterRevealMs = 2000;
    // Slots 0-3 are the permanent header; 4-7 are per-group extras, at most one shown.
    static constexpr int kHeaderSlots = 8;
    static constexpr int kPermanentHeaderSlots = 4;
    static constexpr int kRateRows = 4;
    static constexpr int kWishRaces = 3;

    static GachaScene* Instance();
    ~GachaScene() override;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnShown() override;
    void OnKeyBack() override;
    void OnEvent(const EventBase& event) override;

    // A tap on a header slot: the tooltip of the currency it shows.
    void OnTapHeaderItem(int slot);
    // An amount of the header changed: the first slot of that item shows the new total.
    void UpdateQuantity(const std::string& itemId, float value);
    ESummonGroupType CurrentSummon() const { return currentSummon; }
    int CurrentIndex() const override { return static_cast<int>(currentSummon); }
    // The picture and countdown of a group's cell.
    TavernScrollItemView::ViewData GetCellView(int index) const;
    int GetNumberOfCells() const { return numberOfSummonType; }
    int NumberOfSummonType() const { return numberOfSummonType; }
    void ChangeSummonClick(ESummonGroupType group);
    void NextSummonClick();
    void PreviousSummonClick();
    // A touch swipe over the banner or an arrow key: +1 to the right, -1 to the left.
    void SwipeGacha(int direction);
    // A drag swipe over the group selector: to the left is next, to the right previous.
    void OnSwipePanel(Engine::SwipeDirection direction);
    // The empowered allowance's week is over: asks the server for the renewed summon record.
    void OutOfTimeEmpower();

    // Prices one summon button; the reveal screen prices its summon-again button with it.
    std::optional<SummonRules::Price> SetPrice(int multiple);
    Engine::Task<> OnTapSummon(int count, bool isSummonAgain);
    const std::vector<std::string>& WishSlots(RaceCharacterType race) const;
    // The wish list: a row's toggle, a tap on a row's slot, a tap on a hero card, and whether
    // the edited slots differ from the saved ones.
    void OnWishListItemClicked(bool isOn, RaceCharacterType race);
    void OnWishListItemHeroClicked(RaceCharacterType race, int index);
    void OnWishListHeroButtonClicked(CharacterCardViewItem& card);
    bool CheckNeedSyncWishList() const;
    GachaWishListItem& WishRow(RaceCharacterType race) const;
    bool HeroListShown() const { return panelHeroList->ActiveSelf(); }
    // The empowered choice: the heroes offered, the owned copies shown with them, and the cell
    // of the chosen hero.
    static std::vector<Engine::Ref<Item>> GetDistinctCharacterItems(
        const std::vector<Engine::Ref<FollowerCharacter>>& rows);
    static std::vector<Engine::Ref<InventoryCharacterCard>> GetListInventory(
        const std::vector<Engine::Ref<InventoryCharacterCard>>& cards);
    void RefreshItemPlusView();
    const AllItemView& ItemView() const { return *empoweredItemView; }
    // The panels over the screen: the shown rates, the wish list and the faction change.
    void OnTapGachaRate();
    void OnTapButtonWishList();
    void ShowChangeFaction();

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    void SetCurrentQuantity();
    Engine::Node* HeaderSlot(int slot) const;
    // The music of the screen the player goes to after leaving this one.
    static void OnGotoSuccess(const std::string& featureName);
    void LoadUI();
    Engine::Task<> RefreshPricesLater(ESummonGroupType group, Engine::CancellationToken token);
    void RefreshGroupCells();
    TavernScrollItemView& GroupCell(int index);
    void VerifyGachaData();

    // The banner (gacha_banner.cpp).
    void SetUpDecorations();
    void RefreshBanner();
    // The banner of the group shown: a short dim between two groups, nothing when unchanged.
    void InitBanner(Engine::CancellationToken token);
    // The banner's width follows the screen's.
    void FitBanner();
    Engine::Task<> CrossFadeBanner(Engine::CancellationToken token);
    // The banner's sparkles start their twinkle again with the group that came in.
    void RestartDecorations();
    void UpdateCountdowns();

    // The summon flow (gacha_summon.cpp).
    void SetSummonButtonText();
    Engine::Task<> SummonClick(std::string itemId, int amount, bool isSummonAgain);
    Engine::Task<> SummonAgainRoutine();
    // Reads the reveal's request for another summon and, when there is one, starts it.
    void TakeUpSummonAgain();
    // The overlay's small loading mark, shown while a summon again is under way.
    static void SetSubLoading(bool shown);
    Engine::Task<> OnNotEnoughPremium();

    // The chest and the rates (gacha_chest.cpp).
    void SetCurrentReward();
    // The chest's look and badge: breathing while it fills, hopping once it can be opened.
    void SetRewardButtonAnim();
    Engine::Task<> OnRewardButtonClicked();
    void CloseRates();

    // The empowered hero (gacha_choices.cpp).
    Engine::Task<> OnSelectItemClick();
    void ShowEmpoweredHero(const std::string& heroId,
                           const Engine::Ref<InventoryCharacterCard>& owned);

    // Wish list.
    void InitWishList();
    CharacterCardViewItem* WishCard(RaceCharacterType race, const std::string& heroId) const;
    // The list cell that holds a wish card (the card and its name).
    Engine::Node& WishCell(CharacterCardViewItem& card) const;
    Engine::Task<> SaveAndCloseWishList();
    // The summon tutorial's steps on this screen (gacha_tutorial.cpp).
    void CheckTutorial();
    void CloseWishList();
    bool WishListOpen() const;

    // Faction change.
    ChangeFactionView& FactionView();
    // A change the server made: the screen shows the new faction.
    void ChangeFactionClick(int factionId);

    VELKAR_BIND(Button, btnBack);
    VELKAR_BIND(Engine::Node, headerSlots);
    VELKAR_BIND(Engine::Node, headerExtraSlots);
    VELKAR_BIND(Panel, bannerPanel);
    VELKAR_BIND(Engine::Node, groupPanel);
    VELKAR_BIND(Panel, blackMidPanel);
    VELKAR_BIND(Engine::Node, spineAnimation);
    VELKAR_BIND(Label, txtBannerTitle);
    VELKAR_BIND(Label, txtBannerHint);
    VELKAR_BIND(Label, txtFactionTime);
    VELKAR_BIND(Button, btnChangeFaction);
    VELKAR_BIND(Engine::Node, empoweredInfo);
    VELKAR_BIND(Label, txtSummonsLeft);
    VELKAR_BIND(Label, txtEmpowerTime);
    VELKAR_BIND(Engine::Node, img_reset_banner);
    VELKAR_BIND(Button, btnEmpoweredHero);
    VELKAR_BIND(Engine::Node, objSelectCharactor);
    VELKAR_BIND(AllItemView, empoweredItemView);
    VELKAR_BIND(Engine::Node, groupCells);
    VELKAR_BIND(Button, btnPrevious);
    VELKAR_BIND(Button, btnNext);
    VELKAR_BIND(Bar, barChest);
    VELKAR_BIND(Button, btnChest);
    VELKAR_BIND(Badge, badgeChest);
    VELKAR_BIND(Button, btnSummon1);
    VELKAR_BIND(Button, btnSummon10);
    VELKAR_BIND(UiImage, imgPrice1);
    VELKAR_BIND(UiImage, imgPrice10);
    VELKAR_BIND(Label, txtPrice1);
    VELKAR_BIND(Label, txtPrice10);
    VELKAR_BIND(Button, buttonWishList);
    VELKAR_BIND(Badge, wishListReddot);
    VELKAR_BIND(Button, btnRates);
    // The rate panel.
    VELKAR_BIND(Engine::Node, ratePanel);
    VELKAR_BIND(Label, txtTitleRate);
    VELKAR_BIND(Engine::Node, rateRows);
    VELKAR_BIND(Engine::Node, rootFaction);
    VELKAR_BIND(Label, txtCurrentFaction);
    VELKAR_BIND(Label, txtNextFaction);
    VELKAR_BIND(Engine::Node, iconFactionMachine);
    VELKAR_BIND(Engine::Node, iconFactionBeast);
    VELKAR_BIND(Engine::Node, iconFactionHuman);
    VELKAR_BIND(Button, btnCloseRates);
    // The wish list.
    VELKAR_BIND(Engine::Node, popupWishList);
    VELKAR_BIND(Engine::ToggleGroup, wishRows);
    VELKAR_BIND(GachaWishListItem, wishRowTemplate);
    VELKAR_BIND(Engine::Node, panelHeroList);
    VELKAR_BIND(ScrollView, wishListScrollRect);
    VELKAR_BIND(Engine::Node, heroCardTemplate);
    VELKAR_BIND(Button, btnCloseWishList);
    // The faction change.
    VELKAR_BIND(Engine::Node, changeFaction);

    ESummonGroupType currentSummon = ESummonGroupType::RegularSummon;
    int numberOfSummonType = SummonRules::kGroupsWithoutEmpowered;
    std::array<std::string, kHeaderSlots> headerItemList{};
    std::string summon1ItemId;
    std::string summon10ItemId;
    bool summon1Enough = false;
    bool summon10Enough = false;
    int lastSummon = 1;
    bool isOnSumonAgain = false;
    bool summoning = false;
    // The reload of the empowered allowance once its week is over: one at a time, a few tries
    // per opening.
    static constexpr int kEmpowerReloadTries = 3;
    bool isLoadAgain = false;
    int tryingTime = kEmpowerReloadTries;
    int currentRewardProgress = 0;
    int maxRewardProgress = 0;
    std::vector<Item> currentRewardItem;
    std::optional<Engine::CancellationSource> loadUi;
    ESummonGroupType pricedGroup = ESummonGroupType::Unknown;
    std::shared_ptr<Engine::Animator> rewardAnim;
    std::shared_ptr<Engine::PointerHandlers> swipePanelDetector;
    std::shared_ptr<SwipeDetection> swipeDetection;
    EventSubscription itemChanges;
    Engine::Connection inventoryChanged;
    Engine::Connection gotoListener;
    int bannerType = -1;
    int bannerRace = -1;

    OrderedMap<RaceCharacterType, std::vector<std::string>> wishListHeroesChosen;
    OrderedMap<RaceCharacterType, std::shared_ptr<GachaWishListItem>> wishListHeroItems;
    OrderedMap<RaceCharacterType, std::vector<std::shared_ptr<CharacterCardViewItem>>>
        wishListHeroButtons;
    RaceCharacterType currentRaceChosen = RaceCharacterType::Human;
    bool wishListBuilt = false;
};

}  // namespace Velkar

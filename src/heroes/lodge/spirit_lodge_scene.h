// The spirit lodge: three tabs where the player gives heroes up. Reset sets a hero back to
// level 1, retire removes up to five heroes for good, revert turns a spare copy of a 10-star
// hero back into materials; each pays back what the hero cost.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/signal.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/core/items.h"
#include "screens/manager/controller.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/items/all_item_view.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

struct InventoryCharacterCard;
using HeroRef = Engine::Ref<InventoryCharacterCard>;

// What the three panels share: the currency header, the race filter over the candidates, the
// grid of candidate cards with its count and empty notice.
class LodgePanel : public Engine::Component {
public:
    const std::vector<HeroRef>& Listed() const { return listed; }
    const std::vector<HeroRef>& Candidates() const { return availableCharacterCards; }
    // The empty frames that follow `cards` cards in a grid of `columns` that shows `rows` rows at
    // once: enough to fill those rows, or else the last row; none with no card to show.
    static int EmptySlotsFor(int cards, int columns, int rows);
    int EmptySlotsShown() const { return shownSlots; }
    // The card of a listed hero, or null.
    CharacterCardViewItem* CardOf(const std::string& genId) const;

protected:
    void AwakeList();
    void ShowHeader(const std::vector<std::string>& currencies);
    // Lists the candidates of the race filter in order, and the count beside them.
    void OnFilter(int tab);
    void ResetFilter();
    virtual void FillCard(CharacterCardViewItem& card, const HeroRef& hero) = 0;
    void LateUpdate() override;
    // Puts the empty frames after the cards, as many as the grid's size asks for.
    void FillEmptySlots();
    int WantedEmptySlots() const;

    VELKAR_BIND(Engine::Node, headerMain);
    VELKAR_BIND(PriceItem, headerTemplate);
    VELKAR_BIND(Engine::Tabs, filterCharacterBar);
    VELKAR_BIND(Engine::ScrollView, heroScroll);
    VELKAR_BIND(CharacterCardViewItem, characterCardViewItemTemplate);
    VELKAR_BIND(Engine::Node, noMaterial);
    VELKAR_BIND(Engine::Node, heroNumber);
    VELKAR_BIND(Engine::Label, txtHeroNumber);
    VELKAR_BIND(Engine::Node, emptySlotTemplate);

    std::vector<HeroRef> availableCharacterCards;
    std::vector<HeroRef> listed;
    std::vector<std::shared_ptr<CharacterCardViewItem>> cards;
    std::vector<std::shared_ptr<PriceItem>> headerItems;
    std::vector<std::shared_ptr<Engine::Node>> emptySlots;
    int shownSlots = 0;
};

class RetirePanel : public LodgePanel {
public:
    VELKAR_CLONE(RetirePanel)
    static constexpr std::string_view kFeature = "f_retire";

    // Owned heroes that may be retired, in power order.
    static std::vector<HeroRef> GetAvailableCharacterCard();
    // One retire's reward: the retire reward per hero and the level-up costs of their own levels.
    static std::vector<Item> RetireReward(const std::vector<std::string>& genIds);

    void RefreshData();
    void OnTapCharacter(HeroRef data);
    void OnTapSelectCharacter(HeroRef data);
    void OnTapAutoSelect();
    Engine::Task<> OnTapRetire();
    void OnToggleValueChanged(bool value);
    const std::vector<std::string>& Selected() const { return currentSelectInventoryId; }

protected:
    void OnAwake() override;
    void OnEnable() override;
    void FillCard(CharacterCardViewItem& card, const HeroRef& hero) override;

private:
    void Select(const HeroRef& hero);
    void Deselect(const std::string& genId);
    void UpdateRetireButtonState();
    int SlotOf(const std::string& genId) const;

    VELKAR_BIND(Engine::Node, listSelectHero);
    VELKAR_BIND(Engine::Button, buttonRetire);
    VELKAR_BIND(Engine::Button, buttonAutoSelect);
    VELKAR_BIND(Engine::Toggle, toggle_Auto);

    std::vector<std::string> currentSelectInventoryId;
};

// The revert and reset panels: one chosen hero, a preview of what comes back, a fee past the
// free stages and levels.
class OneHeroLodgePanel : public LodgePanel {
public:
    void RefreshData();
    void OnTapCharacter(HeroRef data);
    const std::string& SelectedGenId() const { return selectedGenId; }
    // Whether giving up this hero costs the fee: past stage 5000 or from level 100 on.
    static bool FeeApplies(const InventoryCharacterCard& hero);
    // The hero store once the campaign has opened it, else when it opens.
    void OnStoreClick();
    void OpenSceneStore(std::string sceneName);

protected:
    void AwakeOneHero();
    void ShowPanel();
    void FillCard(CharacterCardViewItem& card, const HeroRef& hero) override;
    void ClearChoice();
    // The button, hint, fee and chosen-hero frame as they are with no hero chosen.
    void ShowNothingChosen();
    virtual std::vector<HeroRef> GetAvailableCharacterCard() const = 0;
    virtual void ShowResultItem(const HeroRef& data) = 0;

    VELKAR_BIND(CharacterCardViewItem, selectCharacterCard);
    VELKAR_BIND(Engine::Node, selectCharacterCardNone);
    VELKAR_BIND(Engine::Button, buttonAction);
    VELKAR_BIND(Engine::Node, TextBox);
    VELKAR_BIND(Engine::Node, SelectedHero);
    VELKAR_BIND(PriceItem, feePrice);
    VELKAR_BIND(Engine::Node, previewRow);
    VELKAR_BIND(Engine::Button, btnShop);

    std::string selectedGenId;
    HeroRef currentSelect;
};

class RevertPanel : public OneHeroLodgePanel {
public:
    VELKAR_CLONE(RevertPanel)
    static constexpr int kMinStarPowerest = 10;
    // Spare copies of heroes the roster also holds at 10 stars or more, unlocked, with a rule.
    static std::vector<HeroRef> Candidates();
    // What reverting returns: the level-up costs, copies of the hero and its faction item.
    static std::vector<Item> Preview(const InventoryCharacterCard& hero);
    Engine::Task<> OnTapRevert();

protected:
    void OnAwake() override;
    void OnEnable() override;
    std::vector<HeroRef> GetAvailableCharacterCard() const override { return Candidates(); }
    void ShowResultItem(const HeroRef& data) override;

private:
    VELKAR_BIND(AllItemView, itemTemplate);
    std::vector<std::shared_ptr<AllItemView>> rewardItemPool;
    std::vector<Item> itemRevert;
};

class ResetPanel : public OneHeroLodgePanel {
public:
    VELKAR_CLONE(ResetPanel)
    // Heroes above level 1 by the level their totem slot keeps.
    static std::vector<HeroRef> Candidates();
    Engine::Task<> OnTapReset();
    const std::string& CostItemId() const { return costItemId; }
    int CostItemCount() const { return costItemCount; }
    // The preview as shown: the pieces that come off, and the refund.
    std::vector<std::string> PreviewEquipment() const;
    std::vector<Item> PreviewRefund() const;
    // The shop shortcut looks open (white) once the hero store is.
    bool ShopLooksOpen() const;

protected:
    void OnAwake() override;
    void OnEnable() override;
    std::vector<HeroRef> GetAvailableCharacterCard() const override { return Candidates(); }
    void ShowResultItem(const HeroRef& data) override;

private:
    VELKAR_BIND(CharacterCardViewItem, resultCharacterViewCard);
    VELKAR_BIND(AllItemView, itemTemplate);
    VELKAR_BIND(Engine::Node, equipmentRow);
    VELKAR_BIND(Engine::Node, equipmentItemTemplate);
    std::vector<std::shared_ptr<AllItemView>> listInventoryCharacterCards;
    std::vector<std::shared_ptr<Engine::Node>> listEquipmentCharacterCards;
    std::vector<std::string> shownPieces;
    std::vector<Item> shownRefund;
    std::string costItemId;
    int costItemCount = 0;
};

class SpiritLodgeScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_spiritLodge";
    enum Tab { kTabReset = 0, kTabRetire = 1, kTabRevert = 2 };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override;
    void OnTapToggle(int index);
    int TabIndex() const { return toggleList->Selected(); }
    // The music of the screen that the first navigation after leaving the lodge opens.
    static void OnGotoSuccess(const std::string& featureName);
    bool ListensForNavigation() const { return gotoListener.IsConnected(); }

protected:
    void OnAwake() override;

private:
    // The first visit of a tab shows its short tutorial once.
    void ShowFirstVisitTutorial(int index);

    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Tabs, toggleList);
    VELKAR_BIND(Engine::Node, panelReset);
    VELKAR_BIND(Engine::Node, panelRetire);
    VELKAR_BIND(Engine::Node, panelRevert);

    // One listener at most, however often the lodge is left; it goes with the screen.
    Engine::Connection gotoListener;
};

}  // namespace Velkar

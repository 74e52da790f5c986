// The lists the lodge's panels are built on: the shared candidate grid, and the panel of one
// chosen hero that the revert and reset tabs share.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/graphics/label.h"
#include "widgets/heroes/character_card_view_item.h"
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

    // Shows the message popup with an error's text as it stands.
    static Engine::Task<> ShowFailure(std::string text);
    // Asks for a fee; true when the player confirmed (the popup itself refuses a fee not held).
    static Engine::Task<bool> ConfirmFee(std::string messageKey, std::string itemId, float count);
    // The totem and the account's power follow a change of the roster.
    static void AfterHeroesChanged();
    // The idle team is rebuilt from the saved formation at the menu's next tab switch.
    static void MarkFormationChanged();
    static void HideSubLoading();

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

}  // namespace Velkar

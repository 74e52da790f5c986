/*
 * Runs the hero list of the lodge panels and, on top of it, the choice of a single hero.
 * LodgePanel filters availableCharacterCards into `listed`, fills one card per entry and pads the
 * grid with empty frames. OneHeroLodgePanel loads the heroes, remembers the choice by genId and
 * switches the fee, the result and the action button to match it. AwakeOneHero wires the controls,
 * and ShowPanel then starts with no choice and a fresh list.
 */
#include "heroes/lodge/spirit_lodge_panel.h"

#include <algorithm>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/layout/layout_group.h"
#include "heroes/lodge/hero_ui.h"
#include "heroes/lodge/spirit_lodge_rules.h"
#include "heroes/roster/hero_panels.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/shop/shop_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/popups/popup_message.h"
#include "screens/sound/sound_manager.h"
#include "services/battle_model/area_manager.h"
#include "services/menu/menu_texts.h"
#include "services/menu/overlay_menu_service.h"
#include "services/power/combat_power.h"
#include "services/roster/owned_heroes.h"
#include "services/roster/sorter.h"
#include "services/shop/shop_scenes.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/rewards/reward_animation.h"

namespace Velkar {

namespace {

using SpiritLodgeRules::kFeeFromLevel;
using SpiritLodgeRules::kHeroStoreStage;
using SpiritLodgeRules::kLastFreeStage;
using SpiritLodgeRules::kSpiritItem;

// A hero without a configuration row matches no race, so it shows only under the tab that lists
// everyone.
bool RaceMatches(const HeroRef& hero, const std::vector<RaceCharacterType>& races) {
    const FollowerCharacter* row = HeroUi::RowOf(hero->characterId);
    return row && std::find(races.begin(), races.end(), row->race) != races.end();
}

}  // namespace

// ---- Shared list ----------------------------------------------------------------------------

CharacterCardViewItem* LodgePanel::CardOf(const std::string& genId) const {
    // `listed` and `cards` run in parallel, the same index meaning the same hero. A hero the
    // current filter hides has no card, so callers must expect null.
    for (size_t i = 0; i < listed.size() && i < cards.size(); ++i) {
        if (listed[i]->genId == genId) return cards[i].get();
    }
    return nullptr;
}

void LodgePanel::AwakeList() {
    filterCharacterBar->onTabChanged = [this](int tab) { OnFilter(tab); };
    characterCardViewItemTemplate->GetNode()->SetActive(false);
    headerTemplate->GetNode()->SetActive(false);
    emptySlotTemplate->SetActive(false);
}

// Fills up the last row and then the rows still visible. 7 cards in 3 columns with 4 visible rows
// need 12 places, so 5 are empty; 13 cards already reach a fifth row and leave 2. An empty list
// gets no frames, as OnFilter shows noMaterial instead.
int LodgePanel::EmptySlotsFor(int cards, int columns, int rows) {
    if (cards <= 0 || columns <= 0) return 0;
    const int filledRows = (cards + columns - 1) / columns;
    return std::max(rows, filledRows) * columns - cards;
}

int LodgePanel::WantedEmptySlots() const {
    const Engine::Node* content = heroScroll->ContentNode();
    if (!content) return 0;
    const auto grid = content->Get<Engine::GridLayout>();
    const auto view = heroScroll->GetNode()->Get<Engine::RectTransform>();
    const auto area = content->Get<Engine::RectTransform>();
    // Before the layout has given the content a width there is nothing to divide by; LateUpdate
    // asks again on later frames.
    if (!grid || !view || !area || area->Size().x <= 0) return 0;
    const glm::vec2 cell = grid->CellFor(area->Size().x);
    const float room = view->Size().y - grid->padding.top - grid->padding.bottom;
    // N rows take N cells but only N - 1 gaps, so one gap is added to the room before dividing.
    // With cells of 100, gaps of 10 and a room of 430, 440 / 110 gives 4 rows; without the added
    // gap it would give 3.
    const int rows = std::max(
        1, static_cast<int>(std::floor((room + grid->spacing.y) / (cell.y + grid->spacing.y))));
    return EmptySlotsFor(static_cast<int>(listed.size()), grid->ColumnCount(area->Size().x), rows);
}

void LodgePanel::FillEmptySlots() {
    const int wanted = WantedEmptySlots();
    Engine::Node& content = *heroScroll->GetNode()->Require("content");
    // LateUpdate compares against this count, so the frames are rebuilt only when the wanted
    // number changes.
    shownSlots = wanted;
    ContainerUtilities::UpdateContainer<Engine::Node>(emptySlots, emptySlotTemplate.Ptr(), content,
                                                      wanted, nullptr);
}

void LodgePanel::ShowHeader(const std::vector<std::string>& currencies) {
    headerMain->SetActive(true);
    ContainerUtilities::UpdateContainer<PriceItem, std::string>(
        headerItems, headerTemplate.Ptr(), *headerMain, currencies,
        [](PriceItem& price, const std::string& itemId) {
            price.Init(itemId, UserSaveUtilities::GetItemAmount(GameData::Save(), itemId));
            // Spirits earned here fly to their own cell; no other cell takes them.
            const auto& children = price.GetNode()->Children();
            Engine::Node& landing = children.size() > 1 ? *children[1] : *price.GetNode();
            auto target = landing.Get<ItemAnimationReward>();
            if (itemId == kSpiritItem) {
                if (!target) target = landing.Add<ItemAnimationReward>();
                target->SetItems({std::string(kSpiritItem)});
            } else if (target) {
                // A cell that took spirits before may now show another currency, so its old target
                // is emptied.
                target->SetItems({});
            }
        });
}

// Rebuilds `listed` first and the cards from it, which keeps the two in step for CardOf. Tab 0 or
// below takes every available hero.
void LodgePanel::OnFilter(int tab) {
    const auto races = RacesOfFilter(tab);
    listed.clear();
    for (const HeroRef& hero : availableCharacterCards) {
        if (tab <= 0 || RaceMatches(hero, races)) listed.push_back(hero);
    }
    ContainerUtilities::UpdateContainer<CharacterCardViewItem, HeroRef>(
        cards, characterCardViewItemTemplate.Ptr(), *heroScroll->GetNode()->Require("content"),
        listed, [this](CharacterCardViewItem& card, const HeroRef& hero) { FillCard(card, hero); });
    // The cards went to the end: the frames follow them again.
    FillEmptySlots();
    noMaterial->SetActive(listed.empty());
    heroNumber->SetActive(!listed.empty());
    // The second number counts the whole roster, not just the heroes this panel accepts, so even
    // the unfiltered tab may read 12/30.
    txtHeroNumber->SetText(
        Engine::FormatText("{0}/{1}", static_cast<int>(listed.size()),
                           static_cast<int>(OwnedHeroes::GetAllCharacterCards().size())));
    heroScroll->SetVerticalNormalizedPosition(1);
}

void LodgePanel::ResetFilter() {
    // The bar is set silently and the filter run by hand, so the list is rebuilt once, even when
    // tab 0 was already selected.
    filterCharacterBar->SelectWithoutNotify(0);
    OnFilter(0);
}

void LodgePanel::LateUpdate() {
    KeepButtonsInView(*heroScroll, cards);
    // The grid's room is known once it is laid out, and changes with the screen.
    if (WantedEmptySlots() != shownSlots) FillEmptySlots();
}

Engine::Task<> LodgePanel::ShowFailure(std::string text) {
    auto message = PopupMessage::Notice(std::move(text), true);
    co_await SceneManager::Instance().PopupWithReturnedData(std::string(PopupMessage::kScene),
                                                            message);
}

// The strings are taken by value because the coroutine outlives the call that started it.
Engine::Task<bool> LodgePanel::ConfirmFee(std::string messageKey, std::string itemId, float count) {
    auto data = std::make_shared<ConfirmPurchaseData>();
    data->itemId = std::move(itemId);
    data->itemCount = count;
    // messageKey receives text that is already translated, so the popup must not look it up again.
    data->isUseLocalize = false;
    data->messageKey = ScreenTexts::Tr(messageKey);
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(ShopScenes::kConfirmPurchase), data);
    // A popup that returns no data counts as a refusal, so the fee is accepted only on an explicit
    // yes.
    co_return answer && answer->Result == ReturnedData::YES;
}

void LodgePanel::AfterHeroesChanged() {
    ServerManager& server = ServerManager::Instance();
    server.RefreshTotem();
    server.UpdateCombatPower(CalculatorCombatPower::CalculatorCombatPowerAllTeamInventory());
}

void LodgePanel::MarkFormationChanged() {
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) menu->SetFormationChanged();
}

void LodgePanel::HideSubLoading() {
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) menu->SetSubLoadingState(false);
}

// ---- One chosen hero ------------------------------------------------------------------------

bool OneHeroLodgePanel::FeeApplies(const InventoryCharacterCard& hero) {
    return AreaManager::Instance().NextAreaStage() - 1 > kLastFreeStage ||
           hero.level >= kFeeFromLevel;
}

void OneHeroLodgePanel::AwakeOneHero() {
    AwakeList();
    btnShop->onClick = [this] { OnStoreClick(); };
    selectCharacterCard->OnClicked = [this](HeroRef) {
        // Tapping the large card counts as a second tap on the chosen hero and so takes the choice
        // back. OnTapCharacter holds its own reference, which stays valid when ClearChoice resets
        // currentSelect.
        if (currentSelect) OnTapCharacter(currentSelect);
    };
}

void OneHeroLodgePanel::OnStoreClick() {
    SoundManager::PlayUi(UiClipId::UI_pop, this);
    if (AreaManager::Instance().NextAreaStage() - 1 >= kHeroStoreStage) {
        OpenSceneStore(std::string(ShopScenes::kStore));
        return;
    }
    ToastMessageController::Show(MenuTexts::UnlockTextOfFeature("heroStore"));
}

void OneHeroLodgePanel::OpenSceneStore(std::string sceneName) {
    auto data = std::make_shared<StoreViewData>();
    data->fromSpiritLodge = true;
    (void)SceneManager::Instance().AsyncView(std::move(sceneName), true, std::move(data));
}

void OneHeroLodgePanel::ShowPanel() {
    ShowHeader({"CUR1", "CUR6", "CUR2", "HG"});
    // The shop shortcut closes the header row, after its currencies.
    btnShop->GetNode()->SetAsLastSibling();
    // Comes before the refresh, so that FillCard finds no selected id and draws no card as chosen.
    ClearChoice();
    RefreshData();
}

// Does not touch the cards in the list: the caller must restore the chosen card first, as
// OnTapCharacter does, or refill the list afterwards, as ShowPanel does.
void OneHeroLodgePanel::ClearChoice() {
    selectedGenId.clear();
    currentSelect.Reset();
    ShowNothingChosen();
    ShowResultItem({});
}

void OneHeroLodgePanel::ShowNothingChosen() {
    buttonAction->SetInteractable(false);
    feePrice->GetNode()->SetActive(false);
    TextBox->SetActive(true);
    SelectedHero->SetActive(false);
}

// Leaves the choice as it is; FillCard marks the chosen hero again by its genId. When that hero
// may be gone from the list, ClearChoice has to be called as well.
void OneHeroLodgePanel::RefreshData() {
    availableCharacterCards =
        Sorter::SortInventoryCharacterCard(GetAvailableCharacterCard(), SortStyle::Rarity);
    ResetFilter();
}

void OneHeroLodgePanel::FillCard(CharacterCardViewItem& card, const HeroRef& hero) {
    card.SetOriginData(hero);
    card.OnClicked = Call(&OneHeroLodgePanel::OnTapCharacter);
    const bool chosen = hero->genId == selectedGenId;
    card.SetSelected(chosen);
    card.SetEnable(!chosen, true);
}

void OneHeroLodgePanel::OnTapCharacter(HeroRef data) {
    if (!data) return;
    // Tested before anything changes, so tapping a locked hero leaves the earlier choice standing.
    if (data->locked) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_HERO_MANUAL_LOCKED"));
        return;
    }
    // The old card is restored before the ids are compared, which serves both a switch to another
    // hero and a second tap on the same one. It may be null when nothing was chosen or the filter
    // hides that hero.
    if (CharacterCardViewItem* previous = CardOf(selectedGenId)) {
        previous->SetSelected(false);
        previous->SetEnable(true, true);
    }
    if (data->genId == selectedGenId) {
        ClearChoice();
        return;
    }
    selectedGenId = data->genId;
    currentSelect = data;
    if (CharacterCardViewItem* card = CardOf(selectedGenId)) {
        card->SetSelected(true);
        card->SetEnable(false, true);
    }
    // Worked out anew for each choice, since the fee depends on the hero's level as well as on the
    // stage.
    feePrice->GetNode()->SetActive(FeeApplies(*data));
    TextBox->SetActive(false);
    SelectedHero->SetActive(true);
    ShowResultItem(data);
    buttonAction->SetInteractable(true);
}

}  // namespace Velkar

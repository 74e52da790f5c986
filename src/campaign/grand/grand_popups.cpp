/*
 * Fills the grand adventure's popups from the data given at opening and records the player's
 * answer. Each OnAwake wires the buttons once; each OnActive calls the base class, reads its typed
 * data, fills hero cards through ShowGrandHero and sets IsAsyncComplete last. Three popups look up
 * their heroes in GrandUtil, while the status list shows the list it was handed. A confirm button
 * only writes YES into the returned data and closes, so sending the request or starting the battle
 * is left to whoever opened the popup.
 */
#include "campaign/grand/grand_popups.h"

#include "campaign/grand/grand_util.h"
#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/scroll_view.h"
#include "heroes/roster/hero_panels.h"
#include "records/heroes/hero_save.h"
#include "screens/common/screen_texts.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_ids.h"
#include "services/menu/menu_bars_when_closed.h"
#include "services/roster/sorter.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

namespace {

// The node that takes the cards: a scroll view's content, else the node itself.
Engine::Node& Holder(Engine::Node& node) {
    if (const auto scroll = node.Get<Engine::ScrollView>())
        if (Engine::Node* content = scroll->ContentNode()) return *content;
    return node;
}

std::shared_ptr<CharacterCardViewItem> CardTemplate(Engine::Node& node) {
    return node.GetInChildren<CharacterCardViewItem>(true);
}

// The cast gives null both for absent data and for data of another popup's type, so either case
// throws here instead of failing later at a field access.
template <class T>
std::shared_ptr<T> ReadData(const std::shared_ptr<Data>& data) {
    auto typed = std::dynamic_pointer_cast<T>(data);
    if (!typed) throw std::invalid_argument("the popup was opened without its data");
    return typed;
}

}  // namespace

// The reset comes first because a pooled card may still carry another hero's state. Callers put
// their own changes, such as hiding health or adding cool-down, after this call so that it does
// not undo them.
void ShowGrandHero(CharacterCardViewItem& card, const CharacterInfo& hero) {
    card.ResetAllData();
    card.SetView(hero.CharacterId, hero.Star, hero.Level, true);
    card.SetEnableHp(true);
    card.SetHpFill(hero.HpPercent);
}

// ---- Campsite -----------------------------------------------------------------------------

void PopupCampsite::OnAwake() {
    confirmButton->onClick = Call(&PopupCampsite::OnConfirm);
    closeButton->onClick = Call(&PopupCampsite::OnKeyBack);
}

void PopupCampsite::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(data);
    PlayUiSound(UiClipId::UI_pop);
    const auto view = ReadData<ViewData>(data);
    GrandUtil* util = GrandUtil::TryInstance();
    // The campsite is found by the col and row passed in, not by the player's current cell.
    // Without a GrandUtil instance the list is empty and the popup opens with no cards.
    heroes =
        util ? util->GetAllHeroCampasite(view->levelId, view->col, view->row) : CharacterInfoList{};
    // The returned object lives as long as the popup, so an earlier pick must be cleared before
    // Redraw compares indexes with it.
    returnData->heroIndex = -1;
    Redraw();
    IsAsyncComplete = true;
}

// Runs at opening and again after every tap. Selection is worked out anew for each card: after a
// tap on the second card heroIndex is 1, so card 1 is selected and cards 0 and 2 are not.
void PopupCampsite::Redraw() {
    ContainerUtilities::UpdateContainer<CharacterCardViewItem, Engine::Ref<CharacterInfo>>(
        pool, CardTemplate(*cardTemplate), Holder(*cardContainer), heroes,
        [this](CharacterCardViewItem& card, const Engine::Ref<CharacterInfo>& hero, int index) {
            ShowGrandHero(card, *hero);
            // ShowGrandHero has just switched health on, so this has to follow it.
            card.SetEnableHp(false);
            // The card counts the offered hero's power from a record of it, as for an owned one.
            auto record = Engine::MakeRef<InventoryCharacterCard>();
            record->genId = hero->GenId;
            record->characterId = hero->CharacterId;
            record->level = hero->Level;
            record->star = hero->Star;
            record->isTrialHero = hero->IsHeroTrial;
            card.InventoryData = record;
            card.ShowCombatPower(true);
            card.SetSelected(index == returnData->heroIndex);
            // The index is captured by value and is the position in heroes; the opener receives
            // that position, not a hero id.
            card.OnClickedSelf = [this, index](CharacterCardViewItem&) {
                returnData->heroIndex = index;
                Redraw();
            };
        });
}

// Without a pick the popup stays open and shows a toast. A tap already writes heroIndex, and the
// close button leaves it there, so only Result set to YES tells a confirmed choice from an
// abandoned one.
void PopupCampsite::OnConfirm() {
    if (returnData->heroIndex < 0) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_MAZE_CHOOSE_A_HERO"));
        return;
    }
    returnData->Result = ReturnedData::YES;
    OnKeyBack();
}

// ---- Enemy information --------------------------------------------------------------------

void PopupEnemyInfo::OnAwake() {
    confirmButton->onClick = [this] {
        returned->Result = ReturnedData::YES;
        OnKeyBack();
    };
    closeButton->onClick = Call(&PopupEnemyInfo::OnKeyBack);
}

void PopupEnemyInfo::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(data);
    PlayUiSound(UiClipId::UI_pop);
    const auto view = ReadData<ViewData>(data);
    GrandUtil& util = GrandUtil::Instance();
    // Enemies, rewards and cell type are all read from the level's current cell, since the view
    // data carries no coordinates. The player must already stand on the cell to be shown.
    const CharacterInfoList enemies = util.GetListEnemyAtCurrentCell(view->levelId);
    const std::vector<Item> rewards = util.GetListRewardAtCurrentCell(view->levelId);
    const std::string cellType = util.GetCellTypeAtCurrentCell(view->levelId);
    ContainerUtilities::UpdateContainer<CharacterCardViewItem, Engine::Ref<CharacterInfo>>(
        poolCards, CardTemplate(*cardTemplate), Holder(*cardContainer), enemies,
        [](CharacterCardViewItem& card, const Engine::Ref<CharacterInfo>& enemy, int) {
            ShowGrandHero(card, *enemy);
            card.SetEnableHPAndCD(true);
            card.SetHpFill(enemy->HpPercent);
            card.SetCDFill(enemy->CooldownPercent);
        });
    const auto itemPrefab = itemTemplate->GetInChildren<AllItemView>(true);
    // The reward cells go under the template's own parent, so the template must have one.
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        poolItems, itemPrefab, *itemTemplate->ParentPtr(), rewards,
        [](AllItemView& cell, const Item& item, int) { cell.Init(item.GetItemId(), item.number); });
    const std::string sprite = GrandUtil::GetTileTypeSprite(cellType);
    // The icon is switched both ways at each opening: a cell type without a sprite hides it, and a
    // later one with a sprite brings it back.
    iconEnemy->SetEnabled(!sprite.empty());
    if (!sprite.empty()) iconEnemy->SetSprite(sprite);
    textTitleEnemy->SetText(GrandUtil::GetTileTypeText(cellType));
    textContentEnemy->SetText(GrandUtil::GetContentTypeText(cellType));
    rewardText->GetNode()->SetActive(!rewards.empty());
    rewardGroup->SetActive(!rewards.empty());
    IsAsyncComplete = true;
}

// ---- Healing potion -----------------------------------------------------------------------

void PopupHeroesBlessing::OnAwake() {
    confirmButton->onClick = [this] {
        returnedData->Result = ReturnedData::YES;
        OnKeyBack();
    };
    cancelButton->onClick = Call(&PopupHeroesBlessing::OnKeyBack);
}

void PopupHeroesBlessing::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(data);
    const auto view = ReadData<ViewData>(data);
    GrandUtil& util = GrandUtil::Instance();
    CharacterInfoList heroes = util.GetAllHeroes(view->IdStage);
    heroes = Sorter::SortInventoryCharacterCard(heroes, FormationLocalData().FormationSorting());
    const int number = util.GetHealingPotion(view->IdStage);
    // The price shows this cost against the potions held, for example 1 against 3. The confirm
    // button tests number > 0, which matches the cost only while it is 1; change both together.
    constexpr int costNumber = 1;
    titleText->SetText(ScreenTexts::Tr("STRING_TITLE_HEALING_POTION"));
    descriptionText->SetText(ScreenTexts::Tr("STRING_DESCRIPTION_HEALING_POTION"));
    ContainerUtilities::UpdateContainer<CharacterCardViewItem, Engine::Ref<CharacterInfo>>(
        pool, CardTemplate(*cardTemplate), Holder(*cardContainer), heroes,
        [](CharacterCardViewItem& card, const Engine::Ref<CharacterInfo>& hero, int) {
            ShowGrandHero(card, *hero);
            // Fallen heroes are shown greyed.
            card.SetEnable(hero->HpPercent > 0, false);
        });
    confirmButton->SetInteractable(number > 0);
    priceItem->InitCost(std::string(kPotion), costNumber, static_cast<float>(number));
    IsAsyncComplete = true;
}

// ---- Hero status --------------------------------------------------------------------------

void PopupHeroesStatus::OnAwake() {
    closeButton->onClick = Call(&PopupHeroesStatus::OnKeyBack);
}

// The cards follow the order of the caller's list, with no sorting here. This popup returns no
// answer, so its base is the plain Controller.
void PopupHeroesStatus::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    const auto view = ReadData<PopupHeroStatusData>(data);
    ContainerUtilities::UpdateContainer<CharacterCardViewItem, Engine::Ref<CharacterInfo>>(
        pool, CardTemplate(*cardTemplate), Holder(*cardContainer), view->listCharacter,
        [](CharacterCardViewItem& card, const Engine::Ref<CharacterInfo>& hero, int) {
            ShowGrandHero(card, *hero);
            card.SetEnableHPAndCD(true);
            card.SetHpFill(hero->HpPercent);
            card.SetCDFill(hero->CooldownPercent);
            card.SetMerchant(hero->IsMerchant);
        });
    IsAsyncComplete = true;
}

}  // namespace Velkar

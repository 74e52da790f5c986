/*
 * Runs a chest popup in which the player picks a hero, then one equipment piece that fits the
 * hero. SetHero is the hub: it drops the old choice, rebuilds the piece list and refills the
 * cells, and a tap on a cell then records an index into that list. GetRewardItems and GetRequest
 * both read that hero and index, the first for display and the second for the server. Outside a
 * batch, the use button sends the request, applies the answer and closes the popup. As a batch
 * page, the popup hides its own buttons, and ApplyCachedRequest rebuilds the choice from a stored
 * request.
 */
#include "equipment/inventory/using_choose_equipment_scene.h"
#include "net/endpoints/heroes/equipment_requests.h"
#include "services/power/combat_power.h"

#include <algorithm>
#include <cstdint>

#include "core/state/game_data.h"
#include "core/util/collections.h"
#include "engine/ui/core/rect_transform.h"
#include "equipment/item_use/item_use.h"
#include "heroes/analytics/hero_analytics.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_requests.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_ids.h"
#include "services/gear/equipment_utils.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/items/all_item_view.h"
#include "widgets/select/select_slots_scene.h"

namespace Velkar {

namespace {

// The order here fixes the meaning of an index throughout the popup: kTypes[2] is Armor, so
// pieces[2] holds the armor id and the node "piece2" shows it.
constexpr EquipType kTypes[] = {EquipType::Weapon, EquipType::Headgear, EquipType::Armor,
                                EquipType::Jewelry};

// A hero whose config row is absent or null gets Unknown instead of failing.
RaceCharacterType RaceOf(const InventoryCharacterCard& hero) {
    const auto* row = GameData::Config().FollowerCharacterRef.Find(hero.characterId);
    return row && *row ? (*row)->race : RaceCharacterType::Unknown;
}

// Returns null when the layout has no such node, so callers test the result before using it.
AllItemView* Cell(Engine::Node& parent, int index) {
    const auto node = parent.FindDeep("piece" + std::to_string(index));
    return node ? node->Get<AllItemView>().get() : nullptr;
}

}  // namespace

std::vector<std::string> UsingChooseEquipmentScene::PiecesFor(const InventoryCharacterCard& hero) {
    // Ranged heroes are served by Far pieces.
    const auto* kind = GameData::Config().FollowerCharacterRef.Find(hero.characterId);
    // A hero without a config row is treated as Close.
    const RangeType range =
        kind && *kind ? RangeOfDistance((*kind)->distanceAttack) : RangeType::Close;
    // The list keeps four entries whatever the config holds. An empty string marks a type with no
    // matching piece, which keeps the later indexes in step with kTypes.
    std::vector<std::string> found(kPieces);
    for (const auto& row : GameData::Config().EquipmentConfigP3) {
        if (!row || row->rarity != RarityEquipmentV2::Relic || row->range != range) continue;
        // The empty test lets the first matching row win; later rows of the same type are ignored.
        for (int i = 0; i < kPieces; ++i)
            if (row->typeEquip == kTypes[i] && found[i].empty()) found[i] = row->equipmentId;
    }
    return found;
}

void UsingChooseEquipmentScene::OnAwake() {
    closeBtn->onClick = [this] { OnCloseClicked(); };
    useBtn->onClick = [this] { (void)OnUseButtonClicked(); };
    chooseHeroButton->onClick = [this] { (void)ChooseHero(); };
    useDeactiveBtn->onClick = [this] { OnDeactiveUseClicked(); };
    RememberPanelPosition(*panel);
}

// The hero is cleared before OnBatchSelectPopupShow, because that call reads the selected index to
// decide whether the greyed button shows. A choice left from an earlier showing would otherwise
// count.
void UsingChooseEquipmentScene::OnActive(std::shared_ptr<Data> data) {
    IsAsyncComplete = true;
    auto open = std::dynamic_pointer_cast<UsingChooseEquipmentSceneData>(data);
    if (!open) throw std::invalid_argument("the chest popup needs an item");
    itemId = open->ItemId;
    PlayUiSound(UiClipId::UI_pop);
    nameText->SetText(ScreenTexts::Tr("TOOLTIP_NAME_" + itemId));
    itemDetail->Init(itemId, 0);
    SetHero({});
    OnBatchSelectPopupShow();
}

// The greyed use button says what is still to choose.
void UsingChooseEquipmentScene::OnDeactiveUseClicked() {
    ToastMessageController::Show(ScreenTexts::Tr(
        selectedCharacterCard ? "STRING_CHOOSE_EQUIPMENT_FIRST" : "STRING_CHOOSE_HERO_FIRST"));
}

// An index of -1 means no piece is chosen. The greyed button comes back with it, except on a batch
// page, which shows neither button.
void UsingChooseEquipmentScene::ResetSelectedEquipment() {
    for (int i = 0; i < kPieces; ++i)
        if (auto* cell = Cell(*itemsParent, i)) {
            cell->Choose(false);
            cell->LightRotate(false);
        }
    seletectedEquipmentIndex = -1;
    useDeactiveBtn->GetNode()->SetActive(!IsOnBatchSelecteMode());
}

// An empty reference is valid and returns the popup to its state before a choice, with the cover
// and highlight shown and the cells hidden.
void UsingChooseEquipmentScene::SetHero(Engine::Ref<InventoryCharacterCard> hero) {
    selectedCharacterCard = std::move(hero);
    const bool chosen = static_cast<bool>(selectedCharacterCard);
    coverImage->SetActive(!chosen);
    itemsParent->SetActive(chosen);
    highlight->SetActive(!chosen);
    heroCell->GetNode()->SetActive(chosen);
    // The index belongs to the previous hero's pieces, so it is dropped before that list is
    // replaced.
    ResetSelectedEquipment();
    pieces.clear();
    if (chosen) {
        heroCell->SetData(selectedCharacterCard);
        pieces = PiecesFor(*selectedCharacterCard);
        const RaceCharacterType race = RaceOf(*selectedCharacterCard);
        for (int i = 0; i < kPieces; ++i) {
            AllItemView* cell = Cell(*itemsParent, i);
            if (!cell) continue;
            // A type without a piece hides its cell, and a later hero who has one shows it again.
            cell->GetNode()->SetActive(!pieces[i].empty());
            if (pieces[i].empty()) continue;
            // The faction is set on the item before Init, so the cell receives the piece with its
            // bonus already in place.
            auto piece = Engine::MakeRef<EquipmentItem>(pieces[i], 1);
            piece->bonusFaction = race;
            cell->Init(piece, [this, i] { OnEquipmentViewClicked(i); });
        }
    }
    OnChangeRewards();
}

std::vector<Engine::Ref<InventoryCharacterCard>> UsingChooseEquipmentScene::HeroChoices() {
    struct Entry {
        Engine::Ref<InventoryCharacterCard> card;
        std::int64_t power = 0;
    };
    // Power is computed once per hero here rather than in the comparison, which the sort runs many
    // times.
    std::vector<Entry> entries;
    const auto& cards = GameData::Save().inventory->characterCards;
    for (auto it = cards.begin(); it != cards.end(); ++it)
        if (it->second)
            entries.push_back(
                {it->second,
                 CalculatorCombatPower::CalculatorCombatPowerFollowerInventory(it->second->genId)});
    // Each key matters only when those before it tie: a hero with 5 stars at level 10 comes before
    // one with 4 stars at level 90, whatever their power.
    Utilities::StableSort(entries, [](const Entry& a, const Entry& b) {
        if (a.card->star != b.card->star) return a.card->star > b.card->star;
        if (a.card->level != b.card->level) return a.card->level > b.card->level;
        if (a.power != b.power) return a.power > b.power;
        return a.card->characterId > b.card->characterId;
    });
    std::vector<Engine::Ref<InventoryCharacterCard>> heroes;
    for (Entry& entry : entries) heroes.push_back(std::move(entry.card));
    return heroes;
}

// The popup answers with a position, not a hero. The items are added in the order of the local
// list, which is kept across the wait, so position 2 still means heroes[2] when the answer
// arrives.
Engine::Task<> UsingChooseEquipmentScene::ChooseHero() {
    const auto heroes = HeroChoices();
    auto open = std::make_shared<SelectItemScene::SelectItemData>();
    auto& list = open->dicItems[0];
    for (const auto& hero : heroes) list.push_back(Engine::MakeRef<Item>(hero->genId, 1));
    open->showFilterCharacter = true;
    open->showText = false;
    const auto answer = std::dynamic_pointer_cast<SelectSlotsReturnData>(
        co_await SceneManager::Instance().PopupWithReturnedData(
            std::string(SelectItemScene::kScene), open));
    // Cancelling, or confirming with nothing chosen, clears the hero.
    const int index =
        answer && !answer->listIndexSelected.empty() ? answer->listIndexSelected.front() : -1;
    SetHero(index >= 0 && index < static_cast<int>(heroes.size())
                ? heroes[static_cast<std::size_t>(index)]
                : Engine::Ref<InventoryCharacterCard>());
}

// Choosing a piece hides the greyed button and marks one cell, clearing the mark on the others.
void UsingChooseEquipmentScene::OnEquipmentViewClicked(int index) {
    seletectedEquipmentIndex = index;
    useDeactiveBtn->GetNode()->SetActive(false);
    for (int i = 0; i < kPieces; ++i)
        if (auto* cell = Cell(*itemsParent, i)) {
            cell->Choose(i == index);
            cell->LightRotate(i == index);
        }
    OnChangeRewards();
}

// Empty until both a hero and a piece are chosen. The item keeps the plain equipment id with the
// faction in its own field, while GetRequest joins the two into one id.
std::vector<Engine::Ref<Item>> UsingChooseEquipmentScene::GetRewardItems() {
    if (seletectedEquipmentIndex < 0 || !selectedCharacterCard) return {};
    auto piece = Engine::MakeRef<EquipmentItem>(pieces[seletectedEquipmentIndex], 1);
    piece->bonusFaction = RaceOf(*selectedCharacterCard);
    return {piece};
}

// Also works on an incomplete choice: without a piece the rewards are empty and the quantity is 0,
// with one it is 1. The request names the hero by characterId, but the page note keeps genId, the
// key of the owned cards, so the exact card can be found again.
UseConsumableItemRequest UsingChooseEquipmentScene::GetRequest() {
    UseConsumableItemRequest request;
    request.itemId = itemId;
    std::vector<Item> rewards;
    if (seletectedEquipmentIndex >= 0 && selectedCharacterCard)
        rewards.emplace_back(EquipmentUtils::GetEquipmentIdCombinedWithFaction(
                                 pieces[seletectedEquipmentIndex], RaceOf(*selectedCharacterCard)),
                             1);
    request.quantity = static_cast<int>(rewards.size());
    request.rewards = rewards;
    request.followerId = selectedCharacterCard ? selectedCharacterCard->characterId : std::string();
    // Each page keeps the hero of its own choice, so that going back restores that one.
    if (IsOnBatchSelecteMode())
        BatchSelectManager::SetPageNote(selectedCharacterCard ? selectedCharacterCard->genId : "");
    return request;
}

// The hero must be restored first, since SetHero rebuilds the pieces and clears the selection. A
// card no longer owned is not set.
void UsingChooseEquipmentScene::ApplyCachedRequest(const UseConsumableItemRequest& request) {
    const std::string genId = BatchSelectManager::PageNote();
    if (request.followerId && !request.followerId->empty() && !genId.empty())
        if (const auto* hero = GameData::Save().inventory->characterCards.Find(genId))
            SetHero(*hero);
    if (request.rewards && !request.rewards->empty()) {
        const std::string& chosen = request.rewards->front().itemId;
        // Cuts the faction part off so the id can match the plain ones in pieces: "abc_2" is
        // compared as "abc". An id without an underscore is compared whole.
        const std::string id = chosen.substr(0, chosen.find('_'));
        for (int i = 0; i < static_cast<int>(pieces.size()); ++i)
            if (pieces[i] == id) OnEquipmentViewClicked(i);
    }
}

void UsingChooseEquipmentScene::OnBatchSelectPopupShow() {
    const bool batch = ShowAsBatchPage(*panel, *batchStrip);
    useBtn->GetNode()->SetActive(!batch);
    useDeactiveBtn->GetNode()->SetActive(!batch && seletectedEquipmentIndex < 0);
}

// The rewards and the request are both taken before the wait, so what is reported matches what was
// sent. Input is off only while the request runs and is back on before a refusal returns, which
// lets the player try again. The popup closes before the rewards are shown.
Engine::Task<> UsingChooseEquipmentScene::OnUseButtonClicked() {
    if (!ItemUse::CheckEquipmentRoom(1)) co_return;
    const auto rewards = GetRewardItems();
    const UseConsumableItemRequest request = GetRequest();
    CanvasEventsOff inputOff(this);
    const UseConsumableItemResponse answer = co_await EquipmentRequests::UseConsumableItem(request);
    inputOff.Release();
    // A refusal has shown its error box; the choice stays for another try.
    if (answer.Failed()) co_return;
    std::vector<Item> earned;
    for (const auto& item : rewards) earned.emplace_back(item->itemId, item->number);
    ItemUse::ReportUse({Item{itemId, 1}}, {});
    HeroAnalytics::EarnCurrency(earned, std::string(ItemUse::kFeature));
    ItemUse::ApplyAnswer(answer);
    OnKeyBack();
    co_await ItemUse::ShowRewards(answer);
}

}  // namespace Velkar

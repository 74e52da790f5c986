/*
 * Shows the bag as one grid of items, artifacts and unworn equipment, and lets the player tick
 * several consumables to use in a batch. OnActive first rebuilds the three lists from the save
 * with BuildLists, then UpdateUI picks what to show: OnFilter for the current tab, or
 * FilterConsumable in batch mode. Both end in ShowGrid, which fills the cells through OnSetData,
 * where each cell gets its tap action. `shown` and `cells` run in parallel, and `gridRequest` lets
 * a newer list cancel one that is still waiting for its frame.
 */
#include "equipment/inventory/scene_inventory.h"

#include <algorithm>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/rect_transform.h"
#include "equipment/artifacts/artifact_info_scene.h"
#include "equipment/inventory/batch_select.h"
#include "equipment/item_use/item_use.h"
#include "equipment/screens/equipment_info_scene.h"
#include "heroes/lodge/hero_ui.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_save.h"
#include "records/equipment/item_config.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_ids.h"
#include "services/gear/artifact_utils.h"
#include "services/gear/equipment_utils.h"
#include "services/gear/hero_gear.h"
#include "services/menu/overlay_menu_service.h"
#include "services/reddot/reddot_manager.h"
#include "services/tutorial/tutorial_manager.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/lists/scroll_rect_util.h"

namespace Velkar {

namespace {

// The shards of the first-shard tutorial, in the order they are looked at.
constexpr const char* kHeroShards[] = {"ITEM012", "ITEM013"};
constexpr std::string_view kSummonTutorial = "gacha";
// The part saved once the shard's cell is tapped.
constexpr int kHeroShardTutorialDone = 2;

}  // namespace

namespace {

using Type = SceneInventory::FilterBar::Type;

// The tabs from left to right.
constexpr Type kTabs[] = {Type::All, Type::Equipment, Type::Item};

// The tab of a filter type, or -1 for a type without one.
int TabOf(Type type) {
    for (int i = 0; i < 3; ++i)
        if (kTabs[i] == type) return i;
    return -1;
}

// Both rows are needed, as HandleConsumableClick takes one of each.
bool Usable(const std::string& itemId) {
    return ItemUse::FindItem(itemId) && ItemUse::FindConsumable(itemId);
}

}  // namespace

// Moves the tab only; the list follows through the onTabChanged handler set in OnAwake, which is
// also where `tabs` is filled in.
void SceneInventory::FilterBar::Filter(Type type) {
    const int tab = TabOf(type);
    if (tabs == nullptr || tab < 0) {
        Engine::LogError(Engine::LogChannel::Ui, "the bag has no filter tab for type {}",
                         static_cast<int>(type));
        return;
    }
    tabs->Select(tab);
}

void SceneInventory::OnAwake() {
    filterBar.tabs = &*filterTabs;
    // Nothing may be filtered yet, since the lists are first built in OnActive.
    filterTabs->SelectWithoutNotify(TabOf(Type::All));
    filterTabs->onTabChanged = [this](int index) {
        // An index outside 0 to 2 falls to the nearest tab, so kTabs is not read past its ends.
        const Type type = kTabs[std::clamp(index, 0, 2)];
        if (type == filterBar.currentType) return;
        (void)OnFilter(type);
        // OnFilter is given the type as an argument, so it does not matter that this is set after
        // the call. UpdateUI uses it to show the same tab again.
        filterBar.currentType = type;
    };
    batchSelectOnButton->onClick = [this] { OnBatchSelectToggleButtonClicked(); };
    batchSelectOffButton->onClick = [this] { OnBatchSelectToggleButtonClicked(); };
    confirmButton->onClick = [this] { OnConfirmButtonClicked(); };
    confirmDeactiveButton->onClick = [this] { OnConfirmDeactiveButtonClicked(); };
    btnClose->onClick = [this] { OnKeyBack(); };
    cellTemplate->GetNode()->SetActive(false);
}

void SceneInventory::OnActive(std::shared_ptr<Data> data) {
    IsAsyncComplete = true;
    auto open = std::dynamic_pointer_cast<SceneInventoryData>(data);
    isOnBatchSelectMode = open && open->isOnBatchSelectMode;
    // Must come before UpdateUI, whose filters read the lists built here.
    BuildLists();
    UpdateUI();
}

void SceneInventory::OnTopView() {
    // A batch runs its pages above the bag; it is rebuilt once the batch has ended.
    if (BatchSelectManager::IsProgessing()) return;
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayShowSetting::All);
    // OnActive leaves batch mode when it gets no data, so the present mode is passed back in. The
    // ticks are not kept: UpdateUI clears them.
    auto again = std::make_shared<SceneInventoryData>();
    again->isOnBatchSelectMode = isOnBatchSelectMode;
    OnActive(again);
}

void SceneInventory::OnHidden() {
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) {
        menu->CheckRedDotSideBar();
        menu->CheckRedDotBottomBar();
    }
}

// Fills the three lists anew from the save. Each entry is a new object, so a selection made from
// the old lists has to be dropped afterwards, as UpdateUI does.
void SceneInventory::BuildLists() {
    const ConfigAll& config = GameData::Config();
    const User& save = GameData::Save();
    itemAvalaibles.clear();
    listArtifact.clear();
    listEquipmentV2.clear();
    if (save.inventory) {
        struct Entry {
            const ItemConfig* row;
            std::size_t position;
            float amount;
        };
        std::vector<Entry> entries;
        const auto& table = config.ItemConfig;
        for (auto it = save.inventory->items.begin(); it != save.inventory->items.end(); ++it) {
            const ItemConfig* row = ItemUse::FindItem(it->first);
            // Left out are items without a configuration row, those marked to be ignored here and
            // those the player has none of.
            if (!row || row->ignoreInInventory || it->second <= 0) continue;
            // An item not found in the table keeps the table's size as its position, which puts it
            // after the others of its type.
            std::size_t position = table.size();
            for (std::size_t i = 0; i < table.size(); ++i)
                if (table[i] && table[i]->itemId == it->first) position = i;
            entries.push_back({row, position, it->second});
        }
        // Higher types come first, and table order decides within a type. Entries of (type 1,
        // position 0), (type 3, position 7) and (type 3, position 4) come out as positions 4, 7,
        // 0.
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            if (a.row->typeItem != b.row->typeItem) return a.row->typeItem > b.row->typeItem;
            return a.position < b.position;
        });
        for (const Entry& entry : entries)
            itemAvalaibles.push_back(Engine::MakeRef<Item>(entry.row->itemId, entry.amount));
    }
    std::vector<Engine::Ref<ArtifactModel>> artifacts;
    for (auto it = save.artifacts.begin(); it != save.artifacts.end(); ++it)
        if (it->second) artifacts.push_back(it->second);
    for (const auto& artifact : ArtifactEquipmentUtils::SortArtifactList(artifacts)) {
        auto item = Engine::MakeRef<ArtifactItem>(artifact->artifactId, 1);
        item->level = artifact->level;
        listArtifact.push_back(item);
    }
    if (save.inventory) {
        // Only pieces that no hero wears are listed.
        EquipmentCardList free;
        for (auto it = save.inventory->equipmentCards.begin();
             it != save.inventory->equipmentCards.end(); ++it)
            if (it->second &&
                !InventoryCharacterCardUtilitites::CheckCharactorWearItem(it->second->genId))
                free.push_back(it->second);
        // Like pieces share one cell, so the list is reduced after sorting. The number on the cell
        // comes from a separate search of the inventory for the piece, not from this list.
        free = EquipmentUtils::RemoveDuplicateEquipment(
            EquipmentUtils::SortEquipmentCardsByRarityThenId(free, true));
        for (const auto& piece : free) {
            auto group = Engine::MakeRef<EquipmentItem>(
                piece->equipmentId,
                static_cast<float>(EquipmentUtils::SearchEquipmentsInInventory(*piece).size()));
            group->level = piece->level;
            group->bonusFaction = piece->bonusFaction;
            group->bonusHero = piece->bonusHero;
            group->isShowLevel = true;
            listEquipmentV2.push_back(group);
        }
    }
}

void SceneInventory::UpdateUI() {
    // Unticks the old cells while the map still points at them. It has to happen before ShowGrid,
    // which hands the same cells to new items.
    for (auto& [id, cell] : dicBatchSelectedItemViews) cell->CheckBox(isOnBatchSelectMode, false);
    dicBatchSelectedItemViews.clear();
    batchSelectedItems.clear();
    UpdateBatchSelectButtons();
    // Batch mode has its own filter, so the tabs are hidden; currentType is untouched, and leaving
    // the mode returns to the tab used before.
    filterTabs->GetNode()->SetActive(!isOnBatchSelectMode);
    if (isOnBatchSelectMode) {
        FilterConsumable();
    } else {
        (void)OnFilter(filterBar.currentType);
    }
}

// Consumables are what can be lit here, so the badge goes on the All and Item tabs and the
// Equipment tab gets none.
void SceneInventory::RefreshTabBadges() {
    ReddotManager& reddots = ReddotManager::Instance();
    reddots.CheckReddot(ReddotName::Inventory);
    const bool lit = reddots.HaveReddot(ReddotName::Inventory);
    allReddot->SetActive(lit);
    itemReddot->SetActive(lit);
}

// Equipment leaves out the items, Item leaves out artifacts and equipment, and All shows items
// first, then artifacts, then equipment. The grid is drawn a frame later, from copies taken now.
Engine::Task<> SceneInventory::OnFilter(FilterBar::Type type) {
    RefreshTabBadges();
    std::vector<Engine::Ref<Item>> data;
    if (type != Type::Equipment) data = itemAvalaibles;
    if (type != Type::Item) {
        data.insert(data.end(), listArtifact.begin(), listArtifact.end());
        data.insert(data.end(), listEquipmentV2.begin(), listEquipmentV2.end());
    }
    // Worked out before the wait, together with `data`, so that both describe the same lists even
    // if BuildLists runs in between.
    bool empty = false;
    switch (type) {
        case Type::Item:
            empty = itemAvalaibles.empty();
            break;
        case Type::Equipment:
            empty = listArtifact.empty() && listEquipmentV2.empty();
            break;
        case Type::All:
            empty = itemAvalaibles.empty() && listArtifact.empty() && listEquipmentV2.empty();
            break;
    }
    // Only the latest request draws. If two filters start in one frame as requests 5 and 6, the
    // first wakes, finds 6 in gridRequest and ends, and the second fills the grid.
    const int request = ++gridRequest;
    co_await Engine::NextFrame();
    if (request != gridRequest) co_return;
    ShowGrid(std::move(data), empty);
    // Has to follow ShowGrid, as it looks for the shard in `shown` and `cells`.
    if (type != Type::Equipment) ShowHeroShardTutorial();
}

// Once the summon tutorial is done, the first hero shard the player holds enough of to use is
// pointed out: a word first, then its cell.
void SceneInventory::ShowHeroShardTutorial() {
    TutorialManager* tutorial = TutorialManager::Instance();
    const std::string feature(TutorialManager::FeatureFirstEnoughHeroShard);
    if (!tutorial || !tutorial->HasFeatureTrigger(feature) ||
        !tutorial->IsFeatureTutorialCompleted(kSummonTutorial))
        return;
    const User& save = GameData::Save();
    for (const char* shard : kHeroShards) {
        const ConsumableItemConfig* use = ItemUse::FindConsumable(shard);
        // Too few of one shard moves on to the next: with 50 needed, 49 of the first and 60 of the
        // second, the second is pointed out.
        if (!use || UserSaveUtilities::GetItemAmount(save, shard) <
                        static_cast<float>(use->requireQuantity))
            continue;
        std::size_t index = 0;
        // Equipment and artifacts are items too, so a cell of theirs with the same id is passed
        // over.
        while (index < shown.size() &&
               (shown[index]->itemId != shard || Engine::RefCast<EquipmentItem>(shown[index]) ||
                Engine::RefCast<ArtifactItem>(shown[index])))
            ++index;
        // A shard that is held but not in the grid ends the search; the next one is not tried.
        if (index >= shown.size() || index >= cells.size()) return;
        const auto cell = cells[index];
        const auto view = scroll->Get<Engine::ScrollView>();
        const auto target = cell->GetNode()->Get<Engine::RectTransform>();
        if (view && target) ScrollRectUtil::ScrollToYPos(*view, *target);
        // The first step points at nothing. The second scrolls to the cell again, as the grid may
        // have moved meanwhile, and points at its button, or at the whole cell if the button is
        // not found. Capturing `cell` keeps the view alive until then.
        tutorial->ShowFeatureTutorial(feature, 0, nullptr, [this, feature, cell] {
            TutorialManager* manager = TutorialManager::Instance();
            if (!manager) return;
            const auto view = scroll->Get<Engine::ScrollView>();
            const auto target = cell->GetNode()->Get<Engine::RectTransform>();
            if (view && target) ScrollRectUtil::ScrollToYPos(*view, *target);
            const auto button = cell->GetNode()->FindDeep("cellButton");
            manager->ShowFeatureTutorial(
                feature, 1, button ? button.get() : cell->GetNode(), [feature] {
                    if (TutorialManager* last = TutorialManager::Instance()) {
                        // Reached only after the second step; until then the trigger stays, and it
                        // is the first thing checked above.
                        last->SaveCompletedFeaturePart(feature, kHeroShardTutorialDone);
                        last->RemoveFeatureTrigger(feature);
                    }
                });
        });
        return;
    }
}

// Keeps the items whose kind can be used in a batch and of which there are enough for one use:
// with 10 required, 9 are left out and 10 are shown. It draws at once, without the wait of
// OnFilter.
void SceneInventory::FilterConsumable() {
    RefreshTabBadges();
    std::vector<Engine::Ref<Item>> data;
    const auto& kinds = BatchSelectManager::BATCH_SELECT_TYPES();
    for (const auto& item : itemAvalaibles) {
        const ConsumableItemConfig* row = ItemUse::FindConsumable(item->itemId);
        if (!row || std::find(kinds.begin(), kinds.end(), row->typeConsumableItem) == kinds.end())
            continue;
        if (item->number >= static_cast<float>(row->requireQuantity)) data.push_back(item);
    }
    // Read before `data` is moved away; as an argument of the same call it might be evaluated
    // after the move.
    const bool empty = data.empty();
    // Makes an OnFilter that is still waiting give up, or it would draw its tab over the batch
    // list a frame later.
    ++gridRequest;
    ShowGrid(std::move(data), empty);
}

void SceneInventory::ShowGrid(std::vector<Engine::Ref<Item>> data, bool empty) {
    // Stored before the cells are filled, so that cells[i] shows shown[i]; the shard tutorial
    // finds its cell by that index.
    shown = std::move(data);
    ContainerUtilities::UpdateContainer<AllItemView, Engine::Ref<Item>>(
        cells, cellTemplate.Ptr(), *grid, shown,
        [this](AllItemView& cell, const Engine::Ref<Item>& item) { OnSetData(cell, item); });
    // Every new list starts at its top.
    if (const auto view = scroll->Get<Engine::ScrollView>()) view->SetVerticalNormalizedPosition(1);
    emptyObject->SetActive(empty);
}

// Batch mode is tested first, so there a tap ticks the item whatever it is. Otherwise equipment
// and artifacts open their own screens and usable items open their use. Anything else gets an
// empty action.
void SceneInventory::OnSetData(AllItemView& cell, const Engine::Ref<Item>& item) {
    std::function<void()> onClick;
    if (isOnBatchSelectMode) {
        onClick = [this, item, view = &cell] { OnChooseBatchSelectItem(item, *view); };
    } else if (auto group = Engine::RefCast<EquipmentItem>(item)) {
        onClick = [this, group] { OpenEquipmentGroup(*group); };
    } else if (auto artifact = Engine::RefCast<ArtifactItem>(item)) {
        onClick = [this, artifact] { OpenArtifact(*artifact); };
    } else if (Usable(item->itemId)) {
        // Only the id is kept, and both rows are looked up again at the tap, so no pointer to a
        // row is held in the cell.
        const std::string id = item->itemId;
        onClick = [id] {
            if (const auto* row = ItemUse::FindItem(id))
                if (const auto* use = ItemUse::FindConsumable(id))
                    HandleConsumableClick(*row, *use);
        };
    }
    cell.Init(item, std::move(onClick));
    // Named after what it shows, so that a cell can be found by its item.
    cell.GetNode()->SetName("item_" + item->itemId);
    const bool ticked = std::find(batchSelectedItems.begin(), batchSelectedItems.end(), item) !=
                        batchSelectedItems.end();
    cell.CheckBox(isOnBatchSelectMode, ticked);
    cell.Sellable(true);
    cell.Reddot(ReddotManager::Instance().ItemInventoryHasNotifications.contains(item->itemId));
}

// Serves a single tap and also the batch, which gets it as its callback in OnConfirmButtonClicked.
// It touches no member and does not wait for the opened page to end.
void SceneInventory::HandleConsumableClick(const ItemConfig& itemConfig,
                                           const ConsumableItemConfig& consumableItemConfig) {
    (void)ItemUse::OpenConsumable(itemConfig, consumableItemConfig);
}

// A group stands for several like pieces, so a new card is made with their shared kind, level and
// bonuses instead of picking one from the save. A negative level becomes 0.
void SceneInventory::OpenEquipmentGroup(const EquipmentItem& group) {
    auto piece = Engine::MakeRef<InventoryEquipmentCard>();
    piece->equipmentId = group.itemId;
    piece->level = std::max(0, group.level);
    piece->bonusFaction = group.bonusFaction;
    piece->bonusHero = group.bonusHero;
    EquipmentUtils::PlayEquipmentSound(piece->equipmentId, nullptr);
    auto open = std::make_shared<EquipmentInfoV2Scene::EquipmentInfoV2SceneData>();
    open->inventoryEquipmentCard = piece;
    if (const auto* row = EquipmentUtils::FindConfig(piece->equipmentId))
        open->equipType = row->typeEquip;
    (void)SceneManager::Instance().PopupAndClose(std::string(EquipmentInfoV2Scene::kScene), open);
}

void SceneInventory::OpenArtifact(const ArtifactItem& artifact) {
    // The cell names the artifact by its kind; the player owns at most one of each.
    for (auto it = GameData::Save().artifacts.begin(); it != GameData::Save().artifacts.end();
         ++it) {
        // The cell's item holds only an id and a level, so the saved artifact is looked up for the
        // info screen. If it is gone, nothing opens.
        if (!it->second || it->second->artifactId != artifact.itemId) continue;
        auto open = std::make_shared<ArtifactInfoScene::ArtifactInfoSceneData>();
        open->artifact = it->second;
        open->view = ArtifactInfoScene::ArtifactInfoView::InventorySceneView;
        (void)SceneManager::Instance().PopupAndClose(std::string(ArtifactInfoScene::kScene), open);
        return;
    }
}

void SceneInventory::OnBatchSelectToggleButtonClicked() {
    // Both ways the selection starts empty, because UpdateUI clears it.
    isOnBatchSelectMode = !isOnBatchSelectMode;
    UpdateUI();
}

void SceneInventory::UpdateBatchSelectButtons() {
    batchGuideText->GetNode()->SetActive(isOnBatchSelectMode);
    batchSelectOnButton->GetNode()->SetActive(isOnBatchSelectMode);
    batchSelectOffButton->GetNode()->SetActive(!isOnBatchSelectMode);
    // The confirm slot holds its room only in batch mode, so that Batch Use stands centred.
    if (Engine::Node* slot = confirmButton->GetNode()->Parent())
        slot->SetActive(isOnBatchSelectMode);
    // In batch mode exactly one of these two shows, depending on whether something is ticked;
    // outside it neither does.
    confirmButton->GetNode()->SetActive(isOnBatchSelectMode && !batchSelectedItems.empty());
    confirmDeactiveButton->GetNode()->SetActive(isOnBatchSelectMode && batchSelectedItems.empty());
}

// A tap toggles the item. batchSelectedItems keeps the order of the taps and is what the batch
// receives; the map holds the ticked views so that UpdateUI can untick them.
void SceneInventory::OnChooseBatchSelectItem(const Engine::Ref<Item>& item, AllItemView& cell) {
    PlayUiSound(UiClipId::UI_tap);
    const auto found = std::find(batchSelectedItems.begin(), batchSelectedItems.end(), item);
    if (found != batchSelectedItems.end()) {
        batchSelectedItems.erase(found);
        // The id can still be read after the erase above, as `item` is the tap action's own copy
        // and not the erased entry.
        dicBatchSelectedItemViews.erase(item->itemId);
        cell.CheckBox(true, false);
    } else {
        batchSelectedItems.push_back(item);
        dicBatchSelectedItemViews[item->itemId] = &cell;
        cell.CheckBox(true, true);
    }
    UpdateBatchSelectButtons();
}

void SceneInventory::OnConfirmDeactiveButtonClicked() {
    HeroUi::MidToast(ScreenTexts::Tr("STRING_NO_ITEM_SELECTED"));
}

void SceneInventory::OnConfirmButtonClicked() {
    // Its button shows only while something is ticked, so the list is not empty here. While the
    // batch runs, OnTopView leaves the bag as it is.
    BatchSelectManager::Start(batchSelectedItems, &SceneInventory::HandleConsumableClick);
}

}  // namespace Velkar

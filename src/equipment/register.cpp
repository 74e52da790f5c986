/*
 * Connects the equipment screens to the rest of the program. RegisterEquipment ties controller
 * classes to the names layouts use, ties scene names to layout paths and fills static hooks
 * through which cells, cards and tooltips reach functions of this module. With a gallery it also
 * adds functions that open the screens for a picture. Such a preview typically awaits SignedIn,
 * which supplies a sample config and save when needed, then picks a fitting hero, piece or
 * artifact, fills the popup's open-data and opens it. The signature states differ: they act on an
 * upgrade screen that must already be open.
 */
#include "equipment/register.h"

#include <algorithm>

#include "core/config/config_parser.h"
#include "core/registry/ingame_registry.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/json/json.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "equipment/artifacts/artifact_info_scene.h"
#include "equipment/artifacts/artifact_slot.h"
#include "equipment/artifacts/artifact_tooltip.h"
#include "equipment/artifacts/artifact_upgrade_scene.h"
#include "equipment/artifacts/artifact_views.h"
#include "equipment/artifacts/change_artifact_scene.h"
#include "equipment/artifacts/swap_artifact_scene.h"
#include "equipment/inventory/batch_select.h"
#include "equipment/inventory/item_popups.h"
#include "equipment/inventory/item_preview_popup.h"
#include "equipment/inventory/popup_expand_slot.h"
#include "equipment/inventory/popup_modify_stat.h"
#include "equipment/inventory/scene_inventory.h"
#include "equipment/inventory/using_choose_equipment_scene.h"
#include "equipment/item_use/choice_reward_tooltip_scene.h"
#include "equipment/item_use/item_use.h"
#include "equipment/item_use/using_choice_reward_scene.h"
#include "equipment/item_use/using_consumable_scene.h"
#include "equipment/item_use/using_maze_item_scene.h"
#include "equipment/item_use/using_random_reward_scene.h"
#include "equipment/legacy/equipment_card_view.h"
#include "equipment/legacy/equipment_info_scene.h"
#include "equipment/legacy/equipment_to_hero_scene.h"
#include "equipment/legacy/equipment_upgrade_scene.h"
#include "equipment/screens/change_equipment_scene.h"
#include "equipment/screens/equipment_info_detail_view.h"
#include "equipment/screens/equipment_info_scene.h"
#include "equipment/screens/equipment_slot.h"
#include "equipment/screens/equipment_stats.h"
#include "equipment/screens/gear_lines.h"
#include "equipment/screens/gear_reddots.h"
#include "equipment/screens/reset_faction_popup.h"
#include "equipment/signature/signature_effects.h"
#include "equipment/signature/signature_screens.h"
#include "equipment/upgrade/equipment_strengthen_scene.h"
#include "equipment/upgrade/equipment_upgrade_scene.h"
#include "equipment/upgrade/strengthen_panels.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_save.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/tool_tip.h"
#include "services/gear/artifact_utils.h"
#include "services/gear/better_equipment.h"
#include "services/gear/equipment_utils.h"
#include "services/gear/gear_card_view.h"
#include "services/gear/hero_gear.h"
#include "services/power/combat_power.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_open_hero.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/items/all_item_view.h"
#include "widgets/items/equipment_group_card.h"
#include "widgets/items/item_views.h"
#include "widgets/popups/item_tooltip_scene.h"
#include "widgets/prices/currency_widgets.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

namespace {

// A hero with a tier set, spare gear and materials, for the gallery when no player is signed in.
constexpr std::string_view kSampleConfig = R"({
  "FollowerCharacter": [{"followerId": "LH11", "race": "Human", "distanceAttack": 4}],
  "EquipmentConfigP3": [
    {"equipmentId": "WCR", "typeEquip": "Weapon", "range": "Close", "rarity": "Relic", "maxLevel": 10,
     "listStats": "Attack-480", "statPerLevel": "Attack-0.08", "itemIcon": "gear_wcr"},
    {"equipmentId": "WCT1", "typeEquip": "Weapon", "range": "Close", "rarity": "Tier1", "maxLevel": 10,
     "listStats": "Attack-600", "statPerLevel": "Attack-0.08", "itemIcon": "gear_wct1"},
    {"equipmentId": "WCT2", "typeEquip": "Weapon", "range": "Close", "rarity": "Tier2", "maxLevel": 12,
     "listStats": "Attack-780", "statPerLevel": "Attack-0.08", "itemIcon": "gear_wct2"},
    {"equipmentId": "HCR", "typeEquip": "Headgear", "range": "Close", "rarity": "Relic", "maxLevel": 10,
     "listStats": "Hp-4800", "statPerLevel": "Hp-0.08", "itemIcon": "gear_hcr"},
    {"equipmentId": "HCL", "typeEquip": "Headgear", "range": "Close", "rarity": "Legendary",
     "maxLevel": 8, "listStats": "Hp-3000", "statPerLevel": "Hp-0.1", "itemIcon": "icon_headgear_5"},
    {"equipmentId": "HCE", "typeEquip": "Headgear", "range": "Close", "rarity": "Elite", "maxLevel": 6,
     "listStats": "Hp-1900", "statPerLevel": "Hp-0.1", "itemIcon": "icon_headgear_4"}],
  "EquipmentLevelUpConfig": [
    {"id": "Relic-4", "rarity": "Relic", "level": 4, "exp": 300, "costPerExp": "CUR2-3"},
    {"id": "Relic-5", "rarity": "Relic", "level": 5, "exp": 320, "costPerExp": "CUR2-3"},
    {"id": "Relic-6", "rarity": "Relic", "level": 6, "exp": 340, "costPerExp": "CUR2-3"}],
  "EquipmentMaterialConfig": [{"id": "Elite-2", "rarity": "Elite", "level": 2, "exp": 120},
                              {"id": "Legendary-1", "rarity": "Legendary", "level": 1, "exp": 160}],
  "EquipmentItemMaterialConfig": [{"itemId": "MAT_HTK01", "exp": 50},
                                  {"itemId": "MAT_HTK02", "exp": 250}],
  "TierUpConfig": [
    {"tier": "Relic", "typeFar": "MAT_RS_T1_01-1", "typeClose": "MAT_RS_T1_02-1"},
    {"tier": "Tier1", "typeFar": "MAT_RS_T1_01-3", "typeClose": "MAT_RS_T1_02-3"},
    {"tier": "Tier2", "typeFar": "MAT_RS_T2_01-2", "typeClose": "MAT_RS_T2_02-2"},
    {"tier": "Tier3", "typeFar": "MAT_RS_T2_01-4", "typeClose": "MAT_RS_T2_02-4"}],
  "ItemConfig": [{"itemId": "MAT_HTK01", "typeItem": "Material", "rarity": "Blue"},
                 {"itemId": "MAT_HTK02", "typeItem": "Material", "rarity": "Purple"},
                 {"itemId": "MAT_RS_T1_02", "typeItem": "Material", "rarity": "Purple"}],
  "GameplayConfig": [{"equipmentRaceBuff": 0.1}],
  "ArtifactConfig": [{"artifactId": "ART1"}, {"artifactId": "ART2"}, {"artifactId": "ART3"},
    {"artifactId": "ART4"}, {"artifactId": "ART5"}, {"artifactId": "ART6"}, {"artifactId": "ART7"}]
})";
// The hero and equipment ids must exist in kSampleConfig, and the previews count on the mix: h1
// wears the Tier1 weapon g1 and the Relic headgear g2, h2 the Legendary headgear g3, while g4 to
// g6 are spare and serve as food. The food rows fit these spares: 120 for g4 and g5, 160 for g6.
// Without g1 or g2 the WornSample lookups for a Tier1 piece or Relic headgear throw.
constexpr std::string_view kSampleSave = R"({"inventory": {
  "items": {"CUR2": 48000, "MAT_HTK01": 12, "MAT_HTK02": 3, "MAT_RS_T1_02": 2},
  "characterCards": [{"genId": "h1", "characterId": "LH11", "star": 9, "level": 120,
                      "equipments": ["g1", "g2"]},
                     {"genId": "h2", "characterId": "LH11", "star": 6, "level": 80,
                      "equipments": ["g3"]}],
  "equipmentCards": [
    {"id": "g1", "equipmentId": "WCT1", "level": 6, "bonusFaction": 2, "bonusHero": ""},
    {"id": "g2", "equipmentId": "HCR", "level": 4, "bonusFaction": -1, "bonusHero": ""},
    {"id": "g3", "equipmentId": "HCL", "level": 5, "bonusFaction": -1, "bonusHero": ""},
    {"id": "g4", "equipmentId": "HCE", "level": 2, "bonusFaction": 1, "bonusHero": ""},
    {"id": "g5", "equipmentId": "HCE", "level": 2, "bonusFaction": -1, "bonusHero": ""},
    {"id": "g6", "equipmentId": "HCL", "level": 1, "bonusFaction": -1, "bonusHero": "LH11"}]},
  "totem": {"mainHeroList": ["h1", "h2"]}})";

// The signed-in player's gear, or the sample when nobody is signed in.
Engine::Task<> SignedIn() {
    // Config and save are replaced together, since the sample pieces need the sample rows. A save
    // that already has an inventory is left alone, while one without an inventory counts as not
    // signed in.
    if (!GameData::TrySave() || !GameData::TrySave()->inventory) {
        GameData::SetConfig(ConfigParser::DeserializeConfigAll(kSampleConfig));
        auto save = Engine::MakeRef<User>();
        Engine::ReadJson(kSampleSave, *save);
        GameData::SetSave(save);
    }
    // The previews call SceneManager::Instance() right after this, so a manager is created if none
    // exists yet, and a frame passes before the first popup is asked for.
    if (!SceneManager::TryInstance()) SceneManager::Create(Engine::SceneLoader::Current(), {});
    co_await Engine::NextFrame();
}

// Waits out the opening of a popup not awaited: the shield lifts when it has come in.
Engine::Task<> Settled() {
    // Meant for previews that drop the popup's task; those that co_await Popup do without it.
    co_await Engine::WaitUntil([] { return !SceneManager::Instance().ActiveShield(); });
}

// The first hero wearing a piece of at least `rarity` (of the slot `type` when given).
std::pair<Engine::Ref<InventoryCharacterCard>, Engine::Ref<InventoryEquipmentCard>> WornSample(
    RarityEquipmentV2 rarity, std::optional<EquipType> type = std::nullopt) {
    // The test with >= relies on the order of the RarityEquipmentV2 values, so reordering that
    // enum changes which piece is picked. Pieces with an empty genId are passed over. In the
    // sample, Relic with Headgear finds g2 on h1, and Tier1 finds g1.
    for (const auto& entry : GameData::Save().inventory->characterCards) {
        for (const auto& piece :
             InventoryCharacterCardUtilitites::GetAllEquipmentCard(*entry.second))
            if (!piece->genId.empty() &&
                EquipmentUtils::Config(piece->equipmentId).rarity >= rarity &&
                (!type || EquipmentUtils::Config(piece->equipmentId).typeEquip == *type))
                return {entry.second, piece};
    }
    // The callers need a piece to show, so a save without a fitting one stops the preview here
    // with a message rather than opening an empty popup.
    throw std::runtime_error("the sample save has no worn gear");
}

Engine::Task<> ShowChange() {
    co_await SignedIn();
    // Headgear is asked for because the sample bag holds alternatives for it: g4 to g6 are all
    // close-range headgear, while no weapon is spare.
    auto [hero, piece] = WornSample(RarityEquipmentV2::Relic, EquipType::Headgear);
    auto open = std::make_shared<SceneChangeEquipment::EquipmentData>();
    open->currentCharacterCard = hero;
    open->equipmentCard = piece;
    open->equipType = EquipmentUtils::Config(piece->equipmentId).typeEquip;
    (void)SceneManager::Instance().PopupWithReturnedData(std::string(SceneChangeEquipment::kScene),
                                                         open);
    // The popup's task above is dropped, so the preview does not hang on the popup's result; this
    // waits just until the entrance is over.
    co_await Settled();
}

// The detail popup of a worn piece, on its wearer.
Engine::Task<> ShowInfoOn(Engine::Ref<InventoryCharacterCard> hero,
                          Engine::Ref<InventoryEquipmentCard> piece) {
    // Shared by ShowInfo and ShowBoundInfo, which differ only in how they pick the piece. The slot
    // type is read from the piece's config row, so it cannot disagree with the piece.
    auto open = std::make_shared<EquipmentInfoV2Scene::EquipmentInfoV2SceneData>();
    open->inventoryCharacterCard = hero;
    open->inventoryEquipmentCard = piece;
    open->equipType = EquipmentUtils::Config(piece->equipmentId).typeEquip;
    (void)SceneManager::Instance().PopupAndClose(std::string(EquipmentInfoV2Scene::kScene), open);
    co_await Settled();
}

Engine::Task<> ShowInfo() {
    co_await SignedIn();
    auto [hero, piece] = WornSample(RarityEquipmentV2::Tier1);
    co_await ShowInfoOn(hero, piece);
}

// A worn piece bound to its wearer, whose percent bonuses the screen lists; else any tier piece.
Engine::Task<> ShowBoundInfo() {
    co_await SignedIn();
    // The tier piece is the fallback and is looked up first, so this preview throws without one
    // even when a bound piece is worn.
    auto [hero, piece] = WornSample(RarityEquipmentV2::Tier1);
    // The scan does not stop at a match, so the last bound piece found wins. In the sample no worn
    // piece names a bonusHero (g6 does, but it is spare), so the fallback stays.
    for (const auto& entry : GameData::Save().inventory->characterCards)
        for (const auto& worn :
             InventoryCharacterCardUtilitites::GetAllEquipmentCard(*entry.second))
            if (!worn->genId.empty() && worn->bonusHero == entry.second->characterId) {
                hero = entry.second;
                piece = worn;
            }
    co_await ShowInfoOn(hero, piece);
}

// A piece a store offers, with its price and the purchase button.
Engine::Task<> ShowInfoPurchase() {
    co_await SignedIn();
    // The offer is made up here and not read from a shop. IsEnoughResource is set by hand for the
    // same reason, without looking at the bag.
    auto purchase = std::make_shared<PurchaseItemPopupData>();
    purchase->ShopIndex = 1;
    purchase->SlotId = 0;
    purchase->storeSetConfigType = "Normal";
    purchase->ItemCostId = "CUR7";
    purchase->ItemCostCount = 5;
    purchase->IsEnoughResource = true;
    auto open = std::make_shared<EquipmentInfoV2Scene::EquipmentInfoV2SceneData>();
    // A piece on offer is not owned, so it is a fresh card with just its equipmentId set, taken
    // from the first Relic row; in the sample that is WCR.
    open->inventoryEquipmentCard = Engine::MakeRef<InventoryEquipmentCard>();
    for (const auto& row : GameData::Config().EquipmentConfigP3)
        if (row && row->rarity == RarityEquipmentV2::Relic) {
            open->inventoryEquipmentCard->equipmentId = row->equipmentId;
            break;
        }
    // Item id, price and slot type are derived from the card and the purchase data and not typed
    // in again, so the offer and its price tag stay in step when the values above are edited.
    purchase->ItemId = open->inventoryEquipmentCard->equipmentId;
    open->buyable = true;
    open->price = Item(purchase->ItemCostId, static_cast<float>(purchase->ItemCostCount));
    open->purchaseData = purchase;
    open->equipType = EquipmentUtils::Config(purchase->ItemId).typeEquip;
    (void)SceneManager::Instance().PopupWithReturnedData(std::string(EquipmentInfoV2Scene::kScene),
                                                         open);
    co_await Settled();
}

Engine::Task<> ShowUpgrade() {
    co_await SignedIn();
    // In the sample this is g2 at level 4 with a cap of 10, which leaves room to upgrade.
    auto [hero, piece] = WornSample(RarityEquipmentV2::Relic, EquipType::Headgear);
    auto open = std::make_shared<EquipmentUpgradeV2Scene::EquipmentUpgradeV2SceneData>();
    open->inventoryEquipmentCard = piece;
    // Awaited to its end, because ShowUpgradeNotice looks the screen up right after this function
    // returns.
    co_await SceneManager::Instance().Popup(std::string(EquipmentUpgradeV2Scene::kScene), open);
}

// The worn piece of the highest level cap, its food auto-selected: both star rows wrap into two
// rows.
Engine::Task<> ShowUpgradeHighCap() {
    co_await SignedIn();
    Engine::Ref<InventoryEquipmentCard> widest;
    int cap = 0;
    for (const auto& entry : GameData::Save().inventory->characterCards)
        for (const auto& piece :
             InventoryCharacterCardUtilitites::GetAllEquipmentCard(*entry.second)) {
            if (piece->genId.empty()) continue;
            const int maxLevel = EquipmentUtils::Config(piece->equipmentId).maxLevel;
            // A piece at its cap has nothing left to upgrade and is skipped. The strict comparison
            // keeps the first of equals: in the sample g1 at level 6 and g2 at level 4 both have a
            // cap of 10 and beat g3 with 8, so whichever of the two is met first stays.
            if (maxLevel > cap && piece->level < maxLevel) {
                cap = maxLevel;
                widest = piece;
            }
        }
    if (!widest) throw std::runtime_error("the sample save has no worn gear below its cap");
    auto open = std::make_shared<EquipmentUpgradeV2Scene::EquipmentUpgradeV2SceneData>();
    open->inventoryEquipmentCard = widest;
    co_await SceneManager::Instance().Popup(std::string(EquipmentUpgradeV2Scene::kScene), open);
    // The button is pressed through its own onClick, so the food is chosen the same way as by a
    // tap. If the button is not found, the upgrade popup is left as it opened.
    auto* screen = SceneManager::Instance().Find(EquipmentUpgradeV2Scene::kScene);
    if (!screen) co_return;
    if (auto button = screen->GetNode()->FindDeep("btnAutoSelect"))
        if (auto autoSelect = button->Get<Engine::Button>(); autoSelect && autoSelect->onClick)
            autoSelect->onClick();
    co_await Engine::NextFrame();
}

// The question before tier pieces are fed, as for one close Tier2 piece.
Engine::Task<> ShowUpgradeNotice() {
    // Builds on ShowUpgrade, since the notice is a node inside that screen. It is filled directly
    // with one unit of two materials, so no tier piece has to be in the bag or chosen as food.
    co_await ShowUpgrade();
    auto* screen = SceneManager::Instance().Find(EquipmentUpgradeV2Scene::kScene);
    if (!screen) co_return;
    if (auto notice = screen->GetNode()->FindDeep("popupUpgrade"))
        notice->Get<PopupUpgradeEquipmentNotice>()->Show(
            {{Item("MAT_RS_T1_02", 1), Item("MAT_RS_T2_02", 1)}, {}});
    co_await Engine::NextFrame();
}

Engine::Task<> ShowStrengthen() {
    co_await SignedIn();
    // The screen gets the wearer together with the piece, both from one lookup, so they always
    // belong together. In the sample this is g1 on h1.
    auto [hero, piece] = WornSample(RarityEquipmentV2::Tier1);
    auto open = std::make_shared<EquipmentStrengthenScene::EquipmentStrengthenSceneData>();
    open->inventoryEquipmentCard = piece;
    open->inventoryCharacterCard = hero;
    co_await SceneManager::Instance().Popup(std::string(EquipmentStrengthenScene::kScene), open);
}

// The tier-up screen on the first piece of exactly `rarity` in the bag, worn or spare, with its
// wearer or else the first hero; the usual sample when the bag has none.
Engine::Task<> ShowStrengthenOf(RarityEquipmentV2 rarity) {
    co_await SignedIn();
    const auto& inventory = *GameData::Save().inventory;
    auto open = std::make_shared<EquipmentStrengthenScene::EquipmentStrengthenSceneData>();
    // Looks through the bag and not through the heroes, so a spare piece counts too. FindConfig
    // may return null, and a piece without a config row is skipped. The rarity must match exactly,
    // unlike the at-least test of WornSample.
    for (const auto& entry : inventory.equipmentCards) {
        const auto* row = EquipmentUtils::FindConfig(entry.second->equipmentId);
        if (row && row->rarity == rarity) {
            open->inventoryEquipmentCard = entry.second;
            break;
        }
    }
    // Without such a piece, or without a hero to show it on, the usual preview opens. With the
    // sample the Tier4 entry ends here, while the Relic entry goes on with g2.
    if (!open->inventoryEquipmentCard || inventory.characterCards.Empty()) {
        co_await ShowStrengthen();
        co_return;
    }
    // The first hero is the default for a spare piece; the loop replaces it with the hero whose
    // equipment list names the piece's genId.
    open->inventoryCharacterCard = inventory.characterCards.begin()->second;
    for (const auto& entry : inventory.characterCards) {
        const auto& worn = entry.second->equipments;
        if (std::find(worn.begin(), worn.end(), open->inventoryEquipmentCard->genId) != worn.end())
            open->inventoryCharacterCard = entry.second;
    }
    co_await SceneManager::Instance().Popup(std::string(EquipmentStrengthenScene::kScene), open);
}

// As the Bag opens it: a popup without open-data.
Engine::Task<> ShowInventory() {
    co_await SignedIn();
    co_await SceneManager::Instance().Popup(std::string(SceneInventory::kScene), nullptr);
}

Engine::Task<> ShowInventoryBatch() {
    co_await SignedIn();
    // The same screen as ShowInventory, but with open-data, because the batch mode is requested
    // through it.
    auto open = std::make_shared<SceneInventory::SceneInventoryData>();
    open->isOnBatchSelectMode = true;
    co_await SceneManager::Instance().Popup(std::string(SceneInventory::kScene), open);
}

// The first usable item the player holds enough of, preferring `kind`.
std::string UsableSample(ConsumableItemType kind) {
    // One walk serves both wishes: an item of the asked kind is returned at once, while any
    // remembers the first other usable item in case none turns up. The result is empty when
    // nothing in the bag qualifies.
    std::string any;
    const auto& items = GameData::Save().inventory->items;
    for (auto it = items.begin(); it != items.end(); ++it) {
        const auto* row = ItemUse::FindConsumable(it->first);
        // With a requireQuantity of 60 a stack of 59 is passed over and one of 60 is accepted.
        if (!row || it->second < static_cast<float>(row->requireQuantity)) continue;
        if (row->typeConsumableItem == kind) return it->first;
        if (any.empty()) any = it->first;
    }
    return any;
}

Engine::Task<> ShowUseItem() {
    co_await SignedIn();
    auto open = std::make_shared<ConsumableSceneData>();
    // Prefers an idle reward but settles for another usable item when the bag holds none.
    open->ItemId = UsableSample(ConsumableItemType::IdleReward);
    co_await SceneManager::Instance().Popup(std::string(UsingConsumableScene::kScene), open);
}

Engine::Task<> ShowItemPreview() {
    co_await SignedIn();
    auto open = std::make_shared<PopupItemPreview::PopupItemPreviewData>();
    // Used and obtained items are fixed examples, so the picture does not depend on the bag and
    // this preview takes nothing from it.
    open->usedItems = {Engine::MakeRef<Item>("CHEST_GOLD2H", 3),
                       Engine::MakeRef<Item>("HS_LB06", 60)};
    open->obtainedItems = {Engine::MakeRef<Item>("CUR1", 86400), Engine::MakeRef<Item>("LB06", 1)};
    co_await SceneManager::Instance().Popup(std::string(PopupItemPreview::kScene), open);
}

Engine::Task<> ShowArtifactInfo() {
    co_await SignedIn();
    const auto& artifacts = GameData::Save().artifacts;
    auto open = std::make_shared<ArtifactInfoScene::ArtifactInfoSceneData>();
    // An artifact without heroes will not do, as the popup is given a hero's card. The first hero
    // listed on the artifact is looked up among the owned heroes, so that list must name a hero in
    // the inventory.
    for (auto it = artifacts.begin(); it != artifacts.end(); ++it)
        if (it->second && !it->second->heroes.empty()) {
            open->inventoryCharacterCard =
                GameData::Save().inventory->characterCards.At(it->second->heroes.front());
            // As the hero screen does before its artifact slot opens the popup.
            SetReddotOpenHero(open->inventoryCharacterCard);
            break;
        }
    open->view = ArtifactInfoScene::ArtifactInfoView::LevelUpSceneView;
    co_await SceneManager::Instance().Popup(std::string(ArtifactInfoScene::kScene), open);
}

// With blessing true an artifact that has heroes is wanted, with false one that has none. An empty
// hero list compared with true is equal, so the test fails and the artifact is skipped.
Engine::Ref<ArtifactModel> SampleArtifact(bool blessing) {
    const auto& artifacts = GameData::Save().artifacts;
    for (auto it = artifacts.begin(); it != artifacts.end(); ++it)
        if (it->second && (it->second->heroes.empty() != blessing)) return it->second;
    // Nothing fits the wish: the first artifact is returned anyway, or an empty reference when
    // there are none. Callers that read heroes.front() therefore need a save in which some
    // artifact has a hero.
    return artifacts.Empty() ? Engine::Ref<ArtifactModel>() : artifacts.begin()->second;
}

// The first owned hero with a signature weapon that is (or is not yet) active.
Engine::Ref<InventoryCharacterCard> SignatureHero(bool active) {
    // Takes the first match in the order of the heroes, so two calls with the same flag give the
    // same hero while the save is unchanged. The signature states rely on this to show the very
    // weapon of the screen they lie on.
    const auto& cards = GameData::Save().inventory->characterCards;
    for (auto it = cards.begin(); it != cards.end(); ++it)
        if (it->second && it->second->signature && it->second->signature->active == active)
            return it->second;
    throw std::runtime_error("the sample save has no such signature weapon");
}

Engine::Ref<InventoryCharacterCard> HeroWithoutArtifact() {
    // Serves the artifact popups that need an empty slot, and also the stat and chest previews
    // that just need some hero. It throws when each hero already has an artifact.
    const auto& cards = GameData::Save().inventory->characterCards;
    for (auto it = cards.begin(); it != cards.end(); ++it)
        if (it->second && it->second->artifactId.empty()) return it->second;
    throw std::runtime_error("every sample hero has an artifact");
}

Engine::Task<> ShowArtifactUpgrade() {
    co_await SignedIn();
    auto open = std::make_shared<Artifact::ArtifactUpgradeScene::ArtifactUpgradeSceneData>();
    open->artifact = SampleArtifact(true);
    co_await SceneManager::Instance().Popup(std::string(Artifact::ArtifactUpgradeScene::kScene),
                                            open);
}

Engine::Task<> ShowChangeArtifact() {
    co_await SignedIn();
    auto open = std::make_shared<Artifact::ChangeArtifactScene::ChangeArtifactSceneData>();
    open->inventoryCharacterCard = HeroWithoutArtifact();
    co_await SceneManager::Instance().Popup(std::string(Artifact::ChangeArtifactScene::kScene),
                                            open);
}

Engine::Task<> ShowSwapArtifact() {
    co_await SignedIn();
    auto open = std::make_shared<Artifact::SwapArtifactScene::SwapArtifactSceneData>();
    open->artifact = SampleArtifact(true);
    // One blessed hero of a high star, whose name fades in its star's gradient.
    GameData::Save().inventory->characterCards.At(open->artifact->heroes.front())->star = 12;
    // The star set above is written into the save in memory, so previews opened later see that
    // hero with 12 stars too. The hero on the receiving side is picked without an artifact.
    open->inventoryCharacterCard = HeroWithoutArtifact();
    co_await SceneManager::Instance().Popup(std::string(Artifact::SwapArtifactScene::kScene), open);
}

// The tooltip of a blessing artifact, over the swap popup whose cell shows it. It opens from a
// tap on that cell, so it stands where the finger pressed, as in the game.
Engine::Task<> ShowArtifactTooltip() {
    co_await ShowSwapArtifact();
    Engine::UiSystem& ui = Engine::UiSystem::Current();
    // ScreenPointOf reads the cell's place on screen, so the freshly opened popup is laid out
    // first.
    ui.UpdateLayout();
    auto* swap = SceneManager::Instance().Find(Artifact::SwapArtifactScene::kScene);
    const auto cell = swap ? swap->GetNode()->FindDeep("artifactView") : nullptr;
    const auto view = cell ? cell->Get<Artifact::ArtifactCardView>() : nullptr;
    if (!view) co_return;
    if (const auto rect = cell->Get<Engine::RectTransform>())
        ToolTipController::Instance().OnTouchBegin(ui.ScreenPointOf(*rect));
    // Comes after the press point has been handed over, because the tooltip opened by this click
    // is placed from it. Swapping the two steps would leave it at an earlier point.
    view->OnClickArtifact();
    // The click gives nothing to await, so a few frames are left for the tooltip to appear before
    // the preview ends.
    for (int frame = 0; frame < 3; ++frame) co_await Engine::NextFrame();
}

Engine::Task<> ShowConfirmSwapArtifact() {
    co_await SignedIn();
    auto open =
        std::make_shared<Artifact::PopupConfirmSwapArtifact::PopupConfirmSwapArtifactData>();
    // Two artifacts are involved: the hero comes from one already in use, while the one offered to
    // that hero is looked up among those without heroes.
    const auto blessed = SampleArtifact(true);
    open->inventoryCharacterCard =
        GameData::Save().inventory->characterCards.At(blessed->heroes.front());
    open->artifact = SampleArtifact(false);
    co_await SceneManager::Instance().Popup(std::string(Artifact::PopupConfirmSwapArtifact::kScene),
                                            open);
}

Engine::Task<> ShowModifyStat() {
    co_await SignedIn();
    auto open = std::make_shared<PopupModifyStat::ViewData>();
    // Changed and unchanged stats in one picture: attack goes from 1200 to 1344, a rise of 12
    // percent, defence from 300 to 330, a rise of 10 percent, and health stays at 15000. Both
    // lists name the stats in the same order.
    open->previuosStats = {
        {StatType::Attack, 1200}, {StatType::MaxHp, 15000}, {StatType::Defence, 300}};
    open->nextiuosStats = {
        {StatType::Attack, 1344}, {StatType::MaxHp, 15000}, {StatType::Defence, 330}};
    open->characterInfo = HeroWithoutArtifact();
    co_await SceneManager::Instance().Popup(std::string(PopupModifyStat::kScene), open);
}

Engine::Task<> ShowSignatureInfo() {
    co_await SignedIn();
    auto open = std::make_shared<SignatureInfoScene::SignatureInfoSceneData>();
    open->inventoryCharacterCard = SignatureHero(true);
    co_await SceneManager::Instance().Popup(std::string(SignatureInfoScene::kScene), open);
}

// Serves both the weapon already in use and the one still to be activated; the two gallery entries
// differ only in this flag, and a save without a fitting weapon throws in SignatureHero.
Engine::Task<> ShowSignatureUpgrade(bool active) {
    co_await SignedIn();
    auto open =
        std::make_shared<SignatureEquipmentUpgradeScene::SignatureEquipmentUpgradeSceneData>();
    open->inventoryCharacterCard = SignatureHero(active);
    co_await SceneManager::Instance().Popup(std::string(SignatureEquipmentUpgradeScene::kScene),
                                            open);
}

// The signature upgrade screen must be open before this is called, as Find has to return it. A
// controller of another class makes the reference cast throw std::bad_cast. The states that use
// this function are added to gallery entries that open the screen first.
SignatureEquipmentUpgradeScene& UpgradeScreen() {
    return dynamic_cast<SignatureEquipmentUpgradeScene&>(
        *SceneManager::Instance().Find(SignatureEquipmentUpgradeScene::kScene));
}

// The panels and the reveal of a step, over the upgrade screen of the same weapon.
Engine::Task<> ShowSignatureAwakened() {
    // Picks the inactive weapon with the same call the activate entry uses, so the panel fits the
    // screen behind it. The short wait gives the panel time to come up.
    UpgradeScreen().ActivateSuccess().Show({SignatureHero(false)->signature});
    co_await Engine::Delay(300);
}

// A plain step of the Legendary tier, its level-up animation under way when the gallery's two
// seconds of settling end.
Engine::Task<> ShowSignatureLevelUp() {
    // The inner coroutine is not awaited, so this function returns at once and the gallery's two
    // seconds run alongside the 1800 ms; the animation is then about 200 ms old at the picture.
    // The screen comes in as a parameter, which keeps the object alive, and IsDestroyed is asked
    // because it may have been closed during the delay.
    [](std::shared_ptr<SignatureEquipmentUpgradeScene> screen) -> Engine::Task<> {
        co_await Engine::Delay(1800);
        if (!screen->IsDestroyed()) co_await screen->PlayLevelUp(12);
    }(UpgradeScreen().Self<SignatureEquipmentUpgradeScene>());
    co_return;
}

Engine::Task<> ShowSignatureTempered() {
    // The active weapon is used here, matching the main entry this state is added to.
    UpgradeScreen().EnhanceSuccess().Show({SignatureHero(true)->signature});
    co_await Engine::Delay(300);
}

// The picture is taken two seconds after a state is set: the reveal starts late enough to be
// caught with its light and sparkle up.
Engine::Task<> PlayTierUpLater(Engine::Ref<InventoryCharacterCard> hero) {
    // With 700 ms gone before it starts, the reveal has run for about 1300 ms when the picture is
    // taken.
    co_await Engine::Delay(700);
    // The reveal is given the level after the present one; the hero's stored level is not changed,
    // so the preview can be repeated.
    co_await UpgradeScreen().TierUpEffect().Play({hero, hero->signature->level + 1});
}

Engine::Task<> ShowSignatureTierUp() {
    // The task is held in a static so that it outlives this function, which returns at once. A
    // second call replaces the earlier task.
    static Engine::Task<> reveal;
    reveal = PlayTierUpLater(SignatureHero(true));
    co_return;
}

Engine::Task<> ShowChoiceChest(std::string itemId) {
    co_await SignedIn();
    auto open = std::make_shared<UsingChoiceRewardScene::UsingChoiceRewardSceneData>();
    open->ItemId = itemId;
    // The upper limit is the amount the player owns, read from the save, so it differs from player
    // to player while the item id is fixed by the gallery entry.
    open->MaxValue = UserSaveUtilities::GetItemAmount(GameData::Save(), itemId);
    co_await SceneManager::Instance().Popup(std::string(UsingChoiceRewardScene::kScene), open);
}

Engine::Task<> ShowRandomChest() {
    co_await SignedIn();
    auto open = std::make_shared<UsingRandomRewardScene::UsingRandomRewardSceneData>();
    open->ItemId = "CHEST_RANDOM_HERO";
    co_await SceneManager::Instance().Popup(std::string(UsingRandomRewardScene::kScene), open);
}

Engine::Task<> ShowSellFragments() {
    co_await SignedIn();
    auto open = std::make_shared<PopupSellItemScene::PopupSellItemSceneData>();
    open->itemId = "MAT_ART2";
    co_await SceneManager::Instance().Popup(std::string(PopupSellItemScene::kScene), open);
}

Engine::Task<> ShowChooseEquipment() {
    co_await SignedIn();
    auto open = std::make_shared<UsingChooseEquipmentScene::UsingChooseEquipmentSceneData>();
    open->ItemId = "CHEST_RELIC";
    co_await SceneManager::Instance().Popup(std::string(UsingChooseEquipmentScene::kScene), open);
    if (auto* chest = dynamic_cast<UsingChooseEquipmentScene*>(
            SceneManager::Instance().Find(UsingChooseEquipmentScene::kScene))) {
        // The hero is set before the first cell is clicked, so the choice is made with a hero in
        // place. If Find gives no such scene, the cast yields null and the popup stays as it
        // opened.
        chest->SetHero(HeroWithoutArtifact());
        chest->OnEquipmentViewClicked(0);
    }
}

Engine::Task<> ShowMazeItem() {
    co_await SignedIn();
    auto open = std::make_shared<ConsumableSceneData>();
    open->ItemId = std::string(ItemUse::kMazeCurrency);
    co_await SceneManager::Instance().Popup(std::string(UsingMazeItemScene::kScene), open);
}

// The detail popup of a piece an item cell shows: an owned one with its wearer, else a display
// piece of the definition (with the faction an "id_F" form names).
// The reward list's equipment stack shows the gear screens' own card.
std::shared_ptr<BaseItemView> MakeGroupCard(Engine::Node& host) {
    // The node is handed to the host, which keeps it in the tree, and the caller gets the card
    // component. The layout must carry an EquipmentCardViewV2, the class registered below as
    // GearCardView.
    auto node = Engine::LayoutLoader::Current().Instantiate("equipment/equipment_card");
    host.AddChild(node, 0);
    return node->Get<Gear::EquipmentCardViewV2>();
}

// The id can mean three things, tried in this order: the key of an owned piece, a name that
// IsEquipment resolves to an item and a faction, or a plain equipment id. For an owned piece the
// level, faction and bonusHero arguments are ignored, because the card brings its own.
void OpenEquipmentDetail(const std::string& id, int level, RaceCharacterType faction,
                         const std::string& bonusHero) {
    const User& save = GameData::Save();
    auto open = std::make_shared<EquipmentInfoV2Scene::EquipmentInfoV2SceneData>();
    const auto* owned = save.inventory ? save.inventory->equipmentCards.Find(id) : nullptr;
    if (owned && *owned) {
        open->inventoryEquipmentCard = *owned;
        open->inventoryCharacterCard = UserSaveUtilities::GetOwner(save, id);
    } else {
        auto piece = Engine::MakeRef<InventoryEquipmentCard>();
        Engine::Ref<EquipmentItem> named;
        // A faction found in the id wins over the faction argument, which counts only for a plain
        // id.
        if (EquipmentUtils::IsEquipment(id, named) && named) {
            piece->equipmentId = named->itemId;
            piece->bonusFaction = named->bonusFaction;
        } else {
            piece->equipmentId = id;
            piece->bonusFaction = faction;
        }
        // A negative level is shown as 0, so callers need not clamp it.
        piece->level = std::max(0, level);
        piece->bonusHero = bonusHero;
        open->inventoryEquipmentCard = piece;
    }
    // An id without a config row has nothing to show: the function returns before the sound and
    // the popup, so the tap has no effect.
    const auto* row = EquipmentUtils::FindConfig(open->inventoryEquipmentCard->equipmentId);
    if (!row) return;
    open->equipType = row->typeEquip;
    EquipmentUtils::PlayEquipmentSound(row->equipmentId, nullptr);
    (void)SceneManager::Instance().PopupAndClose(std::string(EquipmentInfoV2Scene::kScene), open);
}

// The popup of an artifact a cell shows: the player's own, else a preview at level 0.
void OpenArtifactCell(const std::string& artifactId, int) {
    auto open = std::make_shared<ArtifactInfoScene::ArtifactInfoSceneData>();
    // The unnamed number of this function is not used: an owned artifact brings its own level, and
    // a preview is set to 0. It is there to fit the signature of the OpenArtifact hook.
    const auto& owned = GameData::Save().artifacts;
    for (auto it = owned.begin(); it != owned.end(); ++it)
        if (it->second && it->second->artifactId == artifactId) {
            open->artifact = it->second;
            open->view = ArtifactInfoScene::ArtifactInfoView::InventorySceneView;
            break;
        }
    // Only an owned artifact asks for the inventory view; a preview keeps the view its open-data
    // starts with. The model made here is not added to the save.
    if (!open->artifact) {
        open->artifact = Engine::MakeRef<ArtifactModel>();
        open->artifact->artifactId = artifactId;
        open->artifact->level = 0;
    }
    (void)SceneManager::Instance().PopupAndClose(std::string(ArtifactInfoScene::kScene), open);
}

// The id is taken by value, since a reference could dangle once the coroutine is suspended, and is
// then moved into the open-data.
Engine::Task<> OpenFragmentSale(std::string fragmentId) {
    auto open = std::make_shared<PopupSellItemScene::PopupSellItemSceneData>();
    open->itemId = std::move(fragmentId);
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupSellItemScene::kScene), open);
}

Engine::Task<> ShowChoiceTooltip(std::string itemId) {
    co_await SignedIn();
    // Show is called without awaiting anything, so Settled has to cover the entrance of the
    // tooltip.
    ChoiceRewardTooltipScene::Show(itemId);
    co_await Settled();
}

// A chest's tooltip opened from inside another chest's tooltip takes the second scene.
Engine::Task<> ShowChoiceTooltipOverAnother() {
    co_await SignedIn();
    // The first tooltip must have come in before the second is asked for; otherwise the second
    // would not open over another one, which is the case this preview is meant to show.
    ChoiceRewardTooltipScene::Show("CHEST_CHOICE_GOLD");
    co_await Settled();
    ChoiceRewardTooltipScene::Show("CHEST_RELIC");
    co_await Settled();
}

Engine::Task<> ShowChoiceTooltipPurchase() {
    co_await SignedIn();
    // A made-up offer like the one in ShowInfoPurchase, here for a chest and with an item count.
    // The price of 1200 HG is marked as affordable without a look at the bag.
    auto purchase = std::make_shared<PurchaseItemPopupData>();
    purchase->ShopIndex = 1;
    purchase->SlotId = 2;
    purchase->ItemId = "CHEST_CHOICE_HERO";
    purchase->ItemCount = 1;
    purchase->ItemCostId = "HG";
    purchase->ItemCostCount = 1200;
    purchase->IsEnoughResource = true;
    co_await ChoiceRewardTooltipScene::ShowPurchase(purchase, {});
}

Engine::Task<> ShowAskToUse() {
    co_await SignedIn();
    auto open = std::make_shared<PopupAskToUseItem::ViewData>();
    open->cost.Set("HG", 500);
    open->messageText = "STRING_ASK_USE_ITEMS";
    (void)SceneManager::Instance().PopupWithReturnedData(std::string(PopupAskToUseItem::kScene),
                                                         open);
    co_await Settled();
}

Engine::Task<> ShowFindItem() {
    co_await SignedIn();
    // A fallback for an empty table. The first ItemFindConfig row is preferred, because for that
    // item the table is known to have an entry.
    std::string itemId = "CUR1";
    for (const auto& row : GameData::Config().ItemFindConfig)
        if (row) {
            itemId = row->itemId;
            break;
        }
    co_await PopupFindItem::Open(itemId);
}

// The older detail popup of a worn tier piece, on its hero.
Engine::Task<> ShowOlderInfo() {
    co_await SignedIn();
    // Both hero and piece go into the open-data, as the older popup shows the piece on its wearer.
    // In the sample this is again g1 on h1.
    auto [hero, piece] = WornSample(RarityEquipmentV2::Tier1);
    auto open = std::make_shared<EquipmentInfoScene::EquipmentSceneData>();
    open->inventoryEquipmentCard = piece;
    open->currentCharacterCard = hero;
    open->tyslot = EquipmentUtils::Config(piece->equipmentId).typeEquip;
    (void)SceneManager::Instance().PopupWithReturnedData(std::string(EquipmentInfoScene::kScene),
                                                         open);
    co_await Settled();
}

Engine::Task<> ShowOlderUpgrade() {
    co_await SignedIn();
    // The same sample piece as in ShowUpgrade. The hero is not passed on, since this popup takes
    // only the SelectedCard, which must not be empty.
    auto [hero, piece] = WornSample(RarityEquipmentV2::Relic, EquipType::Headgear);
    auto open = std::make_shared<EquipmentUpgradeScene::EquipmentUpgradeSceneData>();
    open->SelectedCard = piece;
    co_await SceneManager::Instance().Popup(std::string(EquipmentUpgradeScene::kScene), open);
}

Engine::Task<> ShowEquipmentToHero() {
    co_await SignedIn();
    std::string offered;
    // Relic rows are tried in table order until one has a hero to offer the piece to; when none
    // has, the id stays empty.
    for (const auto& row : GameData::Config().EquipmentConfigP3)
        if (row && row->rarity == RarityEquipmentV2::Relic &&
            !EquipmentToHeroScene::Candidates(row->equipmentId).empty()) {
            offered = row->equipmentId;
            break;
        }
    auto open = std::make_shared<EquipmentToHeroScene::EquipmentToHeroData>(offered);
    co_await SceneManager::Instance().Popup(std::string(EquipmentToHeroScene::kScene), open);
}

// The type decides which store of slots the popup expands: the main gallery entry passes
// Equipment, the roster state Character.
Engine::Task<> ShowExpandSlot(InventoryType type) {
    co_await SignedIn();
    auto open = std::make_shared<PopupExpandSlot::ExpandSlotData>();
    open->InventoryType = type;
    co_await SceneManager::Instance().Popup(std::string(PopupExpandSlot::kScene), open);
}

// The power of a piece's flat stats, by the account's power formula.
std::int64_t GearPower(const std::vector<BonusStat>& stats) {
    // The six slots follow the order of the arguments in the call below: attack, health, defence,
    // critical, critical damage and attack rate. An index changed in just one of the two places
    // would weigh one stat as another.
    float value[6] = {};
    for (const BonusStat& stat : stats) {
        // Values of the same type add up, so two attack stats of 480 and 600 give 1080. Types
        // outside these six are left out of the power, and an empty list passes six zeros.
        switch (stat.Type) {
            case StatType::Attack:
                value[0] += stat.Value;
                break;
            case StatType::MaxHp:
                value[1] += stat.Value;
                break;
            case StatType::Defence:
                value[2] += stat.Value;
                break;
            case StatType::Critical:
                value[3] += stat.Value;
                break;
            case StatType::CriticalDamage:
                value[4] += stat.Value;
                break;
            case StatType::AttackRate:
                value[5] += stat.Value;
                break;
            default:
                break;
        }
    }
    return CalculatorCombatPower::FormalCombatPowerEquipment(value[0], value[1], value[2], value[3],
                                                             value[4], value[5]);
}

}  // namespace

// Controllers and hooks come first, then the scenes, then the previews. The names given as text
// are how layouts refer to a controller, so they must match the layouts letter for letter, and
// they must be registered before such a layout is instantiated. gallery is the one argument that
// may be null.
void RegisterEquipment(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                       Gallery* gallery) {
    ReddotManager::Instance().AddCatalogue(AddGearReddots);
    SingleTonInGameHandleManager& managers = SingleTonInGameHandleManager::Instance();
    // Registered with the Once form, so that another game started in the same process, which runs
    // this function again, does not add the manager twice.
    managers.RegisterManagerOnce<CheckCharacterHaveNewEquipmentSingleton>(
        "CheckCharacterHaveNewEquipmentSingleton");
    // The name differs from the class here: layouts know this card as GearCardView, so renaming
    // the class does not touch them, while changing the text does.
    layouts.RegisterController<Gear::EquipmentCardViewV2>("GearCardView");
    layouts.RegisterController<EquipmentChangeItemView>("EquipmentChangeItemView");
    layouts.RegisterController<SceneChangeEquipment>("SceneChangeEquipment");
    layouts.RegisterController<EquipmentSlot>("EquipmentSlot");
    layouts.RegisterController<EquipmentInfoV2Scene>("EquipmentInfoV2Scene");
    layouts.RegisterController<EquipmentInfoDetailView>("EquipmentInfoDetailView");
    layouts.RegisterController<PopupResetEquipmentFaction>("PopupResetEquipmentFaction");
    layouts.RegisterController<EquipmentFoodView>("EquipmentFoodView");
    layouts.RegisterController<EquipmentUpgradeV2Scene>("EquipmentUpgradeV2Scene");
    layouts.RegisterController<PopupUpgradeEquipmentNotice>("PopupUpgradeEquipmentNotice");
    layouts.RegisterController<EquipmentStrengthenScene>("EquipmentStrengthenScene");
    layouts.RegisterController<PopupEquipmentStrengthenRequire>("PopupEquipmentStrengthenRequire");
    layouts.RegisterController<PopupStrengthenNotice>("PopupStrengthenNotice");
    layouts.RegisterController<PopupStrengthenResult>("PopupStrengthenResult");
    layouts.RegisterController<StrengthenEquipmentStatsView>("StrengthenEquipmentStatsView");
    layouts.RegisterController<StrengthenHeroStatsView>("StrengthenHeroStatsView");
    // A batch left running by an earlier game of this process has no pages any more.
    BatchSelectManager::Stop();
    layouts.RegisterController<EquipmentStarsView>("EquipmentStarsView");
    layouts.RegisterController<EquipmentStatView>("EquipmentStatView");
    layouts.RegisterController<EquipmentStats>("EquipmentStats");
    layouts.RegisterController<SkillUnlockView>("SkillUnlockView");
    layouts.RegisterController<Artifact::ArtifactCardView>("ArtifactCardView");
    layouts.RegisterController<Artifact::ArtifactInfoAttributesView>("ArtifactInfoAttributesView");
    layouts.RegisterController<Artifact::ArtifactInfoPowersView>("ArtifactInfoPowersView");
    layouts.RegisterController<ArtifactInfoScene>("ArtifactInfoScene");
    layouts.RegisterController<SceneInventory>("SceneInventory");
    layouts.RegisterController<BatchSelectUI>("BatchSelectUI");
    layouts.RegisterController<UsingConsumableScene>("UsingConsumableScene");
    layouts.RegisterController<PopupItemPreview>("PopupItemPreview");
    // These static hooks let shared card and cell widgets call into this module without depending
    // on it. They are plain assignments, so a repeated registration just sets them again.
    Gear::EquipmentCardViewV2::PowerOf = GearPower;
    EquipmentDetailOpener::Open = OpenEquipmentDetail;
    EquipmentGroupCard::MakeCard = MakeGroupCard;
    layouts.RegisterController<Artifact::ChangeArtifactOwnedView>("ChangeArtifactOwnedView");
    layouts.RegisterController<Artifact::ChangeArtifactScene>("ChangeArtifactScene");
    layouts.RegisterController<Artifact::SwapArtifactItemView>("SwapArtifactItemView");
    layouts.RegisterController<Artifact::SwapArtifactScene>("SwapArtifactScene");
    layouts.RegisterController<Artifact::PopupConfirmSwapArtifact>("PopupConfirmSwapArtifact");
    layouts.RegisterController<Artifact::ArtifactUpgradeSlotView>("ArtifactUpgradeSlotView");
    layouts.RegisterController<Artifact::ArtifactUpgradeScene>("ArtifactUpgradeScene");
    layouts.RegisterController<PopupModifyStat>("PopupModifyStat");
    layouts.RegisterController<SignatureEquipmentView>("SignatureEquipmentView");
    layouts.RegisterController<SignatureSlot>("SignatureSlot");
    layouts.RegisterController<SignatureInfoScene>("SignatureInfoScene");
    layouts.RegisterController<SignatureEquipmentUpgradeScene>("SignatureEquipmentUpgradeScene");
    layouts.RegisterController<SignatureTierUpVFXView>("SignatureTierUpVFXView");
    layouts.RegisterController<PopupSignatureActivateSuccess>("PopupSignatureActivateSuccess");
    layouts.RegisterController<PopupSignatureEnhanceSuccess>("PopupSignatureEnhanceSuccess");
    layouts.RegisterController<ChoiceItem>("ChoiceItem");
    layouts.RegisterController<UsingChoiceRewardScene>("UsingChoiceRewardScene");
    layouts.RegisterController<UsingRandomRewardScene>("UsingRandomRewardScene");
    layouts.RegisterController<PopupSellItemScene>("PopupSellItemScene");
    layouts.RegisterController<UsingMazeItemScene>("UsingMazeItemScene");
    layouts.RegisterController<UsingChooseEquipmentScene>("UsingChooseEquipmentScene");
    layouts.RegisterController<ArtifactSlot>("ArtifactSlot");
    layouts.RegisterController<ArtifactEquipmentTooltip>("ArtifactEquipmentTooltip");
    // Two functions that belong together: the first loads the panel, the second fills it for an
    // artifact and a level. The second dereferences the ArtifactEquipmentTooltip component, so the
    // layout named by kLayout must carry it at its root node.
    ToolTipController::artifactPanelFactory = {
        [] { return Engine::LayoutLoader::Current().Load(ArtifactEquipmentTooltip::kLayout); },
        [](Engine::Node& panel, const std::string& artifactId, int level) {
            panel.Get<ArtifactEquipmentTooltip>()->Show(artifactId, level);
        }};
    // Two scenes for the same kind of tooltip, so that one chest's tooltip can lie over another's;
    // ShowChoiceTooltipOverAnother shows that case.
    layouts.RegisterController<ChoiceRewardTooltipScene>("ChoiceRewardTooltipScene");
    layouts.RegisterController<ChoiceRewardTooltipScene2>("ChoiceRewardTooltipScene2");
    layouts.RegisterController<PopupAskToUseItem>("PopupAskToUseItem");
    layouts.RegisterController<PopupFindItem>("PopupFindItem");
    layouts.RegisterController<EquipmentCardView>("EquipmentCardView");
    layouts.RegisterController<EquipmentInfoItem>("EquipmentInfoItem");
    layouts.RegisterController<BagItem>("BagItem");
    layouts.RegisterController<ScalePanelEquipment>("ScalePanelEquipment");
    layouts.RegisterController<EquipmentInfoScene>("EquipmentInfoScene");
    layouts.RegisterController<EquipmentToHeroScene>("EquipmentToHeroScene");
    // The older upgrade popup needs these three together: its scene copies
    // UpgradeEquipmentCardView cells, and such a cell binds an ItemMaterialUpgrade inside it.
    layouts.RegisterController<ItemMaterialUpgrade>("ItemMaterialUpgrade");
    layouts.RegisterController<UpgradeEquipmentCardView>("UpgradeEquipmentCardView");
    layouts.RegisterController<EquipmentUpgradeScene>("EquipmentUpgradeScene");
    layouts.RegisterController<PopupExpandSlot>("PopupExpandSlot");
    // Taps on an artifact cell, on a choice chest and on an item to be found end in the functions
    // set here. The rules of the item tooltip below follow the same pattern: a level check for
    // fragments, their sale and the name of the item.
    ArtifactEquipmentView::OpenArtifact = OpenArtifactCell;
    ChoiceTooltipOpener::Open = ChoiceRewardTooltipScene::Show;
    ItemView::openFindItem = PopupFindItem::Open;
    ItemTooltipScene::rules.isArtifactMaxLevelByFragment = [](const std::string& fragmentId) {
        return ArtifactEquipmentUtils::IsArtifactMaxLevelByFragment(fragmentId);
    };
    ItemTooltipScene::rules.openSellPopup = OpenFragmentSale;
    ItemTooltipScene::rules.equipmentName = [](const std::string& artifactId) {
        return EquipmentUtils::GetEquipmentName(artifactId);
    };
    // Pairs of a scene name and the path of its layout. A popup added here also needs its
    // controller registered above under the name its layout uses.
    const std::pair<std::string_view, const char*> screens[] = {
        {Artifact::ChangeArtifactScene::kScene, "equipment/artifacts/change_artifact"},
        {Artifact::SwapArtifactScene::kScene, "equipment/artifacts/swap_artifact"},
        {Artifact::PopupConfirmSwapArtifact::kScene, "equipment/artifacts/confirm_swap_artifact"},
        {Artifact::ArtifactUpgradeScene::kScene, "equipment/artifacts/artifact_upgrade"},
        {PopupModifyStat::kScene, "equipment/inventory/modify_stat"},
        {SignatureInfoScene::kScene, "equipment/signature/signature_info"},
        {SignatureEquipmentUpgradeScene::kScene, "equipment/signature/signature_upgrade"},
        {UsingChoiceRewardScene::kScene, "equipment/item_use/using_choice_reward"},
        {UsingRandomRewardScene::kScene, "equipment/item_use/using_random_reward"},
        {PopupSellItemScene::kScene, "equipment/item_use/sell_item"},
        {UsingMazeItemScene::kScene, "equipment/item_use/maze_item"},
        {UsingChooseEquipmentScene::kScene, "equipment/inventory/using_choose_equipment"},
        {ChoiceRewardTooltipScene::kScene, "equipment/item_use/choice_reward_tooltip"},
        {ChoiceRewardTooltipScene2::kScene, "equipment/item_use/choice_reward_tooltip2"},
        {PopupAskToUseItem::kScene, "equipment/inventory/ask_to_use_item"},
        {PopupFindItem::kScene, "equipment/inventory/find_item"},
        {EquipmentInfoScene::kScene, "equipment/legacy/older_equipment_info"},
        {EquipmentUpgradeScene::kScene, "equipment/legacy/older_upgrade"},
        {EquipmentToHeroScene::kScene, "equipment/legacy/equipment_to_hero"},
        {PopupExpandSlot::kScene, "equipment/inventory/expand_slot"}};
    // RegisterScene is given the name as a std::string, hence the conversion from the string_view
    // of kScene. The calls after the loop do the same for the remaining screens.
    for (const auto& [scene, layout] : screens)
        layouts.RegisterScene(scenes, std::string(scene), layout);
    layouts.RegisterScene(scenes, std::string(SceneInventory::kScene),
                          "equipment/inventory/inventory");
    layouts.RegisterScene(scenes, std::string(UsingConsumableScene::kScene),
                          "equipment/item_use/using_consumable");
    layouts.RegisterScene(scenes, std::string(PopupItemPreview::kScene),
                          "equipment/inventory/item_preview");
    layouts.RegisterScene(scenes, std::string(ArtifactInfoScene::kScene),
                          "equipment/artifacts/artifact_info");
    layouts.RegisterScene(scenes, std::string(SceneChangeEquipment::kScene),
                          "equipment/change_equipment");
    layouts.RegisterScene(scenes, std::string(EquipmentInfoV2Scene::kScene),
                          "equipment/equipment_info");
    layouts.RegisterScene(scenes, std::string(EquipmentUpgradeV2Scene::kScene),
                          "equipment/equipment_upgrade");
    layouts.RegisterScene(scenes, std::string(EquipmentStrengthenScene::kScene),
                          "equipment/equipment_strengthen");
    // By now the screens and hooks are fully registered, so without a gallery nothing but the
    // previews is left out.
    if (!gallery) return;
    // The plain scene name is the key for the main picture of a screen. Further pictures of the
    // same scene use a name with a suffix, such as _bound or _purchase, so that each has a key of
    // its own.
    gallery->Add(std::string(SceneChangeEquipment::kScene), ShowChange);
    gallery->Add(std::string(EquipmentInfoV2Scene::kScene), ShowInfo);
    gallery->Add("s_equipmentInfoV2_bound", ShowBoundInfo);
    gallery->Add("s_equipmentInfoV2_purchase", ShowInfoPurchase);
    gallery->Add(std::string(EquipmentUpgradeV2Scene::kScene), ShowUpgrade);
    gallery->Add("s_equipmentUpgradeV2_notice", ShowUpgradeNotice);
    gallery->Add("s_equipmentUpgradeV2_highCap", ShowUpgradeHighCap);
    gallery->Add(std::string(EquipmentStrengthenScene::kScene), ShowStrengthen);
    // The lambda fixes the rarity, because the gallery is given functions that take no arguments.
    gallery->Add("s_equipmentStrengthen_relic",
                 [] { return ShowStrengthenOf(RarityEquipmentV2::Relic); });
    // With no Tier4 piece in the bag, as in the sample, this shows the same picture as the main
    // entry.
    gallery->Add("s_equipmentStrengthen_max",
                 [] { return ShowStrengthenOf(RarityEquipmentV2::Tier4); });
    gallery->Add(std::string(SceneInventory::kScene), ShowInventory);
    gallery->Add("s_inventory_batch", ShowInventoryBatch);
    gallery->Add(std::string(UsingConsumableScene::kScene), ShowUseItem);
    gallery->Add(std::string(PopupItemPreview::kScene), ShowItemPreview);
    gallery->Add(std::string(ArtifactInfoScene::kScene), ShowArtifactInfo);
    gallery->Add(std::string(Artifact::ArtifactUpgradeScene::kScene), ShowArtifactUpgrade);
    gallery->Add(std::string(Artifact::ChangeArtifactScene::kScene), ShowChangeArtifact);
    gallery->Add(std::string(Artifact::SwapArtifactScene::kScene), ShowSwapArtifact);
    gallery->Add(std::string(Artifact::PopupConfirmSwapArtifact::kScene), ShowConfirmSwapArtifact);
    // Named after the tooltip and not after a scene, because the picture is of a panel lying over
    // the swap popup.
    gallery->Add("tooltip_artifact", ShowArtifactTooltip);
    gallery->Add(std::string(PopupModifyStat::kScene), ShowModifyStat);
    gallery->Add(std::string(SignatureInfoScene::kScene), ShowSignatureInfo);
    gallery->Add(std::string(SignatureEquipmentUpgradeScene::kScene),
                 [] { return ShowSignatureUpgrade(true); });
    // The weapon still to be activated has its own entry, and the awakened state belongs to it.
    // The tempered, levelUp and tierUp states go on the main entry, which opens an active weapon;
    // moved to the other entry they would act on a screen showing a different one.
    gallery->Add("s_signatureWeaponUpgrade_activate", [] { return ShowSignatureUpgrade(false); });
    gallery->AddState("s_signatureWeaponUpgrade_activate", "awakened", ShowSignatureAwakened);
    gallery->AddState(SignatureEquipmentUpgradeScene::kScene, "tempered", ShowSignatureTempered);
    gallery->AddState(SignatureEquipmentUpgradeScene::kScene, "levelUp", ShowSignatureLevelUp);
    gallery->AddState(SignatureEquipmentUpgradeScene::kScene, "tierUp", ShowSignatureTierUp);
    gallery->Add(std::string(UsingChoiceRewardScene::kScene),
                 [] { return ShowChoiceChest("CHEST_CHOICE_GOLD"); });
    gallery->Add("s_popupUsingChoiceReward_hero",
                 [] { return ShowChoiceChest("CHEST_CHOICE_HERO"); });
    gallery->Add(std::string(UsingRandomRewardScene::kScene), ShowRandomChest);
    gallery->Add(std::string(PopupSellItemScene::kScene), ShowSellFragments);
    gallery->Add(std::string(UsingMazeItemScene::kScene), ShowMazeItem);
    gallery->Add(std::string(UsingChooseEquipmentScene::kScene), ShowChooseEquipment);
    gallery->Add(std::string(ChoiceRewardTooltipScene::kScene),
                 [] { return ShowChoiceTooltip("CHEST_CHOICE_GOLD"); });
    gallery->Add("s_popupChoiceRewardTooltip_relic",
                 [] { return ShowChoiceTooltip("CHEST_RELIC"); });
    gallery->Add("s_popupChoiceRewardTooltip_purchase", ShowChoiceTooltipPurchase);
    // The second tooltip scene is used when another tooltip is already open, so its preview has to
    // open two chests one after the other.
    gallery->Add(std::string(ChoiceRewardTooltipScene2::kScene), ShowChoiceTooltipOverAnother);
    gallery->Add(std::string(PopupAskToUseItem::kScene), ShowAskToUse);
    gallery->Add(std::string(PopupFindItem::kScene), ShowFindItem);
    gallery->Add(std::string(EquipmentInfoScene::kScene), ShowOlderInfo);
    gallery->Add(std::string(EquipmentUpgradeScene::kScene), ShowOlderUpgrade);
    gallery->Add(std::string(EquipmentToHeroScene::kScene), ShowEquipmentToHero);
    gallery->Add(std::string(PopupExpandSlot::kScene),
                 [] { return ShowExpandSlot(InventoryType::Equipment); });
    // This state opens the popup anew for heroes and does not alter the one opened by the main
    // entry.
    gallery->AddState(PopupExpandSlot::kScene, "roster",
                      [] { return ShowExpandSlot(InventoryType::Character); });
}

}  // namespace Velkar

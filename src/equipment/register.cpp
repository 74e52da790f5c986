#include "equipment/register.h"

#include "core/config/config_parser.h"
#include "core/registry/ingame_registry.h"
#include "core/state/game_data.h"
#include "engine/json/json.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "equipment/artifacts/artifact_info_scene.h"
#include "equipment/artifacts/artifact_views.h"
#include "equipment/inventory/scene_inventory.h"
#include "equipment/items/batch_select.h"
#include "equipment/items/item_preview_popup.h"
#include "equipment/items/item_use.h"
#include "equipment/items/using_consumable_scene.h"
#include "equipment/model/better_equipment.h"
#include "equipment/model/equipment_utils.h"
#include "equipment/model/hero_gear.h"
#include "equipment/screens/change_equipment_scene.h"
#include "equipment/screens/equipment_card_view.h"
#include "equipment/screens/equipment_info_scene.h"
#include "equipment/screens/equipment_slot.h"
#include "equipment/screens/equipment_strengthen_scene.h"
#include "equipment/screens/equipment_upgrade_scene.h"
#include "equipment/screens/gear_lines.h"
#include "equipment/screens/reset_faction_popup.h"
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
#include "social/reddot/catalogue/catalogue.h"

namespace Velkar {

namespace {

// A hero with a tier set, spare gear and materials, for the gallery when no player is signed in.
constexpr std::string_view kSampleConfig = R"({
  "FollowerCharacter": [{"followerId": "LH11", "race": "Human", "distanceAttack": -1}],
  "EquipmentConfigP3": [
    {"equipmentId": "WFR", "typeEquip": "Weapon", "range": "Far", "rarity": "Relic", "maxLevel": 10,
     "listStats": "Attack-480", "statPerLevel": "Attack-0.08", "itemIcon": "gear_wfr"},
    {"equipmentId": "WFT1", "typeEquip": "Weapon", "range": "Far", "rarity": "Tier1", "maxLevel": 10,
     "listStats": "Attack-600", "statPerLevel": "Attack-0.08", "itemIcon": "gear_wft1"},
    {"equipmentId": "WFT2", "typeEquip": "Weapon", "range": "Far", "rarity": "Tier2", "maxLevel": 12,
     "listStats": "Attack-780", "statPerLevel": "Attack-0.08", "itemIcon": "gear_wft2"},
    {"equipmentId": "HFR", "typeEquip": "Headgear", "range": "Far", "rarity": "Relic", "maxLevel": 10,
     "listStats": "Hp-4800", "statPerLevel": "Hp-0.08", "itemIcon": "gear_hfr"},
    {"equipmentId": "HFL", "typeEquip": "Headgear", "range": "Far", "rarity": "Legendary",
     "maxLevel": 8, "listStats": "Hp-3000", "statPerLevel": "Hp-0.1", "itemIcon": "icon_headgear_5"},
    {"equipmentId": "HFE", "typeEquip": "Headgear", "range": "Far", "rarity": "Elite", "maxLevel": 6,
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
                 {"itemId": "MAT_RS_T1_01", "typeItem": "Material", "rarity": "Purple"}],
  "GameplayConfig": [{"equipmentRaceBuff": 0.1}],
  "ArtifactConfig": [{"artifactId": "ART1"}, {"artifactId": "ART2"}, {"artifactId": "ART3"},
    {"artifactId": "ART4"}, {"artifactId": "ART5"}, {"artifactId": "ART6"}, {"artifactId": "ART7"}]
})";
constexpr std::string_view kSampleSave = R"({"inventory": {
  "items": {"CUR2": 48000, "MAT_HTK01": 12, "MAT_HTK02": 3, "MAT_RS_T1_01": 2},
  "characterCards": [{"genId": "h1", "characterId": "LH11", "star": 9, "level": 120,
                      "equipments": ["g1", "g2"]},
                     {"genId": "h2", "characterId": "LH11", "star": 6, "level": 80,
                      "equipments": ["g3"]}],
  "equipmentCards": [
    {"id": "g1", "equipmentId": "WFT1", "level": 6, "bonusFaction": 2, "bonusHero": ""},
    {"id": "g2", "equipmentId": "HFR", "level": 4, "bonusFaction": -1, "bonusHero": ""},
    {"id": "g3", "equipmentId": "HFL", "level": 5, "bonusFaction": -1, "bonusHero": ""},
    {"id": "g4", "equipmentId": "HFE", "level": 2, "bonusFaction": 1, "bonusHero": ""},
    {"id": "g5", "equipmentId": "HFE", "level": 2, "bonusFaction": -1, "bonusHero": ""},
    {"id": "g6", "equipmentId": "HFL", "level": 1, "bonusFaction": -1, "bonusHero": "LH11"}]},
  "totem": {"mainHeroList": ["h1", "h2"]}})";

// The signed-in player's gear, or the sample when nobody is signed in.
Engine::Task<> SignedIn() {
    if (!GameData::TrySave() || !GameData::TrySave()->inventory) {
        GameData::SetConfig(ConfigParser::DeserializeConfigAll(kSampleConfig));
        auto save = Engine::MakeRef<User>();
        Engine::ReadJson(kSampleSave, *save);
        GameData::SetSave(save);
    }
    if (!SceneManager::TryInstance()) SceneManager::Create(Engine::SceneLoader::Current(), {});
    co_await Engine::NextFrame();
}

// The first hero wearing a piece of at least `rarity` (of the slot `type` when given).
std::pair<Engine::Ref<InventoryCharacterCard>, Engine::Ref<InventoryEquipmentCard>> WornSample(
    RarityEquipmentV2 rarity, std::optional<EquipType> type = std::nullopt) {
    for (const auto& entry : GameData::Save().inventory->characterCards) {
        for (const auto& piece :
             InventoryCharacterCardUtilitites::GetAllEquipmentCard(*entry.second))
            if (!piece->genId.empty() &&
                EquipmentUtils::Config(piece->equipmentId).rarity >= rarity &&
                (!type || EquipmentUtils::Config(piece->equipmentId).typeEquip == *type))
                return {entry.second, piece};
    }
    throw std::runtime_error("the sample save has no worn gear");
}

Engine::Task<> ShowChange() {
    co_await SignedIn();
    auto [hero, piece] = WornSample(RarityEquipmentV2::Relic, EquipType::Headgear);
    auto open = std::make_shared<SceneChangeEquipment::EquipmentData>();
    open->currentCharacterCard = hero;
    open->equipmentCard = piece;
    open->equipType = EquipmentUtils::Config(piece->equipmentId).typeEquip;
    (void)SceneManager::Instance().PopupWithReturnedData(std::string(SceneChangeEquipment::kScene),
                                                         open);
    co_await Engine::WaitUntil([] { return !SceneManager::Instance().ActiveShield(); });
}

Engine::Task<> ShowInfo() {
    co_await SignedIn();
    auto [hero, piece] = WornSample(RarityEquipmentV2::Tier1);
    auto open = std::make_shared<EquipmentInfoV2Scene::EquipmentInfoV2SceneData>();
    open->inventoryCharacterCard = hero;
    open->inventoryEquipmentCard = piece;
    open->equipType = EquipmentUtils::Config(piece->equipmentId).typeEquip;
    (void)SceneManager::Instance().PopupAndClose(std::string(EquipmentInfoV2Scene::kScene), open);
    co_await Engine::WaitUntil([] { return !SceneManager::Instance().ActiveShield(); });
}

Engine::Task<> ShowUpgrade() {
    co_await SignedIn();
    auto [hero, piece] = WornSample(RarityEquipmentV2::Relic, EquipType::Headgear);
    auto open = std::make_shared<EquipmentUpgradeV2Scene::EquipmentUpgradeV2SceneData>();
    open->inventoryEquipmentCard = piece;
    co_await SceneManager::Instance().Popup(std::string(EquipmentUpgradeV2Scene::kScene), open);
}

Engine::Task<> ShowStrengthen() {
    co_await SignedIn();
    auto [hero, piece] = WornSample(RarityEquipmentV2::Tier1);
    auto open = std::make_shared<EquipmentStrengthenScene::EquipmentStrengthenSceneData>();
    open->inventoryEquipmentCard = piece;
    open->inventoryCharacterCard = hero;
    co_await SceneManager::Instance().Popup(std::string(EquipmentStrengthenScene::kScene), open);
}

Engine::Task<> ShowInventory() {
    co_await SignedIn();
    co_await SceneManager::Instance().AsyncView(std::string(SceneInventory::kScene), true, nullptr);
}

Engine::Task<> ShowInventoryBatch() {
    co_await SignedIn();
    auto open = std::make_shared<SceneInventory::SceneInventoryData>();
    open->isOnBatchSelectMode = true;
    co_await SceneManager::Instance().AsyncView(std::string(SceneInventory::kScene), true, open);
}

// The first usable item the player holds enough of, preferring `kind`.
std::string UsableSample(ConsumableItemType kind) {
    std::string any;
    const auto& items = GameData::Save().inventory->items;
    for (auto it = items.begin(); it != items.end(); ++it) {
        const auto* row = ItemUse::FindConsumable(it->first);
        if (!row || it->second < static_cast<float>(row->requireQuantity)) continue;
        if (row->typeConsumableItem == kind) return it->first;
        if (any.empty()) any = it->first;
    }
    return any;
}

Engine::Task<> ShowUseItem() {
    co_await SignedIn();
    auto open = std::make_shared<ConsumableSceneData>();
    open->ItemId = UsableSample(ConsumableItemType::IdleReward);
    co_await SceneManager::Instance().Popup(std::string(UsingConsumableScene::kScene), open);
}

Engine::Task<> ShowItemPreview() {
    co_await SignedIn();
    auto open = std::make_shared<PopupItemPreview::PopupItemPreviewData>();
    open->usedItems = {Engine::MakeRef<Item>("CHEST_GOLD2H", 3),
                       Engine::MakeRef<Item>("HS_LB06", 60)};
    open->obtainedItems = {Engine::MakeRef<Item>("CUR1", 86400), Engine::MakeRef<Item>("LB06", 1)};
    co_await SceneManager::Instance().Popup(std::string(PopupItemPreview::kScene), open);
}

Engine::Task<> ShowArtifactInfo() {
    co_await SignedIn();
    const auto& artifacts = GameData::Save().artifacts;
    auto open = std::make_shared<ArtifactInfoScene::ArtifactInfoSceneData>();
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

}  // namespace

void RegisterEquipment(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                       Gallery* gallery) {
    SingleTonInGameHandleManager& managers = SingleTonInGameHandleManager::Instance();
    if (!managers.IsRegistered<CheckCharacterHaveNewEquipmentSingleton>())
        managers.RegisterManager<CheckCharacterHaveNewEquipmentSingleton>(
            "CheckCharacterHaveNewEquipmentSingleton");
    layouts.RegisterController<Gear::EquipmentCardViewV2>("GearCardView");
    layouts.RegisterController<EquipmentChangeItemView>("EquipmentChangeItemView");
    layouts.RegisterController<SceneChangeEquipment>("SceneChangeEquipment");
    layouts.RegisterController<EquipmentSlot>("EquipmentSlot");
    layouts.RegisterController<EquipmentInfoV2Scene>("EquipmentInfoV2Scene");
    layouts.RegisterController<PopupResetEquipmentFaction>("PopupResetEquipmentFaction");
    layouts.RegisterController<EquipmentFoodView>("EquipmentFoodView");
    layouts.RegisterController<EquipmentUpgradeV2Scene>("EquipmentUpgradeV2Scene");
    layouts.RegisterController<EquipmentStrengthenScene>("EquipmentStrengthenScene");
    // A batch left running by an earlier game of this process has no pages any more.
    BatchSelectManager::Stop();
    layouts.RegisterController<EquipmentStarsView>("EquipmentStarsView");
    layouts.RegisterController<EquipmentStatView>("EquipmentStatView");
    layouts.RegisterController<SkillUnlockView>("SkillUnlockView");
    layouts.RegisterController<Artifact::ArtifactCardView>("ArtifactCardView");
    layouts.RegisterController<Artifact::ArtifactInfoAttributesView>("ArtifactInfoAttributesView");
    layouts.RegisterController<Artifact::ArtifactInfoPowersView>("ArtifactInfoPowersView");
    layouts.RegisterController<ArtifactInfoScene>("ArtifactInfoScene");
    layouts.RegisterController<SceneInventory>("SceneInventory");
    layouts.RegisterController<BatchSelectUI>("BatchSelectUI");
    layouts.RegisterController<UsingConsumableScene>("UsingConsumableScene");
    layouts.RegisterController<PopupItemPreview>("PopupItemPreview");
    layouts.RegisterScene(scenes, std::string(SceneInventory::kScene), "equipment/inventory");
    layouts.RegisterScene(scenes, std::string(UsingConsumableScene::kScene),
                          "equipment/using_consumable");
    layouts.RegisterScene(scenes, std::string(PopupItemPreview::kScene), "equipment/item_preview");
    layouts.RegisterScene(scenes, std::string(ArtifactInfoScene::kScene),
                          "equipment/artifact_info");
    layouts.RegisterScene(scenes, std::string(SceneChangeEquipment::kScene),
                          "equipment/change_equipment");
    layouts.RegisterScene(scenes, std::string(EquipmentInfoV2Scene::kScene),
                          "equipment/equipment_info");
    layouts.RegisterScene(scenes, std::string(EquipmentUpgradeV2Scene::kScene),
                          "equipment/equipment_upgrade");
    layouts.RegisterScene(scenes, std::string(EquipmentStrengthenScene::kScene),
                          "equipment/equipment_strengthen");
    if (!gallery) return;
    gallery->Add(std::string(SceneChangeEquipment::kScene), ShowChange);
    gallery->Add(std::string(EquipmentInfoV2Scene::kScene), ShowInfo);
    gallery->Add(std::string(EquipmentUpgradeV2Scene::kScene), ShowUpgrade);
    gallery->Add(std::string(EquipmentStrengthenScene::kScene), ShowStrengthen);
    gallery->Add(std::string(SceneInventory::kScene), ShowInventory);
    gallery->Add("s_inventory_batch", ShowInventoryBatch);
    gallery->Add(std::string(UsingConsumableScene::kScene), ShowUseItem);
    gallery->Add(std::string(PopupItemPreview::kScene), ShowItemPreview);
    gallery->Add(std::string(ArtifactInfoScene::kScene), ShowArtifactInfo);
}

}  // namespace Velkar

/*
 * Connects the hero screens to the rest of the game: one call binds the combat power hooks,
 * registers the managers, and gives the layout loader its controllers and scenes. When a gallery
 * is passed in, the same call also adds picture entries, whose coroutines open a screen, and
 * states, many of which look up the screen an entry left open and act on it. Some entries first
 * load a sample config and save through SignedIn; others use the player already signed in. A state
 * that looks for an open screen and finds none skips its taps.
 */
#include "heroes/register.h"

#include <stdexcept>

#include "core/config/config_parser.h"
#include "core/progress/progress_utils.h"
#include "core/registry/ingame_registry.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/json/json.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "engine/ui/controls/button.h"
#include "heroes/analytics/hero_analytics.h"
#include "heroes/ascend/star_upgrade_scene.h"
#include "heroes/detail/level_up_character_scene.h"
#include "heroes/detail/level_up_scene.h"
#include "heroes/detail/popup_character_stat_info.h"
#include "heroes/detail/popup_confirm_level_up_hero.h"
#include "heroes/eldertree/elder_tree_manager.h"
#include "heroes/eldertree/elder_tree_scene.h"
#include "heroes/eldertree/elder_tree_util.h"
#include "heroes/formation/popup_expand_slot_character.h"
#include "heroes/levelup/level_up_rules.h"
#include "heroes/lodge/spirit_lodge_reset.h"
#include "heroes/lodge/spirit_lodge_retire.h"
#include "heroes/lodge/spirit_lodge_revert.h"
#include "heroes/lodge/spirit_lodge_scene.h"
#include "heroes/picker/choosing_hero_scene.h"
#include "heroes/popular/popular_heroes.h"
#include "heroes/popular/popular_heroes_views.h"
#include "heroes/roster/formation_scene.h"
#include "heroes/roster/hero_panels.h"
#include "heroes/roster/library_panel.h"
#include "heroes/skills/popup_skill_tool_tip.h"
#include "heroes/squad/panel_squad_formation.h"
#include "heroes/squad/squad_rules.h"
#include "heroes/stand/hero_stand.h"
#include "heroes/totem/camera_totem.h"
#include "heroes/totem/totem_scene.h"
#include "heroes/union/union_manager.h"
#include "heroes/union/union_scenes.h"
#include "records/battle/team_records.h"
#include "records/boot/account_save.h"
#include "records/campaign/campaign_save.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"
#include "records/heroes/hero_save.h"
#include "records/heroes/hero_wire.h"
#include "records/modes/modes_wire.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"
#include "services/battle_model/character_info.h"
#include "services/battle_model/stat_formulas.h"
#include "services/menu/overlay_menu_service.h"
#include "services/power/bonus_adder.h"
#include "services/power/combat_power.h"
#include "services/roster/owned_heroes.h"
#include "services/roster/sorter.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

namespace {

// Every hero card shows the same power the detail screen does.
std::int64_t CardPower(const InventoryCharacterCard& card) {
    // The check by genId comes first: a card it accepts gets its power through the inventory,
    // looked up by that id. A card it turns down is worked out from its own fields, wrapped in a
    // CharacterInfo, so the card need not be an owned one to get a number.
    if (CalculatorCombatPower::CancalcualtorCombatPowerFollowerInventory(card.genId))
        return CalculatorCombatPower::CalculatorCombatPowerFollowerInventory(card.genId);
    return CalculatorCombatPower::CalculatorCombatPowerFollower(CharacterInfo(card), nullptr);
}

// A hero shown in an item cell opens on its library page, which shows the hero at its highest
// star and level; the flow ends when the page has closed.
Engine::Task<> OpenLibraryHero(std::string characterId, bool canClaimReward) {
    // The id arrives by value because a coroutine can outlast the caller's argument, and it is
    // then moved into the card. The card is built here just for the page: characterId is the one
    // field set, and the rest, genId included, keep their defaults.
    auto data = std::make_shared<LevelUpSceneData>();
    data->onlyLibraryView = true;
    data->isCanclaimReward = canClaimReward;
    auto card = Engine::MakeRef<InventoryCharacterCard>();
    card->characterId = std::move(characterId);
    data->characterInventoryCard = card;
    co_await SceneManager::Instance().AsyncViewAndClose(std::string(LevelUpScene::kScene), true,
                                                        data);
}

// Another player's team brings its owner's elder trees and union combos (its guild skills are
// the guild's own source); the elder-tree source reads the team's own list, which outlives the
// calculation.
void BindBonusSources() {
    // Each source is bound with two builders. The first takes no argument and reads the signed-in
    // player's save; the second gets a team response and builds from that team alone, so another
    // player's power never mixes in bonuses from this save. The elder-tree builder passes an
    // address, not a copy, so its adder must not be kept longer than the team.
    BonusSources::Bind(
        BonusSourceKind::Union, [] { return UnionBonusAdder::BuildFromSave(); },
        [](const TeamDataResponse& team) {
            return std::make_shared<UnionBonusAdder>(team.unionHeroes);
        });
    BonusSources::Bind(
        BonusSourceKind::ElderTree, [] { return ElderTreeBonusAdder::BuildFromSave(); },
        [](const TeamDataResponse& team) {
            return std::make_shared<ElderTreeBonusAdder>(&team.elderTrees);
        });
}

void BindCalculator() {
    BindBonusSources();
    StatFormulas::Bind(
        &CalculatorCombatPower::CalculateStatFormal, [](float attack, float maxHp, float defence) {
            // The order is attack, maximum health, defence. All three are floats, so a swapped
            // pair would still compile and give a wrong power.
            return CalculatorCombatPower::FormalSimpleCombatPower(attack, maxHp, defence);
        });
    // These are static hooks, shared by all cards and item cells. They are set before any scene is
    // registered, so a card built from a layout finds its power calculation in place.
    CharacterCardViewItem::CombatPowerOf = &CardPower;
    CharacterCardViewItem::HeroValueCard = &HeroValueCard;
    AllItemView::OpenHeroScreen = &OpenLibraryHero;
}

// ---- Gallery: sample heroes, since no player is signed in there ---------------------------
// The rows fight as the sample content's do: the same reach, shots and blows, so that each
// figure carries the weapon of its hero.

constexpr std::string_view kSampleConfig = R"({
  "ArtifactConfig": [{"artifactId": "ART1"}, {"artifactId": "ART2"}, {"artifactId": "ART3"},
                     {"artifactId": "ART4"}, {"artifactId": "ART5"}, {"artifactId": "ART6"},
                     {"artifactId": "ART7"}],
  "FollowerCharacter": [
    {"followerId": "LH11", "race": "Human", "rarity": "Legendary", "baseRarity": "Legendary",
     "flag": "Active", "maxHp": 2520, "hpGrowth": 201.6, "attack": 162, "attackGrowth": 11.34,
     "defence": 108, "defenceGrowth": 6.48, "critical": 0.05, "criticalDamage": 1.5,
     "distanceAttack": 4, "attackTime": 0.6, "delayAttack": 1, "attackType": "Slash"},
    {"followerId": "LB06", "race": "Beast", "rarity": "Legendary", "baseRarity": "Legendary",
     "flag": "Active", "maxHp": 1620, "hpGrowth": 129.6, "attack": 234, "attackGrowth": 16.38,
     "defence": 54, "defenceGrowth": 3.24, "critical": 0.12, "criticalDamage": 1.5,
     "distanceAttack": -1, "attackTime": 0.6, "delayAttack": 1.2, "projectileSpeed": 12,
     "attackType": "Pierce", "sex": "Female"},
    {"followerId": "EM03", "race": "Machine", "rarity": "Elite", "baseRarity": "Elite",
     "flag": "Active", "maxHp": 1890, "hpGrowth": 151.2, "attack": 121, "attackGrowth": 8.47,
     "defence": 81, "defenceGrowth": 4.86, "critical": 0.05, "criticalDamage": 1.5,
     "distanceAttack": 4, "attackTime": 0.6, "delayAttack": 1, "attackType": "Blunt"},
    {"followerId": "EM04", "race": "Machine", "rarity": "Elite", "baseRarity": "Elite",
     "flag": "Active", "maxHp": 1215, "hpGrowth": 97.2, "attack": 175, "attackGrowth": 12.25,
     "defence": 40, "defenceGrowth": 2.4, "critical": 0.12, "criticalDamage": 1.5,
     "distanceAttack": -1, "attackTime": 0.6, "delayAttack": 1.2, "projectileSpeed": 12,
     "attackType": "Pierce", "sex": "Female"},
    {"followerId": "EH04", "race": "Human", "rarity": "Elite", "baseRarity": "Elite",
     "flag": "Active", "maxHp": 1215, "hpGrowth": 97.2, "attack": 175, "attackGrowth": 12.25,
     "defence": 40, "defenceGrowth": 2.4, "critical": 0.12, "criticalDamage": 1.5,
     "distanceAttack": -1, "attackTime": 0.6, "delayAttack": 1.2, "projectileSpeed": 12,
     "attackType": "Magic", "sex": "Female"},
    {"followerId": "CI01", "race": "Immortal", "rarity": "Common", "baseRarity": "Common",
     "flag": "Active", "maxHp": 1400, "hpGrowth": 112, "attack": 90, "attackGrowth": 6.3,
     "defence": 60, "defenceGrowth": 3.6, "critical": 0.05, "criticalDamage": 1.5,
     "distanceAttack": 4, "attackTime": 0.6, "delayAttack": 1, "attackType": "Slash"}],
  "EquipmentConfigP3": [
    {"equipmentId": "WCR", "typeEquip": "Weapon", "range": "Close", "rarity": "Relic",
     "maxLevel": 20, "listStats": "Attack-480", "itemIcon": "gear_wcr"},
    {"equipmentId": "ACR", "typeEquip": "Armor", "range": "Close", "rarity": "Relic",
     "maxLevel": 20, "listStats": "Defense-288", "itemIcon": "gear_acr"},
    {"equipmentId": "HCR", "typeEquip": "Headgear", "range": "Close", "rarity": "Relic",
     "maxLevel": 20, "listStats": "Hp-4800", "itemIcon": "gear_hcr"}],
  "LevelLimit": [{"star": 1, "maxLevel": 20}, {"star": 2, "maxLevel": 40},
                 {"star": 3, "maxLevel": 60}, {"star": 4, "maxLevel": 80},
                 {"star": 5, "maxLevel": 100}, {"star": 6, "maxLevel": 120},
                 {"star": 7, "maxLevel": 140}, {"star": 8, "maxLevel": 160},
                 {"star": 9, "maxLevel": 180}, {"star": 10, "maxLevel": 200},
                 {"star": 11, "maxLevel": 220}, {"star": 12, "maxLevel": 240},
                 {"star": 13, "maxLevel": 260}, {"star": 14, "maxLevel": 280},
                 {"star": 15, "maxLevel": 300}],
  "LevelUpCost": [{"level": 1, "cost": "CUR1-40"}, {"level": 2, "cost": "CUR1-100;CUR5-28"},
                  {"level": 3, "cost": "CUR1-180;CUR5-45"}, {"level": 4, "cost": "CUR1-260"},
                  {"level": 5, "cost": "CUR1-350"}, {"level": 6, "cost": "CUR1-450;CUR6-69"}],
  "StarLimit": [{"rarity": "Common", "minStar": 1, "maxStar": 5},
                {"rarity": "Elite", "minStar": 2, "maxStar": 9},
                {"rarity": "Legendary", "minStar": 3, "maxStar": 15}],
  "StarUpgradeConfig": [
    {"star": 3, "typeRequire": "SameId", "starRequire": 2, "quantityRequire": 1},
    {"star": 4, "typeRequire": "SameRace", "starRequire": 3, "quantityRequire": 2},
    {"star": 5, "typeRequire": "SameId", "starRequire": 4, "quantityRequire": 2}],
  "UnlockConfig": [{"feature": "roster", "require": 0}, {"feature": "starUpgrade", "require": 0},
                   {"feature": "autoMergeHero", "require": 0}, {"feature": "popularity", "require": 0},
                   {"feature": "spiritLodge", "require": 0}],
  "WorldMapConfig": [{"id": 1001, "listFollowerId": "EM03-1"},
                     {"id": 1002, "listFollowerId": "EM03-2"}],
  "GameplayConfig": [{"atkCPModifier": 1, "hpCPModifier": 0.1, "defCPModifier": 1,
                      "critCPModifier": 1, "levelActiveSkill": "1;40;100",
                      "levelPassiveSkill": "20;80;160"}]})";

// The rows refer to the sample config and to each other, and several pictures depend on them.
// Formation ids are genIds from characterCards, and g1 to g3 are the gear cards the main character
// wears. s6 and s7 are both EH04 at star 2, which matches the star-3 upgrade row: one SameId copy
// at star 2. s3, s4 and s5 are Machine heroes at star 3, enough for the star-4 row with its two
// SameRace materials. s3 also has an unclaimed library reward, which the story picture uses.
constexpr std::string_view kSampleSave = R"({
  "lb": {"currentAreaStage": 1002},
  "formationHeroes": {"mainFormation": ["s2", "s1", "", "s3", "s6"]},
  "inventory": {"maxSlotChar": 100,
    "mainCharacter": {"equipmentCardIds": ["g1", "g2", "g3", ""]},
    "equipmentCards": [{"id": "g1", "equipmentId": "WCR", "level": 4},
                       {"id": "g2", "equipmentId": "ACR", "level": 4},
                       {"id": "g3", "equipmentId": "HCR", "level": 4}],
    "items": [{"itemId": "CUR1", "number": 2500000}, {"itemId": "CUR5", "number": 3000},
              {"itemId": "CUR6", "number": 900000}],
    "characterCards": [
      {"genId": "s1", "characterId": "LH11", "star": 6, "level": 3},
      {"genId": "s2", "characterId": "LB06", "star": 5, "level": 4},
      {"genId": "s3", "characterId": "EM03", "star": 3, "level": 5},
      {"genId": "s4", "characterId": "EM04", "star": 3, "level": 2},
      {"genId": "s5", "characterId": "EM03", "star": 3, "level": 1},
      {"genId": "s6", "characterId": "EH04", "star": 2, "level": 2},
      {"genId": "s7", "characterId": "EH04", "star": 2, "level": 1},
      {"genId": "s8", "characterId": "CI01", "star": 1, "level": 1, "locked": true}]},
  "library": {"unlockedCharacters": {
      "LH11": {"followerId": "LH11", "claimedReward": true, "maxStarReach": 6},
      "EM03": {"followerId": "EM03", "claimedReward": false, "maxStarReach": 3}}}})";

// The sample player, held for every gallery picture of a hero screen.
void HoldSample() {
    // Replaces both the config and the save. The config and a new User are parsed on each call, so
    // changes an earlier picture made to the sample do not carry over.
    GameData::SetConfig(ConfigParser::DeserializeConfigAll(kSampleConfig));
    auto save = Engine::MakeRef<User>();
    Engine::ReadJson(kSampleSave, *save);
    GameData::SetSave(save);
}

// The menu over the main screens, which the gallery's roster pictures are reached through.
IOverlayMenu& Menu() {
    // Throws instead of returning null, so callers can use the reference at once. Called inside a
    // coroutine, the exception comes out of that coroutine's task.
    IOverlayMenu* menu = IOverlayMenu::TryInstance();
    if (!menu) throw std::logic_error("the overlay menu is not loaded");
    return *menu;
}

Engine::Task<> SignedIn(Engine::SceneLoader* scenes) {
    // Entries that show the sample must await this before anything else, since they go on to read
    // the save and call SceneManager::Instance(). The sample is put in place before the scene
    // manager can open a screen that reads it.
    HoldSample();
    // An existing manager is kept, so running several entries in a row does not create a second
    // one. The loader is needed for the first creation only.
    if (!SceneManager::TryInstance()) SceneManager::Create(*scenes, {});
    co_await Engine::NextFrame();
}

// Needs the save to be held already. Callers take element 0 or 1 without a size check of their
// own; at(1) throws when fewer than two heroes are owned, and front() on an empty list is
// undefined. The sample owns eight.
std::vector<Engine::Ref<InventoryCharacterCard>> SampleList() {
    return Sorter::SortInventoryCharacterCard(OwnedHeroes::GetAllCharacterCards(),
                                              SortStyle::Power);
}

// The veteran's own heroes, reached by the team tab as in the game, so that the tab bar marks
// the team and the squad's power agrees with the player's.
Engine::Task<> ShowRoster() {
    co_await Menu().ChangeToggle(MainTab::Formation);
    // Changing the tab is not enough: the picture must wait until the roster screen can be found
    // and no shield is active any more. The wait has no time limit, so a roster that never opens
    // holds the gallery here.
    co_await Engine::WaitUntil([] {
        auto& screens = SceneManager::Instance();
        return screens.Find(std::string(FormationScene::kScene)) != nullptr &&
               !screens.ActiveShield();
    });
}

Engine::Task<> ShowDetail(Engine::SceneLoader* scenes) {
    co_await SignedIn(scenes);
    auto data = std::make_shared<LevelUpSceneData>();
    // The shown card is taken from the same list that is handed over for paging, so both refer to
    // one card object and the screen can find its place in the list. Index 1 gives it a neighbour
    // on both sides.
    data->currentShowCards = SampleList();
    data->characterInventoryCard = data->currentShowCards.at(1);
    co_await SceneManager::Instance().AsyncView(std::string(LevelUpScene::kScene), true, data);
}

// Another page of the hero screen that the entry opened.
Engine::Task<> ShowDetailPage(LevelUpScene::ViewType view, bool details) {
    // The cast gives null both when no such screen is open and when the scene found is of another
    // type. In either case the state changes nothing and just lets a frame pass.
    if (auto* screen = dynamic_cast<LevelUpScene*>(
            SceneManager::Instance().Find(std::string(LevelUpScene::kScene)))) {
        // With details set, the view argument is not used: the details open from the library page,
        // so that page has to be chosen first. The "details" state passes Skill merely to fill the
        // parameter.
        if (details) {
            screen->ChangeView(LevelUpScene::ViewType::Library);
            screen->OnTapLibraryDetails();
        } else {
            screen->ChangeView(view);
        }
    }
    co_await Engine::NextFrame();
}

// What a level gave, over the hero screen.
Engine::Task<> ShowDetailGain() {
    // The levels are handed over directly, so the picture does not depend on the shown card's own
    // level and needs no level-up request.
    if (auto* screen = dynamic_cast<LevelUpScene*>(
            SceneManager::Instance().Find(std::string(LevelUpScene::kScene))))
        screen->ShowLevelGain(4, 5);
    co_await Engine::NextFrame();
}

// The picture is taken two seconds after a state is set: the level's gains start late enough to
// be caught at their brightest, half-way up.
Engine::Task<> RiseLater() {
    constexpr double kStartMs = 1550;
    // Starting at 1550 ms leaves 450 ms of the two seconds for the effect to play before the
    // picture.
    co_await Engine::Delay(kStartMs);
    // The screen is looked up after the delay, not before it, because it may have been closed in
    // the meantime and an earlier pointer would then dangle.
    if (auto* screen = dynamic_cast<LevelUpScene*>(
            SceneManager::Instance().Find(std::string(LevelUpScene::kScene))))
        screen->ShowEffect(4, 5);
}

Engine::Task<> ShowDetailRise() {
    // The running task is kept in a static so that it lives on after this function returns.
    // Awaiting it here would put the delay in front of the gallery's own two seconds, and the
    // effect would start at the wrong moment. A repeated call replaces the task of the call
    // before.
    static Engine::Task<> rise;
    rise = RiseLater();
    co_return;
}

Engine::Task<> ShowQuickLevelUp(Engine::SceneLoader* scenes) {
    co_await SignedIn(scenes);
    // This is the data type nested in LevelUpCharacterScene, not the free LevelUpSceneData that
    // ShowDetail fills; the two share a name but have different fields.
    auto data = std::make_shared<LevelUpCharacterScene::LevelUpSceneData>();
    data->pagingCards = SampleList();
    data->SelectedCard = data->pagingCards.at(1);
    co_await SceneManager::Instance().AsyncView(std::string(LevelUpCharacterScene::kScene), true,
                                                data);
}

// The story of a hero whose library reward is still to claim.
Engine::Task<> ShowQuickStory() {
    if (auto* screen = dynamic_cast<LevelUpCharacterScene*>(
            SceneManager::Instance().Find(std::string(LevelUpCharacterScene::kScene)))) {
        // The hero is switched before the tap, so the story opened is that of s3. In the sample
        // save s3 is an EM03, whose library entry has claimedReward false, while LH11's is already
        // claimed.
        screen->ShowData(OwnedHeroes::Find("s3"));
        screen->OnStoryClicked();
    }
    co_await Engine::NextFrame();
}

// The main character, with its gear and the headgear switch.
Engine::Task<> ShowQuickMainCharacter() {
    if (auto* screen = dynamic_cast<LevelUpCharacterScene*>(
            SceneManager::Instance().Find(std::string(LevelUpCharacterScene::kScene)))) {
        // The main character is not among the save's characterCards, so a card is made for it. Its
        // genId and characterId are both set to kMainCharacterId, the id by which squad code knows
        // it.
        auto main = Engine::MakeRef<InventoryCharacterCard>();
        main->genId = std::string(Squad::kMainCharacterId);
        main->characterId = main->genId;
        main->star = 1;
        const User& save = GameData::Save();
        // Falls back to level 1 when the save has no inventory or no main character, and lifts a
        // stored level below 1 to 1. The sample gives the main character gear but no level, so
        // this lower bound matters there.
        main->level = save.inventory && save.inventory->mainCharacter
                          ? std::max(1, save.inventory->mainCharacter->level)
                          : 1;
        screen->ShowData(main);
    }
    co_await Engine::NextFrame();
}

Engine::Task<> ShowStatInfo(Engine::SceneLoader* scenes) {
    co_await SignedIn(scenes);
    auto data = std::make_shared<PopupCharacterStatInfo::PopupCaracterStatInfoData>();
    // Takes the first hero of the power-sorted list. The popup gets its card through the data
    // object and needs no hero screen beneath it.
    data->characterCard = SampleList().front();
    co_await SceneManager::Instance().Popup(std::string(PopupCharacterStatInfo::kScene), data);
}

// In the sample's LevelUpCost the row for level 6 is the first to list CUR6: it asks for 450 CUR1
// and 69 CUR6, while the rows for levels 1 to 5 use just CUR1 and CUR5. Changing those rows means
// choosing this level again.
constexpr int kEssenceLevel = 6;

Engine::Task<> ShowConfirm(Engine::SceneLoader* scenes) {
    co_await SignedIn(scenes);
    auto data = std::make_shared<PopupConfirmLevelUpHero::ConfirmMergeHerroData>();
    data->messageKey = "STRING_USING_ESSEN_TO_LEVEL_UP_HERO";
    // The next level of the sample's level-5 hero, the first that costs power essence.
    data->itemCourse = Utilities::ToDictionary(LevelUpRules::CostOfLevel(kEssenceLevel));
    // The result is not awaited, since it belongs to the player's answer and nobody answers in a
    // picture. The wait that follows looks for the open scene instead, so the function ends while
    // the popup is still showing.
    SceneManager::Instance().PopupWithReturnedData(std::string(PopupConfirmLevelUpHero::kScene),
                                                   data);
    co_await Engine::WaitUntil([] {
        return SceneManager::Instance().Find(std::string(PopupConfirmLevelUpHero::kScene)) !=
               nullptr;
    });
}

// Gives null when the ascend screen is not open. The pointer owns nothing, so callers that wait
// for frames or another coroutine ask again afterwards instead of keeping the old one.
StarUpgradeScene* AscendScreen() {
    return dynamic_cast<StarUpgradeScene*>(
        SceneManager::Instance().Find(std::string(StarUpgradeScene::kScene)));
}

Engine::Task<> ShowAscend(Engine::SceneLoader* scenes) {
    co_await SignedIn(scenes);
    co_await SceneManager::Instance().AsyncView(std::string(StarUpgradeScene::kScene), true);
}

// A base with a material chosen.
Engine::Task<> ChooseAscendBase() {
    if (StarUpgradeScene* screen = AscendScreen()) {
        // Taps the first card whose sortAccension is 1 and leaves the loop at once, because the
        // tap may change the list being walked. If no card has that value, no base is chosen here.
        for (const auto& model : screen->Models()) {
            if (model->card->sortAccension == 1) {
                screen->OnCharacterButtonClicked(model->card);
                break;
            }
        }
        // The list is read after the base was tapped, as the choice of base decides which
        // materials can be selected. The check guards front(), which is undefined on an empty
        // list. The 120 frames that follow are two seconds at 60 frames a second; they count
        // frames, so a slower gallery waits longer.
        if (!screen->SelectableList().empty())
            screen->OnCharacterButtonClicked(screen->SelectableList().front());
    }
    // The cards fly into their places and the preview fades in.
    for (int frame = 0; frame < 120; ++frame) co_await Engine::NextFrame();
}

// The preview of a merge: a base with every place filled, then the ascend button.
Engine::Task<> ShowAscendDetails() {
    co_await ChooseAscendBase();
    // The screen is looked up anew, since ChooseAscendBase has let many frames pass.
    if (StarUpgradeScene* screen = AscendScreen()) {
        // Each round taps the first card still selectable and reads both lists again. The loop
        // ends when nothing is left to select or the places are full: with a maximum of 3 and one
        // card chosen, two more taps fill it.
        while (!screen->SelectableList().empty() &&
               screen->SelectedCards().size() <
                   static_cast<std::size_t>(screen->MaxSelectedSlot())) {
            const std::size_t before = screen->SelectedCards().size();
            screen->OnCharacterButtonClicked(screen->SelectableList().front());
            // A tap that leaves the count as it was would repeat without end, as the same card
            // would be first again, so the loop stops there.
            if (screen->SelectedCards().size() == before) break;
        }
        for (int frame = 0; frame < 60; ++frame) co_await Engine::NextFrame();
        // The button is found by its node name and pressed through its own handler, so the picture
        // takes the path of a real tap. A missing node, a node without a Button, or a button with
        // no handler skips the press without an error, so renaming the node in the layout changes
        // the picture silently.
        if (auto node = screen->GetNode()->FindDeep("ascendButton")) {
            if (auto button = node->Get<Engine::Button>(); button && button->onClick)
                button->onClick();
        }
    }
    for (int frame = 0; frame < 4; ++frame) co_await Engine::NextFrame();
}

// The result of a merge while its light and burst play.
Engine::Task<> ShowAscendResult() {
    if (StarUpgradeScene* screen = AscendScreen()) {
        // No merge takes place. The first owned hero in rarity order stands in for the merged one,
        // and ShowResult is given one star less than the hero has: a hero at star 6 is passed with
        // 5. The owned cards stay as they are.
        const auto heroes = Sorter::SortInventoryCharacterCard(OwnedHeroes::GetAllCharacterCards(),
                                                               SortStyle::Rarity);
        if (!heroes.empty()) screen->ShowResult(heroes.front()->genId, heroes.front()->star - 1);
    }
    // At 60 frames a second these 24 frames take 0.4 seconds, which stops the picture in the
    // middle of the effect. ShowAscendGained relies on this too, since its tap must come while the
    // light still plays.
    for (int frame = 0; frame < 24; ++frame) co_await Engine::NextFrame();
}

// The result once the light has played: a tap on OK during the light skips to it.
Engine::Task<> ShowAscendGained() {
    co_await ShowAscendResult();
    if (StarUpgradeScene* screen = AscendScreen()) {
        // Presses the close button once. This first press skips the light and leaves the result
        // open; a second one is not sent, as it could close what the picture is to show.
        if (auto node = screen->GetNode()->FindDeep("resultClose")) {
            if (auto button = node->Get<Engine::Button>(); button && button->onClick)
                button->onClick();
        }
    }
    co_await Engine::NextFrame();
}

Engine::Task<> ShowAutoProposals() {
    if (StarUpgradeScene* screen = AscendScreen()) {
        // Goes through the button's handler, as a player would, so the proposals are worked out by
        // the screen itself from the heroes it holds. Nothing is confirmed afterwards.
        if (auto node = screen->GetNode()->FindDeep("autoButton")) {
            if (auto button = node->Get<Engine::Button>(); button && button->onClick)
                button->onClick();
        }
    }
    co_await Engine::NextFrame();
}

Engine::Task<> ShowPicker(Engine::SceneLoader* scenes) {
    co_await SignedIn(scenes);
    auto data = std::make_shared<ChoosingHeroData>();
    // The picker gets the owned heroes in the order they come, without the power sort that
    // SampleList applies.
    data->HeroList = OwnedHeroes::GetAllCharacterCards();
    // As with the level-up confirmation, the popup's answer is left alone and the wait ends once
    // the scene can be found. Awaiting the answer would hold the gallery until somebody chose a
    // hero.
    SceneManager::Instance().PopupWithReturnedData(std::string(ChoosingHeroScene::kScene), data);
    co_await Engine::WaitUntil([] {
        return SceneManager::Instance().Find(std::string(ChoosingHeroScene::kScene)) != nullptr;
    });
}

// The owned heroes' sort menu, open.
Engine::Task<> ShowRosterSortMenu() {
    if (auto* roster = SceneManager::Instance().Find(std::string(FormationScene::kScene))) {
        // The base screen type is enough here, because just its node tree is searched; no cast to
        // FormationScene is needed.
        if (auto node = roster->GetNode()->FindDeep("menuSortToggle")) {
            if (auto button = node->Get<Engine::Button>(); button && button->onClick)
                button->onClick();
        }
    }
    co_await Engine::NextFrame();
}

Engine::Task<> ShowSquadTab() {
    if (auto* top = SceneManager::Instance().Find(std::string(FormationScene::kScene))) {
        if (auto* roster = dynamic_cast<FormationScene*>(top))
            roster->OnToggleChange(FormationScene::kTabFormation);
    }
    // This tab gets 300 ms where ShowRosterTab gets a single frame, so that the squad has time to
    // appear before the state counts as set.
    co_await Engine::Delay(300);
}

Engine::Task<> ShowRosterTab(int tab) {
    if (auto* top = SceneManager::Instance().Find(std::string(FormationScene::kScene))) {
        // The tab is changed by calling the screen's handler directly. A tab number from
        // FormationScene's constants is expected; it is passed on without a range check.
        if (auto* roster = dynamic_cast<FormationScene*>(top)) roster->OnToggleChange(tab);
    }
    co_await Engine::NextFrame();
}

// The roster as a player sees it before the popular boards open.
Engine::Task<> ShowRosterPopularLocked() {
    // Writes straight into the save now held, whichever player that is, and does not put the old
    // stage back. The new value must be in place before the roster opens again, because the tab
    // reads it to decide what is locked.
    if (User* save = GameData::TrySave(); save && save->lb) save->lb->currentAreaStage = 1002;
    // The gallery reaches this state with the roster already open. Leaving for Home first makes
    // the next tab change a real one, so the roster is built again with the changed stage.
    co_await Menu().ChangeToggle(MainTab::Home);
    co_await ShowRoster();
    co_await Engine::Delay(300);
}

Engine::Task<> ShowLibraryTab() {
    return ShowRosterTab(FormationScene::kTabLibrary);
}

// ---- Account-wide progression screens: they show the veteran the gallery signs in ----------

Engine::Task<> ShowElderTree(bool withSpirits) {
    // Without spirits, the waiting ones are removed before the scene opens, so its claim popup
    // does not cover the tree. The list belongs to the manager and is emptied in place; a null
    // list means there is nothing to remove.
    if (!withSpirits) {
        if (auto* spirits = ElderTreeManager::Instance().GetElderTreeSpiritData()) spirits->clear();
    }
    co_await SceneManager::Instance().AsyncView(std::string(ElderTreeScene::kScene), true);
    // When spirits are wanted, the picture is the claim popup, which the tree opens by itself, so
    // the wait lasts until that scene is found. Otherwise the condition is true at the first
    // check. There is no time limit: with no spirits to claim, the popup would not come.
    co_await Engine::WaitUntil([withSpirits] {
        auto& screens = SceneManager::Instance();
        return !withSpirits || screens.Find(std::string(PopupClaimElderTree::kScene)) != nullptr;
    });
}

template <class Screen>
Screen* Showing(std::string_view scene) {
    // Null means that the scene is not open or is of another type than Screen, so callers test the
    // result before use. The pointer does not own the screen and should be fetched again after a
    // wait that could close it.
    return dynamic_cast<Screen*>(SceneManager::Instance().Find(std::string(scene)));
}

Engine::Task<> ShowElderBranch() {
    if (auto* tree = Showing<ElderTreeScene>(ElderTreeScene::kScene))
        tree->OnTapFaction(RaceCharacterType::Human);
    co_await Engine::NextFrame();
}

Engine::Task<> ShowElderReset() {
    // The popup's data is made by its own MakeViewData for the Human branch. Its answer is not
    // awaited, for the reason given at the other popups: the function must end while the popup is
    // open.
    SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupElderTreeResetSkill::kScene),
        PopupElderTreeResetSkill::MakeViewData(RaceCharacterType::Human));
    co_await Engine::WaitUntil([] {
        return SceneManager::Instance().Find(std::string(PopupElderTreeResetSkill::kScene)) !=
               nullptr;
    });
}

Engine::Task<> ShowElderSkill() {
    auto data = std::make_shared<PopupSkillToolTipv2::PopupData>();
    ElderTreeUtil& rules = ElderTreeUtil::Instance();
    // Set first, because the three lookups below take the skill id from this object. They ask the
    // registered ElderTreeUtil, so the levels and unlocks shown are those of the signed-in player
    // and not fixed sample values.
    data->skillId = "ETS_H2";
    data->passiveSkillIds = rules.GetAllSkillIds(data->skillId);
    data->currentIndex = rules.GetCurrentLevelOfSkill(RaceCharacterType::Human, data->skillId);
    data->unlockLevels = rules.GetDictLevelUnlock(data->skillId);
    co_await SceneManager::Instance().Popup(std::string(PopupSkillToolTipv2::kScene), data);
}

Engine::Task<> ShowLodge(std::string tab) {
    auto data = std::make_shared<Data>();
    // The wanted tab travels in the scene data, the way a link into the lodge names its tab, and
    // the scene picks it up while opening.
    data->URLTapIndex = tab;
    co_await SceneManager::Instance().AsyncView(std::string(SpiritLodgeScene::kScene), true, data);
    if (auto* lodge = Showing<SpiritLodgeScene>(SpiritLodgeScene::kScene)) {
        // Runs whichever tab was asked for: the retire panel is searched in the whole tree, and
        // its auto selection fills the picture with chosen heroes. It selects but does not retire
        // them.
        if (auto retire = lodge->GetNode()->FindDeep("panelRetire")->Get<RetirePanel>())
            retire->OnTapAutoSelect();
    }
}

// A tab of the lodge with its first candidate chosen.
Engine::Task<> ShowLodgeTab(int tab) {
    auto* lodge = Showing<SpiritLodgeScene>(SpiritLodgeScene::kScene);
    if (!lodge) co_return;
    lodge->OnTapToggle(tab);
    // Tab 0 is the reset panel; any other number is treated as revert. The gallery passes 0 and 2,
    // so the retire tab must not be sent here.
    auto node = lodge->GetNode()->FindDeep(tab == 0 ? "panelReset" : "panelRevert");
    // Both branches of the conditional need one common type. ResetPanel and RevertPanel are
    // siblings, so one side is cast to OneHeroLodgePanel and the other then converts to it by
    // itself.
    OneHeroLodgePanel* panel = tab == 0
                                   ? static_cast<OneHeroLodgePanel*>(node->Get<ResetPanel>().get())
                                   : node->Get<RevertPanel>().get();
    // Gives the newly shown panel a frame to fill its list before the first entry is read.
    co_await Engine::NextFrame();
    if (panel && !panel->Listed().empty()) panel->OnTapCharacter(panel->Listed().front());
    co_await Engine::NextFrame();
}

Engine::Task<> ShowTotemRemove() {
    if (auto* totem = Showing<TotemScene>(TotemScene::kScene))
        co_await totem->OnBlessedItemClicked(0);
}

Engine::Task<> ShowPopularTab(int tab) {
    // Calls the tab handler itself, so the panel switches as it would for a tap; the "tower" state
    // passes 1 for the mystic towers.
    if (auto* boards = Showing<ScenePopularHeroes>(ScenePopularHeroes::kScene))
        boards->OnTabChanged(tab);
    co_await Engine::NextFrame();
}

// The combo the union's gallery states show, and how many of its steps they activate.
constexpr std::string_view kSampleCombo = "UC_CITIES";
constexpr int kSampleActivatedSteps = 2;

Engine::Task<> ShowUnionCombo(bool bonus, int activate) {
    // The screens open in the order a player meets them: the list of unions first, then the combo
    // through the list's own click handler. The combo can be looked up only after that click has
    // been awaited, since the click is what opens it.
    co_await UnionScene::Open();
    if (auto* list = Showing<UnionScene>(UnionScene::kScene))
        co_await list->OnClick(std::string(kSampleCombo));
    if (auto* combo = Showing<UnionHeroComboScene>(UnionHeroComboScene::kScene)) {
        if (bonus) combo->OnToggleChange(UnionHeroComboScene::Bonus);
        // Steps are counted from 0 and activated in order, each one awaited before the next is
        // sent. With activate at 2, these are steps 0 and 1; with 0 the loop does not run and the
        // combo is shown as it stands.
        for (int step = 0; step < activate; ++step) co_await combo->OnClickActive(step);
    }
    co_await Engine::NextFrame();
}

Engine::Task<> ShowUnionOverview() {
    co_await UnionScene::Open();
    // The same two activated steps as the combo's "activated" state, so the sum is a real one.
    // The server keeps what an earlier picture activated, and refuses a step twice.
    for (int step = 0; step < kSampleActivatedSteps; ++step) {
        // Fetched again in each round, because activating a step changes the union's data and an
        // earlier result may be out of date.
        const auto combo = UnionManager::Instance().UnionData(std::string(kSampleCombo));
        const auto index = static_cast<std::size_t>(step);
        // Skips a step just when the data shows it as activated. If step 0 is done and step 1 is
        // not, one request is sent, for step 1. A union without data, or a list shorter than the
        // index, counts as not activated, and the bounds are checked before the element is read.
        if (combo && index < combo->activatedHeroes.size() && combo->activatedHeroes[index])
            continue;
        co_await UnionManager::Instance().ActiveProgress(std::string(kSampleCombo), step);
    }
    if (auto* list = Showing<UnionScene>(UnionScene::kScene)) co_await list->OnTapOverview();
}

Engine::Task<> ShowHeroSkill() {
    auto data = std::make_shared<SkillToolTipData>();
    // The skill belongs to LH11, the first hero of the sample config. The tooltip needs its id
    // alone and opens without a hero screen.
    data->SkillId = "LH11-A2";
    co_await SceneManager::Instance().Popup(std::string(PopupSkillToolTip::kScene), data);
}

void RegisterProgression(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                         Gallery* gallery) {
    // Each controller is registered under its own class name, and each scene name is tied to a
    // layout path. Renaming a class therefore means changing the string here and in the layouts
    // that use it, which the compiler does not check.
    layouts.RegisterController<ElderTreeFactionItem>("ElderTreeFactionItem");
    layouts.RegisterController<ElderTreePoolItem>("ElderTreePoolItem");
    layouts.RegisterController<ElderTreeSkillItem>("ElderTreeSkillItem");
    layouts.RegisterController<ElderTreeStat>("ElderTreeStat");
    layouts.RegisterController<ElderTreePoolUpgradePanel>("ElderTreePoolUpgradePanel");
    layouts.RegisterController<ElderTreeFactionUpgradePanel>("ElderTreeFactionUpgradePanel");
    layouts.RegisterController<ClaimElderTreeItem>("ClaimElderTreeItem");
    layouts.RegisterController<ClaimElderTreeCellView>("ClaimElderTreeCellView");
    layouts.RegisterController<ElderTreeScene>("ElderTreeScene");
    layouts.RegisterController<PopupClaimElderTree>("PopupClaimElderTree");
    layouts.RegisterController<PopupElderTreeResetSkill>("PopupElderTreeResetSkill");
    layouts.RegisterController<PopupSkillToolTip>("PopupSkillToolTip");
    layouts.RegisterController<PopupSkillToolTipv2>("PopupSkillToolTipv2");
    layouts.RegisterController<SkillSlot>("SkillSlot");
    layouts.RegisterController<SpiritLodgeScene>("SpiritLodgeScene");
    layouts.RegisterController<RetirePanel>("RetirePanel");
    layouts.RegisterController<RevertPanel>("RevertPanel");
    layouts.RegisterController<ResetPanel>("ResetPanel");
    layouts.RegisterScene(scenes, std::string(SpiritLodgeScene::kScene), "heroes/s_spiritLodge");
    layouts.RegisterController<TotemScene>("TotemScene");
    layouts.RegisterController<Cameratotem>("Cameratotem");
    layouts.RegisterController<UnionScene>("UnionScene");
    layouts.RegisterController<UnionHeroComboScene>("UnionHeroComboScene");
    layouts.RegisterController<UnionOverview>("UnionOverview");
    layouts.RegisterScene(scenes, std::string(UnionScene::kScene), "heroes/s_union");
    layouts.RegisterScene(scenes, std::string(UnionHeroComboScene::kScene),
                          "heroes/s_unionHeroCombo");
    layouts.RegisterScene(scenes, std::string(UnionOverview::kScene), "heroes/s_unionOverview");
    layouts.RegisterController<PopupExpandSlotCharacter>("PopupExpandSlotCharacter");
    layouts.RegisterScene(scenes, std::string(PopupExpandSlotCharacter::kScene),
                          "heroes/s_popupExpandSlotCharacter");
    layouts.RegisterController<ScenePopularHeroes>("ScenePopularHeroes");
    // The three concrete board panels are registered, but not their base PopularBoardPanel: its
    // Refresh is pure virtual, so no object of it can be made.
    layouts.RegisterController<CampaignPanel>("CampaignPanel");
    layouts.RegisterController<ArenaPanel>("ArenaPanel");
    layouts.RegisterController<MysticTowerPanel>("MysticTowerPanel");
    layouts.RegisterController<PopularHeroesItem>("PopularHeroesItem");
    layouts.RegisterController<ButtonItemTower>("ButtonItemTower");
    layouts.RegisterController<ControllerButtonMysticTower>("ControllerButtonMysticTower");
    layouts.RegisterController<PopularityPanel>("PopularityPanel");
    layouts.RegisterScene(scenes, std::string(ScenePopularHeroes::kScene),
                          "heroes/s_popularHeroes");
    layouts.RegisterScene(scenes, std::string(TotemScene::kScene), "heroes/s_totem");
    layouts.RegisterScene(scenes, std::string(ElderTreeScene::kScene), "heroes/s_elderTree");
    layouts.RegisterScene(scenes, std::string(PopupClaimElderTree::kScene),
                          "heroes/s_popupClaimElderTreeSpirit");
    layouts.RegisterScene(scenes, std::string(PopupElderTreeResetSkill::kScene),
                          "heroes/s_popupElderTreeResetSkill");
    layouts.RegisterScene(scenes, std::string(PopupSkillToolTip::kScene),
                          "heroes/s_popupSkillToolTip");
    layouts.RegisterScene(scenes, std::string(PopupSkillToolTipv2::kScene),
                          "heroes/s_popupSkillToolTipv2");
    // Everything above is needed by the game itself; what follows adds pictures and is left out
    // when no gallery is given.
    if (!gallery) return;
    gallery->Add(std::string(SpiritLodgeScene::kScene), [] { return ShowLodge(""); });
    // ShowLodgeTab takes 0 for reset and another number for revert, and the number also goes to
    // the lodge as its tab index, which is why revert is 2 here and not 1.
    gallery->AddState(SpiritLodgeScene::kScene, "reset", [] { return ShowLodgeTab(0); });
    gallery->AddState(SpiritLodgeScene::kScene, "revert", [] { return ShowLodgeTab(2); });
    gallery->Add(std::string(TotemScene::kScene), [] {
        return SceneManager::Instance().AsyncView(std::string(TotemScene::kScene), true);
    });
    gallery->AddState(TotemScene::kScene, "remove", [] { return ShowTotemRemove(); });
    gallery->Add(std::string(UnionScene::kScene), [] { return UnionScene::Open(); });
    // One function serves the entry and both states; they differ in the tab shown and in how many
    // steps are activated. The "activated" state uses the same constant as the overview, so both
    // pictures show the same progress.
    gallery->Add(std::string(UnionHeroComboScene::kScene), [] { return ShowUnionCombo(false, 0); });
    gallery->AddState(UnionHeroComboScene::kScene, "bonus", [] { return ShowUnionCombo(true, 0); });
    gallery->AddState(UnionHeroComboScene::kScene, "activated",
                      [] { return ShowUnionCombo(true, kSampleActivatedSteps); });
    gallery->Add(std::string(UnionOverview::kScene), [] { return ShowUnionOverview(); });
    gallery->Add(std::string(PopupExpandSlotCharacter::kScene), [] {
        return SceneManager::Instance().Popup(std::string(PopupExpandSlotCharacter::kScene));
    });
    // Goes through OpenFromRoster instead of opening the scene by name, because that fetches the
    // boards first, and the panels show what is cached. Opened directly, an unfetched board would
    // read as empty.
    gallery->Add(std::string(ScenePopularHeroes::kScene),
                 [] { return ScenePopularHeroes::OpenFromRoster(); });
    gallery->AddState(ScenePopularHeroes::kScene, "tower", [] { return ShowPopularTab(1); });
    // The tree and its claim popup share one function: false clears the waiting spirits to show
    // the bare tree, true leaves them and waits for the popup.
    gallery->Add(std::string(ElderTreeScene::kScene), [] { return ShowElderTree(false); });
    gallery->AddState(ElderTreeScene::kScene, "branch", [] { return ShowElderBranch(); });
    gallery->Add(std::string(PopupClaimElderTree::kScene), [] { return ShowElderTree(true); });
    gallery->Add(std::string(PopupElderTreeResetSkill::kScene), [] { return ShowElderReset(); });
    gallery->Add(std::string(PopupSkillToolTipv2::kScene), [] { return ShowElderSkill(); });
    gallery->Add(std::string(PopupSkillToolTip::kScene), [] { return ShowHeroSkill(); });
}

}  // namespace

void RegisterHeroes(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery,
                    Platform::AnalyticsService* analytics) {
    // Comes before the registrations so that the power hooks are set when the first hero card is
    // made.
    BindCalculator();
    // The pointer is handed on as it came, without a null check or a change of owner, so the
    // service has to outlive its use by the hero analytics.
    HeroAnalytics::SetService(analytics);
    // The managers are registered under fixed names before any scene that asks for their
    // instances. PopularHeroesUtil reads the boards that PopularHeroesManager caches, and the
    // elder tree and union screens rely on their own pairs of manager and rules in the same way.
    SingleTonInGameHandleManager& managers = SingleTonInGameHandleManager::Instance();
    managers.RegisterManagerOnce<UnionMessageHandler>("UnionMessageHandler");
    managers.RegisterManagerOnce<FormationLocalData>("FormationLocalData");
    managers.RegisterManagerOnce<ElderTreeUtil>("ElderTreeUtil");
    managers.RegisterManagerOnce<ElderTreeManager>("ElderTreeManager");
    managers.RegisterManagerOnce<ElderTreeMessageHandler>("ElderTreeMessageHandler");
    managers.RegisterManagerOnce<UnionManager>("UnionManager");
    managers.RegisterManagerOnce<UnionUtil>("UnionUtil");
    managers.RegisterManagerOnce<PopularHeroesManager>("PopularHeroesManager");
    managers.RegisterManagerOnce<PopularHeroesUtil>("PopularHeroesUtil");

    layouts.RegisterController<FormationScene>("FormationScene");
    layouts.RegisterController<CompanionPanel>("CompanionPanel");
    layouts.RegisterController<LibraryPanel>("LibraryPanel");
    layouts.RegisterController<LibraryItemTitleView>("LibraryItemTitleView");
    layouts.RegisterController<LibraryItemEmptyView>("LibraryItemEmptyView");
    layouts.RegisterController<LibraryItemCharacterCellView>("LibraryItemCharacterCellView");
    layouts.RegisterController<PanelSquadFormation>("PanelSquadFormation");
    layouts.RegisterController<HeroStand>("HeroStand");
    layouts.RegisterController<LevelUpScene>("LevelUpScene");
    layouts.RegisterController<LevelUpCharacterScene>("LevelUpCharacterScene");
    layouts.RegisterController<PopupCharacterStatInfo>("PopupCharacterStatInfo");
    layouts.RegisterController<PopupConfirmLevelUpHero>("PopupConfirmLevelUpHero");
    layouts.RegisterController<StarUpgradeScene>("StarUpgradeScene");
    layouts.RegisterController<CharacterStarUpgradeViewItem>("CharacterStarUpgradeViewItem");
    layouts.RegisterController<StarUpgradeRowView>("StarUpgradeRowView");
    layouts.RegisterController<CardFlyHandler>("CardFlyHandler");
    layouts.RegisterController<PanelAuto>("PanelAuto");
    layouts.RegisterController<AutoStarUpItem>("AutoStarUpItem");
    layouts.RegisterController<ChoosingHeroScene>("ChoosingHeroScene");
    layouts.RegisterController<ChoosingHeroCellView>("ChoosingHeroCellView");
    layouts.RegisterScene(scenes, std::string(FormationScene::kScene), "heroes/s_formation");
    // The layout names are easily confused: LevelUpScene, the detail screen with its pages, uses
    // s_levelup2, while LevelUpCharacterScene uses s_levelup.
    layouts.RegisterScene(scenes, std::string(LevelUpScene::kScene), "heroes/s_levelup2");
    layouts.RegisterScene(scenes, std::string(LevelUpCharacterScene::kScene), "heroes/s_levelup");
    layouts.RegisterScene(scenes, std::string(PopupCharacterStatInfo::kScene),
                          "heroes/s_popupCharacterStatInfo");
    layouts.RegisterScene(scenes, std::string(PopupConfirmLevelUpHero::kScene),
                          "heroes/s_popupConfirmLevelUpHero");
    layouts.RegisterScene(scenes, std::string(StarUpgradeScene::kScene), "heroes/s_starUpgrade");
    layouts.RegisterScene(scenes, std::string(ChoosingHeroScene::kScene),
                          "heroes/s_popupChoosingHero");
    // Called before the gallery check, since its scenes belong to the game as well. It gets the
    // gallery pointer and makes the same check for its own pictures.
    RegisterProgression(layouts, scenes, gallery);
    if (!gallery) return;
    // The entries keep a copy of this pointer and run long after this function has returned, so
    // the scene loader must live at least as long as the gallery.
    Engine::SceneLoader* loader = &scenes;
    // The roster takes no loader because it is reached through the overlay menu with the player
    // already signed in. The entries further down that capture the loader sign in the sample
    // instead.
    gallery->Add(std::string(FormationScene::kScene), [] { return ShowRoster(); });
    gallery->AddState(FormationScene::kScene, "library", [] { return ShowLibraryTab(); });
    gallery->AddState(FormationScene::kScene, "popular",
                      [] { return ShowRosterTab(FormationScene::kTabPopularity); });
    gallery->AddState(FormationScene::kScene, "sort", [] { return ShowRosterSortMenu(); });
    gallery->AddState(FormationScene::kScene, "popularLocked",
                      [] { return ShowRosterPopularLocked(); });
    gallery->AddState(FormationScene::kScene, "squad", [] { return ShowSquadTab(); });
    gallery->Add(std::string(LevelUpScene::kScene), [loader] { return ShowDetail(loader); });
    gallery->AddState(LevelUpScene::kScene, "skill",
                      [] { return ShowDetailPage(LevelUpScene::ViewType::Skill, false); });
    gallery->AddState(LevelUpScene::kScene, "story",
                      [] { return ShowDetailPage(LevelUpScene::ViewType::Library, false); });
    gallery->AddState(LevelUpScene::kScene, "gain", [] { return ShowDetailGain(); });
    // Returns at once and leaves the effect to start later, unlike "gain", which is complete when
    // its function ends.
    gallery->AddState(LevelUpScene::kScene, "rise", [] { return ShowDetailRise(); });
    gallery->AddState(LevelUpScene::kScene, "details",
                      [] { return ShowDetailPage(LevelUpScene::ViewType::Skill, true); });
    gallery->Add(std::string(LevelUpCharacterScene::kScene),
                 [loader] { return ShowQuickLevelUp(loader); });
    gallery->AddState(LevelUpCharacterScene::kScene, "story", [] { return ShowQuickStory(); });
    gallery->AddState(LevelUpCharacterScene::kScene, "main",
                      [] { return ShowQuickMainCharacter(); });
    gallery->Add(std::string(PopupCharacterStatInfo::kScene),
                 [loader] { return ShowStatInfo(loader); });
    gallery->Add(std::string(PopupConfirmLevelUpHero::kScene),
                 [loader] { return ShowConfirm(loader); });
    gallery->Add(std::string(StarUpgradeScene::kScene), [loader] { return ShowAscend(loader); });
    // "details" chooses the base itself and "gained" plays the result itself, so neither needs
    // "base" or "result" to have run before it. They do need the ascend screen that the entry
    // opened.
    gallery->AddState(StarUpgradeScene::kScene, "base", [] { return ChooseAscendBase(); });
    gallery->AddState(StarUpgradeScene::kScene, "auto", [] { return ShowAutoProposals(); });
    gallery->AddState(StarUpgradeScene::kScene, "details", [] { return ShowAscendDetails(); });
    gallery->AddState(StarUpgradeScene::kScene, "result", [] { return ShowAscendResult(); });
    gallery->AddState(StarUpgradeScene::kScene, "gained", [] { return ShowAscendGained(); });
    gallery->Add(std::string(ChoosingHeroScene::kScene), [loader] { return ShowPicker(loader); });
}

}  // namespace Velkar

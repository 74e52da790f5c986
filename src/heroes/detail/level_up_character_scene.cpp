/*
 * Shows one hero with stats, skills, level price and, for the main character, gear, and raises the
 * level tap by tap. OnActive passes the hero to ShowData, which fills the panels. A tap on
 * level-up checks the price, applies the level to sync and redraws from sync's shown level, while
 * the request itself waits. CheckDelayLevelUp sends the waiting levels, and it is called wherever
 * the player may leave or where other screens need the server up to date. In library view the
 * level panel gives way to the story and its one-time reward.
 */
#include "heroes/detail/level_up_character_scene.h"
#include "net/endpoints/heroes/hero_requests.h"

#include <algorithm>

#include "core/progress/progress_utils.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/animation/clip/animator.h"
#include "engine/animation/particles/ui_particles.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/input/pointer_target.h"
#include "engine/values/number.h"
#include "heroes/detail/popup_confirm_level_up_hero.h"
#include "heroes/levelup/level_up_rules.h"
#include "heroes/lodge/hero_ui.h"
#include "heroes/squad/squad_rules.h"
#include "heroes/totem/totem_scene.h"
#include "net/endpoints/account/account_requests.h"
#include "net/request/server_manager.h"
#include "records/boot/account_save.h"
#include "records/boot/look_config.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/heroes/hero_wire.h"
#include "records/net/account_records.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_manager.h"
#include "services/gear/gear_card_view.h"
#include "services/gear/gear_scenes.h"
#include "services/menu/overlay_menu_service.h"
#include "services/power/combat_power.h"
#include "services/reddot/reddot_manager.h"
#include "services/roster/owned_heroes.h"
#include "services/tutorial/tutorial_manager.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/model3d/character_3d_model.h"
#include "widgets/prices/price_item.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

// How long the gain text stays after a level-up, in milliseconds.
constexpr double kEffectMs = 1000;
// The level at which the hero's second skill opens; the comparison panel says so.
constexpr int kSecondSkillLevel = 60;
constexpr int kMaxBreedTimes = 5;
// Gear nodes are found by name, equipmentCard0 to equipmentCard3, so this count has to match the
// scene.
constexpr int kMainGearSlots = 4;
constexpr std::string_view kRosterFeature = "roster";
// The part saved once the library tutorial's last step is tapped.
constexpr int kLibraryTutorialDone = 3;
// Degrees a drag of one canvas unit turns the hero.
constexpr float kTurnPerUnit = 0.5F;

struct BaseStats {
    float attack = 0;
    float hp = 0;
    float defence = 0;
};

// The stat panel, the comparison, the gain text and the power figure all take their numbers from
// here, so they agree for the same level and star.
BaseStats StatsAt(const FollowerCharacter& row, int level, int star) {
    return {
        CalculatorCombatPower::CalculatorAttackByLevel(row.attack, level, star, row.attackGrowth),
        CalculatorCombatPower::CalculatorHpByLevel(row.maxHp, level, star, row.hpGrowth),
        CalculatorCombatPower::CalculatorDefByLevel(row.defence, level, star, row.defenceGrowth)};
}

// The fraction is cut off, not rounded: 1234.9 reaches the formatter as 1234.
std::string Money(float value) {
    return IOverlayMenu::ForMatMoney(static_cast<double>(Engine::TruncateToInt64(value)));
}

// Serves both the level check and the price row, so the amount shown is the one the check was made
// with. Without a save everything counts as 0.
float Held(const std::string& itemId) {
    const User* save = GameData::TrySave();
    return save ? UserSaveUtilities::GetItemAmount(*save, itemId) : 0;
}

}  // namespace

void LevelUpCharacterScene::OnAwake() {
    btnBack->onClick = Call(&LevelUpCharacterScene::OnKeyBack);
    btnLevelUp->onClick = Call(&LevelUpCharacterScene::OnLevelUpClicked);
    btnPrevious->onClick = [this] { OnNavigateButtonClicked(-1); };
    btnNext->onClick = [this] { OnNavigateButtonClicked(1); };
    btnStory->onClick = Call(&LevelUpCharacterScene::OnStoryClicked);
    btnInfo->onClick = Call(&LevelUpCharacterScene::OnClickBtnInfo);
    claimRewardButton->onClick = Call(&LevelUpCharacterScene::OnClaimLibraryRewardClicked);
    btnCloseLibrary->onClick = [this] { libraryInfoObject->SetActive(false); };
    btnCloseConfirm->onClick = [this] { confirmUpgradePopup->SetActive(false); };
    for (int index = 0; index < kMainGearSlots; ++index) {
        const auto slot = mainEquipment->FindDeep(Engine::FormatText("equipmentCard{0}", index));
        // A scene without one of the slots fails here at start-up, which is why ShowMainEquipment
        // uses the slots without testing them.
        if (!slot) throw std::invalid_argument("s_levelup lacks a main-character gear card");
        if (auto button = slot->Get<Engine::Button>())
            button->onClick = [this, index] { OnEquipmentClicked(index); };
    }
    // The request runs on its own and the toggle does not wait for it.
    showHeadToggle->onValueChanged = [this](bool isOn) { (void)ChangeShowHeadgearAsync(isOn); };
    // Either skill slot sends the pending levels before it opens its own view.
    for (SkillSlot* slot : {skill1st.Ptr().get(), skill2nd.Ptr().get()})
        slot->OnBeforeShow = [this] { CheckDelayLevelUp(); };
    // This price entry is handed to UpdateContainer in CheckResourceRequirement along with the
    // list of entries, and is not shown itself.
    costText->GetNode()->SetActive(false);
    for (const auto& effect : particleList->Children()) effect->SetActive(false);
    // A tap on the hero makes it strike; a drag turns it.
    auto pointer = heroStand->GetNode()->Get<Engine::PointerHandlers>();
    // A handler already on the node is reused, so the stand does not end up with two.
    if (!pointer) pointer = heroStand->GetNode()->Add<Engine::PointerHandlers>();
    pointer->onClick = [this](const Engine::PointerEvent&) { PlayAnimationAttack(); };
    pointer->onDrag = [this](const Engine::PointerEvent& e) {
        // Only sideways movement counts: a drag of 40 units turns the hero by 20 degrees.
        heroStand->Turn(e.delta.x * kTurnPerUnit);
    };
}

void LevelUpCharacterScene::OnTopView() {
    Controller::OnTopView();
    // The top bar stays, for the gold the levels cost.
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ActiveShowSetting(OverlayShowSetting::Top);
    // Redraws from current data, since a screen that lay on top may have changed items or gear.
    // There is no card yet if this comes before OnActive.
    if (currentInventoryCard) ShowData(currentInventoryCard);
}

void LevelUpCharacterScene::OnPause(bool paused) {
    // Only going into the pause sends; coming back has nothing to do.
    if (paused) CheckDelayLevelUp();
}

// Closing the game sends what is pending while there is still time for it to arrive.
void LevelUpCharacterScene::OnQuit() {
    CheckDelayLevelUp();
}

void LevelUpCharacterScene::OnDisable() {
    // Leaving the screen, however it happens, sends what is pending.
    CheckDelayLevelUp();
    Controller::OnDisable();
}

void LevelUpCharacterScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    // Data of another type gives null from the cast and is refused in the same way as data without
    // a hero.
    sceneData = std::dynamic_pointer_cast<LevelUpSceneData>(data);
    if (!sceneData || !sceneData->SelectedCard)
        throw std::invalid_argument("the level-up screen needs a hero");
    confirmUpgradePopup->SetActive(false);
    libraryInfoObject->SetActive(false);
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ActiveShowSetting(OverlayShowSetting::Top);
    ShowData(sceneData->SelectedCard);
    // Set last, after the hero is drawn; the exception above leaves it untouched.
    IsAsyncComplete = true;
}

bool LevelUpCharacterScene::LibraryView() const {
    return sceneData && (sceneData->IsLibraryView || sceneData->IsSpecialOfferView);
}

// The card is taken by value because OnTopView and OpenEquipmentInfo pass currentInventoryCard
// itself, the very member assigned here.
void LevelUpCharacterScene::ShowData(Engine::Ref<InventoryCharacterCard> inventoryCharacter) {
    currentInventoryCard = std::move(inventoryCharacter);
    // Redrawing the same card leaves sync alone, so levels applied but not yet sent stay counted.
    // This has to come before the stat and price steps, which read sync's shown level.
    if (sync.Card() != currentInventoryCard) sync.Show(currentInventoryCard);
    const std::string& id = currentInventoryCard->characterId;
    nameText->SetText(ScreenTexts::Tr("CHARACTER_" + id));
    if (const FollowerCharacter* row = HeroUi::RowOf(id)) {
        std::string race(Engine::EnumName(row->race));
        // The text key wants capitals, so Beast becomes STRING_RACE_BEAST. The unsigned char
        // parameter matters because std::toupper is undefined for negative values.
        std::transform(race.begin(), race.end(), race.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        raceText->SetText(ScreenTexts::Tr("STRING_RACE_" + race));
    }
    heroStand->GetNode()->SetActive(true);
    heroStand->Show(id);
    // The arrows need both a formation scene behind this one and a list of cards.
    const bool paging = sceneData && sceneData->FormationScene && !sceneData->pagingCards.empty();
    btnPrevious->GetNode()->SetActive(paging);
    btnNext->GetNode()->SetActive(paging);
    ShowBreed(currentInventoryCard->breedTimes);
    SetTextStat();
    CheckResourceRequirement();
    ShowMainEquipment();
    if (LibraryView()) ShowLibraryTutorial(1);
}

bool LevelUpCharacterScene::ShowsMainCharacter() const {
    return currentInventoryCard && currentInventoryCard->genId == Squad::kMainCharacterId;
}

// Returns a pointer into the save itself, so a write through it changes the save. It is null as
// soon as the save, its inventory or the main character is absent.
static MainCharacterData* SavedMainCharacter() {
    User* save = GameData::TrySave();
    return save && save->inventory && save->inventory->mainCharacter
               ? save->inventory->mainCharacter.TryGet()
               : nullptr;
}

void LevelUpCharacterScene::ShowMainEquipment() {
    MainCharacterData* main = ShowsMainCharacter() ? SavedMainCharacter() : nullptr;
    mainEquipment->SetActive(main != nullptr);
    // Past this point the save and its inventory are known to exist, since main was reached
    // through them.
    if (!main) return;
    const User& save = GameData::Save();
    for (int index = 0; index < kMainGearSlots; ++index) {
        const auto slot = mainEquipment->FindDeep(Engine::FormatText("equipmentCard{0}", index));
        const auto piece = Squad::MainCharacterPiece(*main, save.inventory->equipmentCards, index);
        const auto card = slot->FindDeep("card");
        // Card and plus sign are opposites: a filled slot shows the piece, an empty one the plus,
        // if the slot has one.
        card->SetActive(static_cast<bool>(piece));
        if (const auto plus = slot->FindDeep("plus")) plus->SetActive(!piece);
        if (piece)
            card->Get<Gear::EquipmentCardViewV2>()->SetItemView(
                piece, [this, index] { OnEquipmentClicked(index); });
    }
    // Set without notifying, because the change handler would otherwise send a request each time
    // the screen is redrawn.
    showHeadToggle->SetIsOnWithoutNotify(main->isShowHeadGear);
}

// The piece is looked up at the tap, not remembered from drawing, so a change of gear in between
// is respected. The slot's button and the card's own callback both end here.
void LevelUpCharacterScene::OnEquipmentClicked(int index) {
    const MainCharacterData* main = SavedMainCharacter();
    const User* save = GameData::TrySave();
    const auto piece = main && save->inventory ? Squad::MainCharacterPiece(
                                                     *main, save->inventory->equipmentCards, index)
                                               : Engine::Ref<InventoryEquipmentCard>{};
    if (!piece) {
        LogInfo(Engine::LogChannel::Ui, "Null equipment");
        return;
    }
    // Pending levels go out before the equipment popup can open, even if the feature check then
    // keeps it closed.
    CheckDelayLevelUp();
    if (Utilities::CheckUnlockFeature(kRosterFeature)) (void)OpenEquipmentInfo(piece);
}

// The piece is held by value so that the coroutine keeps it across the wait. Only a YES answer
// redraws the hero; closing the popup in another way leaves the screen as it is.
Engine::Task<> LevelUpCharacterScene::OpenEquipmentInfo(Engine::Ref<InventoryEquipmentCard> piece) {
    auto open = std::make_shared<EquipmentSceneData>();
    open->inventoryEquipmentCard = piece;
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(GearScenes::kEquipmentInfo), open);
    if (answer && answer->Result == ReturnedData::YES && currentInventoryCard)
        ShowData(currentInventoryCard);
}

Engine::Task<> LevelUpCharacterScene::ChangeShowHeadgearAsync(bool value) {
    MainCharacterData* main = SavedMainCharacter();
    if (!main) co_return;
    // The save takes the value before the request goes out, so a redraw during the wait already
    // shows the player's choice.
    main->isShowHeadGear = value;
    const ChangeShowHeadgearResponse answer =
        co_await AccountRequests::ChangeShowHeadgear({.isShow = value});
    if (answer.Failed()) co_await ServerManager::Instance().ShowErrorBox(answer);
}

// The first visit of a story: the story button, then the reward and its claim button.
void LevelUpCharacterScene::ShowLibraryTutorial(int part) {
    TutorialManager* tutorial = TutorialManager::Instance();
    const std::string feature(TutorialManager::FeatureFirstLibrary);
    // Once the trigger has been removed, both parts do nothing, so callers need not ask whether
    // this is a first visit.
    if (!tutorial || !tutorial->HasFeatureTrigger(feature)) return;
    if (part == 1) {
        tutorial->ShowFeatureTutorial(feature, part, btnStory->GetNode());
        return;
    }
    tutorial->SetHighlightObject(feature, part, {rewardLibraryItem->GetNode()});
    // The callback runs at a later tap, so it asks for the manager again and carries its own copy
    // of the feature name.
    tutorial->ShowFeatureTutorial(feature, part, claimRewardButton->GetNode(), [feature] {
        TutorialManager* manager = TutorialManager::Instance();
        if (!manager) return;
        // Completion is saved under part 3, not under the part on display, and the trigger is
        // dropped after that.
        manager->SaveCompletedFeaturePart(feature, kLibraryTutorialDone);
        manager->RemoveFeatureTrigger(feature);
    });
}

void LevelUpCharacterScene::ShowBreed(int breed) {
    obBreed->SetActive(true);
    txtBreedTime->SetText(Engine::FormatText("{0}/{1}", breed, kMaxBreedTimes));
}

void LevelUpCharacterScene::PlayAnimationAttack() {
    Character3DModel* model = heroStand->Model();
    // A tap does nothing while the stand has no model or the model has no animator.
    if (model && model->BaseAnimator)
        model->BaseAnimator->SetTrigger(CharacterAnimation::kTriggerAttack);
}

int LevelUpCharacterScene::FormalPower(const FollowerCharacter& row, int level, int star) {
    const BaseStats stats = StatsAt(row, level, star);
    // Only attack, hp and defence count here. The last three arguments are fixed at 0, so the
    // critical and delay values on the panel do not affect this figure.
    return CalculatorCombatPower::FormalCombatPower(stats.attack, stats.hp, stats.defence, 0, 0, 0);
}

void LevelUpCharacterScene::SetTextStat() {
    const std::string& id = currentInventoryCard->characterId;
    // The level comes from sync and not from the card, so levels still waiting to be sent are
    // included in the figures and skills below.
    const int level = sync.ShownLevel();
    heroLevelText->SetText(Engine::FormatText("{0} {1}", ScreenTexts::Tr("STRING_LEVEL"), level));
    const FollowerCharacter* row = HeroUi::RowOf(id);
    // For a hero without a configuration row the stat texts keep their former content, while level
    // and skills are still updated.
    if (row) {
        const BaseStats stats = StatsAt(*row, level, currentInventoryCard->star);
        attackText->SetText(Money(stats.attack));
        hpText->SetText(Money(stats.hp));
        defenceText->SetText(Money(stats.defence));
        // Critical values are stored as fractions: 0.25 reads as 25%.
        criticalText->SetText(Engine::FormatText("{0:0%}", row->critical));
        criticalDamageText->SetText(Engine::FormatText("{0:0%}", row->criticalDamage));
        attackDelayText->SetText(Engine::FormatText("{0:0.##}", row->delayAttack));
        powerText->SetText(std::to_string(FormalPower(*row, level, currentInventoryCard->star)));
    }
    skill1st->InitActiveSkill(id, level);
    if (SkillSlot::HasPassiveSkill(id)) {
        skill2nd->InitPassiveSkill(id, level);
    } else {
        skill2nd->InitDisable();
    }
}

void LevelUpCharacterScene::CheckResourceRequirement() {
    const bool library = LibraryView();
    const User* save = GameData::TrySave();
    // Find gives a pointer to a reference that may itself be empty, hence the two tests further
    // on. A hero not unlocked in the library has no entry and gets no red dot.
    const auto* entry =
        save && save->library
            ? save->library->unlockedCharacters.Find(currentInventoryCard->characterId)
            : nullptr;
    btnStory->GetNode()->SetActive(library);
    storyRedDot->SetActive(library && entry && *entry && !(*entry)->claimedReward);
    levelPanel->SetActive(!library);
    if (library) {
        // Drops the previous result, so no price or refusal from the level panel lingers in
        // library view.
        check = {};
        return;
    }
    std::vector<int> levels;
    for (const auto& hero : OwnedHeroes::GetAllCharacterCards()) {
        // The hero on screen enters the list with the shown level and the others with their card's
        // level, so the rule judges the roster with pending levels included.
        levels.push_back(hero->genId == currentInventoryCard->genId ? sync.ShownLevel()
                                                                    : hero->level);
    }
    const ConfigAll* config = GameData::TryConfig();
    const int rows = config ? static_cast<int>(config->LevelUpCost.size()) : 0;
    const int shown = sync.ShownLevel();
    // The price is that of the level to be reached: at a shown level of 41 the cost of level 42 is
    // looked up. Without a configuration rows is 0.
    check =
        QuickLevelRules::Check(shown, Utilities::GetLevelLimitByStar(currentInventoryCard->star),
                               rows, TotemScene::IsInTotemSlot(currentInventoryCard->genId), levels,
                               LevelUpRules::CostOfLevel(shown + 1), &Held);
    // The refusal takes the place of the price, so the panel shows one or the other.
    errorText->SetText(check.errorKey.empty() ? std::string() : ScreenTexts::Tr(check.errorKey));
    errorText->GetNode()->SetActive(!check.errorKey.empty());
    costRow->SetActive(check.errorKey.empty());
    ContainerUtilities::UpdateContainer<PriceItem, Item>(
        listCostTexts, costText.Ptr(), *costRow, check.cost, [](PriceItem& view, const Item& item) {
            PopupConfirmLevelUpHero::ShowPrice(view, item.itemId, Held(item.itemId), item.number);
        });
    // The button follows the same result that fills the price and the refusal, so all three change
    // together.
    btnLevelUp->SetInteractable(check.CanLevelUp());
}

// Level-up in order: check, confirm if needed, apply, redraw, show the gain. blockTwice spans the
// whole run, because this coroutine gives up control at several points and another tap could come
// in there.
Engine::Task<> LevelUpCharacterScene::OnLevelUpClicked() {
    if (blockTwice || LibraryView()) co_return;
    // Checked afresh at the tap, since items may have changed after the button was last drawn.
    CheckResourceRequirement();
    if (!check.CanLevelUp()) co_return;
    blockTwice = true;
    // Copied, because a redraw while the popup is open overwrites check. The levels are then paid
    // with the cost the player was asked about.
    const std::vector<Item> cost = check.cost;
    // Remembered before the level is applied; the comparison and the gain text both reckon from
    // this level to the next.
    const int from = sync.ShownLevel();
    const bool essence = std::any_of(cost.begin(), cost.end(), [](const Item& item) {
        return item.itemId == LevelUpRules::kConfirmedItem;
    });
    if (essence) {
        // Earlier levels are sent before the question is asked, so they do not depend on the
        // answer.
        CheckDelayLevelUp();
        auto data = std::make_shared<PopupConfirmLevelUpHero::ConfirmMergeHerroData>();
        data->messageKey = ScreenTexts::Tr("STRING_USING_ESSEN_TO_LEVEL_UP_HERO");
        data->isUseLocalize = false;
        data->itemCourse = Utilities::ToDictionary(cost);
        std::shared_ptr<ReturnedData> answer;
        try {
            answer = co_await SceneManager::Instance().PopupWithReturnedData(
                std::string(PopupConfirmLevelUpHero::kScene), data);
        } catch (...) {
            // Without this reset a failing popup would leave blockTwice set and the button dead
            // for the life of the scene.
            blockTwice = false;
            throw;
        }
        // No answer counts as a refusal. The block is held for two more frames, so taps in that
        // span have no effect.
        if (!answer || answer->Result != ReturnedData::YES) {
            co_await Engine::NextFrame();
            co_await Engine::NextFrame();
            blockTwice = false;
            co_return;
        }
        ShowConfirmUpgrade(from);
    }
    // Applying comes first, because the stat and price steps read the level from sync and would
    // otherwise repeat the old one.
    sync.ApplyLevel(cost);
    SetTextStat();
    CheckResourceRequirement();
    ShowEffect(from);
    SoundManager::PlayUi(UiClipId::levelup_character, this);
    co_await Engine::NextFrame();
    co_await Engine::NextFrame();
    blockTwice = false;
}

// Fills the before and after columns for level and level + 1 at the same star, then opens the
// panel without waiting for it. A hero without a configuration row gets no panel.
void LevelUpCharacterScene::ShowConfirmUpgrade(int level) {
    const FollowerCharacter* row = HeroUi::RowOf(currentInventoryCard->characterId);
    if (!row) return;
    const int star = currentInventoryCard->star;
    const BaseStats now = StatsAt(*row, level, star);
    const BaseStats next = StatsAt(*row, level + 1, star);
    // One builder for both columns keeps their lines in the same order, so they can be compared
    // side by side.
    const auto lines = [](const BaseStats& stats, int lv) {
        return Engine::FormatText(
            "{0} {1}\n{2} {3}\n{4} {5}\n{6} {7}", ScreenTexts::Tr("STRING_LEVEL"), lv,
            ScreenTexts::Tr("STRING_ATK"), Money(stats.attack), ScreenTexts::Tr("STRING_HP"),
            Money(stats.hp), ScreenTexts::Tr("STRING_DEF"), Money(stats.defence));
    };
    currentStatsText->SetText(lines(now, level));
    upgradedStatsText->SetText(lines(next, level + 1));
    currentPowerText->SetText(std::to_string(FormalPower(*row, level, star)));
    upgradedPowerText->SetText(std::to_string(FormalPower(*row, level + 1, star)));
    // The level that opens the second skill shows it.
    const bool newSkill = level == kSecondSkillLevel;
    unlockNewSkillTxt->SetActive(newSkill);
    newSkill2ndImage->GetNode()->SetActive(newSkill);
    if (newSkill) {
        if (auto* icons = IconManager::TryInstance()) {
            const std::string skill =
                Engine::FormatText("{0}-P1", currentInventoryCard->characterId);
            // If no icon is found, the image keeps the sprite it had.
            if (const auto* sprite = icons->GetActiveSkillIcon(skill))
                newSkill2ndImage->SetSprite(*sprite);
        }
    }
    confirmUpgradePopup->SetActive(true);
}

// Expects the level before the step and shows the gain of exactly one level.
void LevelUpCharacterScene::ShowEffect(int fromLevel) {
    const FollowerCharacter* row = HeroUi::RowOf(currentInventoryCard->characterId);
    if (!row) return;
    const int star = currentInventoryCard->star;
    const BaseStats was = StatsAt(*row, fromLevel, star);
    const BaseStats now = StatsAt(*row, fromLevel + 1, star);
    // The difference is taken on exact values and shortened afterwards: 100.6 to 113.4 is a gain
    // of 12.8 and goes to the formatter as 12.
    const std::string text = Engine::FormatText(
        "{0}+{1}\n{2}+{3}\n{4}+{5}\n", ScreenTexts::Tr("STRING_ATK"),
        Money(now.attack - was.attack), ScreenTexts::Tr("STRING_HP"), Money(now.hp - was.hp),
        ScreenTexts::Tr("STRING_DEF"), Money(now.defence - was.defence));
    effectText->SetText(text);
    effectText->GetNode()->SetActive(true);
    HideEffectLater(text);
    const auto& bursts = particleList->Children();
    if (!bursts.empty()) {
        // The bursts take turns, so quick taps do not cut each other short until the round starts
        // over: with three of them the order is 0, 1, 2, 0.
        auto effect = bursts[nextParticle++ % bursts.size()]->Get<Engine::UiParticles>();
        effect->GetNode()->SetActive(true);
        // Stopped first, so that a burst still running from an earlier turn starts again from the
        // beginning.
        effect->Stop(true);
        effect->Play();
    }
}

// The text serves as the mark of its own timer. If a second tap after 600 ms sets another text,
// the first timer finds it changed at 1000 ms and leaves it, and the second hides it at 1600 ms.
// The parameter is a copy because it must outlast the caller.
Engine::Task<> LevelUpCharacterScene::HideEffectLater(std::string shown) {
    co_await Engine::Delay(kEffectMs);
    if (effectText->Text() == shown) effectText->GetNode()->SetActive(false);
}

void LevelUpCharacterScene::CheckDelayLevelUp() {
    // Pause, quit and disable can come before a hero is shown or once the server manager is gone,
    // so these tests stand ahead of any access to configuration or save.
    if (!sync.Card() || sync.Card()->genId.empty() || !ServerManager::HasInstance()) return;
    // With nothing pending the call ends here, which lets many places call it without asking
    // first.
    if (sync.PendingLevels() < 1) return;
    // The main character's card bears the main character's configuration id.
    const ConfigAll& config = GameData::Config();
    User& save = GameData::Save();
    // The main character has its own record in the save and is sent through that; other heroes go
    // through their card, with its present lock state passed along.
    if (config.MainCharacter && sync.Card()->genId == config.MainCharacter->id && save.inventory &&
        save.inventory->mainCharacter) {
        sync.SyncMainCharacter(*save.inventory->mainCharacter);
        return;
    }
    sync.SyncData(sync.Card()->locked, false);
}

void LevelUpCharacterScene::OnNavigateButtonClicked(int) {
    // On this screen the arrows only send what is pending; paging is the detail screen's.
    CheckDelayLevelUp();
}

void LevelUpCharacterScene::OnStoryClicked() {
    SoundManager::PlayUi(UiClipId::UI_tap, this);
    ShowLibraryInfo(currentInventoryCard->characterId);
}

void LevelUpCharacterScene::ShowLibraryInfo(const std::string& characterId) {
    libraryInfoObject->SetActive(true);
    storyText->SetText(ScreenTexts::Tr("STORY_" + characterId));
    const User* save = GameData::TrySave();
    const auto* entry =
        save && save->library ? save->library->unlockedCharacters.Find(characterId) : nullptr;
    const ConfigAll* config = GameData::TryConfig();
    // A missing entry does not count as unclaimed, so a hero not yet unlocked can show the story
    // but not the reward.
    const bool unclaimed = entry && *entry && !(*entry)->claimedReward;
    const bool hasReward =
        config && config->FeatureConstant && !config->FeatureConstant->libraryReward.empty();
    rewardLibraryPanel->SetActive(unclaimed && hasReward);
    if (unclaimed && hasReward) {
        // The panel shows only the first item, while a claim grants the whole list.
        const Item& first = config->FeatureConstant->libraryReward.front();
        rewardLibraryItem->Init(first.itemId, first.number);
        // The second tutorial part points at the claim button, so it runs only when the reward
        // panel has been opened.
        ShowLibraryTutorial(2);
    }
}

Engine::Task<> LevelUpCharacterScene::OnClaimLibraryRewardClicked() {
    // Copied, since the shown card may be a different one by the time the answer arrives.
    const std::string id = currentInventoryCard->characterId;
    User& save = GameData::Save();
    const auto* entry = save.library ? save.library->unlockedCharacters.Find(id) : nullptr;
    if (!entry || !*entry || (*entry)->claimedReward) co_return;
    // Disabled for the length of the request so that a second tap cannot claim again. It is
    // enabled before the failure test, which lets a refused claim be retried.
    claimRewardButton->SetInteractable(false);
    const LibraryClaimRewardResponse answer =
        co_await HeroRequests::LibraryClaimReward({.characterId = id});
    claimRewardButton->SetInteractable(true);
    // The request core has shown the refusal and resynchronises.
    if (answer.Failed()) co_return;
    const ConfigAll& config = GameData::Config();
    std::vector<Item> reward;
    if (config.FeatureConstant) reward = config.FeatureConstant->libraryReward;
    ServerManager::Instance().SyncAddItem(reward);
    // Looked up again, because the library may have changed during the wait and the earlier
    // pointer may no longer hold.
    if (const auto* again = save.library->unlockedCharacters.Find(id); again && *again)
        (*again)->claimedReward = true;
    rewardLibraryPanel->SetActive(false);
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    popup->DictRewardItems = HeroUi::Summed(reward);
    // The method waits for the reward popup here, so the red dots are updated only afterwards.
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), popup);
    storyRedDot->SetActive(false);
    // The library dot is checked only if it has been registered.
    if (ReddotManager::Instance().IsRegistered(ReddotName::Library))
        ReddotManager::Instance().CheckReddot(ReddotName::Library);
}

void LevelUpCharacterScene::OnClickBtnInfo() {
    ToastMessageController::Show(
        ScreenTexts::Tr("TOOLTIP_ICON_" + currentInventoryCard->characterId));
}

void LevelUpCharacterScene::OnKeyBack() {
    // Back works only while its button can be seen, so hiding the button also blocks this method
    // for other callers.
    if (!btnBack->GetNode()->ActiveInHierarchy()) return;
    // With the story open, the first back closes it and the next one leaves the screen.
    if (libraryInfoObject->ActiveSelf()) {
        libraryInfoObject->SetActive(false);
        return;
    }
    heroStand->GetNode()->SetActive(false);
    // Pending levels are sent before the base class handles the back step and the screen starts to
    // close.
    CheckDelayLevelUp();
    Controller::OnKeyBack();
}

}  // namespace Velkar

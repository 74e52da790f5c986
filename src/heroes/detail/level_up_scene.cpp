// The hero screen itself: its opening and closing, its views and their tabs, paging through the
// heroes, the lock, the shortcuts and the way back. The panels, the level-up, the story, the gear
// and the tutorial live in files of their own beside it.
#include "heroes/detail/level_up_scene.h"
#include "engine/ui/core/graphic.h"
#include "heroes/lodge/hero_ui.h"
#include "services/menu/menu_texts.h"

#include "engine/animation/particles/ui_particles.h"
#include "engine/animation/tween/tweens.h"
#include "engine/text/letter_case.h"
#include "engine/ui/core/rect_transform.h"
#include "heroes/trial/hero_trial_popup.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"

#include <algorithm>
#include <charconv>

#include "core/progress/progress_utils.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "core/text/number_format.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/input/pointer_target.h"
#include "engine/values/number.h"
#include "heroes/detail/level_up_support.h"
#include "heroes/detail/popup_character_stat_info.h"
#include "heroes/detail/popup_confirm_level_up_hero.h"
#include "net/endpoints/heroes/equipment_requests.h"
#include "net/endpoints/heroes/hero_requests.h"
#include "net/request/server_manager.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_requests.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/heroes/hero_wire.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/manager/user_interface_lock.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/battle_model/character_info.h"
#include "services/gear/better_equipment.h"
#include "services/gear/hero_gear.h"
#include "services/locale/localization_manager.h"
#include "services/menu/overlay_visibility.h"
#include "services/power/combat_power.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_open_hero.h"
#include "services/roster/owned_heroes.h"
#include "services/tutorial/tutorial_manager.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/prices/price_item.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

Engine::Ref<InventoryCharacterCard> LevelUpScene::levelUpCharacterCard;

namespace {

constexpr std::string_view kSpiritLodgeScene = "s_spiritLodge";
constexpr std::string_view kSpiritLodgeFeature = "spiritLodge";
// Degrees a drag of one canvas unit turns the hero.
constexpr float kTurnPerUnit = 0.5F;
constexpr float kShadowScale = 1.8F;
constexpr float kShadowRestScale = 0.8F;
constexpr double kShadowSeconds = 2;
constexpr float kArrowBobX = 60;
constexpr float kArrowRestX = 80;
constexpr double kArrowSeconds = 1;
constexpr double kPageLockMs = 300;

using LevelUpSupport::AtGearTutorialStage;

// One card a configured hero, in the table's order, at the hero's highest star and level; no
// genId, for the library owns none of them.
std::vector<Engine::Ref<InventoryCharacterCard>> LibraryCards() {
    std::vector<Engine::Ref<InventoryCharacterCard>> cards;
    for (const auto& row : GameData::Config().FollowerCharacter) {
        if (!row) continue;
        auto card = Engine::MakeRef<InventoryCharacterCard>();
        card->characterId = row->followerId;
        card->level = Utilities::GetMaxLevelByCharacterId(row->followerId);
        card->star = Utilities::GetMaxCharacterStar(row->followerId);
        cards.push_back(std::move(card));
    }
    return cards;
}

}  // namespace

namespace LevelUpSupport {

bool AtGearTutorialStage() {
    const User* save = GameData::TrySave();
    return save && save->lb && save->lb->currentAreaStage == TutorialManager::AreaEquipmentItem;
}

// A battle form of a hero as the screen shows it: its own gear unless `bare`.
CharacterInfo InfoOf(const InventoryCharacterCard& card, int level, int star, bool bare) {
    CharacterInfo info =
        GameData::TrySave() && !card.genId.empty() ? CharacterInfo(card) : CharacterInfo();
    info.CharacterId = card.characterId;
    info.GenId = card.genId;
    info.Level = level;
    info.Star = star;
    if (bare) {
        info.Equipments.clear();
        info.Signature.reset();
        info.Artifact.reset();
    }
    return info;
}

}  // namespace LevelUpSupport

void LevelUpScene::OnAwake() {
    btnLevelUp->OnClick = Call(&LevelUpScene::OnTapLevelUp);
    btnLevelUp->OnHold = Call(&LevelUpScene::OnHoldLevelUp);
    btnLevelUp->intervalHolding = true;
    lockToggle->onValueChanged = Call(&LevelUpScene::OnValueBlockChange);
    btnPrevious->onClick = Call(&LevelUpScene::OnTapPreCharacter);
    btnNext->onClick = Call(&LevelUpScene::OnTapNextCharacter);
    btnBackLibrary->onClick = Call(&LevelUpScene::OnTapBackLibrary);
    btnInfo->onClick = Call(&LevelUpScene::OnTapInfo);
    btnReset->onClick = Call(&LevelUpScene::OnTabReset);
    btnRetire->onClick = Call(&LevelUpScene::OnTabRetire);
    viewTabs->onTabChanged = [this](int tab) {
        if (tab == 1) {
            OnTapSkill();
        } else if (tab == 2) {
            OnTapStory();
        } else {
            OnTapHeroes();
        }
    };
    btnReview->onClick = Call(&LevelUpScene::OnClickReview);
    btnLibraryDetails->onClick = Call(&LevelUpScene::OnTapLibraryDetails);
    btnAdventure->onClick = Call(&LevelUpScene::OnTapAdventure);
    btnEquipGear->onClick = Call(&LevelUpScene::OnTapEquipGear);
    btnRemoveGear->onClick = Call(&LevelUpScene::OnTapRemoveGear);
    btnCloseMainPanel->onClick = [this] { mainPanel->SetActive(false); };
    btnBack->onClick = Call(&LevelUpScene::Back);
    // The portrait only shows the hero: a tap on it is no tap on anything.
    heroPortrait->SetButtonInteractable(false);
    priceTemplate->GetNode()->SetActive(false);
    // A drag over the hero turns it.
    auto turn = heroStand->GetNode()->Get<Engine::PointerHandlers>();
    if (!turn) turn = heroStand->GetNode()->Add<Engine::PointerHandlers>();
    turn->onDrag = [this](const Engine::PointerEvent& e) {
        heroStand->Turn(e.delta.x * kTurnPerUnit);
    };
    for (SkillSlot* slot : {skillActive.Ptr().get(), skillPassive.Ptr().get()})
        slot->OnBeforeShow = [this] { OnBeforeShowSkillInfo(); };
    normalViewConfig = {.views = {normalView.Ptr().get()}, .mark = markNormal.Ptr().get()};
    skillViewConfig = {.views = {skillView.Ptr().get()}, .mark = markSkill.Ptr().get()};
    libraryViewConfig = {.views = {libraryView.Ptr().get()}, .mark = markLibrary.Ptr().get()};
    mazeViewConfig = {.views = {normalView.Ptr().get()}};
    dictViewConfigs.Set(ViewType::Normal, normalViewConfig);
    dictViewConfigs.Set(ViewType::Skill, skillViewConfig);
    dictViewConfigs.Set(ViewType::Library, libraryViewConfig);
    dictViewConfigs.Set(ViewType::Maze, mazeViewConfig);
    for (const ViewConfig* config : {&normalViewConfig, &skillViewConfig, &libraryViewConfig}) {
        for (Engine::Node* view : config->views) {
            if (std::find(allView.begin(), allView.end(), view) == allView.end())
                allView.push_back(view);
        }
    }
}

void LevelUpScene::OnBeforeShowSkillInfo() {
    SyncData(false);
}

void LevelUpScene::StartIdleTweens() {
    if (!idleTweens.empty()) return;
    // The hero's shadow breathes and the paging arrows beckon while the screen shows.
    idleTweens.push_back(Engine::ScaleTo(*heroShadow, kShadowScale, kShadowSeconds)
                             .SetLoops(Engine::kInfiniteLoops, Engine::LoopType::Yoyo)
                             .SetLink(*this));
    const auto bob = [this](Engine::Button& button, float x) {
        auto rect = button.GetNode()->Get<Engine::RectTransform>();
        if (!rect) return;
        const glm::vec2 to{x, rect->AnchoredPosition().y};
        idleTweens.push_back(Engine::AnchorTo(*rect, to, kArrowSeconds)
                                 .SetLoops(Engine::kInfiniteLoops, Engine::LoopType::Yoyo)
                                 .SetLink(*this));
    };
    bob(*btnPrevious, kArrowBobX);
    bob(*btnNext, -kArrowBobX);
}

void LevelUpScene::StopIdleTweens() {
    for (Engine::Tween& tween : idleTweens) tween.Kill();
    idleTweens.clear();
    heroShadow->SetLocalScale(glm::vec3(kShadowRestScale, kShadowRestScale, 1));
    for (auto [button, x] : {std::pair{&*btnPrevious, kArrowRestX}, {&*btnNext, -kArrowRestX}}) {
        if (auto rect = button->GetNode()->Get<Engine::RectTransform>())
            rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
    }
}

void LevelUpScene::OnPause(bool paused) {
    if (paused) SyncData(false);
}

// Closing the game sends what is pending while there is still time for it to arrive.
void LevelUpScene::OnQuit() {
    SyncData(false);
}

void LevelUpScene::OnDisable() {
    StopIdleTweens();
    auraTween.Kill();
    // Leaving the screen, however it happens, sends what is pending.
    SyncData(false);
    Controller::OnDisable();
}

void LevelUpScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    sceneData = std::dynamic_pointer_cast<LevelUpSceneData>(data);
    if (!sceneData || !sceneData->characterInventoryCard)
        throw std::invalid_argument("the hero screen needs a hero");
    ShowOverlayMenu(false);
    StartIdleTweens();
    currentView = ViewType::Normal;
    GreyWhileLodgeLocked();
    onlyLibraryView = sceneData->onlyLibraryView;
    onMazeView = sceneData->onlyMazeView && !onlyLibraryView;
    currentCharacterCard = sceneData->characterInventoryCard;
    levelUpCharacterCard = currentCharacterCard;
    currentShowCards = sceneData->currentShowCards;
    if (currentShowCards.empty()) currentShowCards.push_back(currentCharacterCard);
    if (allLibraryCards.empty()) allLibraryCards = LibraryCards();
    lastCharacterCard.Reset();
    isDetailsLibrary = false;
    mainPanel->SetActive(false);
    if (onlyLibraryView) currentView = ViewType::Library;
    if (onMazeView) currentView = ViewType::Maze;
    RefreshAll();
    CheckTutorial();
    IsAsyncComplete = true;
    if (sceneData->isShowPopupHeroTrialBountiful) {
        sceneData->isShowPopupHeroTrialBountiful = false;
        OnTapAdventure();
    }
}

// Reset and retire lead to the spirit lodge: grey, and still tappable for the unlock toast,
// while it is locked.
void LevelUpScene::GreyWhileLodgeLocked() {
    const bool locked = !Utilities::CheckUnlockFeature(kSpiritLodgeFeature);
    for (Engine::Button* button : {btnReset.Ptr().get(), btnRetire.Ptr().get()}) {
        if (auto panel = button->GetNode()->Get<Engine::Graphic>()) panel->greyed = locked;
        button->GetLabel().greyed = locked;
    }
}

void LevelUpScene::OnTopView() {
    Controller::OnTopView();
    ShowOverlayMenu(false);
    if (!KeepOwnedHero()) return;
    RefreshAll();
}

bool LevelUpScene::KeepOwnedHero() {
    // A maze hero is the run's, and the library's entries are the configuration's.
    if (onMazeView || (LibraryMode() && !lastCharacterCard)) return true;
    const auto owned = [](const Engine::Ref<InventoryCharacterCard>& card) {
        return card && (card->genId.empty() || OwnedHeroes::Find(card->genId));
    };
    Engine::Ref<InventoryCharacterCard>& held =
        lastCharacterCard ? lastCharacterCard : currentCharacterCard;
    // The others that went leave the pages too, so Previous and Next only reach heroes still
    // the player's.
    if (owned(held)) {
        std::erase_if(currentShowCards, [&](const auto& card) { return !owned(card); });
        return true;
    }
    // The next hero of the list after the one gone, else the one before it.
    const auto at = std::find(currentShowCards.begin(), currentShowCards.end(), held);
    Engine::Ref<InventoryCharacterCard> next;
    for (auto it = at == currentShowCards.end() ? currentShowCards.begin() : at;
         it != currentShowCards.end() && !next; ++it) {
        if (owned(*it)) next = *it;
    }
    for (auto it = currentShowCards.begin(); it != at && it != currentShowCards.end() && !next;
         ++it) {
        if (owned(*it)) next = *it;
    }
    std::erase_if(currentShowCards, [&](const auto& card) { return !owned(card); });
    if (!next) {
        StartRoutine(CloseForGoneHero());
        return false;
    }
    held = next;
    levelUpCharacterCard = currentCharacterCard;
    return true;
}

Engine::Task<> LevelUpScene::CloseForGoneHero() {
    // Not while the screen manager is still bringing this screen to the front.
    co_await Engine::NextFrame();
    if (auto* manager = SceneManager::TryInstance()) manager->Close(kScene);
}

void LevelUpScene::OnHidden() {
    Controller::OnHidden();
    // A full-screen view opened over the hero screen (the ascension) hides it but keeps it on
    // the stack: the menu stays hidden under that view and comes back only when the hero screen
    // itself is left.
    const auto* screens = SceneManager::TryInstance();
    const bool covered =
        screens && std::any_of(screens->Stack().begin(), screens->Stack().end(),
                               [this](const auto& shown) { return shown.get() == this; });
    if (!covered) ShowOverlayMenu(true);
}

void LevelUpScene::OnKeyBack() {
    Back();
}

bool LevelUpScene::LibraryMode() const {
    return currentView == ViewType::Library || onlyLibraryView ||
           (currentView == ViewType::Skill && isDetailsLibrary);
}

int LevelUpScene::ShownStar() const {
    return LibraryMode() ? Utilities::GetMaxCharacterStar(currentCharacterCard->characterId)
                         : currentCharacterCard->star;
}

int LevelUpScene::ShownLevel() const {
    return LibraryMode() ? Utilities::GetMaxLevelByCharacterId(currentCharacterCard->characterId)
                         : sync.ShownLevel();
}

// The story pages go through every configured hero; the other pages through the opener's list.
const std::vector<Engine::Ref<InventoryCharacterCard>>& LevelUpScene::PagingList() const {
    return LibraryMode() ? allLibraryCards : currentShowCards;
}

void LevelUpScene::ChangeView(ViewType type) {
    if (type == currentView) return;
    SyncData(false);
    if (type == ViewType::Library && !lastCharacterCard) lastCharacterCard = currentCharacterCard;
    // The owned hero comes back to every page that is not the library's.
    const bool owned = type == ViewType::Normal || (type == ViewType::Skill && !isDetailsLibrary);
    if (owned && lastCharacterCard) {
        currentCharacterCard = lastCharacterCard;
        levelUpCharacterCard = currentCharacterCard;
        lastCharacterCard.Reset();
    }
    currentView = type;
    RefreshAll();
}

void LevelUpScene::OnTapHeroes() {
    isDetailsLibrary = false;
    ChangeView(ViewType::Normal);
}

void LevelUpScene::OnTapSkill() {
    isDetailsLibrary = false;
    ChangeView(ViewType::Skill);
}

void LevelUpScene::OnTapLibraryDetails() {
    isDetailsLibrary = true;
    ChangeView(ViewType::Skill);
}

void LevelUpScene::RefreshAll() {
    lockToggle->SetIsOnWithoutNotify(currentCharacterCard->locked);
    if (sync.Card() != currentCharacterCard || sync.PendingLevels() == 0)
        sync.Show(currentCharacterCard);
    heroPortrait->SetView(currentCharacterCard->characterId, ShownStar(), ShownLevel(), false);
    LoadCharacter3D();
    RefreshUI();
}

void LevelUpScene::LoadCharacter3D() {
    heroStand->Show(currentCharacterCard->characterId);
    current3DModel = heroStand->Model();
}

void LevelUpScene::RefreshUI() {
    if (ReddotManager::Instance().IsRegistered(ReddotName::Heroes))
        ReddotManager::Instance().CheckReddot(ReddotName::Heroes);
    RefreshTabs();
    RefreshTopUI();
    RefreshMidUI();
    RefreshBotUI();
    RefreshGear();
    RefreshSkills();
    // Hidden for a maze hero only: the same screen shows an owned hero with all of it again.
    HideObjectMazeView(currentView != ViewType::Maze);
    if (LibraryMode()) ShowStory();
}

void LevelUpScene::RefreshView() {
    for (Engine::Node* view : allView) view->SetActive(false);
    for (const auto& [type, config] : dictViewConfigs) {
        if (config.mark) config.mark->SetActive(type == currentView);
    }
    if (const ViewConfig* config = dictViewConfigs.Find(currentView)) {
        for (Engine::Node* view : config->views) view->SetActive(true);
    }
}

void LevelUpScene::BlockInputShortly() {
    StartRoutine(UnlockLater());
}

Engine::Task<> LevelUpScene::UnlockLater() {
    // A screen opened over this one within the wait stops the wait: the block ends all the same,
    // or every control here stays dead when the hero is shown again.
    const UserInterfaceLock lock(*this);
    co_await Engine::DelayRealtime(kPageLockMs);
}

void LevelUpScene::OnTapPreCharacter() {
    BlockInputShortly();
    Page(-1);
}

void LevelUpScene::OnTapNextCharacter() {
    BlockInputShortly();
    Page(1);
}

void LevelUpScene::Page(int step) {
    const auto& list = PagingList();
    const auto at = std::find_if(list.begin(), list.end(), [&](const auto& card) {
        return card == currentCharacterCard ||
               (!card->genId.empty() && card->genId == currentCharacterCard->genId) ||
               (LibraryMode() && card->characterId == currentCharacterCard->characterId);
    });
    if (at == list.end()) {
        LogWarning(Engine::LogChannel::General, "the shown hero is not in the paging list");
        return;
    }
    const auto index = (at - list.begin()) + step;
    if (index < 0 || index >= static_cast<long>(list.size())) return;
    SyncData(false);
    currentCharacterCard = list[static_cast<size_t>(index)];
    levelUpCharacterCard = currentCharacterCard;
    PlayUiSound(UiClipId::UI_tap);
    RefreshAll();
}

void LevelUpScene::OnValueBlockChange(bool isOn) {
    RefreshTopUI();
    HeroUi::MidToast(ScreenTexts::Tr(isOn ? "STRING_HERO_LOCKED" : "STRING_HERO_UNLOCK"));
    PlayUiSound(UiClipId::UI_tap);
}

Engine::Task<> LevelUpScene::OnTapInfo() {
    SyncData(false);
    const UserInterfaceLock lock(*this);
    auto data = std::make_shared<PopupCharacterStatInfo::PopupCaracterStatInfoData>();
    auto card = Engine::MakeRef<InventoryCharacterCard>();
    card->characterId = currentCharacterCard->characterId;
    // An owned hero's story counts the account's bonuses as its other pages do.
    card->genId = currentCharacterCard->genId;
    card->star = ShownStar();
    card->level = ShownLevel();
    // The story page shows the bare hero; the library's details page keeps the card's gear.
    if (currentView != ViewType::Library && !onlyLibraryView) {
        card->equipments = currentCharacterCard->equipments;
        card->artifactId = currentCharacterCard->artifactId;
        card->signature = currentCharacterCard->signature;
    }
    data->characterCard = card;
    co_await SceneManager::Instance().Popup(std::string(PopupCharacterStatInfo::kScene), data);
}

void LevelUpScene::CheckTutorial() {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial || !AtGearTutorialStage()) return;
    tutorial->ResumeTutorial(TutorialManager::TapLevelUpButton);
    tutorial->SetHighlightObject(TutorialManager::TapLevelUpButton, *btnLevelUp->GetNode());
    tutorial->SetHighlightObject(TutorialManager::TapEquipGear, *btnEquipGear->GetNode());
    tutorial->SetHighlightObject(TutorialManager::EquipBack, *btnBack->GetNode());
}

void LevelUpScene::OnClickReview() {
    ToastMessageController::Show(ScreenTexts::Tr("STRING_COMING_SOON"));
}

Engine::Task<> LevelUpScene::OnTapAdventure() {
    isDetailsLibrary = false;
    co_await Engine::NextFrame();
    AnalyticManager::AnalyticsSelectContent("herotrial", "herotrial");
    auto data = std::make_shared<HeroTrialPopupData>();
    data->levelUpScene = Self<LevelUpScene>();
    data->isShowStartButton = true;
    SceneManager::Instance().Popup(std::string(HeroTrialPopup::kScene), data);
}

void LevelUpScene::hideAdventureButton() {
    btnAdventure->GetNode()->SetActive(false);
    bottomPanel->SetActive(false);
    // With the page tabs away too, the bar behind them would stand empty.
    if (!viewTabs->GetNode()->ActiveSelf()) bottomBG->SetActive(false);
}

Engine::Task<> LevelUpScene::OnTabReset() {
    co_await OnTabShortcut("0");
}

Engine::Task<> LevelUpScene::OnTabRetire() {
    co_await OnTabShortcut("1");
}

Engine::Task<> LevelUpScene::OnTabShortcut(std::string tab) {
    if (!Utilities::CheckUnlockFeature(kSpiritLodgeFeature)) {
        ToastMessageController::Show(MenuTexts::UnlockTextOfFeature(kSpiritLodgeFeature));
        co_return;
    }
    SyncData(false);
    auto data = std::make_shared<Data>();
    data->URLTapIndex = tab;
    const UserInterfaceLock lock(*this);
    co_await SceneManager::Instance().AsyncView(std::string(kSpiritLodgeScene), true, data);
}

void LevelUpScene::Back() {
    if (mainPanel->ActiveSelf()) {
        mainPanel->SetActive(false);
        return;
    }
    if (TutorialManager* tutorial = TutorialManager::Instance()) {
        // Leaving the hero ends the intro's gear part.
        if (AtGearTutorialStage()) {
            tutorial->tutorialPart = TutorialManager::BattleAgainWithPapaPart;
            tutorial->isQuickChecking = false;
            tutorial->currentStepIndex = -1;
        }
        tutorial->remindTutorial = false;
    }
    if (currentView == ViewType::Skill && isDetailsLibrary) {
        isDetailsLibrary = false;
        currentView = ViewType::Library;
        RefreshAll();
        return;
    }
    if (currentView == ViewType::Library && !onlyLibraryView) {
        currentView = ViewType::Normal;
        if (lastCharacterCard) {
            currentCharacterCard = lastCharacterCard;
            levelUpCharacterCard = currentCharacterCard;
            lastCharacterCard.Reset();
        }
        RefreshAll();
        return;
    }
    Controller::OnKeyBack();
}

}  // namespace Velkar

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
constexpr double kStoryClaimDelayMs = 200;
constexpr float kEffectRise = 140;
constexpr double kEffectSeconds = 1;
constexpr double kEffectFadeSeconds = 0.25;
constexpr double kEffectFadeOutAt = 0.5;
// The level-up light flashes up and dies away under the hero.
constexpr double kGlowInSeconds = 0.15;
constexpr double kGlowOutSeconds = 0.6;
// Held while the cost confirmation is open, and while the gain of an essence level shows.
constexpr std::string_view kWaitPopupConfirm = "wait_popup_confirm";
constexpr std::string_view kWaitLevelGain = "wait_level_gain";
// The upgrade reminder dims the screen only lightly around the button.
constexpr float kRemindBackground = 0.1F;
// Degrees a drag of one canvas unit turns the hero.
constexpr float kTurnPerUnit = 0.5F;
constexpr float kShadowScale = 1.8F;
constexpr float kShadowRestScale = 0.8F;
constexpr double kShadowSeconds = 2;
constexpr float kArrowBobX = 60;
constexpr float kArrowRestX = 80;
constexpr double kArrowSeconds = 1;
constexpr double kPageLockMs = 300;
constexpr float kAuraTurnDegrees = 720;
constexpr double kAuraSeconds = 10;
// The lock beside the hero's name, shut or open.
constexpr std::string_view lockedSprite = "🔒";
constexpr std::string_view unlockSprite = "🔓";

using LevelUpSupport::AtGearTutorialStage;

const FollowerCharacter* RowOf(const std::string& characterId) {
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return nullptr;
    const auto* row = config->FollowerCharacterRef.Find(characterId);
    return row ? row->TryGet() : nullptr;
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
    if (owned(held)) return true;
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

void LevelUpScene::RefreshLibraryUI() {
    if (currentView == ViewType::Library) ShowStory();
}

std::vector<EquipmentInfo> LevelUpScene::MazeEquipment(const std::vector<std::string>& entries) {
    std::vector<EquipmentInfo> pieces;
    for (const std::string& entry : entries) {
        const auto dash = entry.rfind('-');
        if (entry.empty() || dash == std::string::npos || dash == 0) continue;
        int level = 0;
        const char* first = entry.data() + dash + 1;
        const char* last = entry.data() + entry.size();
        const auto [end, error] = std::from_chars(first, last, level);
        if (error != std::errc() || end != last) continue;
        pieces.push_back({.equipmentId = entry.substr(0, dash), .level = level});
    }
    return pieces;
}

void LevelUpScene::HideObjectMazeView(bool active) {
    viewMazeInactive->SetActive(active);
}

void LevelUpScene::RefreshSkills() {
    const std::string& id = currentCharacterCard->characterId;
    const int level = ShownLevel();
    skillActive->InitActiveSkill(id, level);
    ShowSkillText(*skillActive, id, false, *activeSkillName, *activeSkillText);
    const bool passive = SkillSlot::HasPassiveSkill(id);
    if (passive) {
        skillPassive->InitPassiveSkill(id, level);
        ShowSkillText(*skillPassive, id, true, *passiveSkillName, *passiveSkillText);
    } else {
        skillPassive->InitDisable();
        passiveSkillName->SetText(ScreenTexts::Tr("STRING_NO_PASSIVE_SKILL"));
        passiveSkillText->SetText(std::string());
    }
    passiveSkillPanel->SetActive(passive);
}

void LevelUpScene::ShowSkillText(const SkillSlot& slot, const std::string& characterId,
                                 bool isPassive, Engine::Label& name, Engine::Label& text) {
    // The slot's id ends with the skill level the hero has reached; 0 is not learnt yet.
    const std::string& skillId = slot.SkillId();
    const int reached = skillId.empty() ? 0 : skillId.back() - '0';
    name.SetText(PopupSkillToolTip::GetNameText(characterId, reached, isPassive));
    const std::string description =
        PopupSkillToolTip::GetDescriptionText(characterId, reached, isPassive);
    if (reached >= 1) {
        text.SetText(HighlightNumbers(description));
        return;
    }
    // Not learnt yet: the level that teaches it is the first of the configured thresholds.
    const ConfigAll* config = GameData::TryConfig();
    const std::string levels = config && config->GameplayConfig
                                   ? (isPassive ? config->GameplayConfig->levelPassiveSkill
                                                : config->GameplayConfig->levelActiveSkill)
                                   : std::string();
    const auto first = Engine::ParseInt32(std::string_view(levels).substr(0, levels.find(';')));
    text.SetText("<color=#aaaaaa>" + description + "</color>" +
                 (first ? "\n" + PopupSkillToolTip::GetUnlockTipText(*first) : std::string()));
}

void LevelUpScene::RefreshTabs() {
    const std::string& id = currentCharacterCard->characterId;
    // The current trial hero's story offers the trial in place of the page buttons.
    const bool trialStory =
        currentView == ViewType::Library && !id.empty() && id == Utilities::GetHeroTrialId();
    const bool detailsPage = currentView == ViewType::Skill && isDetailsLibrary;
    viewTabs->GetNode()->SetActive(!onlyLibraryView && currentView != ViewType::Maze &&
                                   !detailsPage && !trialStory);
    const int tab = currentView == ViewType::Skill ? 1 : currentView == ViewType::Library ? 2 : 0;
    viewTabs->SelectWithoutNotify(tab);
    const auto tabs = viewTabs->TabList();
    if (tabs.size() > 2) tabs[2]->GetNode()->SetActive(!currentCharacterCard->isTrialHero);
    RefreshView();
    bottomPanel->SetActive(trialStory);
    btnAdventure->GetNode()->SetActive(trialStory && HeroTrialPopup::isEventAvailable &&
                                       HeroTrialPopup::isEventAvailable());
    bool trialBadge = false;
    if (trialStory) {
        ReddotManager& badges = ReddotManager::Instance();
        for (ReddotName name :
             {ReddotName::HeroTrialEvent, ReddotName::HeroTrialQuest, ReddotName::HeroTrialStage})
            if (badges.IsRegistered(name)) badges.CheckReddot(name);
        trialBadge = badges.HaveReddot(ReddotName::HeroTrialStage) ||
                     badges.HaveReddot(ReddotName::HeroTrialQuest);
    }
    adventureRedDot->SetActive(trialBadge);
}

void LevelUpScene::RefreshTopUI() {
    const std::string& id = currentCharacterCard->characterId;
    nameText->SetText(ScreenTexts::Tr("TOOLTIP_NAME_" + id));
    titleText->SetText(ScreenTexts::Tr("TITLE_" + id));
    starText->SetText(Engine::FormatText("★ {0}", ShownStar()));
    rarityGem->Active(ShownStar());
    rarityStars->Active(ShownStar());
    lockIcon->SetText(std::string(lockToggle->IsOn() ? lockedSprite : unlockSprite));
    const bool library = LibraryMode();
    lockIcon->GetNode()->SetActive(!library);
    lockToggle->GetNode()->SetActive(!library);
    btnReset->GetNode()->SetActive(!library);
    btnRetire->GetNode()->SetActive(!library);
}

void LevelUpScene::RefreshMidUI() {
    const auto& list = PagingList();
    const auto at = std::find_if(list.begin(), list.end(), [&](const auto& card) {
        return card == currentCharacterCard ||
               (LibraryMode() ? card->characterId == currentCharacterCard->characterId
                              : !card->genId.empty() && card->genId == currentCharacterCard->genId);
    });
    const auto index = at == list.end() ? -1 : static_cast<int>(at - list.begin());
    btnPrevious->GetNode()->SetActive(index > 0);
    btnNext->GetNode()->SetActive(index >= 0 && index < static_cast<int>(list.size()) - 1);
    // The aura behind the hero turns on the skill and library pages.
    auraTween.Kill();
    const bool auraShown = currentView == ViewType::Skill || currentView == ViewType::Library;
    aura->SetActive(auraShown);
    if (auraShown) {
        aura->SetLocalRotation(glm::quat(glm::vec3(0)));
        auraTween = Engine::RotateBy(*aura, {0, 0, kAuraTurnDegrees}, kAuraSeconds)
                        .SetEase(Engine::Ease::Linear)
                        .SetLoops(Engine::kInfiniteLoops)
                        .SetLink(*this);
    }
}

void LevelUpScene::RefreshBotUI() {
    CheckCanLevelUp();
    const FollowerCharacter* row = RowOf(currentCharacterCard->characterId);
    CharacterInfo info = InfoOf(*currentCharacterCard, ShownLevel(), ShownStar(), LibraryMode());
    if (currentView == ViewType::Maze) {
        for (EquipmentInfo& piece : MazeEquipment(currentCharacterCard->equipments))
            info.Equipments.push_back(std::move(piece));
    }
    const BonusStatList stats = CalculatorCombatPower::GetAllStats(info);
    const auto money = [](float value) {
        return NumberFormatUtil::FormatMoney(static_cast<double>(Engine::TruncateToInt64(value)));
    };
    // The details page of a library entry has labels of its own, and the page buttons go.
    const bool details = currentView == ViewType::Skill && isDetailsLibrary;
    panelBot->SetActive(!details);
    panelBotDetails->SetActive(details);
    bottomBG->SetActive(!details);
    bottomButton->SetActive(!details);
    Engine::Label& race = details ? *detailsRaceText : *raceText;
    Engine::Label& range = details ? *detailsRangeText : *rangeText;
    Engine::UiImage& raceIcon = details ? *detailsRaceImage : *statRaceImage;
    Engine::UiImage& rangeIcon = details ? *detailsRangeImage : *rangeImage;
    if (row) {
        race.SetText(ScreenTexts::Tr(
            "STRING_RACE_" + Engine::ToUpperAscii(std::string(Engine::EnumName(row->race)))));
        const RangeType reach = RangeOfDistance(row->distanceAttack);
        range.SetText(
            ScreenTexts::Tr(reach == RangeType::Far ? "STRING_REACH_FAR" : "STRING_REACH_CLOSE"));
        if (IconManager* icons = IconManager::TryInstance()) {
            if (const auto* sprite = icons->GetRaceIcon(row->race)) raceIcon.SetSprite(*sprite);
            if (const auto* sprite = icons->GetClassIcon(reach)) rangeIcon.SetSprite(*sprite);
        }
    }
    (details ? *detailsPowerText : *powerText)
        .SetText(NumberFormatUtil::FormatMoney(
            static_cast<double>(CalculatorCombatPower::FormalCombatPower(stats))));
    (details ? *detailsLevelText : *levelValueText)
        .SetText(Engine::FormatText("{0} {1}/{2}", ScreenTexts::Tr("STRING_LV"), ShownLevel(),
                                    Utilities::GetLevelLimitByStar(ShownStar())));
    (details ? *detailsHpText : *hpText).SetText(money(StatValue(stats, StatType::MaxHp)));
    (details ? *detailsAttackText : *attackText).SetText(money(StatValue(stats, StatType::Attack)));
    (details ? *detailsDefenceText : *defenceText)
        .SetText(money(StatValue(stats, StatType::Defence)));
}

void LevelUpScene::CheckCanLevelUp() {
    canLevelUp = false;
    std::vector<Item> cost;
    if (!LibraryMode()) {
        check = LevelUpRules::CheckCanLevelUp(*currentCharacterCard, sync.ShownLevel());
        canLevelUp = check.canLevelUp;
        cost = check.cost;
    } else {
        check = {};
    }
    levelSection->SetActive(!LibraryMode() && currentView != ViewType::Maze &&
                            !currentCharacterCard->isTrialHero);
    errorText->SetText(check.errorKey.empty() ? std::string() : LevelUpRules::RefusalText(check));
    const User* save = GameData::TrySave();
    ContainerUtilities::UpdateContainer<PriceItem, Item>(
        prices, priceTemplate.Ptr(), *priceContainer, cost,
        [save](PriceItem& view, const Item& item) {
            const float owned = save ? UserSaveUtilities::GetItemAmount(*save, item.itemId) : 0;
            view.InitCost(item.itemId, item.number, owned);
        });
    // A dimmed button still answers taps, with the reason.
    levelUpGroup->alpha = canLevelUp ? 1.0F : 0.5F;
    if (canLevelUp) {
        CheckRemindUpgrade();
    } else if (check.errorKey.empty() && !LibraryMode()) {
        if (TutorialManager* tutorial = TutorialManager::Instance())
            tutorial->remindTutorial = false;
    }
}

bool LevelUpScene::CheckRemindUpgrade() {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial || !tutorial->remindTutorial) return false;
    // A frame later, once the button stands where it is drawn.
    DelayOneFrame().Then([this](const Engine::Task<>& task) {
        if (task.Failed() || !GetNode()->ActiveInHierarchy()) return;
        if (TutorialManager* shown = TutorialManager::Instance())
            shown->ShowHighLightOnly(btnLevelUp->GetNode(), 1, "", "", kRemindBackground, false);
    });
    return true;
}

Engine::Task<> LevelUpScene::DelayOneFrame() {
    co_await Engine::NextFrame();
}

void LevelUpScene::OnTapLevelUp() {
    PlayUiSound(UiClipId::Roster_levelup_Hero);
    LevelUpLocal();
}

void LevelUpScene::OnHoldLevelUp() {
    LevelUpLocal();
}

Engine::Task<> LevelUpScene::LevelUpLocal() {
    ForceCompleteNotShowAgain();
    if (currentLevellockStatus) co_return;
    if (!canLevelUp) {
        ToastMessageController::Show(LevelUpRules::RefusalText(check));
        ResumeIntroStep(TutorialManager::TapEquipGear);
        co_return;
    }
    const int oldLevel = sync.ShownLevel();
    const std::vector<Item> cost = LevelUpRules::CostOfLevel(oldLevel + 1);
    const bool confirm = check.needsConfirmation;
    if (confirm) {
        // The pending levels go first, then the player confirms the essence.
        SyncData(false);
        auto data = std::make_shared<PopupConfirmLevelUpHero::ConfirmMergeHerroData>();
        data->messageKey = ScreenTexts::Tr("STRING_USING_ESSEN_TO_LEVEL_UP_HERO");
        data->isUseLocalize = false;
        data->itemCourse = Utilities::ToDictionary(cost);
        levelUpLocker.AddRegister(std::string(kWaitPopupConfirm), true);
        std::shared_ptr<ReturnedData> answer;
        try {
            answer = co_await SceneManager::Instance().PopupWithReturnedData(
                std::string(PopupConfirmLevelUpHero::kScene), data);
        } catch (...) {
            levelUpLocker.RemoveRegister(std::string(kWaitPopupConfirm));
            throw;
        }
        levelUpLocker.RemoveRegister(std::string(kWaitPopupConfirm));
        if (!answer || answer->Result != ReturnedData::YES) {
            ResumeIntroStep(TutorialManager::TapEquipGear);
            co_return;
        }
    }
    sync.ApplyLevel(cost);
    if (confirm) {
        // The confirmed level's comparison first; the effect follows once it is closed.
        ShowLevelGain(oldLevel, sync.ShownLevel());
        // No further level until then: the rule check is only redone below.
        levelUpLocker.AddRegister(std::string(kWaitLevelGain), true);
        try {
            co_await Engine::WaitUntil([this] { return !mainPanel->ActiveSelf(); });
        } catch (...) {
            levelUpLocker.RemoveRegister(std::string(kWaitLevelGain));
            throw;
        }
        levelUpLocker.RemoveRegister(std::string(kWaitLevelGain));
    }
    ShowEffect(oldLevel, sync.ShownLevel());
    PlayUiSound(UiClipId::levelup_character);
    RefreshTopUI();
    RefreshMidUI();
    RefreshBotUI();
    // The skills' levels and the gear slots' marks follow the hero's level too.
    RefreshGear();
    RefreshSkills();
    if (LevelUpRules::CheckLevelNeedUpdate(sync.ShownLevel())) SyncData(true);
    ResumeIntroStep(TutorialManager::TapEquipGear);
}

void LevelUpScene::ShowLevelGain(int oldLevel, int newLevel) {
    SetStatConfirmInfoData(oldLevel, newLevel);
    mainPanel->SetActive(true);
}

void LevelUpScene::SetStatConfirmInfoData(int oldLevel, int newLevel) {
    const CharacterInfo before =
        InfoOf(*currentCharacterCard, oldLevel, currentCharacterCard->star, false);
    CharacterInfo after = before;
    after.Level = newLevel;
    const BonusStatList was = CalculatorCombatPower::GetAllStats(before);
    const BonusStatList now = CalculatorCombatPower::GetAllStats(after);
    const auto power = [](const CharacterInfo& info) {
        return NumberFormatUtil::FormatMoney(
            static_cast<double>(CalculatorCombatPower::CalculatorCombatPowerFollower(info)));
    };
    confirmPowerText->SetText(power(before));
    confirmUpgradePowerText->SetText(power(after));
    const auto stat = [](const BonusStatList& stats, StatType type) {
        return CalculatorCombatPower::ToStringFormat(type, StatValue(stats, type));
    };
    confirmAttackText->SetText(stat(was, StatType::Attack));
    confirmUpgradeAttackText->SetText(stat(now, StatType::Attack));
    confirmDefenseText->SetText(stat(was, StatType::Defence));
    confirmUpgradeDefenseText->SetText(stat(now, StatType::Defence));
    confirmHpText->SetText(stat(was, StatType::MaxHp));
    confirmUpgradeHpText->SetText(stat(now, StatType::MaxHp));
}

void LevelUpScene::SyncData(bool showFlashSale) {
    if (!sync.Card() || sync.Card()->genId.empty() || !ServerManager::HasInstance()) return;
    sync.SyncData(lockToggle->IsOn(), showFlashSale);
}

void LevelUpScene::PlayLevelUpParticle() {
    const auto& effects = particleList->Children();
    if (effects.empty()) return;
    Engine::Node& effect = *effects[particleListIndex % effects.size()];
    particleListIndex = (particleListIndex + 1) % effects.size();
    effect.SetActive(true);
    if (auto burst = effect.Require("burst")->Get<Engine::UiParticles>()) {
        burst->Stop(true);
        burst->Play();
    }
    if (auto glow = effect.Require("glow")->Get<Engine::UiImage>()) {
        glow->colour.a = 0;
        Engine::Sequence flash;
        flash.Append(Engine::FadeTo(*glow, 1, kGlowInSeconds));
        flash.Append(Engine::FadeTo(*glow, 0, kGlowOutSeconds));
        flash.SetLink(*glow);
    }
}

void LevelUpScene::ShowEffect(int oldLevel, int newLevel) {
    PlayLevelUpParticle();
    CharacterInfo before =
        InfoOf(*currentCharacterCard, oldLevel, currentCharacterCard->star, false);
    before.Signature.reset();
    before.Artifact.reset();
    CharacterInfo after = before;
    after.Level = newLevel;
    const BonusStatList was = CalculatorCombatPower::GetAllStats(before);
    const BonusStatList now = CalculatorCombatPower::GetAllStats(after);
    std::string lines;
    for (int i = static_cast<int>(StatType::Attack); i <= static_cast<int>(StatType::AttackRate);
         ++i) {
        const auto type = static_cast<StatType>(i);
        std::string line;
        if (!GetStringStat(type, StatValue(now, type) - StatValue(was, type), line)) continue;
        if (!lines.empty()) lines += "\n";
        lines += line;
    }
    effectText->SetText(lines);
    effectText->GetNode()->SetActive(true);
    // The gains rise from the hero, fading in and out on the way.
    Engine::Node& root = *fxRoot->GetNode();
    root.SetLocalPosition(glm::vec3(0));
    fxRoot->alpha = 0;
    effectSequence.Kill();
    Engine::Sequence rise;
    rise.Append(Engine::MoveLocal(root, {0, kEffectRise, 0}, kEffectSeconds));
    rise.Join(Engine::FadeTo(*fxRoot, 1, kEffectFadeSeconds));
    rise.Insert(kEffectFadeOutAt, Engine::FadeTo(*fxRoot, 0, kEffectFadeSeconds));
    rise.SetLink(*this);
    effectSequence = rise;
}

bool LevelUpScene::GetStringStat(StatType statType, float amount, std::string& result) {
    result.clear();
    const std::string name = PopupCharacterStatInfo::StatName(statType);
    if (amount == 0 || name.empty()) return false;
    const float shown = static_cast<float>(Engine::TruncateToInt(amount * 10)) / 10;
    result = Engine::FormatText("<color={0}> {1} {2}{3}</color>", shown > 0 ? "#00FF0A" : "#FF3300",
                                name, shown > 0 ? "+" : "",
                                CalculatorCombatPower::ToStringFormat(statType, shown));
    return true;
}

void LevelUpScene::ShowStory() {
    const std::string& id = currentCharacterCard->characterId;
    storyText->SetText(ScreenTexts::Tr("STORY_" + id));
    storyTitle->SetText(ScreenTexts::Tr("TITLE_" + id));
    if (!lastCharacterCard && !onlyLibraryView && currentView == ViewType::Library)
        lastCharacterCard = currentCharacterCard;
    storyPanel->SetActive(true);
    textName->SetText(ScreenTexts::Tr("CHARACTER_" + id));
    const User* save = GameData::TrySave();
    const auto* entry =
        save && save->library ? save->library->unlockedCharacters.Find(id) : nullptr;
    const bool unclaimed = entry && *entry && !(*entry)->claimedReward;
    storyRedDot->SetActive(unclaimed);
    if (unclaimed) ClaimStoryReward();
}

Engine::Task<> LevelUpScene::ClaimStoryReward() {
    if (!sceneData || !sceneData->isCanclaimReward) {
        LogInfo(Engine::LogChannel::General, "the library reward may not be claimed here");
        co_return;
    }
    const std::string id = currentCharacterCard->characterId;
    co_await Engine::DelayRealtime(kStoryClaimDelayMs);
    if (currentCharacterCard->characterId != id || !LibraryMode()) co_return;
    User& save = GameData::Save();
    const auto* entry = save.library ? save.library->unlockedCharacters.Find(id) : nullptr;
    if (!entry || !*entry || (*entry)->claimedReward) co_return;
    // The reward is the configured one; the answer only carries the changed records.
    const ConfigAll& config = GameData::Config();
    std::vector<Item> items;
    if (config.FeatureConstant) items = config.FeatureConstant->libraryReward;
    const DicItem reward = HeroUi::Summed(items);
    // A tutorial step saved just before must reach the server first.
    if (TutorialManager* tutorial = TutorialManager::Instance())
        co_await tutorial->AsynFeatureComplete();
    const LibraryClaimRewardResponse answer =
        co_await HeroRequests::LibraryClaimReward({.characterId = id});
    if (answer.Failed()) co_return;
    ServerManager::Instance().HandleRewardResponse(answer);
    AnalyticManager::AnalyticEarnCurrency(reward, "f_level_up");
    if (const auto* again = save.library->unlockedCharacters.Find(id); again && *again)
        (*again)->claimedReward = true;
    storyRedDot->SetActive(false);
    {
        // This screen takes no taps under the reward; the popup keeps its own and the back key.
        const CanvasEventsOff inputOff(*this);
        auto rewards = std::make_shared<PopupReward::PopupRewardData>();
        rewards->DictRewardItems = reward;
        co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), rewards);
    }
    if (ReddotManager::Instance().IsRegistered(ReddotName::Library))
        ReddotManager::Instance().CheckReddot(ReddotName::Library);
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

#include "campaign/home/idle_scene.h"

#include <algorithm>

#include <fmt/format.h>

#include "battle/modes/mode_battle_screens.h"
#include "battle_view/lobby/scene_lobby_battle_3d.h"
#include "campaign/home/battle_label.h"
#include "campaign/idle/idle_chest_reward_repository.h"
#include "campaign/idle/idle_rules.h"
#include "campaign/idle/popup_fast_rewards.h"
#include "campaign/idle/popup_idle_reward.h"
#include "campaign/menu/overlay_menu.h"
#include "campaign/worldmap/world_map_scene.h"
#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "engine/animation/tween/tweens.h"
#include "engine/log/log.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"
#include "engine/ui/core/canvas.h"
#include "events/timed/online_reward_manager.h"
#include "net/flags/flag_manager.h"
#include "net/request/server_manager.h"
#include "net/time/time_manager.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/events/login_event_config.h"
#include "records/shop/bundle_config.h"
#include "records/shop/shop_save.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/overlay/toast_message.h"
#include "screens/popups/popup_message.h"
#include "screens/sound/sound_ids.h"
#include "services/analytics/analytic_manager.h"
#include "services/battle_model/lobby_data.h"
#include "services/links/outside_links.h"
#include "services/locale/localization_manager.h"
#include "services/menu/menu_texts.h"
#include "services/reddot/reddot_manager.h"
#include "services/tutorial/tutorial_manager.h"
#include "shop/offers/special_offer_scene.h"
#include "shop/piggy/piggy_bank.h"
#include "widgets/common/day_refresh.h"

namespace Velkar {
namespace {

// The battle scene behind every screen; it counts as no screen over the home.
constexpr std::string_view kBattleScene = "s_mainGame";

IdleScene* instance = nullptr;

// The chest's look per stage: it fills up the longer the player stays away.
constexpr std::array<std::string_view, kListLootLevel.size()> kChestLooks{"📦", "🎁", "💰", "👑"};
constexpr std::string_view kIdleLootFeature = "idleLoot";
constexpr std::string_view kFastRewardFeature = "godspeed";
constexpr std::string_view kShopFeature = "shop";
constexpr std::string_view kPiggyBankFeature = "piggyBank";
constexpr std::string_view kOnlineRewardFeature = "onlineReward";
constexpr std::string_view kShopScene = "s_iap";
constexpr int kHandPointStage = 1002;
constexpr int kOnlineRewardDays = 3;
// The battle button breathes while it rests and sinks while it is held.
constexpr float kBreath = 1.04f;
constexpr double kBreathSeconds = 0.9;
constexpr float kHeldScale = 0.93f;
constexpr double kHeldSeconds = 0.12;
// A chest that reaches its next look pops into it.
constexpr float kChestPopScale = 1.3f;
constexpr double kChestPopSeconds = 0.45;

int ClearedStage() {
    const User* save = GameData::TrySave();
    return save && save->lb ? save->lb->currentAreaStage : 0;
}

bool Unlocked(std::string_view feature) {
    return GameData::TryConfig() && GameData::TrySave() && Utilities::CheckUnlockFeature(feature);
}

// A locked entry's picture is greyed.
void Grey(Engine::Node& node, bool grey) {
    auto group = node.Get<Engine::CanvasGroup>();
    if (!group) group = node.Add<Engine::CanvasGroup>();
    group->greyed = grey;
}

// Opens a view of a feature by its name. Every entry here names a screen the game registers; a
// name that is not there is a slip, logged, and the player gets the usual notice.
void OpenFeatureView(const std::string& scene, std::shared_ptr<Data> data = nullptr) {
    SceneManager& screens = SceneManager::Instance();
    if (!screens.IsRegistered(scene)) {
        Engine::LogError(Engine::LogChannel::Scenes, "no screen is registered as {}", scene);
        ToastMessageController::Show(MenuTexts::Tr("STRING_COMING_SOON"));
        return;
    }
    (void)screens.AsyncView(scene, true, std::move(data), true);
}

}  // namespace

IdleScene* IdleScene::Instance() {
    return instance;
}

void IdleScene::OnAwake() {
    instance = this;
    btnIdleLoot->onClick = Call(&IdleScene::OnTapIdleLoot);
    btnGodSpeed->onClick = Call(&IdleScene::OnTapGodSpeed);
    battleButton->onClick = Call(&IdleScene::OnTapBattleButton);
    btnWorldMap->onClick = Call(&IdleScene::OnTapWorldMap);
    btnTrader->onClick = Call(&IdleScene::OnTapTrader);
    btnLuckySpin->onClick = Call(&IdleScene::OnTapLuckySpin);
    btnAds->onClick = Call(&IdleScene::OnClickPiggyBank);
    btnPiggyBank->onClick = Call(&IdleScene::OnClickPiggyBank);
    btnSpecialOffer->onClick = Call(&IdleScene::OnSpecialOfferClick);
    btnOnlineReward->onClick = Call(&IdleScene::OnClickOnlineReward);
    // The world map's remote flag greys its entry and covers it with the reason.
    blockWorldMap->onClick = [] {
        ToastMessageController::Show(MenuTexts::Tr("STRING_FEATUREFLAG_MAINTAIN"));
    };
    listFeaturesFlag = {{FeatureFlag::WorldMap, btnWorldMap->GetNode(), blockWorldMap->GetNode()}};
    FeatureFlags::LoadFeatureFlagUI(listFeaturesFlag, GameData::TrySave());
    PlayBattleAnimation(BattleButtonAnimationState::Idle);
    if (OverlayMenu* menu = OverlayMenu::TryInstance()) menu->RegisterCheckTutorial(this);
    if (TutorialManager* tutorial = TutorialManager::Instance()) {
        tutorial->SetHighlightObject(4001, *battleButton->GetNode());
        // The two heroes are placed: the first fight's part follows in the lobby.
        tutorialPartEnds = tutorial->OnCompletePart.Connect([](int part) {
            TutorialManager* running = TutorialManager::Instance();
            if (running && part == TutorialManager::IntroPartCombat)
                running->QuickCheckTutorial(TutorialManager::ContinuesCombat);
        });
    }
    UpdateFollowCurrentStage(0);
    ShowChest();
    // The refresh waits for OnActive, which follows at once: the screen does not run yet here,
    // so the online reward's load that the refresh starts would be cancelled as it starts.
}

void IdleScene::OnObjectDestroyed() {
    if (OverlayMenu* menu = OverlayMenu::TryInstance()) menu->UnRegisterCheckTutorial(this);
    if (instance == this) instance = nullptr;
    Controller::OnObjectDestroyed();
}

void IdleScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    CallInEnable();
    if (OverlayMenu* menu = OverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayMenu::OverlayShowSetting::All);
}

void IdleScene::OnTopView() {
    Controller::OnTopView();
    if (OverlayMenu* menu = OverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayMenu::OverlayShowSetting::All);
    // Home lies over the idle battle: whatever a screen above it did to the battle camera, the
    // battlefield is drawn again when home is back on top.
    ModeBattleScreens::Current().SetBattleCamera(true);
    // Back from a screen that hid the home: the whole refresh of an activation, so that what the
    // player did there (an online reward taken, a feature unlocked) shows.
    if (hidden) {
        CallInEnable();
        return;
    }
    // The clock stood still while a screen covered the home: it reads the save's timer again.
    ResetIdleLoot();
    UpdateFollowCurrentStage();
    CheckRedDot();
}

void IdleScene::OnDisable() {
    Controller::OnDisable();
    hidden = true;
}

void IdleScene::CallInEnable() {
    hidden = false;
    if (!GameData::TrySave() || !GameData::TryConfig()) return;
    ResetIdleLoot();
    UpdateFollowCurrentStage();
    const bool fast = Unlocked(kFastRewardFeature);
    lockGodSpeed->SetActive(!fast);
    Grey(*icon_god_speed, !fast);
    const bool shop = Unlocked(kShopFeature);
    lockTrader->SetActive(!shop);
    Grey(*icon_trader, !shop);
    btnIdleLoot->GetNode()->Parent()->SetActive(Unlocked(kIdleLootFeature) ||
                                                TutorialManager::ActiveIdleLoot);
    CheckPiggyBankNotification();
    // The offers registered since the last visit are on the button from this visit on.
    specialButton->StartCycle();
    ApplyLanguageLook();
    CheckOnlineReward();
    CheckRedDot();
}

void IdleScene::ApplyLanguageLook() {
    const LocalizationManager* texts = LocalizationManager::TryInstance();
    if (!texts) return;
    if (const auto look = BattleLabelLookFor(texts->CurrentLanguage()))
        ApplyBattleLabelLook(*txt_battle, *look);
}

void IdleScene::ResetIdleLoot() {
    const User* save = GameData::TrySave();
    if (!save || !save->progress || !save->progress->currentIdleReward || !GameData::TryConfig())
        return;
    const IdleReward& idle = *save->progress->currentIdleReward;
    maxIdleSeconds = double(IdleChestRewardResponsitory::MaxIdleTime());
    const IdleTime time = CapIdleTime(idle.totalIdleTime, idle.startIdleTime,
                                      GameData::ServerUnixMsNow(), maxIdleSeconds);
    currentIdleTimeInSeconds = time.current;
    indexIdleButton = IdleChestStage(time.sinceStart);
    shownSecond = -1;
    ShowChest();
}

void IdleScene::ResetIdleLoot(double idleSeconds) {
    currentIdleTimeInSeconds = idleSeconds;
    indexIdleButton = IdleChestStage(idleSeconds);
    shownSecond = -1;
    ShowChest();
}

void IdleScene::UpdateFollowCurrentStage() {
    if (!GameData::TrySave() || !GameData::TryConfig()) return;
    const int cleared = ClearedStage();
    UpdateFollowCurrentStage(Utilities::GetNextAreaStage(cleared));
    isFinalMap = isFinalMap || Utilities::IsLastAreaStage(cleared);
    textBattleButton->SetText(
        MenuTexts::Tr(isFinalMap ? "STRING_COMING_SOON" : "STRING_BTN_BATTLE_HOME"));
    // No boss is left to fight once the campaign is over.
    battleRibbon->SetActive(!isFinalMap);
    battleButton->GetNode()->SetLocalScale(glm::vec3(1));
}

void IdleScene::UpdateFollowCurrentStage(int nextAreaStage) {
    txtCurrentArea->SetText(MenuTexts::Tr("STRING_STAGE") + " " + AreaStageToString(nextAreaStage));
}

void IdleScene::CheckRedDot() {
    if (!GameData::TrySave()) return;
    ReddotManager& dots = ReddotManager::Instance();
    dots.CheckReddot(ReddotName::GodSpeed);
    dots.CheckReddot(ReddotName::Shop);
    dots.CheckReddot(ReddotName::WorldMap);
    iapShopRedDot->SetVisible(dots.HaveReddot(ReddotName::Shop));
    fastRewardRedDot->SetVisible(dots.HaveReddot(ReddotName::GodSpeed));
    worldMapRedDot->SetVisible(dots.HaveReddot(ReddotName::WorldMap));
    piggyBankReddot->SetVisible(false);
    CheckPiggyBankNotification();
}

bool IdleScene::CheckTutorials() {
    if (!GetNode()->ActiveInHierarchy()) return false;
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial) return false;
    tutorial->SetHighlightObject(6002, *battleButton->GetNode());
    tutorial->SetHighlightObject(2001, *battleButton->GetNode());
    // The intro begins on the home itself, never under a screen still open over it (the new
    // player's character creation, a popup); closing that screen runs this check again.
    bool homeOnTop = true;
    for (const auto& shown : SceneManager::Instance().Stack()) {
        if (shown.get() != this && shown->SceneName() != kBattleScene) homeOnTop = false;
    }
    if (homeOnTop && tutorial->QuickCheckTutorial(2)) return true;
    if (tutorial->IsFeatureTutorialActive("battleSpeedx2"))
        tutorial->ShowStageTutorial("battleSpeedx2", 1, battleButton->GetNode());
    return false;
}

void IdleScene::Update() {
    const auto* loop = Engine::Loop::TryCurrent();
    if (!loop) return;
    // A press that lasts shows the held look until it is let go.
    if (battleButton->IsPressed()) {
        pressedMs += loop->Time().RealDeltaMs();
        if (pressedMs >= kHoldMs && battleAnimation == BattleButtonAnimationState::Idle)
            OnHoldBattleButton();
    } else {
        pressedMs = 0;
        if (battleAnimation == BattleButtonAnimationState::Holding) OnReleaseBattleButton();
    }
    currentIdleTimeInSeconds += loop->Time().RealDeltaMs() / 1000.0;
    specialButton->Tick(loop->Time().RealDeltaMs() / 1000.0);
    // One stage at most per step; the timer itself is not capped here.
    const int last = int(kListLootLevel.size()) - 1;
    if (indexIdleButton < last &&
        currentIdleTimeInSeconds >= kListLootLevel[std::size_t(indexIdleButton + 1)]) {
        ++indexIdleButton;
    }
    ShowChest();
}

void IdleScene::ShowChest() {
    // The chest counts on past the cap, but no loot is earned beyond it, so the clock and the
    // bar stop there; otherwise the next opening of home would seem to turn the clock back.
    const double shown = maxIdleSeconds > 0 ? std::min(currentIdleTimeInSeconds, maxIdleSeconds)
                                            : currentIdleTimeInSeconds;
    const auto second = std::int64_t(shown);
    if (second == shownSecond && indexIdleButton == shownStage) return;
    shownSecond = second;
    shownStage = indexIdleButton;
    if (txtChest->Text() != kChestLooks[std::size_t(indexIdleButton)]) {
        txtChest->SetText(std::string(kChestLooks[std::size_t(indexIdleButton)]));
        PlayChestTrigger();
    }
    txtIdleTime->SetText(IdleClock(second));
    barIdle->SetValue(maxIdleSeconds > 0 ? float(shown / maxIdleSeconds) : 0);
}

// The chest's "Box_N" trigger: a hop and a bounce into its new look.
void IdleScene::PlayChestTrigger() {
    chestTrigger = fmt::format("Box_{}", indexIdleButton);
    Engine::Node& chest = *txtChest->GetNode();
    Engine::KillTweensOf(chest);
    chest.SetLocalScale(glm::vec3(kChestPopScale));
    Engine::ScaleTo(chest, 1.0f, kChestPopSeconds).SetEase(Engine::Ease::OutBack);
}

// On the stage of the first boss the tutorial's pointer waits on the battle button; any other
// entry takes it away.
void IdleScene::CloseHandPointTutorial() {
    if (ClearedStage() != kHandPointStage || !GetNode()->ActiveInHierarchy()) return;
    if (TutorialManager* tutorial = TutorialManager::Instance()) {
        tutorial->RemoveHightlight(*battleButton->GetNode());
        tutorial->HideTutorialHandPoint();
    }
}

void IdleScene::OnTapIdleLoot() {
    CloseHandPointTutorial();
    if (!Unlocked(kIdleLootFeature) && !TutorialManager::ActiveIdleLoot) {
        ToastMessageController::Show(MenuTexts::UnlockTextOfFeature(kIdleLootFeature));
        return;
    }
    StartRoutine(CollectLootTask());
}

// Opens the idle loot and waits until it is open.
Engine::Task<> IdleScene::CollectLootTask() {
    co_await SceneManager::Instance().Popup(std::string(PopupIdleReward::kScene), nullptr);
}

void IdleScene::OnTapGodSpeed() {
    CloseHandPointTutorial();
    if (!Unlocked(kFastRewardFeature)) {
        ToastMessageController::Show(MenuTexts::UnlockTextOfFeature(kFastRewardFeature));
        return;
    }
    PopupScene(std::string(PopupFastRewards::kScene));
}

void IdleScene::PopupScene(std::string sceneName) {
    StartRoutine(OpenPopup(std::move(sceneName)));
}

Engine::Task<> IdleScene::OpenPopup(std::string sceneName) {
    if (sceneName == PopupFastRewards::kScene && TimeManager::HasInstance()) {
        CanvasEventsOff inputOff(this);
        std::string refused = co_await DayRefresh::Check();
        inputOff.Release();
        if (!refused.empty()) {
            co_await DayRefresh::Tell(std::move(refused));
            co_return;
        }
    }
    co_await SceneManager::Instance().Popup(sceneName, nullptr);
}

void IdleScene::OnTapBattleButton() {
    if (isFinalMap) {
        ActiveCanvasEvent(true);
        return;
    }
    Engine::Task<> opening =
        SceneManager::Instance().AsyncView(std::string(SceneLobbyBattle3D::kScene), true,
                                           std::make_shared<LobbyViewData>(BattleState::BossLoop));
    if (OverlayMenu* menu = OverlayMenu::TryInstance())
        menu->BlockEventInProccess(std::move(opening));
}

// ---- Battle button looks ----

void IdleScene::OnHoldBattleButton() {
    PlayBattleAnimation(BattleButtonAnimationState::Holding);
}

void IdleScene::OnReleaseBattleButton() {
    PlayBattleAnimation(BattleButtonAnimationState::Idle);
}

void IdleScene::PlayBattleAnimation(BattleButtonAnimationState state) {
    battleAnimation = state;
    Engine::Node& button = *battleButton->GetNode();
    Engine::KillTweensOf(button);
    if (state == BattleButtonAnimationState::Holding) {
        Engine::ScaleTo(button, kHeldScale, kHeldSeconds).SetEase(Engine::Ease::OutQuad);
        return;
    }
    button.SetLocalScale(glm::vec3(1));
    Engine::ScaleTo(button, kBreath, kBreathSeconds)
        .SetEase(Engine::Ease::InOutSine)
        .SetLoops(Engine::kInfiniteLoops, Engine::LoopType::Yoyo);
}

// ---- Entries ----

void IdleScene::OnTapWorldMap() {
    OverlayMenu* menu = OverlayMenu::TryInstance();
    if (menu && !menu->isOpenFeatureFlag("worldmap")) {
        ToastMessageController::Show(MenuTexts::Tr("STRING_FEATUREFLAG_MAINTAIN"));
        return;
    }
    // Not a routine of this screen: the way to the map tears the screen down and goes on.
    [](bool suitable) -> Engine::Task<> {
        if (!suitable) {
            co_await OverlayMessageBox::Instance().ShowPopupForceUpdate();
            OutsideLinks::ShowPopupAndroidUpdate();
            co_return;
        }
        // Touches wait while the logged-in game is taken down and the map loads.
        if (ServerManager::HasInstance()) ServerManager::Instance().ShowLoading(true);
        AnalyticManager::AnalyticsSelectContent("worldmap", "worldmap");
        co_await WorldMap3dScene::GoToWorldMap();
        if (ServerManager::HasInstance()) ServerManager::Instance().ShowLoading(false);
    }(!menu || menu->isSuitableVersion("worldmap"));
}

void IdleScene::OnTapTrader() {
    CloseHandPointTutorial();
    if (!Unlocked(kShopFeature)) {
        ToastMessageController::Show(MenuTexts::UnlockTextOfFeature(kShopFeature));
        return;
    }
    OpenFeatureView(std::string(kShopScene));
}

void IdleScene::OnTapLuckySpin() {
    OpenFeatureView("s_lucky_spin");
}

void IdleScene::OnClickPiggyBank() {
    CloseHandPointTutorial();
    if (!Unlocked(kPiggyBankFeature)) {
        ToastMessageController::Show(MenuTexts::UnlockTextOfFeature(kPiggyBankFeature));
        return;
    }
    (void)SceneManager::Instance().Popup(std::string(PopupPiggyBank::kScene),
                                         std::make_shared<ConsumableSceneData>());
}

void IdleScene::OnSpecialOfferClick() {
    CloseHandPointTutorial();
    auto data = std::make_shared<SpecialOfferScene::SpecialOfferData>();
    data->triggerOfferId = specialButton->CurrentOffer();
    OpenFeatureView(std::string(SpecialOfferScene::kScene), std::move(data));
}

void IdleScene::OnClickOnlineReward() {
    AnalyticManager::AnalyticsSelectContent("f_online_reward", "f_online_reward");
    PlayUiSound(UiClipId::UI_tap);
    OpenFeatureView("s_onlineReward");
}

void IdleScene::OnTapBreedBox() {
    OpenFeatureView("s_BreedBox");
}

void IdleScene::OnTapAd() {
    (void)SceneManager::Instance().Popup("s_popupwatchads", nullptr);
}

void IdleScene::RefreshSpecialButton() {
    btnSpecialOffer->GetNode()->SetActive(false);
}

// The piggy bank shows while it may be bought, full once it holds enough.
void IdleScene::CheckPiggyBankNotification() {
    const User* save = GameData::TrySave();
    const ConfigAll* config = GameData::TryConfig();
    const bool bought = save && save->iapData && save->iapData->piggyBankPurchased;
    const bool shown = save && config && Unlocked(kPiggyBankFeature) && !bought &&
                       FlagManager::IsPiggyBankActive();
    piggyBankRoot->SetActive(shown);
    if (!shown) return;
    const int enough = config->PiggyBankConfig ? config->PiggyBankConfig->enoughAmount : 0;
    const bool full = save->progress && enough > 0 && save->progress->piggyBank >= enough;
    piggyBankFull->SetActive(full);
    piggybankNomal->SetActive(!full);
    SetPiggyColor(glm::vec4(1));
}

// The normal look, the label's ground and the label take one colour together.
void IdleScene::SetPiggyColor(glm::vec4 colour) {
    for (Engine::Node* part : {piggybankNomal.Ptr().get(), imgTextBiggyBackground.Ptr().get()}) {
        if (auto graphic = part->Get<Engine::Graphic>()) graphic->colour = colour;
    }
    txtBiggy->SetTextColour(colour);
}

// The online-time reward bubble lives for the first days after the first log-in.
void IdleScene::CheckOnlineReward() {
    const User* save = GameData::TrySave();
    const bool early =
        save && save->firstLogin > 0 &&
        GameData::ServerUnixMsNow() < save->firstLogin + kOnlineRewardDays * TimeManager::ONE_DAY;
    onlineRewardRoot->SetActive(false);
    FlagManager* flags = FlagManager::TryInstance();
    const bool flagged = !flags || flags->IsActive(kOnlineRewardFeature);
    if (!early || !flagged || !Unlocked(kOnlineRewardFeature)) return;
    StartRoutine(ShowOnlineReward());
}

Engine::Task<> IdleScene::ShowOnlineReward() {
    auto keep = Self<IdleScene>();
    try {
        co_await ServerManager::Instance().LoadOnlineRewardData();
    } catch (const Engine::TaskCanceled&) {
        throw;
    } catch (const std::exception& failure) {
        Engine::LogWarning(Engine::LogChannel::Scenes, "online reward: {}", failure.what());
        co_return;
    }
    const auto keeper = OnlineRewardManager::Current();
    const auto state = keeper ? keeper->Data() : nullptr;
    const ConfigAll* config = GameData::TryConfig();
    if (!state || !config) co_return;
    Engine::Ref<OnlineRewardConfig> first;
    for (const auto& [id, taken] : state->claimed) {
        if (taken) continue;
        for (const auto& row : config->OnlineRewardConfig)
            if (row && row->id == id) first = row;
        break;
    }
    if (!first) co_return;
    onlineRewardRoot->SetActive(state->isValid);
    if (state->isValid) onlineReward->Init(first, {}, [this] { CheckOnlineReward(); }, false);
}

void IdleScene::ToggleVisible(bool visible) {
    if (auto group = rootCanvasGroup->Get<Engine::CanvasGroup>()) {
        group->alpha = visible ? 1.0f : 0.0f;
        group->interactable = visible;
        group->blocksRaycasts = visible;
    }
}

void IdleScene::OnKeyBack() {
    StartRoutine(ShowQuitPopup());
}

Engine::Task<> IdleScene::ShowQuitPopup() {
    auto question = PopupMessage::Notice("POPUP_EXIT", false, "STRING_CANCEL");
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupMessage::kScene), question);
    if (answer && answer->Result == ReturnedData::YES) {
        if (auto* loop = Engine::Loop::TryCurrent()) loop->Quit();
    }
}

}  // namespace Velkar

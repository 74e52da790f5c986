// The overlay menu itself: its life, what it shows over each screen, the player's header, the
// number formats, the forced popups and the buttons of the top bar. The currency bar, the tabs,
// the side columns, the gates and the tutorial pass live in files of their own beside it.
#include "campaign/menu/overlay_menu.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

#include "campaign/menu/feature_flags.h"
#include "campaign/menu/menu_rules.h"
#include "core/events/events.h"
#include "core/progress/progress_utils.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "core/text/number_format.h"
#include "engine/animation/tween/tween.h"
#include "engine/animation/tween/tweens.h"
#include "engine/layout/layout.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/task/task.h"
#include "engine/task/wait.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/values/chance.h"
#include "net/request/http_request.h"
#include "net/request/server_manager.h"
#include "net/time/time_manager.h"
#include "records/boot/account_save.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/overlay/tool_tip.h"
#include "screens/popups/popup_message.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/menu/menu_texts.h"
#include "services/reddot/reddot_manager.h"
#include "services/tutorial/tutorial_manager.h"
#include "shop/offers/trigger_offers.h"
#include "shop/screen/scene_iap.h"
#include "social/avatar/profile_scene.h"
#include "social/mail/inbox_manager.h"
#include "social/mail/popup_mailbox.h"

namespace Velkar {
namespace {

// Not owned. OnAwake sets it and OnObjectDestroyed clears it, so it is null outside that span;
// callers that can run without the menu use TryInstance, since Instance throws.
OverlayMenu* instance = nullptr;

constexpr std::string_view kInventoryScene = "s_inventory";
constexpr std::string_view kQuestScene = "s_quest";
// Passed as +200 for the right column and as -200 for the left one, so that the two come in from
// opposite sides.
constexpr float kSlideOffset = 200;

// One shared bit is enough, so a part made of several bits counts as wanted when just one of them
// is set.
bool Has(OverlayMenu::OverlayShowSetting setting, OverlayMenu::OverlayShowSetting part) {
    return (std::int32_t(setting) & std::int32_t(part)) != 0;
}

// Leaves a node alone that already has the wanted state, so repeated settings do not switch it
// again.
void SetVisible(Engine::Node& node, bool visible) {
    if (node.ActiveSelf() != visible) node.SetActive(visible);
}

}  // namespace

OverlayMenu& OverlayMenu::Instance() {
    if (!instance) throw std::logic_error("the overlay menu is not loaded");
    return *instance;
}

OverlayMenu* OverlayMenu::TryInstance() {
    return instance;
}

// Binds the controls first, then shows the plain summary, and lets the save overwrite it when one
// is loaded. Without a save the header keeps the summary, and neither the social services nor the
// offer checks start.
void OverlayMenu::OnAwake() {
    instance = this;
    tabsMain->onTabChanged = Call(&OverlayMenu::OnMenuToggleChanged);
    tabsMain->onTabReselected = Call(&OverlayMenu::OnMenuToggleReselected);
    avatarButton->onClick = Call(&OverlayMenu::OnTapAvatar);
    questButton->onClick = Call(&OverlayMenu::OnTapQuest);
    mailButton->onClick = Call(&OverlayMenu::OnTapMail);
    inventoryButton->onClick = Call(&OverlayMenu::OnTapInventory);
    expBarTouchZone->onClick = Call(&OverlayMenu::OnTapExpBar);
    btnUnlockCamp->onClick = Call(&OverlayMenu::OnTapBtnUnlockCamp);
    btnUnlockMode->onClick = Call(&OverlayMenu::OnTapBtnUnlockMode);
    btnUnlockRoster->onClick = Call(&OverlayMenu::OnTapBtnUnlockRoster);
    BindSideColumns();
    LoadFeatureFlagUI();
    // The handler captures `this`, so the connection is kept in a member and dropped in
    // OnObjectDestroyed.
    mailChanged =
        InboxManager::OnChanged().Connect([this](const InboxChanged&) { CheckRedDotSideBar(); });
    // The change handler is already attached above. Selecting without notice keeps it from running
    // here; OnStart makes the first switch.
    tabsMain->SelectWithoutNotify(int(selected));
    BuildToggleDetails();
    subLoadingCanvas->SetActive(false);
    InitShowCurrencyView();
    // The hook is static and can be called after this menu is gone. It therefore captures nothing
    // and looks the instance up on each call, answering with no position when there is none.
    RewardAnimationScene::GetPositionBag = [] {
        return instance ? instance->GetPositionBag() : std::nullopt;
    };
    ShowPlayer(player);
    if (GameData::TrySave()) {
        StartSocial();
        RefreshFromSave();
        CheckClaimPurchaseGift();
        CheckBosterBundle();
        CheckSevenDayEventVisible();
        TriggerOffers::CheckAddTriggerOffer();
        CheckIapShopVisible();
        CheckMapReward();
    }
    // Both columns open once at the start, with their sounds.
    if (showAllMenuIcon) {
        OnTapMinimizeLeftButton();
        OnTapMinimizeButton();
        showAllMenuIcon = false;
    }
}

// After log-in: fresh badge nodes, the mail service, the save's announcements and the repair of
// the tutorial triggers.
void OverlayMenu::StartSocial() {
    ReddotManager::Instance().Init();
    ReddotManager::Instance().CheckReddot(ReddotName::All);
    baseTabRedDot->SetVisible(false);
    modeTabRedDot->SetVisible(false);
    InboxManager::SetActive(true);
    ListenToSave();
    CheckRedDotSideBar();
    ShowAvatar();
    if (TutorialManager* tutorial = TutorialManager::Instance()) {
        // Each part the player completes is the end of a step for the analytics.
        if (!partCompleted.IsConnected()) {
            // The handler looks the tutorial manager up again instead of capturing the pointer,
            // which need not outlive this call.
            partCompleted = tutorial->OnCompletePartId.Connect([](int partId) {
                if (TutorialManager* live = TutorialManager::Instance())
                    live->LogAnalyticEndStutorial(std::to_string(partId));
            });
        }
        tutorial->CheckCurrentStageFeatureStartGame();
        tutorial->CheckForceCompleteFeaturePart();
        std::string feature;
        // Save() is read without a test because OnAwake calls this method only after TrySave has
        // found a save. A save without `lb` counts as stage 0.
        const User& save = GameData::Save();
        const int next = Utilities::GetNextAreaStage(save.lb ? save.lb->currentAreaStage : 0);
        if (tutorial->GetActiveFeatureByUnlockedStage(next, feature)) {
            tutorial->ActivateFeatureTutorial(feature);
        }
    }
}

// The bar follows the save from the bus (item amounts, level and combat power); the server
// service's item signal only wakes the inventory badge.
void OverlayMenu::ListenToSave() {
    // Guards against a second registration on the bus; the same flag tells OnObjectDestroyed that
    // there is something to unregister.
    if (listening) return;
    listening = true;
    EventObsever& bus = EventObsever::Instance();
    bus.RegisterEvent<EventItemChange>(this);
    bus.RegisterEvent<EventLvlChange>(this);
    bus.RegisterEvent<EventCombatPowerChange>(this);
    if (!ServerManager::HasInstance()) return;
    itemChanged = ServerManager::Instance().OnInventoryItemChanged.Connect(
        [this](const std::string& itemId, float, float) {
            ReddotManager& badges = ReddotManager::Instance();
            if (!badges.ItemInventoryHasNotifications.contains(itemId)) return;
            // Marks the inventory badge as unchecked even while the right column is hidden. The
            // redraw can wait then, because ChangeShowSetting checks the side badges whenever it
            // shows that column.
            badges.isItemInventoryReddotChecked = false;
            if (popupRightRoot->ActiveInHierarchy()) CheckRedDotSideBar();
        });
}

// The event's Id decides which type it is cast to, without a runtime check, so each Id must be
// sent only with its own event type.
void OverlayMenu::OnEvent(const EventBase& eventBase) {
    switch (eventBase.Id) {
        case EventEnum::ItemsChange:
            UpdateCurrencyView();
            break;
        case EventEnum::LevelChange: {
            const auto& change = static_cast<const EventLvlChange&>(eventBase);
            UpdateLvlChange(change.NewLvl);
            UpdateTotalExp(change.CurrentExp);
            break;
        }
        case EventEnum::CombatPowerChange:
            UpdateCombatPower(static_cast<const EventCombatPowerChange&>(eventBase).CombatPower);
            break;
        default:
            break;
    }
}

// OnAwake only marked the tab as selected; its screen is opened here. Without a scene manager no
// screen is opened.
void OverlayMenu::OnStart() {
    // The overlay opens on the home screen.
    if (SceneManager::TryInstance()) StartRoutine(SwitchTab(int(selected)));
}

// Ends everything that could still call into this object: first the signal connections, then the
// bus registrations, and the base class's own clean-up last.
void OverlayMenu::OnObjectDestroyed() {
    mailChanged = {};
    itemChanged = {};
    partCompleted = {};
    if (listening) {
        EventObsever& bus = EventObsever::Instance();
        bus.UnRegisterEvent<EventItemChange>(this);
        bus.UnRegisterEvent<EventLvlChange>(this);
        bus.UnRegisterEvent<EventCombatPowerChange>(this);
        listening = false;
    }
    // If another menu has already taken over the pointer, the static hook and the mail service now
    // serve that one and must stay as they are.
    if (instance == this) {
        instance = nullptr;
        RewardAnimationScene::GetPositionBag = nullptr;
        InboxManager::SetActive(false);
    }
    Controller::OnObjectDestroyed();
}

void OverlayMenu::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    RefreshFromSave();
    IsAsyncComplete = true;
}

void OverlayMenu::OnTopView() {
    Controller::OnTopView();
    RefreshFromSave();
    UpdateMinimizeLeftButton();
}

// ---- Show settings ----

void OverlayMenu::ActiveShowSetting(OverlayShowSetting setting) {
    SetVisible(*topRoot, Has(setting, OverlayShowSetting::Top));
    const bool bottom = Has(setting, OverlayShowSetting::Bot);
    // Only a real change of the bar gets through. The forced call puts the emblem into its resting
    // look at once, so without this test a repeated setting would cut a running movement short.
    if (botRoot->ActiveSelf() != bottom) {
        botRoot->SetActive(bottom);
        // The emblem comes back in the resting look of the tab that is chosen.
        SetBossBattleAnim(lastToggleOn == int(MainTab::Home), true);
    }
    SetVisible(*popupRightRoot, Has(setting, OverlayShowSetting::PopupRight));
    // The left column belongs to the events, which open with the campaign.
    const bool left = Has(setting, OverlayShowSetting::PopupLeft) && GameData::TrySave() &&
                      GameData::TryConfig() && Utilities::CheckUnlockFeature("event");
    // In `left` the save and the config are tested before the feature, so the unlock question is
    // not asked until both are loaded.
    SetVisible(*popupLeftRoot, left);
}

void OverlayMenu::ChangeShowSetting(OverlayShowSetting setting) {
    // A screen that asks for parts of the menu gets the menu back, also after a battle hid it.
    if (setting != OverlayShowSetting::None) GetNode()->SetActive(true);
    // Visibility comes first because the steps below depend on it: the left column's refresh asks
    // the node whether it is shown.
    ActiveShowSetting(setting);
    if (GameData::TrySave()) {
        RefreshFromSave();
        // Each refresh slides the columns in again from their sides.
        if (Has(setting, OverlayShowSetting::PopupRight)) {
            CheckRedDotSideBar();
            (void)InboxManager::UpdateOnBackground();
            SlideIn(*popupRightRoot, rightHome, kSlideOffset);
        }
        // Asks the node and not the mask: ActiveShowSetting keeps this column hidden while the
        // events are locked, even when the mask wants it.
        if (popupLeftRoot->ActiveSelf()) {
            CheckRedDotLeftSideBar();
            SlideIn(*popupLeftRoot, leftHome, -kSlideOffset);
        }
        if (Has(setting, OverlayShowSetting::Top)) ShowAvatar();
        if (Has(setting, OverlayShowSetting::Bot)) {
            CheckUnlockFeature();
            // The request to skip is used up by one pass, and only by a setting that shows the
            // bottom bar. A screen without that bar leaves it standing for the next one.
            if (disableCheckForcePopupAtNextCheck) {
                disableCheckForcePopupAtNextCheck = false;
            } else {
                SkipTutorial();
            }
        }
    }
    CheckBosterBundle();
    CheckMapReward();
    UpdateMinimizeLeftButton();
}

// Looks at the whole chain of parents, so the answer is also false when the menu's own node is
// hidden while the top bar's flag is still on.
bool OverlayMenu::IsTopView() const {
    return topRoot->ActiveInHierarchy();
}

// ---- Header ----

void OverlayMenu::RefreshFromSave() {
    const User* save = GameData::TrySave();
    if (!save) return;
    // Works on a copy of the current summary so that the fields not set here keep their values.
    // Level and experience follow through the update calls below, and stay as they were when the
    // save has no progress record.
    PlayerSummary shown = player;
    shown.name = save->name;
    shown.combatPower = save->combatPower;
    player = shown;
    nickNameText->SetText(save->name);
    UpdateCurrencyView();
    if (save->progress) {
        UpdateTotalExp(save->progress->currentExp);
        UpdateLvlChange(save->progress->currentLevel);
    }
    UpdateCombatPower(save->combatPower);
}

void OverlayMenu::UpdateLvlChange(int level) {
    player.level = level;
    txtLevel->SetText(MenuTexts::Tr("STRING_LV") + std::to_string(level));
    const ConfigAll* config = GameData::TryConfig();
    // The number of account rows is taken as the last level: with 50 rows the notice shows at
    // level 50 and not at 49. This holds only while the levels count up from 1 without gaps.
    // Without a config the notice is hidden.
    maxLvlNotice->SetActive(config && level == int(config->AccountConfig.size()));
}

void OverlayMenu::UpdateTotalExp(std::int64_t totalExp) {
    const ConfigAll* config = GameData::TryConfig();
    const User* save = GameData::TrySave();
    // With any of these records absent the bar keeps what it showed before.
    if (!config || !save || !save->progress) return;
    // The level comes from the save and not from `player.level`, so RefreshFromSave may call this
    // before UpdateLvlChange.
    const int level = save->progress->currentLevel;
    const bool atMax = level == int(config->AccountConfig.size());
    std::int64_t need = 0;
    // Both the lookup and the entry it finds can be null. The need then stays 0, which ExpBarScale
    // turns into an empty bar unless the last level is reached.
    if (const auto* row = config->AccountConfigRef.Find(level); row && *row) need = (*row)->expNeed;
    player.experience = float(totalExp);
    player.experienceToNext = float(need);
    // 300 of 1200 gives 0.25. At the last level the bar is full whatever the need says.
    barExp->SetValue(ExpBarScale(totalExp, need, atMax));
    // The casts to double matter: they choose the ForMatMoney with the limit of 100'000, while an
    // int64 argument would choose the one with 10'000.
    barExp->SetText(
        atMax ? MenuTexts::Tr("STRING_MAX")
              : fmt::format("{}/{}", ForMatMoney(double(totalExp)), ForMatMoney(double(need))));
}

void OverlayMenu::UpdateCombatPower(std::int64_t combatPower) {
    player.combatPower = combatPower;
    powerText->SetText(NumberFormatUtil::FormatCombatPowerAll(combatPower));
}

void OverlayMenu::ShowPlayer(const PlayerSummary& shown) {
    // OnAwake passes the member itself, so this can be a self-assignment, which changes nothing.
    player = shown;
    nickNameText->SetText(player.name);
    txtLevel->SetText(MenuTexts::Tr("STRING_LV") + std::to_string(player.level));
    // A need of 0 or less becomes 1, which avoids a division by zero and is also what the text
    // shows, as in "0/1".
    const float needed = player.experienceToNext > 0 ? player.experienceToNext : 1;
    // Unlike the bar filled from the save, this one is capped: 150 of 100 gives 1, not 1.5.
    barExp->SetValue(std::clamp(player.experience / needed, 0.0f, 1.0f));
    barExp->SetText(
        fmt::format("{}/{}", ForMatMoney(double(player.experience)), ForMatMoney(double(needed))));
    powerText->SetText(NumberFormatUtil::FormatCombatPowerAll(player.combatPower));
    // With a save loaded the amounts belong to UpdateCurrencyView, and the summary's must not
    // overwrite them. Without one, each view other than CUR1 shows the gems.
    if (!GameData::TrySave()) {
        for (CurrencyView& view : currencyViews) {
            const double amount = view.itemId == "CUR1" ? player.gold : player.gems;
            view.amountTxt->SetText(ForMatMoney(amount));
        }
    }
}

// Explains the bar with the unshortened numbers of the save. The data is tested before the sound,
// so a tap with nothing to tell stays silent.
void OverlayMenu::OnTapExpBar() {
    const User* save = GameData::TrySave();
    const ConfigAll* config = GameData::TryConfig();
    if (!save || !config || !save->progress) return;
    PlayUiSound(UiClipId::UI_tap);
    std::int64_t need = 0;
    if (const auto* row = config->AccountConfigRef.Find(save->progress->currentLevel); row && *row)
        need = (*row)->expNeed;
    const std::string text =
        "<align=\"center\">" +
        MenuTexts::TrFormat("STRING_CURRENT_EXPERIENCE", save->progress->currentExp, need) +
        "</align>";
    if (auto* tip = ToolTipController::TryInstance()) tip->ShowToolTipMessage(text);
}

// The saved picture; a hero the library no longer holds falls back to the default.
void OverlayMenu::ShowAvatar() {
    const User* save = GameData::TrySave();
    // Each link of the chain can be absent. The default picture without a frame stands in for all
    // three cases.
    if (!save || !save->inventory || !save->inventory->mainCharacter) {
        avatarUi->SetData(std::string(ProfileScene::DefaultAvatarId), 0, "");
        return;
    }
    const auto& main = *save->inventory->mainCharacter;
    const std::string hero = ProfileScene::CharacterIdFromAvatarId(main.avatarId);
    // A save without a library counts as not holding the hero. `main` is a reference into the
    // save, so if the request changes that record at once, the last line already shows the new
    // picture.
    if (!save->library || !save->library->unlockedCharacters.Contains(hero)) {
        ProfileScene::RequestChangeAvatarToDefault();
    }
    avatarUi->SetData(main.avatarId, 0, main.frameId);
}

// ---- Number formats ----

std::string IOverlayMenu::ForMatMoney(std::int64_t number) {
    return NumberFormatUtil::CutDigits(number, 10'000);
}

std::string IOverlayMenu::ForMatMoney(double number) {
    // Infinity and NaN have no integer value, and converting them would be undefined behaviour, so
    // they are caught before the cast. The cut goes toward zero: 99'999.9 becomes 99'999 and stays
    // under the limit.
    if (!std::isfinite(number)) return "0";
    return NumberFormatUtil::CutDigits(std::int64_t(std::trunc(number)), 100'000);
}

std::string IOverlayMenu::FormatDisplayNumber(std::int64_t number) {
    return ExactShortText(number);
}

// The second argument has no influence on the text. The cast leads to the integer overload, so the
// limit here is 10'000 although the value is a float.
std::string IOverlayMenu::GetNumberFormatByType(float value, int) {
    if (!std::isfinite(value)) return "0";
    return ForMatMoney(std::int64_t(std::trunc(double(value))));
}

// ---- Forced popups and tutorial hooks ----

void IOverlayMenu::DisableCheckForcePopupAtNext() {
    if (instance) instance->disableCheckForcePopupAtNextCheck = true;
}

// Sets the mark only while exactly one screen is on the stack; with none or with several the next
// pass runs as usual.
void IOverlayMenu::DisableCheckTutorialAtNextIfSceneStackEqualsOne() {
    auto* manager = SceneManager::TryInstance();
    if (manager && manager->CountStack() == 1) DisableCheckForcePopupAtNext();
}

// Null and repeated checkers are ignored, so one UnRegisterCheckTutorial is enough to remove a
// checker. The list holds plain pointers and owns nothing: a checker must take itself out before
// it is destroyed.
void OverlayMenu::RegisterCheckTutorial(ICheckTutorial* checker) {
    if (checker && std::find(registedCheckTutorial.begin(), registedCheckTutorial.end(), checker) ==
                       registedCheckTutorial.end())
        registedCheckTutorial.push_back(checker);
}

void OverlayMenu::UnRegisterCheckTutorial(ICheckTutorial* checker) {
    std::erase(registedCheckTutorial, checker);
}

void OverlayMenu::BlockEventInProccess(Engine::Task<> awaiter) {
    // The lambda captures nothing on purpose. Parameters are copied into the coroutine's frame,
    // while captures would die with the temporary lambda at the end of this statement, though the
    // work may still be waiting.
    [](OverlayMenu* menu, Engine::Task<> work) -> Engine::Task<> {
        auto keep = menu->Self<OverlayMenu>();
        auto* manager = SceneManager::TryInstance();
        // Blocks the screen that is on top now, even if another one opens over it while the work
        // runs. Both guards are locals declared after `keep`, so they end before it on every way
        // out, while the menu is still held.
        const CanvasEventsOff topOff(manager ? manager->Top() : nullptr);
        const CanvasEventsOff menuOff(menu);
        try {
            co_await work;
        } catch (const Engine::TaskCanceled&) {
            // Caught ahead of the general case so that a cancellation is passed on and not logged
            // as a failure.
            throw;
        } catch (const std::exception& failure) {
            // The caller gets no task back, so a failure has nobody to report to and ends here as
            // a warning.
            LogWarning(Engine::LogChannel::Scenes, "a blocked flow failed: {}", failure.what());
        }
    }(this, std::move(awaiter));
}

// ---- Side column and badges ----

void OverlayMenu::CheckRedDotBottomBar() {
    ReddotManager& dots = ReddotManager::Instance();
    // The check comes before the three reads below, so that the badges show its result and not the
    // state before it.
    dots.CheckReddot(ReddotName::BotOverlay);
    baseTabRedDot->SetVisible(dots.HaveReddot(ReddotName::Camp));
    modeTabRedDot->SetVisible(dots.HaveReddot(ReddotName::ModeGame));
    formationTabRedDot->SetVisible(dots.HaveReddot(ReddotName::Roster));
}

void OverlayMenu::OnTapQuest() {
    CloseHandPointTutorial();
    // The gate can take a while, so `keep` holds the menu until it answers. The popup opens only
    // on a pass; on a refusal the gate itself has told the player why. The menu comes in as a
    // parameter for the same reason as in BlockEventInProccess.
    [](OverlayMenu* menu) -> Engine::Task<> {
        auto keep = menu->Self<OverlayMenu>();
        if (co_await menu->FeatureGate("quest")) menu->PopupScene(std::string(kQuestScene));
    }(this);
}

void OverlayMenu::OnTapInventory() {
    CloseHandPointTutorial();
    PopupScene(std::string(kInventoryScene));
}

void OverlayMenu::OnTapMail() {
    CloseHandPointTutorial();
    AnalyticManager::AnalyticsSelectContent("mail", "mail");
    PopupScene(std::string(PopupMailbox::kScene));
}

void OverlayMenu::OnTapAvatar() {
    CloseHandPointTutorial();
    SoundManager::PlayUi(UiClipId::tap_button, this);
    OpenScene("s_profile", true, nullptr);
}

// ---- Feature flags and tab availability ----

bool OverlayMenu::isOpenFeatureFlag(std::string_view key) const {
    const User* save = GameData::TrySave();
    // Without a save neither the environment nor the server is known, so nothing is held back;
    // isSuitableVersion answers the same way.
    if (!save) return true;
    return FeatureFlags::IsOpen(FeatureFlags::TableOf(save->env), save->serverId, key);
}

bool OverlayMenu::isSuitableVersion(std::string_view key) const {
    const User* save = GameData::TrySave();
    if (!save) return true;
    return FeatureFlags::IsSuitableVersion(FeatureFlags::TableOf(save->env), key,
                                           HttpRequest::kBuildVersion);
}

void OverlayMenu::CheckUnlockFeature() {
    if (!GameData::TrySave() || !GameData::TryConfig()) return;
    // These four marks only go from false to true here, so a tab closed by its flag stays closed
    // on later passes, even if the flag opens again. The mode tab is governed by two keys:
    // "mission" for the remote flag and the version, "mode" for the player's unlock.
    if (!isOpenFeatureFlag("camp")) isFeatureFlagCamp = true;
    if (!isSuitableVersion("camp")) isVersionFeatureFlagCamp = true;
    if (!isOpenFeatureFlag("mission")) isFeatureFlagMode = true;
    if (!isSuitableVersion("mission")) isVersionFeatureFlagMode = true;
    const bool camp =
        Utilities::CheckUnlockFeature("camp") && !isFeatureFlagCamp && !isVersionFeatureFlagCamp;
    const bool mode =
        Utilities::CheckUnlockFeature("mode") && !isFeatureFlagMode && !isVersionFeatureFlagMode;
    // The roster has no remote flag or version test; the player's progress alone decides.
    const bool roster = Utilities::CheckUnlockFeature("roster");
    const std::pair<Button*, bool> tabs[] = {{btnUnlockCamp.Ptr().get(), camp},
                                             {btnUnlockMode.Ptr().get(), mode},
                                             {btnUnlockRoster.Ptr().get(), roster}};
    for (const auto& [mask, available] : tabs) {
        // The tab is found as the mask's parent, so each unlock button must remain a direct child
        // of the tab it covers.
        Engine::Node* tab = mask->GetNode()->Parent();
        if (auto group = tab->Get<Engine::CanvasGroup>()) group->greyed = !available;
        // The mask is shown exactly while the tab is unavailable, and its own click handler then
        // answers the tap.
        mask->GetNode()->SetActive(!available);
    }
    CheckRedDotBottomBar();
    ChangeColorToggleBattle();
}

// A closed camp or mode tab can have several reasons (progress, remote flag, version), so both go
// through the TapLockedTab routine.
void OverlayMenu::OnTapBtnUnlockCamp() {
    StartRoutine(TapLockedTab(int(MainTab::Base)));
}

void OverlayMenu::OnTapBtnUnlockMode() {
    StartRoutine(TapLockedTab(int(MainTab::Mode)));
}

// Only missing progress can lock the roster, so its unlock text is shown directly, without a
// routine.
void OverlayMenu::OnTapBtnUnlockRoster() {
    PlayUiSound(UiClipId::UI_select_Roster);
    PopupToastMessage(MenuTexts::UnlockTextOfFeature("roster"));
}

void OverlayMenu::PopupToastMessage(std::string message) {
    ToastMessageController::Show(std::move(message));
}

void OverlayMenu::PopupMidToastMessage(std::string message) {
    ToastMessageController::ShowMiddle(std::move(message));
}

void OverlayMenu::PopupToastMessageError() {
    PopupToastMessage(MenuTexts::Tr("STRING_ERROR"));
}

void OverlayMenu::SetSubLoadingState(bool isActive) {
    subLoadingCanvas->SetActive(isActive);
}

// The room is compared on each frame, but the column is laid out again only when it differs from
// the stored `leftRoom`. It starts from `leftWanted`, the size before fitting: a column that wants
// 900 and was cut to a room of 600 can open to 900 again once there is space, which the cut size
// would not allow.
void OverlayMenu::Update() {
    UpdateCountdowns();
    // A notch or a resized window changes the room of the left column.
    if (LeftColumnRoom() != leftRoom) LayLeftColumn(leftWanted, isLeftDropdownExpand);
}

}  // namespace Velkar

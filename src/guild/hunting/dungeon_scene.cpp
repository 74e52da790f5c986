/*
 * Runs the hunting screen's life cycle and its button actions. OnActive and OnTopView connect the
 * guild signals and start a coroutine that checks the day with input held off. The opening then
 * runs Init once, takes the page from the passed data and draws it, while a return redraws unless
 * preventRefresh is set. Many handlers set that flag before opening a popup, so the next return
 * leaves the page alone. Opening the team boss and buying a ticket store the server's answer in
 * the saved guild before they redraw. All of it shares currentBossStatus and bossId with the
 * drawing methods.
 */
#include "guild/hunting/dungeon_scene.h"
#include "net/endpoints/modes/guild_boss_requests.h"

#include <chrono>

#include "battle/modes/mode_battle_screens.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/ui/input/pointer_target.h"
#include "engine/values/number.h"
#include "guild/hunting/boss_skills.h"
#include "guild/hunting/guild_boss_popups.h"
#include "guild/hunting/twisted_realm_popups.h"
#include "guild/screens/guild_screen_util.h"
#include "guild/service/guild_manager.h"
#include "heroes/skills/popup_skill_tool_tip.h"
#include "heroes/stand/hero_stand.h"
#include "net/request/server_manager.h"
#include "net/time/time_manager.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/guild/guild_boss_config.h"
#include "records/guild/guild_config.h"
#include "records/guild/guild_core_wire.h"
#include "records/guild/guild_save.h"
#include "records/shop/shop_enums.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "screens/overlay/toast_message.h"
#include "screens/popups/popup_message.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/battle_model/lobby_data.h"
#include "services/locale/localization_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "services/reddot/reddot_name.h"
#include "services/reddot/reddot_support.h"
#include "shop/purchase/popup_confirm_purchase.h"
#include "shop/screen/scene_iap.h"
#include "widgets/common/day_refresh.h"
#include "widgets/items/all_item_view.h"
#include "widgets/popups/info_scene.h"

namespace Velkar {

namespace {

using GuildScreens::Tr;
using GuildScreens::TrFormat;

const ConfigAll* Config() {
    return GameData::TryConfig();
}

// The flag is true for the failure text that LeaveWithNotice passes on, and false for the string
// key that ChallengeBoss passes.
std::shared_ptr<PopupMessage::MessageData> NoticeData(std::string message, bool translated) {
    auto data = PopupMessage::Notice(std::move(message), translated);
    return data;
}

}  // namespace

// ---- Guild values ---------------------------------------------------------------------------

GuildData* DungeonScene::SavedGuild() {
    // Hands out a raw pointer into the save, so callers fetch it where they need it and again
    // after a co_await instead of keeping it.
    User* save = GameData::TrySave();
    return save != nullptr && save->guild ? save->guild.Get() : nullptr;
}

GuildManager* DungeonScene::GuildDataHandler() {
    return GuildManager::TryInstance();
}

// Without a guild manager or guild info the points count as 0, so the callers need no null test of
// their own.
float DungeonScene::ActivityPoint() const {
    const GuildManager* guild = GuildDataHandler();
    const auto info = guild ? guild->MyGuildInfo() : nullptr;
    return info ? static_cast<float>(info->activityPoint) : 0.0F;
}

// Without configuration the requirement is 0, which any non-negative number of points meets.
int DungeonScene::OpenGuildTeamBossPoint() {
    const ConfigAll* config = Config();
    return config && config->GuildConstant ? config->GuildConstant->openGuildTeamBossPoint : 0;
}

// A player whose member info is not there counts as an ordinary member and gets the closed button.
bool DungeonScene::IsGuildLeader() const {
    const GuildManager* guild = GuildDataHandler();
    const auto me = guild ? guild->MyInfo() : nullptr;
    return me && me->role == GuildRole::LEADER;
}

// ---- Activation -----------------------------------------------------------------------------

void DungeonScene::OnAwake() {
    // A drag over the boss turns it.
    auto turn = bossStand->GetNode()->Get<Engine::PointerHandlers>();
    // Reuses handlers already on the node and adds the component only when there is none.
    if (!turn) turn = bossStand->GetNode()->Add<Engine::PointerHandlers>();
    turn->onDrag = [this](const Engine::PointerEvent& e) {
        // Only the horizontal movement counts: a drag of 50 units turns the model by 20.
        bossStand->Turn(e.delta.x * kTurnPerUnit);
    };
    btnBack->onClick = [this] { OnKeyBack(); };
    activeSkillButton->onClick = [this] { OnActiveSkillButtonClicked(); };
    passiveSkillButton0->onClick = [this] { OnPassiveSkillButtonClicked(0); };
    passiveSkillButton1->onClick = [this] { OnPassiveSkillButtonClicked(1); };
}

// Both signal connections are made and dropped together, so testing the first one is enough. The
// test matters because OnActive and OnTopView both call this; without it a second call would
// connect again.
void DungeonScene::Listen(bool on) {
    if (!on) {
        activityConnection.Disconnect();
        openConnection.Disconnect();
        return;
    }
    if (activityConnection.IsConnected()) return;
    // The guild's points and a pushed opening redraw the team boss page while it shows.
    activityConnection =
        GuildManager::OnChangeActivityPoint().Connect([this](int) { RefreshIfAtTeamBoss(); });
    openConnection =
        GuildManager::OnOpenTeamBoss().Connect([this](std::int64_t) { RefreshIfAtTeamBoss(); });
}

// A hidden page does not redraw on guild signals; OnTopView connects them again.
void DungeonScene::OnHidden() {
    Listen(false);
    Controller::OnHidden();
}

// The connected lambdas hold this object's address, so they must be disconnected before it goes,
// even if the screen was never hidden first.
void DungeonScene::OnObjectDestroyed() {
    Listen(false);
    Controller::OnObjectDestroyed();
}

// The signals are connected before Activate has finished its day check, so one can arrive before
// Init has run. Without the isInitialized test ShowBoss would then draw with an empty cell list.
void DungeonScene::RefreshIfAtTeamBoss() {
    if (currentBossStatus == BossStatus::TeamBoss && isInitialized) ShowBoss();
}

// Runs once per screen object, guarded by isInitialized in Activate. A second run would drop the
// reward cells already cloned from the list and append the boss ids again.
void DungeonScene::Init() {
    logButton->onClick = Call(&DungeonScene::OnLogButtonClicked);
    challengeButton->onClick = Call(&DungeonScene::ChallengeBoss);
    quickButton->onClick = Call(&DungeonScene::OnQuickBattleClicked);
    exhaustedButton->onClick = [this] { OnExhaustedButtonClicked(); };
    rightArrow->onClick = [this] { SwitchToNextBoss(); };
    leftArrow->onClick = [this] { SwitchToPreviousBoss(); };
    quickLockedButton->onClick = [this] { OnQuickBattleDeactiveClicked(); };
    closedButton->onClick = Call(&DungeonScene::OnClosedButtonClicked);
    nextBossButton->onClick = Call(&DungeonScene::OnClickedNextBoss);
    rewardsButton->onClick = Call(&DungeonScene::OnClickedRewards);
    bountyButton->onClick = Call(&DungeonScene::OnClickedBounty);
    openButton->onClick = Call(&DungeonScene::OnOpenButtonClicked);
    infoButton->onClick = [this] { OnClickBtnInfo(); };
    useDiamondButton->onClick = Call(&DungeonScene::OnUseDiamondClicked);
    // The template serves as the first visible cell; ShowRewards clones it when more are needed.
    inventoryItemList = {rewardItemTemplate.Ptr()};
    if (const ConfigAll* config = Config()) {
        for (const auto& row : config->DungeonBossConfig)
            if (row) allBossIds.push_back(row->bossId);
    }
    isInitialized = true;
}

// The base class gets its own copy of the pointer before it is moved into Activate. The task is
// not awaited, so this returns while the opening may still be waiting on the day check.
void DungeonScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    Listen(true);
    (void)Activate(std::move(data));
}

// An empty string from the check means success. On failure the notice has been shown and the
// screen left before false is returned, so callers must stop at once and not draw.
Engine::Task<bool> DungeonScene::CheckDay() {
    std::string failure = co_await DayRefresh::Check();
    if (failure.empty()) co_return true;
    co_await LeaveWithNotice(failure);
    co_return false;
}

// The message is taken by value, so the coroutine owns its text across the await.
Engine::Task<> DungeonScene::LeaveWithNotice(std::string message) {
    // The player reads why before the screen goes.
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupMessage::kScene),
                                                    NoticeData(std::move(message), true));
    OnKeyBack();
}

// The order matters: the day check comes before anything is drawn, Init before the first Refresh,
// and the status before both Refresh and the open test, which read it.
Engine::Task<> DungeonScene::Activate(std::shared_ptr<Data> data) {
    // The cast gives null when no data or data of another type was passed; the page then starts at
    // the solo boss.
    dungeonSceneData = std::dynamic_pointer_cast<DungeonSceneData>(data);
    CanvasEventsOff inputOff(this);
    if (!co_await CheckDay()) co_return;
    // Input comes back as soon as the check has passed and does not wait for the drawing.
    inputOff.Release();
    if (auto* menu = IOverlayMenu::TryInstance()) menu->ChangeShowSetting(OverlayShowSetting::None);
    ModeBattleScreens::Current().SetBattleCamera(false);
    // A new opening starts clean: a flag left from an earlier visit would swallow the first
    // return's redraw, and the countdown gets its full number of retries again.
    preventRefresh = false;
    retryAttempt = 0;
    if (!isInitialized) Init();
    currentBossStatus =
        dungeonSceneData ? dungeonSceneData->currentBossStatus : BossStatus::SoloBoss;
    Refresh();
    if (IsTeamBossOpenning()) {
        if (auto* support = ReddotSupport::TryInstance())
            support->SaveReddotToDay(ReddotName::GuildHuntingOpenTeamBoss);
    }
    // Set last, once the page is drawn; an opening that failed the day check does not get here.
    IsAsyncComplete = true;
}

void DungeonScene::OnTopView() {
    Controller::OnTopView();
    Listen(true);
    (void)ReturnToTop();
}

// The day is checked on every return, even when the redraw will be skipped.
Engine::Task<> DungeonScene::ReturnToTop() {
    ModeBattleScreens::Current().SetBattleCamera(false);
    CanvasEventsOff inputOff(this);
    if (!co_await CheckDay()) co_return;
    inputOff.Release();
    // The flag works once. After a skill tooltip sets it, the next return clears it and keeps the
    // page as it is; the return after that redraws, unless another handler has set it again.
    if (preventRefresh) {
        preventRefresh = false;
        co_return;
    }
    Refresh();
}

// The guild music is put back before leaving. The notice after a failed day check and the error
// after a failed ticket purchase leave through here as well.
void DungeonScene::OnKeyBack() {
    if (auto* sound = SoundManager::TryInstance()) sound->SetBgm(BgmId::Guild);
    Controller::OnKeyBack();
}

// ---- Plain buttons --------------------------------------------------------------------------

void DungeonScene::OpenSkillTip(const std::string& skillId) {
    // Set before the popup opens, so the flag is already in place whenever the return comes.
    preventRefresh = true;
    BossSkills::OpenTip(skillId);
}

void DungeonScene::OnActiveSkillButtonClicked() {
    const Ref<DungeonBossConfig> row = BossSkills::Row(bossId);
    if (row) OpenSkillTip(row->skillId);
}

// The index is tested against the current boss's list, so a button without a passive behind it
// does nothing.
void DungeonScene::OnPassiveSkillButtonClicked(int index) {
    const std::vector<std::string> passives = PassiveSkills();
    if (index >= 0 && index < static_cast<int>(passives.size()))
        OpenSkillTip(passives[static_cast<std::size_t>(index)]);
}

void DungeonScene::OnClickBtnInfo() {
    preventRefresh = true;
    PlayUiSound(UiClipId::UI_tap);
    auto data = std::make_shared<PopupInfoData>();
    data->contentLocalizedKey = currentBossStatus == BossStatus::TwistedRealm
                                    ? "STRING_TWISTED_REALM_INFO"
                                    : "POPUP_DUNGEON_INFO";
    (void)SceneManager::Instance().Popup(std::string(InfoScene::kScene), data);
}

void DungeonScene::OnExhaustedButtonClicked() {
    // Without a time manager the clock reads 0, and a reset time already past is held at 0, so the
    // notice never shows a negative wait.
    const std::int64_t now =
        TimeManager::HasInstance() ? TimeManager::Instance().GetUnixUtcGuildNow() : 0;
    const std::int64_t left = std::max<std::int64_t>(
        0, GuildBossBattleHandler::GetResetBossTime(currentBossStatus) - now);
    // Milliseconds become whole minutes: 5,430,000 gives 90, shown as 1 hour and 30 minutes.
    const std::int64_t minutes = left / 60'000;
    std::string text =
        Engine::FormatText(Tr("STRING_FIGHT_AGAIN"), (minutes / 60) % 24, minutes % 60);
    // Only the team boss can be opened again with activity points, so only its notice mentions
    // them.
    if (currentBossStatus == BossStatus::TeamBoss)
        text += "\n" + Tr("STRING_USE_ACTIVIY_POINT_TO_OPEN");
    ToastMessageController::ShowMiddle(std::move(text));
}

void DungeonScene::OnQuickBattleDeactiveClicked() {
    ToastMessageController::ShowMiddle(Tr("STRING_UNLOCK_QUICK_BATTLE"));
}

// ---- Flows ----------------------------------------------------------------------------------

Engine::Task<> DungeonScene::ChallengeBoss() {
    SceneManager& screens = SceneManager::Instance();
    if (GuildBossBattleHandler::GetCurrentUsedTicket(currentBossStatus) <
        GuildBossBattleHandler::GetMaxTicket(currentBossStatus)) {
        auto lobby = std::make_shared<LobbyViewData>(
            GuildBossBattleHandler::GetBattleState(currentBossStatus));
        // The lobby data starts from the battle state of this page's kind; the boss id then fills
        // both the boss and the stage field.
        lobby->bossId = bossId;
        lobby->IdStage = bossId;
        lobby->IsNeedLoadMap = false;
        lobby->IsRetry = false;
        co_await screens.AsyncView(std::string(kLobbyBattleScene), true, lobby);
        co_return;
    }
    co_await screens.PopupAndClose(std::string(PopupMessage::kScene),
                                   NoticeData("STRING_NOT_ENOUGH_DUNGEON_TICKET", false));
}

Engine::Task<> DungeonScene::OnQuickBattleClicked() {
    preventRefresh = true;
    auto data = std::make_shared<PopupGuildBossRaid::PopupGuildBossRaidData>();
    data->bossStatus = currentBossStatus;
    // Counted at the tap: with 1 of 3 tickets used, the popup is given 2.
    data->remainTicket = GuildBossBattleHandler::GetMaxTicket(currentBossStatus) -
                         GuildBossBattleHandler::GetCurrentUsedTicket(currentBossStatus);
    co_await SceneManager::Instance().Popup(std::string(PopupGuildBossRaid::kScene), data);
}

Engine::Task<> DungeonScene::OnLogButtonClicked() {
    preventRefresh = true;
    auto data = std::make_shared<PopupGuildBossLog::PopupGuildBossLogData>();
    data->bossStatus = currentBossStatus;
    co_await SceneManager::Instance().Popup(std::string(PopupGuildBossLog::kScene), data);
}

// Shared by the leader's open button and the members' closed button; isLeader tells the popup
// which of them it serves. The points are truncated as in UpdateInfoText, so both show the same
// number.
std::shared_ptr<Data> DungeonScene::OpenBossData() const {
    auto data = std::make_shared<PopupOpenBossEvent::PopupData>();
    data->isLeader = IsGuildLeader();
    data->activityPoint = Engine::TruncateToInt(ActivityPoint());
    data->maxActivityPoint = OpenGuildTeamBossPoint();
    return data;
}

Engine::Task<> DungeonScene::OnOpenButtonClicked() {
    preventRefresh = true;
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupOpenBossEvent::kScene), OpenBossData());
    // A popup closed without an answer is treated like a refusal, and no request is sent.
    if (!answer || answer->Result != ReturnedData::YES) co_return;
    // Taken after the popup has closed, so the popup itself can still be used; it covers the
    // request and the redraw.
    const CanvasEventsOff inputOff(this);
    const auto response = co_await GuildBossRequests::OpenGuildTeamBoss();
    if (!response.Failed()) {
        // A request can get through and still be refused: the status text then goes to a toast,
        // while a failed request gets the error box.
        if (response.status == "SUCCESS") {
            if (GuildManager* guild = GuildDataHandler())
                if (const auto info = guild->MyGuildInfo())
                    info->endTeamBossTime = response.endTime;
            // The end time is written to both the guild manager's info and the saved guild before
            // Refresh, so the redraw finds them in agreement.
            if (GuildData* saved = SavedGuild()) saved->endTeamBossTime = response.endTime;
            Refresh();
        } else {
            ToastMessageController::ShowMiddle(response.status);
        }
    } else {
        co_await ServerManager::Instance().ShowErrorBox(response);
    }
}

// The answer is not read, as a member cannot open the boss from here. The flag stays unset, so the
// next return redraws the page.
Engine::Task<> DungeonScene::OnClosedButtonClicked() {
    co_await SceneManager::Instance().Popup(std::string(PopupOpenBossEvent::kScene),
                                            OpenBossData());
}

Engine::Task<> DungeonScene::OnUseDiamondClicked() {
    preventRefresh = true;
    const ConfigAll* config = Config();
    if (!config || !config->GuildConstant) co_return;
    // Copied by value, so the cost shown does not depend on the configuration pointer across the
    // awaits.
    const Item cost = config->GuildConstant->resetTwistedTicketCost;
    auto data = std::make_shared<PopupConfirmPurchase::ConfirmPurchaseData>();
    data->itemId = cost.itemId;
    data->itemCount = cost.number;
    data->messageKey = TrFormat("STRING_TWISTED_REALM_USE_DIAMOND_DESCRIPTION",
                                {Engine::FormatNumber(cost.number, "")});
    // messageKey already holds finished text with the price filled in, so the popup must not look
    // it up as a key.
    data->isUseLocalize = false;
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupConfirmPurchase::kScene), data);
    if (!answer || answer->Result != ReturnedData::YES) co_return;
    ServerManager& server = ServerManager::Instance();
    const auto response = co_await GuildBossRequests::BuyTwistedBossTicket();
    if (response.Failed()) {
        co_await server.ShowErrorBox(response);
        // After a failed purchase the screen is left once the player has closed the error box,
        // without redrawing the tickets.
        OnKeyBack();
        co_return;
    }
    server.HandleRewardResponse(response);
    // The count comes from the server's response, not from local arithmetic, and is stored before
    // the buttons are redrawn. The flag set above blocks the general redraw, so this method
    // updates the tickets itself.
    if (GuildData* guild = SavedGuild()) guild->twistedBossTicket = response.twistedBossTicket;
    ShowTicketsAndButtons();
}

Engine::Task<> DungeonScene::OnClickedBounty() {
    preventRefresh = true;
    PlayUiSound(UiClipId::UI_pop);
    AnalyticManager::AnalyticsSelectContent("f_twisted_boss_battle_pass",
                                            "f_twisted_boss_battle_pass");
    auto data = std::make_shared<SceneIAPData>();
    data->openShipType = MerchantShipType::Battle;
    data->openShopType = ShopType::TwistedBountyPremium;
    co_await SceneManager::Instance().AsyncView(std::string(SceneIAP::kScene), true, data);
}

Engine::Task<> DungeonScene::OnClickedRewards() {
    preventRefresh = true;
    PlayUiSound(UiClipId::UI_pop);
    // Stays open until the popup call has completed and is then ended explicitly.
    LoadingSession loading;
    auto data = std::make_shared<PopupTwistedRealmReward::TwistedRealmReward>();
    // Without a saved guild the popup still opens, with the default values of its data.
    if (GuildData* guild = SavedGuild()) {
        const Ref<DungeonDamageRecord> record =
            GuildBossBattleHandler::GetCurrentDataOfTwistedBoss(*guild);
        // The boss id is taken from the saved guild and not from the page's bossId, so it comes
        // from the same record as the damage and the rank.
        data->bossId = guild->currentTwistedBoss;
        data->highestDamage = record->damage;
        data->currentRank =
            GuildBossBattleHandler::GetCurrentRankForTwistedBoss(record->levelReward);
    }
    co_await SceneManager::Instance().Popup(std::string(PopupTwistedRealmReward::kScene), data);
    loading.End();
}

Engine::Task<> DungeonScene::OnClickedNextBoss() {
    preventRefresh = true;
    const CanvasEventsOff inputOff(this);
    PlayUiSound(UiClipId::UI_pop);
    auto data = std::make_shared<PopupTwistedRealmNextBoss::NextBossViewData>();
    data->bossId = bossId;
    // The reset time of the current boss doubles as the start of the next one.
    data->next_boss_time = GuildBossBattleHandler::GetResetBossTime(currentBossStatus);
    co_await SceneManager::Instance().Popup(std::string(PopupTwistedRealmNextBoss::kScene), data);
}

// Called when the countdown ends. If the new reset time is also past, the refreshed page can end
// its countdown at once and come back here, so the attempts are limited.
Engine::Task<> DungeonScene::OnResetTwistedBossTime() {
    // With a limit of 2, calls that find the counter at 0, 1 or 2 go on. The fourth logs and stops
    // without Refresh, so no new countdown starts until Activate resets the counter.
    if (retryAttempt > kMaxTwistedRetries) {
        Engine::LogError(Engine::LogChannel::General,
                         "Cheat Time Server => Should Use another account");
        co_return;
    }
    // Counted before the day check, so a check that fails uses up an attempt too.
    ++retryAttempt;
    CanvasEventsOff inputOff(this);
    if (!co_await CheckDay()) co_return;
    inputOff.Release();
    Refresh();
}

}  // namespace Velkar

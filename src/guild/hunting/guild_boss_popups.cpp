/*
 * Drives the guild hunting popups, from the data they are opened with to the answer or the next
 * scene. Each popup copies its typed data in OnActive, fills its bound widgets and sets
 * IsAsyncComplete. A confirmed raid closes its own popup, builds a result and opens the result
 * popup with it, so fights and raids end in the same view. That view and the rows of the log both
 * lead on to the combat report scene. The save is shared state reached through GameData::TrySave,
 * which may give null, and server calls run as coroutines.
 */
#include "guild/hunting/guild_boss_popups.h"
#include "net/endpoints/modes/guild_boss_requests.h"
#include "net/endpoints/shop/store_requests.h"

#include <algorithm>
#include <cmath>

#include "battle/report/combat_report_rules.h"
#include "battle/report/lobby_analytics.h"
#include "core/local/local_save_support.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/values/number.h"
#include "guild/screens/guild_screen_util.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "records/guild/guild_save.h"
#include "records/modes/modes_save.h"
#include "records/shop/store_wire.h"
#include "screens/common/label_text.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_events.h"
#include "services/analytics/analytic_manager.h"
#include "services/battle_model/battle_services.h"
#include "services/tutorial/tutorial_manager.h"
#include "shop/features/first_purchase_gift.h"
#include "shop/offers/trigger_offers.h"
#include "widgets/avatar/avatar_ui.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/overlay/overlay_popup.h"

namespace Velkar {

namespace {

using GuildScreens::Tr;
using GuildScreens::TrFormat;

std::string N0(std::int64_t value) {
    return Engine::FormatNumber(value, "N0");
}

// Null when there is no save or the save has no guild, so callers test it. The pointer is borrowed
// from the save; the raid fetches it again after its request instead of holding it across the
// wait.
GuildData* SavedGuild() {
    User* save = GameData::TrySave();
    return save != nullptr && save->guild ? save->guild.Get() : nullptr;
}

}  // namespace

// ---- Result -------------------------------------------------------------------------------

void PopupResultBattleGuildBoss::OnAwake() {
    logButton->onClick = Call(&PopupResultBattleGuildBoss::OnLogButtonClicked);
    btnClose->onClick = [this] { OnBgButtonClicked(); };
    // The template only serves as the source of the cells that ShowRewards fills, so it stays
    // hidden itself.
    rewardTemplate->GetNode()->SetActive(false);
    // Keys are twisted boss ids as the result carries them, values are the character ids whose
    // icon is shown. An id outside this table gets no portrait.
    bossMaping.Set("B2", "LB01");
    bossMaping.Set("B1", "LH10");
    bossMaping.Set("B4", "LT01");
}

// An unknown id is logged and gives nullopt instead of an empty string, which lets OnActive hide
// the picture rather than ask for an icon that has no name.
std::optional<std::string> PopupResultBattleGuildBoss::BossIdMapping(
    const std::string& inputString) const {
    if (const auto* hero = bossMaping.Find(inputString)) return *hero;
    Engine::LogWarning(Engine::LogChannel::General, "No mapping found for {}", inputString);
    return std::nullopt;
}

void PopupResultBattleGuildBoss::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    // Data of another type, or none, leaves popupData as it was. It starts as a default object and
    // is never set to null, so the dereference below holds.
    if (auto given = std::dynamic_pointer_cast<PopupData>(data)) popupData = std::move(given);
    const PopupData& result = *popupData;
    if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->remindTutorial = false;
    if (auto* sound = SoundManager::TryInstance()) sound->StopBgm();
    BattleSounds::TeamGroupsOff();
    PlayUiSound(UiClipId::victory);
    // Copied only when the result carries an offer; otherwise the one already in the save stays.
    if (result.flashSale) {
        if (User* save = GameData::TrySave()) save->flashSale = result.flashSale;
    }
    // A twisted result has no chest and no rewards, only the portrait and the damage lines. The
    // two branches below set opposite sides of the same nodes.
    const bool twisted = result.battleState == BattleState::TwistedBoss;
    chestGroup->SetActive(!twisted);
    rewardGroup->SetActive(!twisted);
    portraitFrame->SetActive(twisted);
    if (twisted) {
        ShowDamageUI();
        // This branch does not go through HandleRaidUI, so it sets the raid text and the log
        // button itself.
        raidGroup->SetActive(false);
        logButton->GetNode()->SetActive(true);
        const auto hero = BossIdMapping(result.bossId);
        IconManager* icons = IconManager::TryInstance();
        // Null when the id has no mapping, the icon manager is absent or it has no such icon. In
        // each case the image node is switched off so that no stale picture shows.
        const Engine::Sprite* portrait = hero && icons ? icons->GetCharacterIcon(*hero) : nullptr;
        milestoneImage->GetNode()->SetActive(portrait != nullptr);
        if (portrait) milestoneImage->SetSprite(*portrait);
    } else {
        HideDamageUI();
        ShowRewards(result.dictReward);
        HandleRaidUI(result.isRaid, result.raidCount);
        txtChestCount->SetText(std::to_string(result.milestone));
        const Engine::Sprite* chest =
            GuildBossBattleHandler::GetChestSprite(static_cast<int>(result.milestone));
        milestoneImage->GetNode()->SetActive(chest != nullptr);
        if (chest) milestoneImage->SetSprite(*chest);
    }
    // The chest's threshold on the ladder of the boss this result is of: a raid on one page
    // after a fight against another kind still measures its damage on its own page's ladder.
    const int threshold = GuildBossBattleHandler::GetMaxHealth(
        GuildBossBattleHandler::GetBossStatus(result.battleState),
        static_cast<int>(result.milestone));
    // A threshold of 0 (no milestone rows) shows a full bar.
    const float filled =
        threshold > 0 ? static_cast<float>(result.damageDealt) / static_cast<float>(threshold)
                      : 1.0F;
    // The bar's length is the right anchor of the fill, as a share of its parent. Damage 150
    // against a threshold of 200 gives 0.75; 300 against 200 gives 1.5 and is clamped to 1, while
    // the text below still shows the real 300/200.
    auto fill = progressFill->Get<Engine::RectTransform>();
    fill->SetAnchorMax({std::clamp(filled, 0.0F, 1.0F), 1.0F});
    // With no damage the share is 0 and the fill is hidden altogether, so no sliver of a
    // zero-width image is left.
    progressFill->SetActive(filled > 0);
    txtProgress->SetText(N0(result.damageDealt) + "/" + N0(threshold));
    // A raid repeats stored damage without a battle, so it sends no end-of-battle event.
    if (!result.isRaid) AnalyticEndBattle();
    AnalyticEarnCurrency(result.dictReward, "f_battle_boss", false);
    // The counters are a side matter: an exception from the local store is logged and dropped
    // here, otherwise it would skip the steps below and IsAsyncComplete would stay unset.
    try {
        LocalSaveSupport::AddIntData(LocalSaveKey::EndAnyBattle, 1);
        const TutorialManager* tutorial = TutorialManager::Instance();
        if (tutorial && tutorial->IsFeatureTutorialCompleted("gacha"))
            LocalSaveSupport::AddIntData(LocalSaveKey::EndAnyBattleAfterGacha, 1);
    } catch (const std::exception& error) {
        Engine::LogDebug(Engine::LogChannel::General, "battle counters not stored: {}",
                         error.what());
    }
    if (auto* gift = FirstPurchaseGiftLocalData::TryInstance()) gift->CheckShowAfterWinDungeon();
    (void)RefreshBattlePass();
    (void)TriggerOffers::CheckAddTriggerOffer();
    LocalSaveSupport::CheckAppearTrigger = true;
    LocalSaveSupport::CheckPiggyBankTrigger = true;
    // Set without waiting for the battle pass refresh started above. Its answer goes to the save
    // and touches nothing in this popup.
    IsAsyncComplete = true;
}

// Without a server, on a failed answer or on one without a pass, the save keeps its old pass. The
// save is looked up only after the wait, so no pointer to it is held while the request runs.
Engine::Task<> PopupResultBattleGuildBoss::RefreshBattlePass() {
    if (!ServerManager::HasInstance()) co_return;
    const auto answer = co_await StoreRequests::RefreshBattlePass({});
    // The fight counts for the pass; the save keeps the pass the server now has.
    if (answer.Failed() || !answer.battlePass) co_return;
    if (User* save = GameData::TrySave()) save->battlePass = answer.battlePass;
}

// Takes its figures from popupData, so OnActive has to store the new data before calling this.
void PopupResultBattleGuildBoss::ShowDamageUI() {
    const PopupData& result = *popupData;
    damageGroup->SetActive(true);
    txtHighestDamage->SetText(TrFormat("STRING_HIGHEST_DAMAGE_THIS_ROUND",
                                       {GuildBossBattleHandler::FormatDamage(result.damageDealt)}));
    txtNextRank->SetText(
        TrFormat("STRING_TWISTED_REALM_MASTERY_LEVEL", {std::to_string(result.nextRank)}));
    // The top of the ladder has nothing further to reach.
    txtNextMilestone->SetText(
        result.nextDamageMilestone.empty()
            ? Tr("STRING_MAX_LEVEL")
            : TrFormat("STRING_TWISTED_REALM_MASTERY_NEXT_DAME", {result.nextDamageMilestone}));
}

void PopupResultBattleGuildBoss::HideDamageUI() {
    damageGroup->SetActive(false);
}

// Turns the map into a list, one cell per entry in the map's order. The cells become children of
// the template's parent, so the template must have one. They stay in rewardPool for the next call.
void PopupResultBattleGuildBoss::ShowRewards(const DicItem& dictReward) {
    std::vector<Item> items;
    for (const auto& [id, amount] : dictReward) {
        Item item;
        item.itemId = id;
        item.number = amount;
        items.push_back(std::move(item));
    }
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        rewardPool, rewardTemplate.Ptr(), *rewardTemplate->GetNode()->ParentPtr(), items,
        [](AllItemView& cell, const Item& item) { cell.Init(item.itemId, item.number); });
}

std::size_t PopupResultBattleGuildBoss::ShownRewards() const {
    // A twisted result switches the whole group off without touching the pool, so cells of an
    // earlier result may still be marked active. The group is therefore asked first.
    if (!rewardGroup->ActiveSelf()) return 0;
    return static_cast<std::size_t>(
        std::count_if(rewardPool.begin(), rewardPool.end(),
                      [](const auto& cell) { return cell->GetNode()->ActiveSelf(); }));
}

// The log button and the raid text exclude each other, since a raid has no fight to report on. The
// label is written only for a raid; otherwise its group is hidden and its old text does not
// matter.
void PopupResultBattleGuildBoss::HandleRaidUI(bool isRaid, int raidCount) {
    raidGroup->SetActive(isRaid);
    logButton->GetNode()->SetActive(!isRaid);
    if (isRaid) txtRaid->SetText(TrFormat("STRING_RAID_REWARD_DES", {std::to_string(raidCount)}));
}

void PopupResultBattleGuildBoss::OnBgButtonClicked() {
    // Names the base class on purpose: this popup's own OnKeyBack calls this method, so an
    // unqualified call would recurse without end. The close button and the back key both arrive
    // here.
    Controller::OnKeyBack();
    if (auto* sound = SoundManager::TryInstance()) {
        // OnActive stopped the music and started the victory clip; closing undoes both, also when
        // the clip is still playing.
        sound->SetBgm(BgmId::ShadowHunt);
        sound->StopUiSound(UiClipId::victory, this);
    }
    BattleSounds::TeamGroupsOff();
}

Engine::Task<> PopupResultBattleGuildBoss::OnLogButtonClicked() {
    const PopupData& result = *popupData;
    // Against a boss the player's side is measured by the damage of the fight, not its power.
    auto report = std::make_shared<PopupCombatReportData>(
        GetDetailCombatReportData(result.listAllCharacter, "", true, result.damageDealt,
                                  result.totalEnemyCp, result.battleState));
    // The first enemy stands for the boss. Its id, for example LB01, gives the text key
    // CHARACTER_LB01 and the avatar CHAR_LB01. With no enemy listed the defender keeps what the
    // report was built with.
    if (!report->ListReportEnemy.empty()) {
        const std::string& boss = report->ListReportEnemy.front().CharModel.IdInConfig;
        report->NicknameDefender = Tr("CHARACTER_" + boss);
        report->AvatarDefender = "CHAR_" + boss;
    }
    co_await SceneManager::Instance().Popup(std::string(kCombatReportScene), report);
}

void PopupResultBattleGuildBoss::AnalyticEndBattle() {
    const User* save = GameData::TrySave();
    EventEndBattle event;
    event.level_name = "finish_ShadowHunt";
    // A boss fight is reported as a success whatever damage it did.
    event.success = true;
    // When the shared helper cannot fill the event, the enemy power comes from the result instead.
    // The save passed in may be null.
    if (!LobbyAnalytics::FillEndOfBattle(event, save, false)) {
        event.enemy_cp_end = popupData->totalEnemyCp;
    }
    AnalyticManager::LogEvent(event);
}

void PopupResultBattleGuildBoss::AnalyticEarnCurrency(const DicItem& reward,
                                                      std::string_view featureName, bool skipZero) {
    // Sends one event per entry. The zero test looks at the amount before it is cut to an integer.
    // The fight's result passes false and reports zero amounts too; the raid passes true and
    // leaves them out.
    for (const auto& [id, amount] : reward) {
        if (skipZero && amount == 0) continue;
        EventClaimCurrency event;
        event.virtual_currency_name = id;
        event.item_name = Tr("TOOLTIP_NAME_" + id);
        event.value = Engine::TruncateToInt(amount);
        event.feature_name = std::string(featureName);
        AnalyticManager::LogEvent(event);
    }
}

// ---- Raid ---------------------------------------------------------------------------------

void PopupGuildBossRaid::OnAwake() {
    okButton->onClick = Call(&PopupGuildBossRaid::OnOkButtonClicked);
    btnClose->onClick = [this] { OnKeyBack(); };
}

void PopupGuildBossRaid::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    if (auto given = std::dynamic_pointer_cast<PopupGuildBossRaidData>(data))
        viewData = std::move(given);
    txtOk->SetText(TrFormat("STRING_SWEEP", {std::to_string(viewData->remainTicket)}));
    GuildData* guild = SavedGuild();
    // Without a saved guild the last damage counts as 0. Otherwise the record for this boss kind
    // must exist, as it is dereferenced at once.
    const std::int64_t last =
        guild ? GuildBossBattleHandler::GetGuildBossData(*guild, viewData->bossStatus)->lastDamage
              : 0;
    txtPreviousDamage->SetText(N0(last));
    // Reset before the search, because OnOkButtonClicked hands this field to the result popup and
    // a search that finds nothing should not pass on the milestone of an earlier opening.
    milestone = 0;
    if (GuildBossBattleHandler::TryFindMilestone(viewData->bossStatus, 0, static_cast<float>(last),
                                                 milestone))
        txtPreviousRewards->SetText(Engine::FormatText("{0}", milestone));
    IsAsyncComplete = true;
}

void PopupGuildBossRaid::AnalyticEarnCurrency(const DicItem& reward) {
    PopupResultBattleGuildBoss::AnalyticEarnCurrency(reward, "f_using_consumable", true);
}

Engine::Task<> PopupGuildBossRaid::OnOkButtonClicked() {
    // Blocks input while the request runs, so that a second tap cannot start another raid with the
    // same tickets.
    CanvasEventsOff inputOff(this);
    ServerManager& server = ServerManager::Instance();
    const BossStatus status = viewData->bossStatus;
    // Every ticket left is one quick battle, and the result counts them.
    const int swept = viewData->remainTicket;
    // Any status other than TeamBoss goes out as a solo raid.
    response = status == BossStatus::TeamBoss
                   ? co_await GuildBossRequests::StartGuildTeamBossRaid()
                   : co_await GuildBossRequests::StartGuildSoloBossRaid();
    // Released by hand because this coroutine lives on through the error box and the result popup,
    // which need taps themselves.
    inputOff.Release();
    SceneManager::Instance().Close(kScene);
    // A failed raid ends here: no tickets are marked as used, no rewards are booked and no result
    // is shown.
    if (response.Failed()) {
        co_await server.ShowErrorBox(response);
        co_return;
    }
    // Only a raid the server ran spends the tickets.
    GuildBossBattleHandler::SetCurrentUsedTicket(status,
                                                 GuildBossBattleHandler::GetMaxTicket(status));
    AnalyticEarnCurrency(response.rewards);
    server.HandleRewardResponse(response);
    auto result = std::make_shared<PopupResultBattleGuildBoss::PopupData>();
    result->isRaid = true;
    result->raidCount = swept;
    result->battleState = GuildBossBattleHandler::GetBattleState(status);
    GuildData* guild = SavedGuild();
    // No battle ran, so the damage is the stored last damage. OnActive found the milestone from
    // the same record, which keeps the bar and the chest of the result in step.
    result->damageDealt =
        guild ? GuildBossBattleHandler::GetGuildBossData(*guild, status)->lastDamage : 0;
    result->milestone = milestone;
    result->dictReward = response.rewards;
    co_await SceneManager::Instance().Popup(std::string(PopupResultBattleGuildBoss::kScene),
                                            result);
}

// ---- Log ----------------------------------------------------------------------------------

void GuildBossLogView::OnAwake() {
    resultButton->onClick = Call(&GuildBossLogView::OnResultButtonClicked);
}

void GuildBossLogView::UpdateUI(const GuildBossLogResponseDto& data, BossStatus status) {
    // The whole entry is kept, not just the shown texts, because the combat report is built from
    // it later, when the button is tapped.
    log = data;
    bossStatus = status;
    txtName->SetText(data.name);
    txtDamage->SetText(ScreenTexts::WithColon(Tr("STRING_DAMAGE")) + " " + N0(data.damage));
    avatar->SetData(data.avatarId, 0, data.frameId);
}

std::shared_ptr<PopupCombatReportPvpData> GuildBossLogView::GetDetailCombatReportPvpData() const {
    auto data = std::make_shared<PopupCombatReportPvpData>();
    data->NicknameAttacker = log.name;
    data->AvatarAttacker = log.avatarId;
    auto report = std::make_shared<PvpReport>();
    // The member's fight is passed on as not won, whatever its damage.
    report->attackerWin = false;
    report->attackerReport = log.playerReports;
    report->defenderReport = log.enemyReports;
    data->Report = report;
    data->battleState = GuildBossBattleHandler::GetBattleState(bossStatus);
    // The boss id is the part of the first key before a dash or a space: LB01-0 gives LB01. A key
    // with neither is taken whole, since find_first_of then returns npos. Without enemy reports
    // the defender's name and avatar stay unset.
    if (!log.enemyReports.Empty()) {
        const std::string& key = log.enemyReports.KeyAt(0);
        const std::string boss = key.substr(0, key.find_first_of("- "));
        data->NicknameDefender = Tr("CHARACTER_" + boss);
        data->AvatarDefender = "CHAR_" + boss;
    }
    return data;
}

Engine::Task<> GuildBossLogView::OnResultButtonClicked() {
    co_await SceneManager::Instance().Popup(std::string(kCombatReportScene),
                                            GetDetailCombatReportPvpData());
}

void PopupGuildBossLog::OnAwake() {
    btnClose->onClick = [this] { OnKeyBack(); };
    logTemplate->GetNode()->SetActive(false);
}

void PopupGuildBossLog::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    if (const auto given = std::dynamic_pointer_cast<PopupGuildBossLogData>(data))
        bossStatus = given->bossStatus;
    (void)Load();
}

void PopupGuildBossLog::OnKeyBack() {
    Controller::OnKeyBack();
    PlayUiSound(UiClipId::UI_tap);
}

Engine::Task<> PopupGuildBossLog::Load() {
    // Rows, list and empty notice are all hidden before the request, so nothing from an earlier
    // load shows during the wait, nor behind the error box if it fails.
    for (const auto& cell : cells) cell->GetNode()->SetActive(false);
    scrollLogs->GetNode()->SetActive(false);
    emptyPanel->SetActive(false);
    ServerManager& server = ServerManager::Instance();
    // The twisted realm's request also names the boss; every status without a case of its own
    // reads the solo log.
    switch (bossStatus) {
        case BossStatus::TeamBoss:
            res = co_await GuildBossRequests::GetGuildTeamBossLogs();
            break;
        case BossStatus::TwistedRealm:
            res = co_await GuildBossRequests::GetGuildTwisedBossLogs(
                GuildBossBattleHandler::GetBossIDForTwistedReal());
            break;
        default:
            res = co_await GuildBossRequests::GetGuildSoloBossLogs();
            break;
    }
    // Set before the failure check, so whoever waits for the popup is freed on an error as well.
    // The popup then closes itself once the error box is done.
    IsAsyncComplete = true;
    if (res.Failed()) {
        co_await server.ShowErrorBox(res);
        SceneManager::Instance().Close(kScene);
        co_return;
    }
    // Null entries are dropped, and the empty notice goes by this list: three entries with one
    // null give two rows, and an answer of nothing but nulls counts as empty.
    std::vector<GuildBossLogResponseDto> logs;
    for (const auto& entry : res.logs)
        if (entry) logs.push_back(*entry);
    const BossStatus status = bossStatus;
    ContainerUtilities::UpdateContainer<GuildBossLogView, GuildBossLogResponseDto>(
        cells, logTemplate.Ptr(), *logTemplate->GetNode()->ParentPtr(), logs,
        [status](GuildBossLogView& cell, const GuildBossLogResponseDto& entry) {
            cell.UpdateUI(entry, status);
        });
    scrollLogs->GetNode()->SetActive(true);
    // Position 1 is the top, so the log starts at its first row however far it was scrolled
    // before.
    scrollLogs->SetVerticalNormalizedPosition(1);
    emptyPanel->SetActive(logs.empty());
}

std::size_t PopupGuildBossLog::ShownLogs() const {
    // Load hides old cells but keeps them in the pool, so only active ones count as shown.
    return static_cast<std::size_t>(std::count_if(
        cells.begin(), cells.end(), [](const auto& c) { return c->GetNode()->ActiveSelf(); }));
}

// ---- Team boss opening --------------------------------------------------------------------

void PopupOpenBossEvent::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(data);
    // Nothing is fetched, so the popup is ready at once, while Ask runs on until the player
    // answers.
    IsAsyncComplete = true;
    // Without data of the right type the notice falls back to a member's view with 0 of 0 points.
    auto given = std::dynamic_pointer_cast<PopupData>(data);
    (void)Ask(given ? std::move(given) : std::make_shared<PopupData>());
}

void PopupOpenBossEvent::OnKeyBack() {
    // Back counts as a tap on cancel, so Ask receives its answer and closes the scene on its usual
    // path.
    warningPanel->OnTapCancel();
}

Engine::Task<> PopupOpenBossEvent::Ask(std::shared_ptr<PopupData> data) {
    // Reaching the limit exactly is enough: 9000 of 9000 passes, 8999 does not.
    const bool enough = data->activityPoint >= data->maxActivityPoint;
    // The colour tag is put in front and not closed, so 4200 of 9000 turns red as a whole, both
    // numbers included.
    txtActivity->SetText(Engine::FormatText("{0}{1}/{2}", enough ? "" : "<color=red>",
                                            data->activityPoint, data->maxActivityPoint));
    const bool leader = data->isLeader;
    const int answer = co_await warningPanel->Show(
        Tr("STRING_OPEN_BOSS_EVENT"),
        Tr(leader ? "STRING_OPEN_BOSS_LEADER_DES" : "STRING_OPEN_BOSS_MEMBER_DES"),
        Tr("STRING_CONFIRMATION"), Tr(leader ? "STRING_CANCEL" : "STRING_CLOSE"), leader, true);
    // CHANGE stands for every outcome but one: cancelling, closing and confirming with too few
    // points. The last also tells the player why with a toast.
    int result = ReturnedData::CHANGE;
    if (answer == WarningPanel::kConfirmed) {
        if (enough) {
            result = ReturnedData::YES;
        } else {
            ToastMessageController::ShowMiddle(Tr("STRING_NOT_ENOUGH_ACTIVITY_POINT"));
        }
    }
    // Written before the scene closes, so that GetReturnedData holds the final answer by then.
    returnData->Result = result;
    SceneManager::Instance().Close(kScene);
}

}  // namespace Velkar

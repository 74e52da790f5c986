/*
 * Draws the guild's open shard requests and carries out giving, asking and looking up the history.
 * A server response becomes ViewData, Refresh turns that into rows keyed by requester, and a row's
 * tap comes back to the scene through the callback bound there. Successful donations and requests
 * end in RefreshAsync, which replaces viewData and redraws. BUSY_HANDLE names the call in
 * progress, so that OnEvent does not start a second list load beside it. Each row runs a per-frame
 * routine for its time text, which has to be stopped before another one starts.
 */
#include "guild/donations/guild_donate_scene.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "core/config/config_queries.h"
#include "core/events/events.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/time/time_utils.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "guild/common/guild_fetch.h"
#include "guild/donations/popup_guild_donate.h"
#include "guild/guild_utilitites.h"
#include "guild/screens/guild_screen_util.h"
#include "guild/service/guild_manager.h"
#include "guild/service/guild_requests.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/guild/guild_config.h"
#include "records/heroes/hero_config.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "services/analytics/analytic_events.h"
#include "services/analytics/analytic_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "services/reddot/reddot_manager.h"
#include "widgets/avatar/avatar_ui.h"
#include "widgets/items/all_item_view.h"
#include "widgets/prices/currency_widgets.h"
#include "widgets/rewards/reward_animation.h"

namespace Velkar {

namespace {

constexpr std::string_view kShardPrefix = "HS_";
constexpr float kRequestDimmed = 0.5f;

int Truncate(float value) {
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::clamp<double>(value, -2147483648.0, 2147483647.0));
}

// Milliseconds: rows divide differences by 1000 before comparing them with a cooldown in seconds,
// while CanRequest compares the value undivided.
std::int64_t Now() {
    return GuildRequests::ServerNow();
}

}  // namespace

// ---- Row ----------------------------------------------------------------------------------

GuildDonateItem::InternalData GuildDonateItem::Derive(const ViewData& data) {
    // Without a config maxAmount stays 0, and without a save numberItem stays 0. Either one makes
    // CanDonate refuse, so a row drawn too early offers no usable button.
    InternalData derived;
    derived.amount = data.donated;
    if (const ConfigAll* config = GameData::TryConfig())
        derived.maxAmount = ConfigAllUtilitites::GetMaxAmountDonate(*config, data.itemId);
    derived.self = data.playerId == GuildRequests::MyUserId();
    if (const User* save = GameData::TrySave())
        derived.numberItem = Truncate(UserSaveUtilities::GetItemAmount(*save, data.itemId));
    return derived;
}

std::string GuildDonateItem::ProgressText(int amount, int maxAmount) {
    if (amount == 0) return fmt::format("<color=red>{}</color>/{}", amount, maxAmount);
    return fmt::format("{}/{}", amount, maxAmount);
}

std::string GuildDonateItem::CooldownText(std::int64_t secondsLeft) {
    const std::int64_t seconds = std::max<std::int64_t>(0, secondsLeft);
    // Whole days drop out through the % 24: 93784 seconds, one day and 02:03:04, shows as
    // "02h:03m:04s". Negative input shows as zeros.
    return fmt::format("{:02}h:{:02}m:{:02}s", (seconds / 3600) % 24, (seconds / 60) % 60,
                       seconds % 60);
}

bool GuildDonateItem::CanDonate(const InternalData& data) {
    // Does not look at data.self; StartCooldown keeps the button hidden on the player's own row,
    // so a new caller has to make that distinction itself.
    return data.numberItem >= 1 && data.amount < data.maxAmount;
}

void GuildDonateItem::OnAwake() {
    donateButton->onClick = [this] { OnTapButton(); };
}

// The order matters: Derive reads the stored viewData, and hasData has to be set before the
// routine restarts, or the routine would wait in its first loop.
void GuildDonateItem::Init(ViewData data) {
    viewData = std::move(data);
    internalData = Derive(viewData);
    hasData = true;
    selfBackground->SetActive(internalData.self);
    otherBackground->SetActive(!internalData.self);
    shardCell->Init(viewData.itemId, 0);
    avatarUi->SetData(viewData.avatarId, 0, std::string());
    nameText->SetText(viewData.playerName);
    progressText->SetText(ProgressText(internalData.amount, internalData.maxAmount));
    // A maximum of 0 is what Derive leaves without a config, and dividing by it would put NaN or
    // infinity into the bar. The casts keep the fraction: 5 of 20 gives 0.25, where integer
    // division would give 0.
    progressFill->SetValue(internalData.maxAmount == 0
                               ? 0.0f
                               : float(internalData.amount) / float(internalData.maxAmount));
    ownedText->SetText(
        GuildScreens::TrFormat("STRING_SHARDS_OWNED", {std::to_string(internalData.numberItem)}));
    // A row re-used for another request starts its routine again with the new data.
    if (IsActiveAndEnabled()) {
        // Without the stop the old loop would run on beside the new one, both writing the same
        // labels. A row that is inactive here gets its routine from OnEnable.
        StopRoutines();
        (void)StartRoutine(StartCooldown());
    }
}

// Can run before Init, since Refresh activates a fresh clone first and fills it afterwards. The
// routine then waits for hasData, and Init restarts it.
void GuildDonateItem::OnEnable() {
    StopRoutines();
    (void)StartRoutine(StartCooldown());
}

void GuildDonateItem::OnDisable() {
    StopRoutines();
}

void GuildDonateItem::OnTapButton() {
    if (viewData.onDonateClick) viewData.onDonateClick();
}

glm::vec3 GuildDonateItem::ButtonPosition() const {
    // Centre of the button, where the reward animation starts: x 100 with width 40 gives 120.
    // Without a rect the result is the origin.
    const auto rect = donateButton->GetNode()->Get<Engine::RectTransform>();
    if (!rect) return glm::vec3(0);
    const Engine::Rect& at = rect->WorldRect();
    return glm::vec3(at.x + at.width / 2, at.y + at.height / 2, 0);
}

bool GuildDonateItem::DonateShown() const {
    return donateButton->GetNode()->ActiveSelf();
}

bool GuildDonateItem::DonateEnabled() const {
    // Both tests are needed: on the player's own row the routine hides the button without touching
    // its interactable flag, which may therefore still be true.
    return DonateShown() && donateButton->Interactable();
}

bool GuildDonateItem::CooldownShown() const {
    return cooldownPanel->ActiveSelf();
}

Engine::Task<> GuildDonateItem::StartCooldown() {
    // Lives in the coroutine frame and keeps the row from being freed while the routine is
    // suspended between frames.
    auto keep = Self<GuildDonateItem>();
    while (!hasData) co_await Engine::NextFrame();
    // Everything is hidden first because a re-used row may still show parts from its last run; the
    // branches below then switch on what they need.
    cooldownPanel->SetActive(false);
    cooldownText->GetNode()->SetActive(false);
    requestTimeText->GetNode()->SetActive(false);
    donateButton->GetNode()->SetActive(false);
    donatedPanel->SetActive(false);
    const std::int64_t cooldown = GuildRequests::Constants().requestDonateCDInSeconds;
    if (!internalData.self) {
        // Decided once per start of the routine from what Init derived. A change in the player's
        // shard count shows up after the next Init.
        donateButton->SetInteractable(CanDonate(internalData));
        donateButton->GetNode()->SetActive(true);
        requestTimeText->GetNode()->SetActive(true);
        // This loop has no exit, so the code below it is reached by the player's own row alone.
        // Stopping the routine is what ends either loop.
        while (true) {
            const std::int64_t elapsed = (Now() - viewData.requestTime) / 1000;
            requestTimeText->SetText(Utilities::UnixTimeToStringTypeOne(elapsed) + " " +
                                     GuildScreens::Tr("STRING_TIME_AGO"));
            co_await Engine::NextFrame();
        }
    }
    while (true) {
        const std::int64_t elapsed = (Now() - viewData.requestTime) / 1000;
        // Strictly less, so the last second still shows: with a cooldown of 3600, elapsed 3600
        // reads "00h:00m:00s" and 3601 hides the panel.
        const bool over = cooldown < elapsed;
        cooldownPanel->SetActive(!over);
        cooldownText->GetNode()->SetActive(!over);
        if (!over) cooldownText->SetText(CooldownText(cooldown - elapsed));
        co_await Engine::NextFrame();
    }
}

// ---- Screen -------------------------------------------------------------------------------

std::shared_ptr<GuildDonateScene::ViewData> GuildDonateScene::ViewData::From(
    const GuildRequestDonateInfoListResponse& response) {
    auto data = std::make_shared<ViewData>();
    for (const auto& request : response.requests) {
        // Null entries are dropped, so there can be fewer rows than requests. The remaining ones
        // keep the server's order, and onDonateClick stays empty until Refresh binds it.
        if (!request) continue;
        GuildDonateItem::ViewData row;
        row.itemId = request->itemId;
        row.avatarId = request->avatarId;
        row.playerName = request->name;
        row.playerId = request->userId;
        row.requestTime = request->requestedAt;
        row.donated = Truncate(request->number);
        data->items.push_back(std::move(row));
    }
    return data;
}

void GuildDonateScene::OnAwake() {
    backButton->onClick = [this] { OnKeyBack(); };
    requestButton->onClick = Call(&GuildDonateScene::OnTapRequest);
    historyButton->onClick = Call(&GuildDonateScene::OnTapHistory);
    rowTemplate->GetNode()->SetActive(false);
    itemContainer->Init({std::string(kHeaderItem)});
}

void GuildDonateScene::OnObjectDestroyed() {
    guildChanges.Reset();
    Controller::OnObjectDestroyed();
}

void GuildDonateScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    if (auto* menu = IOverlayMenu::TryInstance()) menu->ChangeShowSetting(OverlayShowSetting::None);
    // Null data or data of another type leaves the previous viewData in place, so Refresh can
    // dereference it without a check.
    if (auto view = std::dynamic_pointer_cast<ViewData>(data)) viewData = std::move(view);
    Refresh();
    IsAsyncComplete = true;
    guildChanges = EventSubscription::To<GuildChangeDataEvent>(this);
    auto* runtime = GuildRuntimeData::TryInstance();
    if (runtime != nullptr && runtime->justReceivedADonation) {
        // Cleared before the history opens, so one received donation opens it once even if the
        // screen becomes active again while the call is pending.
        runtime->justReceivedADonation = false;
        (void)OnTapHistory();
    }
}

void GuildDonateScene::OnTopView() {
    Controller::OnTopView();
    // OnHidden dropped the subscription, so it is taken again here. The Refresh that follows
    // redraws from the list already loaded and sends no request, but picks up changed shard counts
    // and the request cooldown.
    guildChanges = EventSubscription::To<GuildChangeDataEvent>(this);
    Refresh();
}

void GuildDonateScene::OnHidden() {
    guildChanges.Reset();
    if (auto* runtime = GuildRuntimeData::TryInstance()) runtime->justReceivedADonation = false;
    Controller::OnHidden();
}

bool GuildDonateScene::CanRequest() {
    const auto* guild = GuildManager::TryInstance();
    const auto me = guild ? guild->MyInfo() : nullptr;
    // requestDonateCooldown is compared as a point in time, not as a duration. An unknown own
    // record counts as not allowed. The button follows this answer when Refresh runs, not
    // continuously.
    return me && me->requestDonateCooldown < Now();
}

bool GuildDonateScene::RequestEnabled() const {
    return requestButton->Interactable();
}

void GuildDonateScene::Refresh() {
    noRequestPanel->SetActive(viewData->items.empty());
    listPanel->GetNode()->SetActive(!viewData->items.empty());
    // Rows are kept by requester, so a reload re-fills the rows already there.
    std::vector<std::shared_ptr<GuildDonateItem>> kept;
    const auto parent = rowTemplate->GetNode()->ParentPtr();
    for (const GuildDonateItem::ViewData& item : viewData->items) {
        std::shared_ptr<GuildDonateItem> row;
        // A matching row is moved out of the old list and leaves a null behind, so whatever is
        // still non-null after the loop has no request any more and is destroyed below.
        for (auto& old : rows)
            if (old && old->Data().playerId == GetKey(item)) row = std::exchange(old, nullptr);
        if (!row) {
            auto node = Engine::Instantiate(rowTemplate->NodePtr(), parent);
            row = node->Get<GuildDonateItem>();
        }
        GuildDonateItem::ViewData bound = item;
        const auto donate = Call(&GuildDonateScene::OnTapDonate);
        // The item is captured by value because the tap may come after a reload has replaced
        // viewData. That copy carries no callback of its own, so the closures do not nest.
        bound.onDonateClick = [donate, item] { donate(item); };
        row->GetNode()->SetActive(true);
        row->Init(std::move(bound));
        // The size is read before the push, so the first row gets index 1 and the second 2,
        // leaving index 0 alone. Kept and new rows thus end up in the order of the data.
        row->GetNode()->SetSiblingIndex(static_cast<int>(kept.size()) + 1);
        kept.push_back(std::move(row));
    }
    for (const auto& old : rows)
        if (old) old->GetNode()->Destroy();
    rows = std::move(kept);
    // Runs on each refresh, so the place in the list is not kept across a reload.
    listPanel->SetVerticalNormalizedPosition(1);
    const bool canRequest = CanRequest();
    requestButton->SetInteractable(canRequest);
    requestGroup->alpha = canRequest ? 1.0f : kRequestDimmed;
    requestReddot->SetVisible(canRequest);
}

void GuildDonateScene::OnEvent(const EventBase& eventBase) {
    if (eventBase.Id != EventEnum::GuildChangeDataEvent) return;
    const auto& change = static_cast<const GuildChangeDataEvent&>(eventBase);
    // The cast above relies on the Id test before it. Donating, requesting and loading mark the
    // handle with this same value and reload on success themselves, so reacting here as well would
    // load the list twice.
    if (change.type == GuildManager::DONATE_INFO_LIST &&
        BUSY_HANDLE != GuildManager::DONATE_INFO_LIST)
        (void)RefreshAsync(false);
}

Engine::Task<> GuildDonateScene::RefreshAsync(bool useCanvas) {
    GuildBusyHandle busy(BUSY_HANDLE, GuildManager::DONATE_INFO_LIST);
    std::optional<GuildRequestDonateInfoListResponse> answer;
    if (useCanvas) {
        // Either guard lives just as long as its block, so input or the loading display is
        // restored before a status message may open below. This mode shows no loading display.
        const CanvasEventsOff inputOff(this);
        answer = co_await GuildManager::Instance().RequestDonateInfoList(false);
    } else {
        LoadingSession loading;
        answer = co_await GuildManager::Instance().RequestDonateInfoList(false);
    }
    // Released before the status is handled, so a guild event that arrives while the message is
    // open can start a new load.
    busy.Release();
    if (!answer) co_return;
    if (!GuildUtilitites::IsSuccessStatus(answer->status)) {
        co_await GuildUtilitites::HandleGuildResponseStatus(answer->status);
        co_return;
    }
    // Reached on success alone; a missing answer or a failed status keeps the old list on screen.
    viewData = ViewData::From(*answer);
    Refresh();
}

Engine::Task<> GuildDonateScene::OnTapDonate(GuildDonateItem::ViewData row) {
    GuildBusyHandle busy(BUSY_HANDLE, GuildManager::DONATE_INFO_LIST);
    // Moving busy hands the mark over to the fetch, as RefreshAsync takes the same handle again
    // further down.
    const auto answer =
        co_await GuildFetch(GuildManager::Instance().Donate(row.playerId), std::move(busy));
    if (!answer) co_return;
    LogAnalyticDonate(row.itemId, row.playerName);
    glm::vec3 from(0);
    // Searched again after the await, since the rows may have been rebuilt meanwhile, and before
    // the reload, which may destroy the row. With no match the flight starts from the origin.
    for (const auto& shown : rows)
        if (shown && shown->Data().playerId == row.playerId) from = shown->ButtonPosition();
    ShowAnimation(answer->updatedItems, from);
    co_await RefreshAsync(true);
}

void GuildDonateScene::ShowAnimation(const OrderedMap<std::string, float>& updatedItems,
                                     glm::vec3 position) {
    // Applied before OnTapDonate reloads the list, because the redrawn rows derive their owned
    // count from the save.
    for (auto it = updatedItems.begin(); it != updatedItems.end(); ++it)
        ServerManager::Instance().UpdateInventoryItem(it->first, it->second);
    auto flight = std::make_shared<RewardAnimationScene::RewardAnimationSceneData>();
    flight->dicsItemPositions[std::string(kHeaderItem)] = position;
    (void)SceneManager::Instance().ToolTip(std::string(RewardAnimationScene::kScene), flight);
}

Engine::Task<> GuildDonateScene::OnTapRequest() {
    auto request = std::make_shared<PopupGuildDonateRequest::ViewData>();
    // Without a config the popup opens with an empty list; without a save each shard is listed
    // with amount 0.
    if (const ConfigAll* config = GameData::TryConfig()) {
        const User* save = GameData::TrySave();
        for (const std::string& shard : ConfigAllUtilitites::GetAllItemCanRequestDonate(*config))
            request->itemList.push_back(
                Item{shard, save ? UserSaveUtilities::GetItemAmount(*save, shard) : 0.0f});
    }
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupGuildDonateRequest::kScene), request);
    const auto chosen = std::dynamic_pointer_cast<PopupGuildDonateRequest::ReturnData>(answer);
    if (!chosen || chosen->Result != ReturnedData::YES) co_return;
    // Marked after the popup has closed, so guild events during the choice still reload the list
    // behind it.
    GuildBusyHandle busy(BUSY_HANDLE, GuildManager::DONATE_INFO_LIST);
    const auto response = co_await GuildFetch(
        GuildManager::Instance().RequestDonate({.itemId = chosen->itemChoosed}), std::move(busy));
    if (!response) co_return;
    AnalyticRequestDonate(chosen->itemChoosed);
    co_await RefreshAsync(false);
}

Engine::Task<> GuildDonateScene::OnTapHistory() {
    // A different mark from the list's, so a list change that arrives during this call is still
    // acted on.
    GuildBusyHandle busy(BUSY_HANDLE, GuildManager::DONATE_HISTORY);
    const auto answer =
        co_await GuildFetch(GuildManager::Instance().DonateHistory(false), std::move(busy));
    if (!answer) co_return;
    co_await SceneManager::Instance().Popup(std::string(PopupGuildDonateHistory::kScene),
                                            PopupGuildDonateHistory::ViewData::From(*answer));
}

void GuildDonateScene::LogAnalyticDonate(const std::string& itemId,
                                         const std::string& receivedName) {
    // Analytics never stand in the way of the donation.
    try {
        const ConfigAll& config = GameData::Config();
        // Cuts off the first three characters by length without comparing them with the prefix:
        // "HS_7" gives "7".
        const std::string heroId = itemId.size() > kShardPrefix.size()
                                       ? itemId.substr(kShardPrefix.size())
                                       : std::string();
        const auto* hero = config.FollowerCharacterRef.Find(heroId);
        // Throwing jumps to the catch below, so a failed lookup skips both events, leaves a debug
        // line and lets OnTapDonate go on to its animation and reload.
        if (hero == nullptr) throw std::runtime_error("no hero for the shard " + itemId);
        const auto* row = config.GuildDonateRef.Find((*hero)->baseRarity);
        if (row == nullptr) throw std::runtime_error("no donation row for " + itemId);
        OrderedMap<std::string, float> spent;
        // Adds up instead of assigning, so an item listed twice, with 5 and 3, is reported as 8.
        for (const Item& item : (*row)->reward) spent[item.itemId] += item.number;
        AnalyticManager::AnalyticSpendCurrency(spent, std::string(kFeature));
        auto event = GuildManager::Instance().PrepareGuildInfoAnalytic();
        if (!event) return;
        event->guild_donated = GameData::Save().name + "-" + itemId + "-" + receivedName;
        AnalyticManager::LogEvent(*event);
    } catch (const std::exception& error) {
        Engine::LogDebug(Engine::LogChannel::General, "donation analytics skipped: {}",
                         error.what());
    }
}

void GuildDonateScene::AnalyticRequestDonate(const std::string& itemId) {
    auto event = GuildManager::Instance().PrepareGuildInfoAnalytic();
    if (!event) return;
    // Joined as player name and shard id, such as "Name-HS_7". No spending is logged here, as
    // asking for a shard is not reported as a cost.
    event->guild_donate_request = GameData::Save().name + "-" + itemId;
    AnalyticManager::LogEvent(*event);
}

}  // namespace Velkar

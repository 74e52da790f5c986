/*
 * Lists guilds, filters them by a search text, and lets the player view one, apply to one or found
 * a new one. Requests store their result in currentGuildList, and Refresh rebuilds the rows from
 * it; taps on a row come back to the screen through the callbacks given to Init. An application
 * either marks its row as waiting or, if the player is taken in at once, opens the guild ground
 * and closes this screen. Requests share BUSSY_HANDLE, and a join reported by event is followed
 * only once that is empty.
 */
#include "guild/search/guild_search_scene.h"

#include <algorithm>

#include "core/config/config_queries.h"
#include "core/events/events.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/core/rect_transform.h"
#include "guild/common/guild_fetch.h"
#include "guild/screens/guild_screen_util.h"
#include "guild/service/guild_manager.h"
#include "net/time/time_manager.h"
#include "records/core/config_all.h"
#include "records/guild/guild_config.h"
#include "records/guild/guild_save.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "widgets/filters/search_controller.h"
#include "widgets/prices/currency_widgets.h"

namespace Velkar {

namespace {

constexpr std::string_view kGroundScene = "s_guildGround";
constexpr std::string_view kInfoScene = "s_guildInfo";
constexpr std::string_view kCreateScene = "s_popupGuildCreate";

const GuildConstant& Constants() {
    static const GuildConstant defaults;
    const ConfigAll* config = GameData::TryConfig();
    return config && config->GuildConstant ? *config->GuildConstant : defaults;
}

// Milliseconds, the unit in which the leave cooldown is compared.
std::int64_t ServerNow() {
    if (TimeManager::HasInstance()) return TimeManager::Instance().GetUnixUtcNow();
    return GameData::ServerUnixMsNow();
}

bool InGuild() {
    const auto* guild = GuildManager::TryInstance();
    return guild != nullptr && guild->InGuild();
}

}  // namespace

// ---- Row ----------------------------------------------------------------------------------

void GuildSearchItem::OnAwake() {
    applyButton->onClick = [this] {
        // Calling an empty std::function throws, so a row without a handler ignores the tap.
        if (onTapApply) onTapApply(currentData);
    };
    mainGuildButton->onClick = [this] {
        SoundManager::PlayUi(UiClipId::UI_tap, this);
        if (onTapMain) onTapMain(currentData);
    };
}

void GuildSearchItem::Init(GuildSearchItemData data, std::function<void(GuildSearchItemData)> apply,
                           std::function<void(GuildSearchItemData)> main) {
    currentData = std::move(data);
    onTapApply = std::move(apply);
    onTapMain = std::move(main);
    Refresh();
}

void GuildSearchItem::Refresh() {
    // All state panels are switched off first, so a redrawn row keeps nothing from its previous
    // status.
    applyPanel->SetActive(false);
    awaitingPanel->SetActive(false);
    disableAppliedPanel->SetActive(false);
    disableNotAccessPanel->SetActive(false);
    viewHint->SetActive(InGuild());
    if (auto* icons = IconManager::TryInstance())
        if (const auto* sprite = icons->GetGuildAvatarIcon(currentData.avatarId))
            avatarImage->SetSprite(*sprite);
    nameText->SetText(currentData.name);
    const ConfigAll* config = GameData::TryConfig();
    const int limit = config ? ConfigAllUtilitites::GetMaxMember(*config, currentData.level) : 0;
    memberInfoText->SetText(Engine::FormatText("{0}/{1}", currentData.member, limit));
    levelText->SetText(
        GuildScreens::TrFormat("STRING_GUILD_LEVEL", {std::to_string(currentData.level)}));
    activityText->SetText(GuildScreens::Money(double(currentData.activityPoint)));
    // A player who already has a guild cannot apply, so the row stops here with the state panels
    // off.
    if (InGuild()) return;
    disableAppliedPanel->SetActive(true);
    // With Waiting, disableAppliedPanel and awaitingPanel are on and the apply button is off. With
    // None, no further panel is added and the button is on.
    switch (currentData.applyStatus) {
        case ApplyStatus::Forbid:
            disableNotAccessPanel->SetActive(true);
            break;
        case ApplyStatus::Waiting:
            awaitingPanel->SetActive(true);
            break;
        case ApplyStatus::None:
            break;
    }
    applyButton->GetNode()->SetActive(currentData.applyStatus == ApplyStatus::None);
}

// ---- Screen -------------------------------------------------------------------------------

int GuildSearchScene::GetAmountContentSize() {
    return Constants().viewGuildListAmount;
}

// Turns a remaining time in milliseconds into text: 5,025,000 is 5025 seconds and reads
// "01h23m45s". Exactly 3,600,000 is not above the limit and reads "60m00s".
std::string GuildSearchScene::WaitText(std::int64_t leftMs) {
    constexpr std::int64_t kHourMs = 3'600'000;
    // Part seconds are cut off, and a time already past counts as 0, so 999 ms reads "00m00s".
    const std::int64_t seconds = std::max<std::int64_t>(0, leftMs / 1000);
    const std::int64_t rest = seconds % 60;
    // The hours form is for more than one hour; an hour or less reads in whole minutes.
    if (leftMs > kHourMs)
        return Engine::FormatText("{0:D2}h{1:D2}m{2:D2}s", seconds / 3600, seconds / 60 % 60, rest);
    return Engine::FormatText("{0:D2}m{1:D2}s", seconds / 60, rest);
}

void GuildSearchScene::OnAwake() {
    backButton->onClick = [this] { OnKeyBack(); };
    createBuildButton->onClick = Call(&GuildSearchScene::OnTapCreateBuild);
    refreshListButton->onClick = Call(&GuildSearchScene::OnTapRefreshList);
    searcher->OnSearch = [search = Call(&GuildSearchScene::OnTapSearch)](const std::string& text) {
        search(text);
    };
    // The limit is read once, when the screen awakes; a config loaded later does not change it for
    // this instance.
    searcher->LimitInput(Constants().maxNameLength);
    guildTemplate->GetNode()->SetActive(false);
    itemContainer->Init({"CUR10", "HG"});
}

void GuildSearchScene::OnObjectDestroyed() {
    guildChanges.Reset();
    Controller::OnObjectDestroyed();
}

void GuildSearchScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    // The stored search and the input field are both reset before the list is requested, so each
    // opening starts unfiltered. The request is not awaited, and the screen counts as ready before
    // its rows arrive.
    currentSearch.clear();
    titleSeachPanel->SetActive(false);
    searcher->ResetInput();
    (void)OnTapRefreshList();
    if (auto* menu = IOverlayMenu::TryInstance()) menu->ChangeShowSetting(OverlayShowSetting::None);
    guildChanges = EventSubscription::To<GuildChangeDataEvent>(this);
    IsAsyncComplete = true;
}

void GuildSearchScene::OnTopView() {
    Controller::OnTopView();
    // Takes back the subscription that OnHidden gave up.
    guildChanges = EventSubscription::To<GuildChangeDataEvent>(this);
}

void GuildSearchScene::OnHidden() {
    guildChanges.Reset();
    Controller::OnHidden();
}

void GuildSearchScene::OnKeyBack() {
    Controller::OnKeyBack();
    // Leaving by the back key returns the music to the camp. The way out through
    // OpenGroundAndClose does not pass here and leaves the sound alone.
    if (auto* sound = SoundManager::TryInstance()) {
        sound->StopBgm2();
        sound->SetBgm(BgmId::ENV_Camp);
    }
}

void GuildSearchScene::Refresh() {
    contentScrollRect->SetVerticalNormalizedPosition(1);
    const bool inGuild = InGuild();
    createBuildButton->GetNode()->SetActive(!inGuild);
    disableJoinedObjectList->SetActive(!inGuild);
    // Without the founding button below it, the list reaches down to the screen's foot.
    if (auto rect = contentScrollRect->GetNode()->Get<Engine::RectTransform>()) {
        const glm::vec2 low = rect->OffsetMin();
        // Only the lower edge's y changes; its x and the upper corner are written back as they
        // were.
        rect->SetOffsets({low.x, inGuild ? kListFootInGuild : kListFootWithFounding},
                         rect->OffsetMax());
    }
    titleSeachPanel->SetActive(!currentGuildList.empty());
    emptyPanel->SetActive(currentGuildList.empty());
    for (const auto& node : pool) node->Destroy();
    pool.clear();
    const auto parent = guildTemplate->GetNode()->ParentPtr();
    // The two handlers are made once and copied into each row, so the rows all report to this
    // screen.
    const auto apply = Call(&GuildSearchScene::OnTapApply);
    const auto main = Call(&GuildSearchScene::OnTapMain);
    for (const GuildSearchItemData& row : currentGuildList) {
        auto node = Engine::Instantiate(guildTemplate->NodePtr(), parent);
        node->SetActive(true);
        node->Get<GuildSearchItem>()->Init(row, apply, main);
        pool.push_back(std::move(node));
    }
}

Engine::Task<> GuildSearchScene::OnTapRefreshList() {
    // An emptied field lists without a filter; otherwise the last search stays in force.
    if (searcher->CurrentInput().empty()) currentSearch.clear();
    GuildBusyHandle busy(BUSSY_HANDLE, "SEARCH");
    LoadingSession loading;
    // A failed request returns below without touching the list, so the rows already shown stay.
    auto answer = co_await GuildManager::Instance().Search(currentSearch);
    busy.Release();
    loading.End();
    if (!answer) co_return;
    currentGuildList = std::move(*answer);
    Refresh();
}

Engine::Task<> GuildSearchScene::OnTapSearch(std::string text) {
    // Stored before the request, so a later refresh repeats this search even if this attempt
    // brings no answer.
    currentSearch = text;
    GuildBusyHandle busy(BUSSY_HANDLE, "SEARCH");
    LoadingSession loading;
    auto answer = co_await GuildManager::Instance().Search(text);
    busy.Release();
    loading.End();
    if (!answer) co_return;
    currentGuildList = std::move(*answer);
    Refresh();
}

// Besides answering, this shows the waiting notice itself, so a caller that gets false just stops.
// Without saved guild data no cooldown applies.
bool GuildSearchScene::CheckEnoughCDJoinGuild() {
    const auto* guild = GuildManager::TryInstance();
    const GuildData* saved = guild ? guild->data() : nullptr;
    const std::int64_t left = saved ? saved->leaveCooldown - ServerNow() : 0;
    if (left <= 0) return true;
    // Whole hours of the configured waiting time: 86,400 seconds gives 24. The notice names this
    // full period together with the time still left.
    const std::int64_t hours = Constants().requestJoinGuildCDInSeconds / 3600;
    (void)GuildScreens::Notice(GuildScreens::TrFormat("STRING_GUILD_WAIT_CD_TO_JOIN",
                                                      {std::to_string(hours), WaitText(left)}));
    return false;
}

// The row is taken by value, because Refresh destroys the row objects and its guild id is still
// needed after the wait.
Engine::Task<> GuildSearchScene::OnTapApply(GuildSearchItemData row) {
    if (!CheckEnoughCDJoinGuild()) co_return;
    GuildBusyHandle busy(BUSSY_HANDLE, "APPLICATIONS");
    const auto answer =
        co_await GuildFetch(GuildManager::Instance().Apply(row.guildId), std::move(busy));
    if (!answer) co_return;
    if (answer->status == GuildResponseStatus::WAITING_APPROVAL) {
        // The list itself is updated, not just the visible row, so the waiting state survives
        // further redraws until the next answer replaces the list.
        for (auto& shown : currentGuildList)
            if (shown.guildId == row.guildId)
                shown.applyStatus = GuildSearchItemData::ApplyStatus::Waiting;
        Refresh();
    } else if (answer->status == GuildResponseStatus::JOINED) {
        co_await OpenGroundAndClose();
    }
}

Engine::Task<> GuildSearchScene::OpenGroundAndClose() {
    // The ground is opened before this screen is closed, so the search screen stays in place while
    // the other loads.
    co_await SceneManager::Instance().AsyncView(std::string(kGroundScene), true);
    SceneManager::Instance().Close(kScene);
}

Engine::Task<> GuildSearchScene::OnTapMain(GuildSearchItemData row) {
    GuildBusyHandle busy(BUSSY_HANDLE, "INFO");
    const auto info = co_await GuildFetch(GuildManager::Instance().GuildInfo(row.guildId, false),
                                          std::move(busy));
    if (!info) co_return;
    SceneManager& screens = SceneManager::Instance();
    // An info screen that is already open is closed first, and the new one is opened with the
    // guild just fetched.
    if (screens.Find(kInfoScene) != nullptr) screens.Close(kInfoScene);
    co_await screens.AsyncView(std::string(kInfoScene), true, info);
}

Engine::Task<> GuildSearchScene::OnTapCreateBuild() {
    if (!CheckEnoughCDJoinGuild()) co_return;
    // Lives until the coroutine ends, so it spans the whole popup call.
    const CanvasEventsOff inputOff(this);
    co_await SceneManager::Instance().Popup(std::string(kCreateScene));
}

void GuildSearchScene::OnEvent(const EventBase& eventBase) {
    if (eventBase.Id != EventEnum::GuildChangeDataEvent) return;
    const auto& change = static_cast<const GuildChangeDataEvent&>(eventBase);
    (void)FollowEvent(change.type);
}

// The type is taken by value because the event is only a reference in OnEvent and may be gone once
// the wait is over.
Engine::Task<> GuildSearchScene::FollowEvent(std::string type) {
    auto self = Self<GuildSearchScene>();
    // A join can be reported while a request of this screen is still running; the change of
    // screens waits until that request has released the handle.
    co_await Engine::WaitUntil([self] { return self->BUSSY_HANDLE.empty(); });
    if (type != GuildManager::JUST_JOIN) co_return;
    co_await OpenGroundAndClose();
}

}  // namespace Velkar

/*
 * Drives three guild management popups: the menu, whose entries depend on the player's role, the
 * list of join applications, and the promote, demote or remove choice for one member. The menu
 * closes itself and then opens the tapped screen or runs the leave or disband dialogue. The
 * applications popup turns answers into ViewData, cuts them down to the rows in shown and redraws
 * after each decision. The member popup sends no request: it writes the choice into returnData and
 * closes.
 */
#include "guild/manage/popup_guild_manage_menu.h"

#include <algorithm>

#include "core/config/config_queries.h"
#include "core/events/events.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/ui/core/rect_transform.h"
#include "guild/common/guild_fetch.h"
#include "guild/guild_utilitites.h"
#include "guild/screens/guild_screen_util.h"
#include "guild/service/guild_manager.h"
#include "records/core/config_all.h"
#include "records/guild/guild_config.h"
#include "screens/common/label_text.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "screens/overlay/toast_message.h"
#include "services/reddot/reddot_manager.h"
#include "social/profile/guild_profile_view.h"
#include "widgets/avatar/avatar_ui.h"
#include "widgets/fitting/fitted_height.h"

namespace Velkar {

namespace {

using MenuType = PopupGuildManageMenu::ManageMenuType;
using RoleType = PopupGuildManageMenu::RoleType;

constexpr std::string_view kSearchScene = "s_guildSearch";
constexpr std::string_view kProfileScene = "s_profile";
// Compared with the elders counted in PopupGuildManageMember::Refresh.
constexpr int kMaxElders = 3;
// Shorter hero lists are padded to this length in ViewData::From; longer ones are kept whole.
constexpr std::size_t kFormationSlots = 5;

// Links a menu action to the name of its node in the layout and to the roles that see it.
struct MenuEntry {
    MenuType type;
    std::string_view node;
    std::vector<RoleType> roles;
};

// Who sees which entry: managing is for the leader and the elders, the settings and the mail
// for the leader alone.
const std::vector<MenuEntry>& MenuEntries() {
    static const std::vector<MenuEntry> entries = {
        {MenuType::Application, "menuApplication", {RoleType::Leader, RoleType::Elder}},
        {MenuType::Announcement, "menuAnnouncement", {RoleType::Leader, RoleType::Elder}},
        {MenuType::Setting, "menuSetting", {RoleType::Leader}},
        {MenuType::Mail, "menuMail", {RoleType::Leader}},
        {MenuType::SearchGuild,
         "menuSearchGuild",
         {RoleType::Leader, RoleType::Elder, RoleType::Member}},
        {MenuType::LeaveGuild,
         "menuLeaveGuild",
         {RoleType::Leader, RoleType::Elder, RoleType::Member}},
    };
    return entries;
}

// Gives the role string that the view data and guild records are compared with. The empty result
// at the end is reached only by a value outside the enum.
std::string_view RoleName(RoleType role) {
    switch (role) {
        case RoleType::Leader:
            return GuildRole::LEADER;
        case RoleType::Elder:
            return GuildRole::ELDER;
        case RoleType::Member:
            return GuildRole::MEMBER;
    }
    return {};
}

// Falls back to default constants while no config is loaded or it lacks the guild part, so callers
// always get something to read.
const GuildConstant& Constants() {
    static const GuildConstant defaults;
    const ConfigAll* config = GameData::TryConfig();
    return config && config->GuildConstant ? *config->GuildConstant : defaults;
}

// Orders the roles by number so they can be compared. Offers casts these numbers to TargetType, so
// both must keep the same order: member, elder, leader. An unknown role has no rank.
std::optional<int> Rank(std::string_view role) {
    if (role == GuildRole::MEMBER) return 0;
    if (role == GuildRole::ELDER) return 1;
    if (role == GuildRole::LEADER) return 2;
    return std::nullopt;
}

// Supplies the last part of the text keys that OnTapButton puts together.
std::string_view UpperName(PopupGuildManageMember::TargetType target) {
    switch (target) {
        case PopupGuildManageMember::TargetType::Member:
            return "MEMBER";
        case PopupGuildManageMember::TargetType::Elder:
            return "ELDER";
        case PopupGuildManageMember::TargetType::Leader:
            return "LEADER";
    }
    return {};
}

}  // namespace

// ---- Menu ---------------------------------------------------------------------------------

void PopupGuildManageMenu::OnAwake() {
    btnClose->onClick = [this] { OnKeyBack(); };
    for (const MenuEntry& entry : MenuEntries()) {
        const auto node = GetNode()->FindDeep(entry.node);
        // An entry whose node or button is absent from the layout is left out of menu, so Refresh
        // can use every stored button without a check.
        if (!node) continue;
        MenuConfig config{entry.type, node->Get<Engine::Button>(), entry.roles};
        if (!config.button) continue;
        const MenuType type = entry.type;
        const auto tap = Call(&PopupGuildManageMenu::OnTapMenu);
        // Captures copies, so the handler doesn't depend on the loop's variables once OnAwake has
        // returned.
        config.button->onClick = [tap, type] { tap(type); };
        menu.push_back(std::move(config));
    }
}

void PopupGuildManageMenu::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    if (auto view = std::dynamic_pointer_cast<ViewData>(data)) viewData = std::move(view);
    Refresh();
    IsAsyncComplete = true;
}

void PopupGuildManageMenu::Refresh() {
    for (const MenuConfig& config : menu) {
        // An entry is visible if any of its roles matches the viewer's role string; a role that
        // matches none hides it.
        const bool shown = std::ranges::any_of(
            config.roles, [&](RoleType role) { return RoleName(role) == viewData->role; });
        config.button->GetNode()->SetActive(shown);
    }
    applicationReddot->SetVisible(
        ReddotManager::Instance().HaveReddot(ReddotName::GuildApplications));
}

// Starts the coroutine without waiting for it, since a button handler has nothing to wait with.
void PopupGuildManageMenu::OnTapMenu(ManageMenuType type) {
    (void)TapMenu(type);
}

Engine::Task<> PopupGuildManageMenu::TapMenu(ManageMenuType type) {
    SceneManager& screens = SceneManager::Instance();
    // The menu closes before anything else opens, so the code after this works with managers and
    // local values and not with the popup's own fields.
    screens.Close(kScene);
    switch (type) {
        case ManageMenuType::Application: {
            // Fetched before the popup opens, so it appears with its list already there; if the
            // fetch fails, nothing opens.
            const auto answer = co_await GuildFetch(GuildManager::Instance().Applications(false));
            if (!answer) co_return;
            // Without guild info, ViewData::From gets a null guild and keeps its default level,
            // member count and auto-reject setting.
            const auto guild = GuildManager::Instance().MyGuildInfo();
            co_await screens.Popup(
                std::string(PopupGuildApplications::kScene),
                PopupGuildApplications::ViewData::From(*answer, guild ? guild.TryGet() : nullptr));
            co_return;
        }
        case ManageMenuType::Announcement:
            co_await screens.Popup("s_popupGuildAnnouncements");
            co_return;
        case ManageMenuType::Setting:
            co_await screens.Popup("s_popupGuildSetting");
            co_return;
        case ManageMenuType::Mail:
            co_await screens.Popup("s_popupGuildMail");
            co_return;
        case ManageMenuType::SearchGuild:
            // A search screen that is already open is closed first, so the player gets a newly
            // opened one and not a second beside it.
            if (screens.Find(kSearchScene) != nullptr) screens.Close(kSearchScene);
            co_await screens.AsyncView(std::string(kSearchScene), true);
            co_return;
        case ManageMenuType::LeaveGuild:
            (void)LeaveOrDeleteGuild();
            co_return;
    }
}

Engine::Task<> PopupGuildManageMenu::LeaveOrDeleteGuild() {
    GuildManager& guild = GuildManager::Instance();
    // Read once, before the question, so that the text the player confirms and the action that
    // follows agree even if the role changes meanwhile.
    const bool leader = guild.MyRole() == GuildRole::LEADER;
    // Integer division gives whole hours: 86400 seconds become "24", and 5400 become "1".
    const std::string hours = std::to_string(Constants().requestJoinGuildCDInSeconds / 3600);
    const std::string message = GuildScreens::TrFormat(
        leader ? "STRING_WANT_TO_DISBAND_GUILD" : "STRING_WANT_TO_LEAVE_GUILD",
        {guild.GetName(), hours});
    const bool yes = co_await GuildScreens::Ask("STRING_NOTICE", message,
                                                leader ? "STRING_BTN_DISBAND" : "STRING_BTN_LEAVE",
                                                "STRING_CANCEL");
    // The dialogue can stay open for a long time, so the player's guild record is checked again
    // before anything is sent.
    if (!yes || !guild.MyInfo()) co_return;
    if (!leader) {
        const auto answer = co_await guild.Leave();
        // No answer at all ends here quietly; an answer with a failure status is told to the
        // player below.
        if (!answer) co_return;
        if (GuildUtilitites::IsSuccessStatus(answer->status)) {
            GuildUtilitites::CloseAllGuildScene();
        } else {
            co_await GuildUtilitites::HandleGuildResponseStatus(answer->status);
        }
        co_return;
    }
    // Disbanding is sent only when nobody but the leader is left. With two or more members, the
    // notice at the end is shown and no request goes out.
    if (guild.AllMembers().size() < 2) {
        LoadingSession loading;
        const auto answer = co_await guild.Delete();
        // Ended before the answer is examined, so the loading state is over by the time a refusal
        // is told.
        loading.End();
        if (!answer) co_return;
        if (GuildUtilitites::IsSuccessStatus(answer->status)) {
            GuildUtilitites::CloseAllGuildScene();
        } else {
            // Told as a refused leave is: the leader confirmed the disband, and members who
            // joined meanwhile (or a guild already gone) must not end it in silence.
            co_await GuildUtilitites::HandleGuildResponseStatus(answer->status);
        }
        co_return;
    }
    co_await GuildScreens::Notice(GuildScreens::Tr("STRING_WARNING_MEMBERS_IN_GUILD"));
}

// ---- Applications -------------------------------------------------------------------------

std::shared_ptr<PopupGuildApplications::ViewData> PopupGuildApplications::ViewData::From(
    const GuildApplicationListResponse& list, const GuildDetailResponse* guild) {
    auto data = std::make_shared<ViewData>();
    data->status = list.status;
    // With a null guild these three fields keep their defaults.
    if (guild != nullptr) {
        data->guildLevel = guild->level;
        data->currentMember = static_cast<int>(guild->members.size());
        data->autoReject = guild->forbidApplication;
    }
    for (const auto& application : list.applications) {
        if (!application) continue;
        PopupGuildApplicationItemData item;
        item.playerId = application->userId;
        item.playerName = application->name;
        item.avatarId = application->avatarId;
        item.frameId = application->frameId;
        item.combatPower = application->combatPower;
        item.serverId = application->serverId;
        item.level = application->level;
        item.vipLevel = application->vipLevel;
        item.stage = application->stage;
        item.description = application->description;
        for (const auto& hero : application->primaryHeroes) item.primaryHeroes.push_back(hero);
        // A formation always has its five places, empty ones included.
        while (item.primaryHeroes.size() < kFormationSlots) item.primaryHeroes.emplace_back();
        data->items.push_back(std::move(item));
    }
    return data;
}

void GuildApplicationItem::OnAwake() {
    // The callbacks are empty until Init has run, and calling an empty std::function throws, so
    // each handler tests its own first. Each tap hands over a copy of the row's data.
    acceptButton->onClick = [this] {
        if (onAccept) onAccept(data);
    };
    rejectButton->onClick = [this] {
        if (onReject) onReject(data);
    };
    rowButton->onClick = [this] {
        if (onTapInfo) onTapInfo(data);
    };
}

void GuildApplicationItem::Init(PopupGuildApplicationItemData value,
                                std::function<void(PopupGuildApplicationItemData)> accept,
                                std::function<void(PopupGuildApplicationItemData)> reject,
                                std::function<void(PopupGuildApplicationItemData)> info) {
    // The row owns its copies, so it doesn't depend on the list it was filled from, which changes
    // as applications are decided.
    data = std::move(value);
    onAccept = std::move(accept);
    onReject = std::move(reject);
    onTapInfo = std::move(info);
    Refresh();
}

void GuildApplicationItem::Refresh() {
    avatarUi->SetData(data.avatarId, data.level, data.frameId);
    nameText->SetText(data.playerName);
    powerText->SetText(GuildScreens::Money(double(data.combatPower)));
    serverText->SetText(ScreenTexts::Labelled("STRING_SERVER", data.serverId));
}

void PopupGuildApplications::OnAwake() {
    btnClose->onClick = [this] { OnKeyBack(); };
    acceptAllButton->onClick = [this] { OnTapAcceptAll(); };
    rejectAllButton->onClick = [this] { OnTapRejectAll(); };
    autoRejectToggle->onValueChanged = Call(&PopupGuildApplications::OnAutoChange);
    applicationTemplate->GetNode()->SetActive(false);
}

void PopupGuildApplications::OnObjectDestroyed() {
    guildChanges.Reset();
    Controller::OnObjectDestroyed();
}

void PopupGuildApplications::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    if (auto view = std::dynamic_pointer_cast<ViewData>(data)) viewData = std::move(view);
    // Must run before Refresh, which draws from the shown list and the maxMembers set here.
    ExportInternalData();
    Refresh();
    IsAsyncComplete = true;
    guildChanges = EventSubscription::To<GuildChangeDataEvent>(this);
}

// Reloads whenever the popup comes back on top, for example after an applicant's profile, because
// the list may have changed in between. OnHidden may have dropped the subscription, so it is taken
// again.
void PopupGuildApplications::OnTopView() {
    Controller::OnTopView();
    (void)RefreshAsync();
    guildChanges = EventSubscription::To<GuildChangeDataEvent>(this);
}

void PopupGuildApplications::OnHidden() {
    guildChanges.Reset();
    Controller::OnHidden();
}

void PopupGuildApplications::ExportInternalData() {
    const ConfigAll* config = GameData::TryConfig();
    // Without a config the maximum is 0: no application is listed, and the accept handlers report
    // a full guild.
    maxMembers = config ? ConfigAllUtilitites::GetMaxMember(*config, viewData->guildLevel) : 0;
    // No more rows than free places: with a maximum of 30, 27 members and 10 applications, 3 are
    // shown, provided kMaxShown allows that many. A full guild leaves 0 or less.
    const int room = std::min(maxMembers - viewData->currentMember, kMaxShown);
    shown.clear();
    for (const auto& item : viewData->items) {
        // The size is cast to int because room can be negative; in an unsigned comparison -1 would
        // become a huge number and let every application through.
        if (static_cast<int>(shown.size()) >= room) break;
        shown.push_back(item);
    }
}

void PopupGuildApplications::Refresh() {
    membersText->SetText(
        Engine::FormatText("{0} <color=yellow>{1}/{2}</color>",
                           ScreenTexts::WithColon(GuildScreens::Tr("STRING_GUILD_MEMBERS")),
                           viewData->currentMember, maxMembers));
    // Counts all applications of the last answer, not only the rows shown, so it can be larger
    // than the number of rows.
    limitText->SetText(
        Engine::FormatText("{0} <color=yellow>{1}/{2}</color>",
                           ScreenTexts::WithColon(GuildScreens::Tr("STRING_APPLICATION_LIMIT")),
                           viewData->items.size(), Constants().limitJoinRequest));
    // Set without notifying, since a notification would run OnAutoChange and send the value
    // straight back to the server.
    autoRejectToggle->SetIsOnWithoutNotify(viewData->autoReject);
    acceptAllButton->SetInteractable(!shown.empty());
    rejectAllButton->SetInteractable(!shown.empty());
    noApplicantPanel->SetActive(shown.empty());
    // The rows are built anew on each refresh, so the old nodes are removed first.
    for (const auto& node : pool) node->Destroy();
    pool.clear();
    const auto parent = applicationTemplate->GetNode()->ParentPtr();
    // Wrapped once here and copied into each row, which hands its own application back when
    // tapped.
    const auto accept = Call(&PopupGuildApplications::OnTapAccept);
    const auto reject = Call(&PopupGuildApplications::OnTapReject);
    const auto info = Call(&PopupGuildApplications::OnTapInfo);
    for (const auto& item : shown) {
        auto node = Engine::Instantiate(applicationTemplate->NodePtr(), parent);
        node->SetActive(true);
        node->Get<GuildApplicationItem>()->Init(item, accept, reject, info);
        pool.push_back(std::move(node));
    }
    // As tall as the applications, up to the frame's height, so a few leave no bare well
    // above the buttons.
    const RowsFit fit{.rowHeight = kRowHeight,
                      .gap = kRowGap,
                      .chrome = kListPadding,
                      .tallest = kMostListHeight};
    // An empty list gets a fixed height instead of a fitted one, as there are no rows to measure.
    const float height =
        shown.empty() ? kEmptyListHeight : fit.Height(static_cast<int>(shown.size()));
    // The panel below moves by half of what the list lacks in height: a list 200 shorter than
    // kMostListHeight shifts it by 100. That holds the top edge in place for a panel that shrinks
    // evenly around its middle.
    FittedHeight::SetLayoutHeight(*listFrame, height);
    // The heading keeps the place it has over a full list.
    if (const auto panel = GetNode()->Require("panel")->Get<Engine::RectTransform>())
        panel->SetAnchoredPosition({0, (kMostListHeight - height) / 2});
}

void PopupGuildApplications::OnTapAccept(PopupGuildApplicationItemData data) {
    // Checked before sending, so a full guild costs no request. The count includes players
    // accepted since the last load.
    if (viewData->currentMember >= maxMembers) {
        ToastMessageController::Show(GuildScreens::Tr("STRING_YOUR_GUILD_FULL"));
        return;
    }
    (void)ManageApplication(std::string(ManageGuildApplicationActionType::APPROVE), data.playerId);
}

// Turning someone down needs no free place, so there is no check for a full guild.
void PopupGuildApplications::OnTapReject(PopupGuildApplicationItemData data) {
    (void)ManageApplication(std::string(ManageGuildApplicationActionType::REJECT), data.playerId);
}

void PopupGuildApplications::OnTapAcceptAll() {
    if (viewData->currentMember >= maxMembers) {
        ToastMessageController::Show(GuildScreens::Tr("STRING_YOUR_GUILD_FULL"));
        return;
    }
    (void)ManageAllApplication(std::string(ManageGuildApplicationActionType::APPROVE));
}

void PopupGuildApplications::OnTapRejectAll() {
    (void)ManageAllApplication(std::string(ManageGuildApplicationActionType::REJECT));
}

// Takes both strings by value: the coroutine runs on after its caller has returned, and references
// to the caller's temporaries would dangle after the first wait.
Engine::Task<> PopupGuildApplications::ManageApplication(std::string type, std::string userId) {
    // While this is held, OnEvent ignores change events, so a reload doesn't replace the list in
    // the middle of a decision.
    GuildBusyHandle busy(BUST_HANDLE, "APPLICATIONS");
    const auto answer = co_await GuildFetch(
        GuildManager::Instance().ManageApplication({userId, type}), std::move(busy));
    // On a refusal the row stays and can be tapped again.
    if (!answer) co_return;
    // An accepted player is a member now: the full-guild check counts them.
    if (type == ManageGuildApplicationActionType::APPROVE) ++viewData->currentMember;
    // Removed by player id and not by position, because the list may have been rebuilt during the
    // wait. An id that is no longer there removes nothing.
    std::erase_if(shown, [&](const auto& item) { return item.playerId == userId; });
    // Draws what is left in shown and doesn't fill the freed row; further applications move up
    // when ExportInternalData runs again.
    Refresh();
}

Engine::Task<> PopupGuildApplications::ManageAllApplication(std::string type) {
    GuildBusyHandle busy(BUST_HANDLE, "APPLICATIONS");
    const auto answer =
        co_await GuildFetch(GuildManager::Instance().ManageAllApplication({type}), std::move(busy));
    if (!answer) co_return;
    // The count has to be raised before shown is cleared, or it would grow by 0. With 27 members
    // and 3 rows it becomes 30.
    if (type == ManageGuildApplicationActionType::APPROVE)
        viewData->currentMember += static_cast<int>(shown.size());
    shown.clear();
    Refresh();
}

Engine::Task<> PopupGuildApplications::OnAutoChange(bool value) {
    // Keeps the toggle from being flipped again while the first change is still on its way.
    CanvasEventsOff inputOff(this);
    const auto answer = co_await GuildManager::Instance().ChangeForbidGuildApplication({value});
    // Input comes back before a refusal is told, so the player can respond to the message.
    inputOff.Release();
    if (answer && !GuildUtilitites::IsSuccessStatus(answer->status))
        co_await GuildUtilitites::HandleGuildResponseStatus(answer->status);
}

Engine::Task<> PopupGuildApplications::OnTapInfo(PopupGuildApplicationItemData data) {
    // Everything the profile shows about the player is copied from the application row, and the
    // applicant flag tells that screen it isn't opened for an ordinary player.
    auto view = std::make_shared<GuildProfileView>();
    view->applicant = true;
    view->userId = data.playerId;
    view->name = data.playerName;
    view->avatarId = data.avatarId;
    view->frameId = data.frameId;
    view->serverId = data.serverId;
    view->description = data.description;
    view->level = data.level;
    view->vipLevel = data.vipLevel;
    view->stage = data.stage;
    view->combatPower = data.combatPower;
    view->primaryHeroes = data.primaryHeroes;
    co_await SceneManager::Instance().AsyncView(std::string(kProfileScene), true, view);
}

Engine::Task<> PopupGuildApplications::RefreshAsync() {
    const auto answer = co_await GuildFetch(GuildManager::Instance().Applications(false));
    if (!answer) co_return;
    const auto guild = GuildManager::Instance().MyGuildInfo();
    // Replaces the whole view data, so a member count raised by hand after an approval gives way
    // to the one in the guild info. The shown list must then be cut again before drawing.
    viewData = ViewData::From(*answer, guild ? guild.TryGet() : nullptr);
    ExportInternalData();
    Refresh();
}

void PopupGuildApplications::OnEvent(const EventBase& eventBase) {
    if (eventBase.Id != EventEnum::GuildChangeDataEvent) return;
    const auto& change = static_cast<const GuildChangeDataEvent&>(eventBase);
    // An event during a running decision is skipped; that decision redraws the list itself once it
    // succeeds.
    if (change.type == GuildManager::APPLICATIONS && BUST_HANDLE.empty()) (void)RefreshAsync();
}

// ---- Member actions -----------------------------------------------------------------------

std::vector<std::pair<PopupGuildManageMember::ActionType, PopupGuildManageMember::TargetType>>
PopupGuildManageMember::Offers(std::string_view viewer, std::string_view member) {
    std::vector<std::pair<ActionType, TargetType>> offers;
    const auto mine = Rank(viewer);
    const auto theirs = Rank(member);
    // Only a lower rank can be managed; an equal or higher one, or an unknown role on either side,
    // offers nothing.
    if (!mine || !theirs || *theirs >= *mine) return offers;
    // Promotion reaches up to the viewer's own rank: a leader can make a member elder or leader,
    // while an elder can make a member elder only.
    for (int role = *theirs + 1; role <= *mine; ++role)
        offers.emplace_back(ActionType::Promote, static_cast<TargetType>(role));
    // Demotion covers the ranks below the member's present one: an elder can become a member, and
    // a member has nowhere lower to go.
    for (int role = 0; role < *theirs; ++role)
        offers.emplace_back(ActionType::Demote, static_cast<TargetType>(role));
    return offers;
}

void PopupGuildManageMember::OnAwake() {
    struct Laid {
        std::string_view node;
        ActionType action;
        TargetType target;
    };
    // Each button stands for one pair of action and target role. Refresh looks for the same pair
    // among the offers, so a new kind of offer needs a line here and a node in the layout.
    constexpr Laid laid[] = {{"promoteElderButton", ActionType::Promote, TargetType::Elder},
                             {"promoteLeaderButton", ActionType::Promote, TargetType::Leader},
                             {"demoteMemberButton", ActionType::Demote, TargetType::Member},
                             {"demoteElderButton", ActionType::Demote, TargetType::Elder}};
    for (const Laid& entry : laid) {
        const auto node = GetNode()->FindDeep(entry.node);
        if (!node || !node->Get<Engine::Button>()) continue;
        UIConfig config{entry.action, entry.target, node->Get<Engine::Button>()};
        const auto tap = Call(&PopupGuildManageMember::OnTapButton);
        config.button->onClick = [tap, action = entry.action, target = entry.target] {
            tap(action, target);
        };
        configs.push_back(std::move(config));
    }
    removeButton->onClick = Call(&PopupGuildManageMember::OnTapRemove);
    btnClose->onClick = [this] { OnKeyBack(); };
}

void PopupGuildManageMember::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(data);
    if (auto view = std::dynamic_pointer_cast<ViewData>(data)) viewData = std::move(view);
    Refresh();
    // Resets the choice left from an earlier opening. Promoting to member is a pair Offers never
    // yields, so it can't be mistaken for a real choice; Result tells whether one was made.
    returnData->actionReturned = ActionType::Promote;
    returnData->targetReturned = TargetType::Member;
    IsAsyncComplete = true;
}

void PopupGuildManageMember::Refresh() {
    // All choices are hidden first, and only those offered for this pair of roles are switched on
    // again below.
    for (const UIConfig& config : configs) config.button->GetNode()->SetActive(false);
    // Stays 0 without a guild manager, and then the elder limit doesn't apply.
    int elders = 0;
    if (const auto* guild = GuildManager::TryInstance())
        for (const auto& member : guild->AllMembers())
            if (member && member->role == GuildRole::ELDER) ++elders;
    for (const auto& [action, target] : Offers(viewData->currentRole, viewData->enemyRole)) {
        for (const UIConfig& config : configs) {
            if (config.actionType != action || config.targetRole != target) continue;
            config.button->GetNode()->SetActive(true);
            // Just the promotion to elder is capped. With two elders the button works; with three
            // it remains visible but can't be tapped.
            const bool elderFull = action == ActionType::Promote && target == TargetType::Elder &&
                                   elders >= kMaxElders;
            config.button->SetInteractable(!elderFull);
        }
    }
}

Engine::Task<> PopupGuildManageMember::OnTapButton(ActionType action, TargetType target) {
    // Demoting to member gives "STRING_WANT_TO_DEMOTE_GUILD_MEMBER". Every pair a button can offer
    // needs a text under the key built this way.
    const std::string key = std::string("STRING_WANT_TO_") +
                            (action == ActionType::Demote ? "DEMOTE" : "PROMOTE") + "_GUILD_" +
                            std::string(UpperName(target));
    const bool yes = co_await GuildScreens::Ask(
        action == ActionType::Demote ? "STRING_TITLE_DEMOTION" : "STRING_TITLE_PROMOTION",
        GuildScreens::TrFormat(key, {viewData->playerName}), "STRING_CONFIRMATION",
        "STRING_CANCEL");
    if (!yes) co_return;
    // Filled in before the popup closes, so the choice is complete when its opener reads it.
    returnData->actionReturned = action;
    returnData->targetReturned = target;
    returnData->Result = ReturnedData::YES;
    SceneManager::Instance().Close(kScene);
}

Engine::Task<> PopupGuildManageMember::OnTapRemove() {
    const bool yes = co_await GuildScreens::Ask(
        "STRING_TITLE_REMOVE",
        GuildScreens::TrFormat("STRING_WANT_TO_REMOVE", {viewData->playerName}),
        "STRING_CONFIRMATION", "STRING_CANCEL");
    if (!yes) co_return;
    // Removal has a result of its own, so the action and target keep the defaults from OnActive
    // and carry no meaning here.
    returnData->Result = REMOVE;
    SceneManager::Instance().Close(kScene);
}

}  // namespace Velkar

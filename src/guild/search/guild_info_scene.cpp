/*
 * Draws one guild from the data the screen was opened with, and reloads it from the server when it
 * is the player's own. OnActive keeps the data in viewDAta, and Refresh turns it into texts,
 * controls and one cloned row per member; tapping a row fetches that member's profile and opens
 * it. Coming back to the top, or an INFO change event, runs RefreshTopView, which swaps viewDAta
 * for the new answer and draws again. The reload and the log request share BUSY_HANDLE, and an
 * INFO event that finds it occupied is ignored.
 */
#include "guild/search/guild_info_scene.h"

#include <algorithm>

#include "core/config/config_queries.h"
#include "core/events/events.h"
#include "core/state/game_data.h"
#include "core/time/time_utils.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "guild/common/guild_fetch.h"
#include "guild/guild_utilitites.h"
#include "guild/manage/popup_guild_log.h"
#include "guild/manage/popup_guild_manage_menu.h"
#include "guild/screens/guild_screen_util.h"
#include "guild/service/guild_manager.h"
#include "net/time/time_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/guild/guild_config.h"
#include "records/guild/guild_save.h"
#include "screens/common/label_text.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "services/reddot/reddot_manager.h"
#include "social/profile/guild_profile_view.h"
#include "widgets/avatar/avatar_ui.h"

namespace Velkar {

namespace {

// These names are passed to the scene manager as plain text, so each must stay equal to the name
// its scene is registered under.
constexpr std::string_view kProfileScene = "s_profile";
constexpr std::string_view kLogScene = "s_popupGuildLog";
constexpr std::string_view kMenuScene = "s_popupGuildManageMenu";
constexpr std::string_view kLevelTooltip = "s_tooltipGuildLevelInfo";

const GuildConstant& Constants() {
    // Static because the function returns a reference: the defaults must outlive the call when no
    // config, or no guild section in it, is loaded.
    static const GuildConstant defaults;
    const ConfigAll* config = GameData::TryConfig();
    return config && config->GuildConstant ? *config->GuildConstant : defaults;
}

// Gives an empty string when there is no manager or no saved guild, so callers also ask InGuild
// before they trust a match.
std::string SavedGuildId() {
    const auto* guild = GuildManager::TryInstance();
    const GuildData* saved = guild ? guild->data() : nullptr;
    return saved ? saved->guildId : std::string();
}

std::string MyUserId() {
    const User* save = GameData::TrySave();
    return save ? save->id : std::string();
}

// Milliseconds, on the guild clock if the time manager exists and on the game data's server clock
// otherwise.
std::int64_t GuildNow() {
    if (TimeManager::HasInstance()) return TimeManager::Instance().GetUnixUtcGuildNow();
    return GameData::ServerUnixMsNow();
}

}  // namespace

// ---- Member row ---------------------------------------------------------------------------

void GuildInfoItem::OnAwake() {
    button->onClick = Call(&GuildInfoItem::OnTap);
}

void GuildInfoItem::Init(GuildInfoItemData data) {
    currentData = std::move(data);
    hasData = true;
    Refresh();
}

void GuildInfoItem::Refresh() {
    // A row that has not been through Init has nothing to draw, and its labels stay as they are.
    if (!hasData) return;
    avatarUi->SetData(currentData.avatarId, currentData.level, currentData.frameId);
    nameText->SetText(currentData.name);
    serverText->SetText(ScreenTexts::Labelled("STRING_SERVER", currentData.serverId));
    // The player's own row reads as online even if the member record says otherwise.
    const bool online = currentData.isOnline || currentData.id == MyUserId();
    statusTextOnline->GetNode()->SetActive(online);
    statusTextOffline->GetNode()->SetActive(!online);
    if (online) {
        statusTextOnline->SetText("<color=#97E133>" + GuildScreens::Tr("STRING_ONLINE") +
                                  "</color>");
    } else {
        // Both times are in milliseconds, so a member last seen 90,000 ms ago gives 90 seconds. A
        // lastOnline ahead of the clock gives a negative value, which is raised to 0 below.
        const std::int64_t away = (GuildNow() - currentData.lastOnline) / 1000;
        statusTextOffline->SetText("<color=#696666>" +
                                   GuildScreens::TrFormat("STRING_OFFLINE_TIME_AGO",
                                                          {Utilities::UnixTimeToStringTypeOne(
                                                              std::max<std::int64_t>(0, away))}) +
                                   "</color>");
    }
    // Without an icon manager, or without an icon for the role, the image keeps its current
    // sprite.
    if (auto* icons = IconManager::TryInstance())
        if (const auto* sprite = icons->GetGuildRoleIcon(currentData.roleName))
            roleImage->SetSprite(*sprite);
    activityText->SetText(GuildScreens::Money(double(currentData.activityPoint)));
}

// Opens the member's profile, but only from the list of the player's own guild. After the profile
// request the code works on locals alone; keep it so, because the screen's Refresh destroys its
// rows and may run during the wait.
Engine::Task<> GuildInfoItem::OnTap() {
    SoundManager::PlayUi(UiClipId::UI_tap, this);
    auto* guild = GuildManager::TryInstance();
    if (guild == nullptr || !guild->InGuild() || SavedGuildId() != currentData.guildId) co_return;
    // Copied before the wait, so the profile view gets the role the player had at the moment of
    // the tap.
    const std::string myRole = guild->MyRole();
    const auto answer = co_await GuildFetch(guild->MemberProfile(currentData.id));
    if (!answer) co_return;
    auto view = std::make_shared<GuildProfileView>();
    // The status is passed on even when the answer has no profile; the view then opens with the
    // other profile fields at their defaults.
    view->status = answer->status;
    if (answer->profile) {
        const GuildProfileResponse& profile = *answer->profile;
        view->userId = profile.userId;
        view->guildId = profile.guildId;
        view->name = profile.name;
        view->avatarId = profile.avatarId;
        view->serverId = profile.serverId;
        view->description = profile.description;
        view->role = profile.role;
        view->level = profile.level;
        view->vipLevel = profile.vipLevel;
        view->stage = profile.stage;
        view->combatPower = profile.combatPower;
        for (const auto& hero : profile.primaryHeroes) view->primaryHeroes.push_back(hero);
    }
    view->myRole = myRole;
    co_await SceneManager::Instance().AsyncView(std::string(kProfileScene), true, view);
}

// ---- Screen -------------------------------------------------------------------------------

int GuildInfoScene::GetAmountContentSize() {
    return Constants().viewGuildInfoAmount;
}

void GuildInfoScene::OnAwake() {
    backButton->onClick = [this] { OnKeyBack(); };
    logButton->onClick = Call(&GuildInfoScene::OnTapLog);
    manageButton->onClick = Call(&GuildInfoScene::OnTapManage);
    levelButton->onClick = Call(&GuildInfoScene::OnTapLevel);
    memberTemplate->GetNode()->SetActive(false);
}

void GuildInfoScene::OnObjectDestroyed() {
    guildChanges.Reset();
    Controller::OnObjectDestroyed();
}

void GuildInfoScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    // Data of another type, or null, fails the cast and leaves the previous guild in viewDAta,
    // which therefore stays non-null.
    if (auto info = std::dynamic_pointer_cast<GuildInfoSceneData>(data)) viewDAta = std::move(info);
    if (auto* menu = IOverlayMenu::TryInstance()) menu->ChangeShowSetting(OverlayShowSetting::None);
    Refresh();
    IsAsyncComplete = true;
    // Each opening starts with no request marked as running, so a leftover mark cannot block
    // reloads by event.
    BUSY_HANDLE.clear();
    guildChanges = EventSubscription::To<GuildChangeDataEvent>(this);
}

void GuildInfoScene::OnTopView() {
    Controller::OnTopView();
    (void)RefreshTopView();
    // OnHidden dropped the subscription, so it is taken again here. Changes missed while hidden
    // are covered by the reload started above.
    guildChanges = EventSubscription::To<GuildChangeDataEvent>(this);
}

void GuildInfoScene::OnHidden() {
    guildChanges.Reset();
    Controller::OnHidden();
}

bool GuildInfoScene::OwnGuild() const {
    const auto* guild = GuildManager::TryInstance();
    // InGuild is needed besides the comparison: with no saved guild the id is empty, and two empty
    // ids would be equal.
    return guild != nullptr && guild->InGuild() && SavedGuildId() == viewDAta->id;
}

// Redraws the whole screen from viewDAta without asking the server. It can be called repeatedly,
// since it sets both states of each control and rebuilds the rows.
void GuildInfoScene::Refresh() {
    const bool own = OwnGuild();
    const GuildInfoSceneData& data = *viewDAta;
    const ConfigAll* config = GameData::TryConfig();
    if (auto* icons = IconManager::TryInstance()) {
        if (const auto* sprite = icons->GetGuildAvatarIcon(data.avatarId))
            avatarImage->SetSprite(*sprite);
        if (const auto* flag = icons->GetGuildRegionIcon(data.region))
            regionImage->SetSprite(*flag);
    }
    activityPointText->SetText(GuildScreens::Money(double(data.activityPoint)));
    nameText->SetText(GuildScreens::TrFormat("STRING_GUILD_NAME_INFO", {data.name}));
    levelText->SetText(GuildScreens::Tr("STRING_LV") + " " + std::to_string(data.level));
    // The bar runs towards the next level; at the top level, against its own.
    int requireExp = 0;
    if (config != nullptr) {
        const auto* next = config->GuildLevelRef.Find(data.level + 1);
        const auto* same = config->GuildLevelRef.Find(data.level);
        // At level 4 the bar uses the requirement of level 5. If the table has no level 5, it uses
        // level 4's own, and if neither exists requireExp stays 0.
        if (next != nullptr && *next) {
            requireExp = (*next)->requireExp;
        } else if (same != nullptr && *same) {
            requireExp = (*same)->requireExp;
        }
    }
    progressLevelText->SetText(Engine::FormatText("{0}/{1}", data.exp, requireExp));
    // With 125 of 500 experience the bar stands at 0.25, and surplus experience stops at 1. The
    // test for zero avoids a division by zero when no requirement was found.
    progressLevelImage->SetValue(requireExp > 0 ? std::clamp(float(data.exp) / requireExp, 0.f, 1.f)
                                                : 0.f);
    idText->SetText(ScreenTexts::Labelled("STRING_ID", data.id));
    messageText->SetText(data.message.empty() ? GuildScreens::Tr("STRING_RECRUIT_MESSAGE")
                                              : data.message);
    // Without a config the limit is 0, so 18 members would read "18/0".
    const int limit = config ? ConfigAllUtilitites::GetMaxMember(*config, data.level) : 0;
    const auto count = static_cast<int>(data.memberList.size());
    membersText->SetText(Engine::FormatText(
        "{0} <color=#FFC500>{1}/{2}</color>",
        ScreenTexts::WithColon(GuildScreens::Tr("STRING_MEMBERS")), count, limit));
    guildMembersText->SetText(Engine::FormatText(
        "{0} <color=#FFC500>{1}/{2}</color>",
        ScreenTexts::WithColon(GuildScreens::Tr("STRING_GUILD_MEMBERS")), count, limit));
    minLevelText->SetText(Engine::FormatText(
        "{0} <color=#FFC500>{1}</color>",
        ScreenTexts::WithColon(GuildScreens::Tr("STRING_MIN_LEVEL")), data.minLevel));
    regionText->SetText(ScreenTexts::WithColon(GuildScreens::Tr("STRING_REGION")) + " ");
    requiredTypeText->SetText(ScreenTexts::WithColon(GuildScreens::Tr("STRING_TYPE")) +
                              " <color=#FFC500>" +
                              GuildUtilitites::GetVerificationRequired(data.required) + "</color>");
    // Every redraw sets the same scroll position, so a reload also loses the place the player had
    // scrolled to.
    contentScrollRect->SetVerticalNormalizedPosition(1);
    logButton->GetNode()->SetActive(own);
    manageButton->GetNode()->SetActive(own);
    levelButton->SetInteractable(own);
    infoObjectsOutGuild->SetActive(!own);
    infoObjectsInGuild->SetActive(own);
    // Old rows are destroyed before the pool is emptied, because clear alone would only drop this
    // screen's pointers to them.
    for (const auto& node : pool) node->Destroy();
    pool.clear();
    const auto parent = memberTemplate->GetNode()->ParentPtr();
    for (const GuildInfoItemData& member : data.memberList) {
        auto node = Engine::Instantiate(memberTemplate->NodePtr(), parent);
        node->SetActive(true);
        node->Get<GuildInfoItem>()->Init(member);
        pool.push_back(std::move(node));
    }
    ReddotManager& dots = ReddotManager::Instance();
    // The dots belong to controls for the player's own guild, so another guild's page hides them
    // even if a reminder is pending.
    menuReddot->SetVisible(own && dots.HaveReddot(ReddotName::GuildManageMenu));
    levelReddot->SetVisible(own && dots.HaveReddot(ReddotName::GuildLevel));
}

// Reloads the player's own guild; for another guild it ends at once, and the data given at opening
// stays.
Engine::Task<> GuildInfoScene::RefreshTopView() {
    if (!OwnGuild()) co_return;
    // A refusal here is silent: the screen keeps what it shows.
    LoadingSession loading;
    GuildBusyHandle busy(BUSY_HANDLE, "INFO");
    auto answer = co_await GuildManager::Instance().GuildInfo(SavedGuildId(), false);
    // The busy mark and the loading overlay are both ended before the answer is examined, so a
    // refusal leaves neither behind.
    busy.Release();
    loading.End();
    if (!answer || !GuildUtilitites::IsSuccessStatus(answer->status)) co_return;
    // Replacing the pointer leaves the old record untouched for anyone still holding it. Refresh
    // must follow, as nothing else redraws from the new data here.
    viewDAta = std::move(answer);
    Refresh();
}

void GuildInfoScene::OnEvent(const EventBase& eventBase) {
    // The cast below is valid only for this event id, so the check has to come first.
    if (eventBase.Id != EventEnum::GuildChangeDataEvent) return;
    const auto& change = static_cast<const GuildChangeDataEvent&>(eventBase);
    // Dropping the event while a request holds BUSY_HANDLE keeps a reload from starting a second
    // one on top of itself.
    if (change.type == GuildManager::INFO && BUSY_HANDLE.empty()) (void)RefreshTopView();
}

Engine::Task<> GuildInfoScene::OnTapLog() {
    GuildBusyHandle busy(BUSY_HANDLE, "LOG");
    // The busy handle is moved into GuildFetch, which owns it from here on; this method must not
    // use it again. An empty result opens no popup.
    const auto answer =
        co_await GuildFetch(GuildManager::Instance().GuildLog(false), std::move(busy));
    if (!answer) co_return;
    co_await SceneManager::Instance().Popup(std::string(kLogScene),
                                            PopupGuildLog::ViewData::From(*answer));
}

Engine::Task<> GuildInfoScene::OnTapManage() {
    auto data = std::make_shared<PopupGuildManageMenu::ViewData>();
    // The popup is given the role as it is at this tap, not one remembered from when the screen
    // was opened.
    data->role = GuildManager::Instance().MyRole();
    co_await SceneManager::Instance().Popup(std::string(kMenuScene), data);
}

Engine::Task<> GuildInfoScene::OnTapLevel() {
    // The level reminder is saved as seen before the guild dots are checked again, so the check
    // works with the new state. The Refresh after the popup then updates the dot on this screen.
    GuildUtilitites::SaveReddotLevel();
    ReddotManager::Instance().CheckReddot(ReddotName::Guild);
    co_await SceneManager::Instance().Popup(std::string(kLevelTooltip));
    Refresh();
}

}  // namespace Velkar

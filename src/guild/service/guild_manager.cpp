/*
 * Keeps the player's guild in step with the server: requests go out, and an accepted answer is
 * written into the cached guild or the save, so screens read the result without another load. Two
 * stores are shared by the methods: the save's GuildData, whose guildId decides whether the player
 * is in a guild, and internalData, a keyed cache whose entries can be marked as changed. Notices
 * from the socket mark keys, refetch what is needed, and then broadcast one event per key.
 * Requests mostly return empty for a failed call and a response with its status otherwise. The
 * guild id has to be in the save before GuildInfo is called, or the answer is not stored as the
 * player's own.
 */
#include "guild/service/guild_manager.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include <fmt/format.h>

#include "core/events/event_bus.h"
#include "core/events/events.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/task/wait.h"
#include "guild/guild_utilitites.h"
#include "guild/service/guild_requests.h"
#include "net/endpoints/endpoint_paths.h"
#include "net/request/http_request.h"
#include "net/request/server_manager.h"
#include "net/time/time_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/guild/guild_config.h"
#include "records/guild/guild_save.h"
#include "records/guild/guild_wire.h"
#include "screens/manager/scene_manager.h"
#include "screens/popups/popup_message.h"
#include "services/analytics/analytic_events.h"
#include "services/analytics/analytic_manager.h"
#include "services/reddot/reddot_manager.h"
#include "social/mail/inbox_manager.h"

namespace Velkar {

using Engine::LogChannel;

using namespace GuildRequests;

namespace {

const std::string kGuild = GameApi("/guild");

std::string Key(std::string_view key) {
    return std::string(key);
}

// Drops the fraction: 12.9 gives 12. The comparison of the value with itself is false for NaN
// alone, which gives 0 here because converting NaN to an integer is undefined.
std::int64_t Whole(float value) {
    if (!(value == value)) return 0;
    return static_cast<std::int64_t>(value);
}

// Seconds in the configuration, milliseconds in the save and on the server clock: 3600 becomes
// 3,600,000.
std::int64_t JoinCooldownMs() {
    return Constants().requestJoinGuildCDInSeconds * 1000;
}

// Reads a number from a notice's text parameters. The whole text has to be the number: "120" gives
// 120, while "120s", " 120", an empty text or a value too large for T gives nothing, as does a
// missing parameter.
template <class T>
std::optional<T> ParseNumber(const OrderedMap<std::string, std::string>& parameters,
                             std::string_view name) {
    const std::string* text = parameters.Find(std::string(name));
    if (text == nullptr) return std::nullopt;
    T value{};
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return value;
}

}  // namespace

// ---- Screen records -----------------------------------------------------------------------

GuildInfoItemData GuildInfoItemData::From(const GuildMemberResponse& member) {
    GuildInfoItemData row;
    row.guildId = member.guildId;
    row.avatarId = member.avatarId;
    row.frameId = member.frameId;
    row.level = member.level;
    row.name = member.name;
    row.serverId = member.serverId;
    row.lastOnline = member.lastOnline;
    row.isOnline = member.isOnline;
    row.roleName = member.role;
    // The server sends points as a float; the rows show whole points.
    row.activityPoint = Whole(member.activityPoint);
    row.id = member.userId;
    row.requestDonateCooldown = member.requestDonateCooldown;
    return row;
}

// For a guild already at hand, such as the cached one, which comes without a status of its own. It
// reports SUCCESS so that callers can test it like a fetched answer.
GuildInfoSceneData::GuildInfoSceneData(const GuildDetailResponse& guild)
    : status(GuildResponseStatus::SUCCESS) {
    Fill(guild);
}

// Keeps the server's status even when no guild came with it; the other fields then stay at their
// defaults.
GuildInfoSceneData::GuildInfoSceneData(const GuildInfoResponse& response)
    : status(response.status) {
    if (response.guild) Fill(*response.guild);
}

void GuildInfoSceneData::Fill(const GuildDetailResponse& guild) {
    const GuildData* saved =
        GameData::TrySave() && GameData::Save().guild ? GameData::Save().guild.TryGet() : nullptr;
    // A saved guild with an empty id means no guild, so the empty id is ruled out first; otherwise
    // it would match a record that has an empty id too.
    const bool own = saved != nullptr && !saved->guildId.empty() && saved->guildId == guild.id;
    id = guild.id;
    name = guild.name;
    avatarId = guild.avatarId;
    // Members see the guild's internal message, outsiders the recruiting text. The choice depends
    // on the save at this moment, so the same guild can fill differently after a join.
    message = own ? guild.message : guild.recruitMessage;
    activityPoint = Whole(guild.activityPoint);
    level = guild.level;
    exp = Whole(guild.exp);
    region = guild.region;
    required = guild.recruitType == RecruitType::VERIFICATION_REQUIRED;
    minLevel = guild.minApplicantLevel;
    memberList.clear();
    // Null entries are skipped here, so a screen can go through memberList without testing for
    // them.
    for (const auto& member : guild.members)
        if (member) memberList.push_back(GuildInfoItemData::From(*member));
}

GuildSearchItemData GuildSearchItemData::From(const GuildResponse& guild) {
    GuildSearchItemData row;
    row.guildId = guild.id;
    row.avatarId = guild.avatarId;
    row.level = guild.level;
    row.name = guild.name;
    row.member = guild.numOfMembers;
    row.activityPoint = Whole(guild.activityPoint);
    // The order decides: a guild closed to applications shows Forbid even when the player's
    // application is still pending there.
    row.applyStatus = guild.forbidApplication ? ApplyStatus::Forbid
                      : guild.isApplicant     ? ApplyStatus::Waiting
                                              : ApplyStatus::None;
    return row;
}

// ---- Service ------------------------------------------------------------------------------

Engine::Signal<int>& GuildManager::OnChangeActivityPoint() {
    // Created at the first call and shared from then on, so a listener can connect before the
    // service exists.
    static Engine::Signal<int> signal;
    return signal;
}

Engine::Signal<std::int64_t>& GuildManager::OnOpenTeamBoss() {
    // Carries the end time read from the notice's "endTime" parameter.
    static Engine::Signal<std::int64_t> signal;
    return signal;
}

GuildManager::GuildManager() = default;

void GuildManager::OnRefreshProfileData() {
    // The refreshed save carries the server's skill levels; purchases not yet sent are dropped.
    tempNeedSync = {};
}

void GuildManager::OnAllSingleTonInitCompleted() {
    // Missions loaded before the quest keeper existed were not passed to it; this second call
    // makes up for that.
    UpdateQuestStatus();
}

// Null just when there is no save. A save without guild data gets an empty record on the spot, so
// this getter can write although it is const, and callers tell "no guild" by the empty guildId,
// not by null.
GuildData* GuildManager::data() const {
    User* save = GameData::TrySave();
    if (save == nullptr) return nullptr;
    if (!save->guild) save->guild = Engine::MakeRef<GuildData>();
    return save->guild.TryGet();
}

// True guarantees that data() is not null, which is why callers here use data()->guildId directly
// after it. The guarantee ends at the next co_await, since the player may leave meanwhile.
bool GuildManager::InGuild() const {
    const GuildData* saved = data();
    return saved != nullptr && !saved->guildId.empty();
}

Ref<GuildDetailResponse> GuildManager::MyGuildInfo() const {
    // Null before the first load and whenever the cache no longer has the entry, so the getters
    // below each bring their own fallback.
    return internalData.GetTempData<Ref<GuildDetailResponse>>(Key(INFO)).value_or(nullptr);
}

Ref<GuildMemberResponse> GuildManager::MyInfo() const {
    // Without a save the id is empty, and the search then finds no ordinary member.
    return MemberInfo(MyUserId());
}

std::string GuildManager::MyRole() const {
    const auto me = MyInfo();
    // While the member list is not loaded the player counts as a plain member, the role that gets
    // no application list.
    return me ? me->role : std::string(GuildRole::MEMBER);
}

Ref<GuildMemberResponse> GuildManager::MemberInfo(std::string_view userId) const {
    const auto info = MyGuildInfo();
    if (!info) return nullptr;
    // Returns the cached record itself, not a copy. Role and cooldown changes elsewhere in the
    // service rely on that to reach the cache.
    for (const auto& member : info->members)
        if (member && member->userId == userId) return member;
    return nullptr;
}

std::vector<Ref<GuildMemberResponse>> GuildManager::AllMembers() const {
    const auto info = MyGuildInfo();
    if (!info) return {};
    // The list can contain null entries, so a caller has to test each one, as the loops in this
    // service do.
    return info->members;
}

std::string GuildManager::GetName() const {
    const auto info = MyGuildInfo();
    return info ? info->name : std::string();
}

int GuildManager::GetAvatarId() const {
    const auto info = MyGuildInfo();
    return info ? info->avatarId : 0;
}

int GuildManager::GetLevel() const {
    const auto info = MyGuildInfo();
    return info ? info->level : 0;
}

std::string GuildManager::GetMessage() const {
    const auto info = MyGuildInfo();
    return info ? info->message : std::string();
}

std::string GuildManager::GetRegion() const {
    const auto info = MyGuildInfo();
    return info ? info->region : std::string();
}

std::string GuildManager::GetRequireMessage() const {
    const auto info = MyGuildInfo();
    return info ? info->recruitMessage : std::string();
}

int GuildManager::GetLimitLevel() const {
    const auto info = MyGuildInfo();
    return info ? info->minApplicantLevel : 0;
}

bool GuildManager::IsVerify() const {
    const auto info = MyGuildInfo();
    // False also while no guild is loaded, so it does not prove that joining is open.
    return info && info->recruitType == RecruitType::VERIFICATION_REQUIRED;
}

Ref<GuildApplicationListResponse> GuildManager::TempApplications() const {
    return internalData.GetTempData<Ref<GuildApplicationListResponse>>(Key(APPLICATIONS))
        .value_or(nullptr);
}

std::unique_ptr<GuildInfoAnalytic> GuildManager::PrepareGuildInfoAnalytic() const {
    const auto info = MyGuildInfo();
    if (!info) return nullptr;
    std::vector<AnalyticGuildMember> members;
    // Members without a record are left out; names and roles are copied, so the event does not
    // depend on the cache afterwards.
    for (const auto& member : info->members)
        if (member) members.push_back({member->name, member->role});
    auto event = std::make_unique<GuildInfoAnalytic>();
    event->Init(info->id, info->name, info->level, info->region, info->activityPoint, members);
    return event;
}

void GuildManager::Change(std::string_view key) {
    // Marks the entry as changed without removing it: GuildInfo then skips its cached branch,
    // while getters such as MyGuildInfo can go on reading the old value.
    internalData.SetChange(Key(key));
}

void GuildManager::ClearNoticication(std::string type) {
    const std::string path =
        HttpRequest::FillPathValue(kGuild + "/notifications/{type}/clear", "{type}", type);
    (void)ServerManager::Instance().UserApiPost<ClearNotificationResponse>(path);
}

// The request is not awaited and its answer is ignored; the local list is emptied at once. Whoever
// needs the notices has to read them before this call.
void GuildManager::ClearAllNoticication() {
    (void)ServerManager::Instance().UserApiPost<ClearAllNotificationResponse>(
        kGuild + "/notifications/clear");
    if (GuildData* saved = data()) saved->notifications = {};
}

void GuildManager::StoreOwnGuild(const Ref<GuildDetailResponse>& guild) {
    // The one place that fills INFO, always with the same lifetime, so MyGuildInfo and what builds
    // on it see a single record.
    internalData.SetData(Key(INFO), guild, kInfoLifetimeSeconds);
}

// Ends membership in the save alone and starts the wait before the next join. The stored value is
// the moment the wait ends: left at 5,000,000 with 3600 seconds configured, it is 8,600,000.
void GuildManager::LeftGuild() {
    GuildData* saved = data();
    if (saved == nullptr) return;
    saved->guildId.clear();
    saved->leaveCooldown = ServerNow() + JoinCooldownMs();
}

// Called after GuildInfo has stored a fresh guild. The player's own contribution is set for each
// client; the guild event below is sent by one of them.
void GuildManager::TryLogGuildInfo() {
    const auto info = MyGuildInfo();
    if (!info) return;
    const std::string me = MyUserId();
    if (const auto mine = MyInfo()) {
        AnalyticManager::SetFirebaseUserPropeties("contribute_point",
                                                  fmt::format("{}", mine->activityPoint));
    }
    // Of the members online, only the one whose id sorts last reports the guild.
    std::vector<std::string> online;
    for (const auto& member : info->members)
        if (member && member->isOnline) online.push_back(member->userId);
    // Ids are compared as text, not as numbers: of "10" and "9", "9" sorts last and reports.
    // Clients with the same member list therefore pick the same reporter without talking to each
    // other.
    std::ranges::sort(online);
    // With nobody online in the list, or with another member last, this client stays silent.
    if (online.empty() || online.back() != me) return;
    if (const auto event = PrepareGuildInfoAnalytic()) AnalyticManager::LogEvent(*event);
}

// ---- Notices ------------------------------------------------------------------------------

void GuildManager::HandleWsMessage(const GuildNotificationMessage& notice,
                                   std::vector<std::string>& totalChangeList) {
    namespace N = GuildNotificationType;
    // Turns one notice into the cache keys it outdates. The order of the keys matters, because
    // HandleWsMessages works through them in the order first seen: INFO stands before APPLICATIONS
    // and CHANGE_ACTIVITY_POINT, so both are handled with the guild already refetched. A type not
    // listed leaves the keys empty and changes nothing.
    std::vector<std::string_view> keys;
    const std::string_view type = notice.type;
    if (type == N::APPLIED) {
        keys = {INFO, DONATE_HISTORY, DONATE_INFO_LIST, INFO, APPLICATIONS};
    } else if (type == N::APPROVED) {
        keys = {INFO, JUST_JOIN, DONATE_HISTORY, DONATE_INFO_LIST, APPLICATIONS, LOG};
        // The id is saved now, before the keys are worked through; the INFO step asks InGuild and
        // would skip the fetch without it.
        if (GuildData* saved = data()) saved->guildId = notice.guildId;
    } else if (type == N::JOINED) {
        keys = {INFO, LOG};
        if (GuildData* saved = data()) saved->guildId = notice.guildId;
    } else if (type == N::LEAVED) {
        keys = {INFO, DONATE_INFO_LIST, LOG};
    } else if (type == N::KICKED) {
        keys = {JUST_LEAVE};
        // Clears the guild id at once, so the steps that follow and other code asking InGuild
        // already see a player without a guild.
        LeftGuild();
    } else if (type == N::CHANGED_ROLE) {
        keys = {INFO};
    } else if (type == N::REQUESTED_DONATE) {
        keys = {DONATE_HISTORY, DONATE_INFO_LIST};
    } else if (type == N::RECEIVED_DONATE) {
        keys = {INFO, DONATE_HISTORY, DONATE_INFO_LIST};
        HandleReceivedDonate(notice);
    } else if (type == N::CHANGE_GLORIOUS_POINT) {
        keys = {CHANGE_GLORIOUS_POINT};
        Engine::LogDebug(LogChannel::General, "the guild's glorious points changed");
    } else if (type == N::CHANGE_ACTIVITY_POINT) {
        keys = {INFO, CHANGE_ACTIVITY_POINT};
    } else if (type == N::OPEN_TEAM_BOSS) {
        keys = {OPEN_TEAM_BOSS};
    }
    for (const auto key : keys) internalData.SetChange(Key(key));
    for (const auto key : keys) {
        // Keeps the shared list free of repeats over the whole batch. APPROVED followed by
        // CHANGE_ACTIVITY_POINT gives seven keys, with INFO in it once, and so one fetch of the
        // guild.
        if (std::ranges::find(totalChangeList, key) == totalChangeList.end())
            totalChangeList.emplace_back(key);
    }
}

void GuildManager::HandleReceivedDonate(const GuildNotificationMessage& notice) {
    // Notices about donations to other members still outdate the lists, but bring this player no
    // item.
    if (!notice.isSelf) return;
    try {
        const std::string* itemId = notice.paramaters.Find("itemId");
        // Thrown to reach the log below; the handler catches it here, so one malformed notice does
        // not stop the rest of the batch.
        if (itemId == nullptr) throw std::runtime_error("the donation notice names no item");
        const ConfigAll* config = GameData::TryConfig();
        if (config != nullptr && config->ItemConfigRef.Find(*itemId) != nullptr)
            ServerManager::Instance().SyncAddItem(Item{*itemId, 1});
        // Set even when the configuration does not know the item: the donation happened, though no
        // item could be added locally.
        if (auto* runtime = GuildRuntimeData::TryInstance()) runtime->justReceivedADonation = true;
    } catch (const std::exception& error) {
        Engine::LogError(LogChannel::General, "{}/n{}", error.what(), "HandleReceivedDonate");
    }
}

// Works through a batch in three passes: notices are reduced to distinct keys, each key is brought
// up to date, then the events go out. The notices are taken by value because the method suspends
// between the passes and needs them again for their parameters.
Engine::Task<> GuildManager::HandleWsMessages(std::vector<Ref<GuildNotificationMessage>> notices) {
    std::vector<std::string> changes;
    for (const auto& notice : notices)
        if (notice) HandleWsMessage(*notice, changes);
    // A removed player gets no refetch of the guild's sections.
    if (std::ranges::find(changes, JUST_LEAVE) != changes.end()) changes = {Key(JUST_LEAVE)};
    // Events are collected and not sent one by one, so a listener to the first key does not meet
    // sections still waiting for their refetch.
    std::vector<GuildChangeDataEvent> events;
    for (const std::string& key : changes) {
        // The data starts empty and stays so for keys without a payload or when nothing was
        // fetched. Listeners have to test it before casting.
        GuildChangeDataEvent event(key, std::any());
        if (key == INFO) {
            // A notice of a guild the player has left meanwhile: there is no guild to fetch.
            if (InGuild()) event.data = co_await GuildInfo(data()->guildId, false);
        } else if (key == APPLICATIONS) {
            const auto me = MyInfo();
            // Plain members get the event without a list; the request is made for the higher roles
            // alone. The role comes from the guild refetched in the INFO step.
            if (me && me->role != GuildRole::MEMBER) {
                const auto applications = co_await Applications(false);
                if (applications)
                    event.data = Engine::MakeRef<GuildApplicationListResponse>(*applications);
            }
        } else if (key == JUST_LEAVE) {
            // The message is awaited before the guild screens close, and the broadcast comes after
            // both. Outside the guild screens the player gets no popup here, just the event.
            if (GuildUtilitites::InGuildScene()) {
                auto message = PopupMessage::Notice("STRING_YOU_REMOVED_FROM_GUILD");
                co_await SceneManager::Instance().PopupAndClose(std::string(PopupMessage::kScene),
                                                                message);
                GuildUtilitites::CloseAllGuildScene();
            }
        } else if (key == CHANGE_GLORIOUS_POINT) {
            if (GuildUtilitites::InGuildScene())
                Engine::LogDebug(LogChannel::General, "glorious points changed on a guild screen");
        } else if (key == CHANGE_ACTIVITY_POINT) {
            // The keys no longer tell which notice they came from, so the notices are searched
            // again for their values. Several in one batch are applied in order: 100 and then 150
            // emits twice and leaves 150.
            for (const auto& notice : notices) {
                if (!notice || notice->type != GuildNotificationType::CHANGE_ACTIVITY_POINT)
                    continue;
                const auto point = ParseNumber<int>(notice->paramaters, "point");
                if (!point) continue;
                // Written after the INFO step, so the notice's value is not overwritten by the
                // fetch. The signal goes out even when no guild is cached.
                if (const auto info = MyGuildInfo()) info->activityPoint = float(*point);
                OnChangeActivityPoint().Emit(*point);
            }
        } else if (key == OPEN_TEAM_BOSS) {
            for (const auto& notice : notices) {
                if (!notice || notice->type != GuildNotificationType::OPEN_TEAM_BOSS) continue;
                const auto endTime = ParseNumber<std::int64_t>(notice->paramaters, "endTime");
                // An unreadable end time skips this notice; the event for the key is still
                // broadcast.
                if (!endTime) continue;
                if (const auto info = MyGuildInfo()) info->endTeamBossTime = *endTime;
                OnOpenTeamBoss().Emit(*endTime);
            }
        }
        events.push_back(std::move(event));
    }
    for (const auto& event : events) EventObsever::Instance().BroadcastEvent(event);
    // Comes last, once the batch has been applied, and also empties the list kept in the save.
    ClearAllNoticication();
}

// ---- Skills -------------------------------------------------------------------------------

void GuildManager::SkillResearchLocal(std::string_view skillId) {
    GuildData* saved = data();
    if (saved == nullptr) return;
    Ref<GuildSkillResponse> skill;
    for (const auto& entry : saved->guildSkills)
        if (entry && entry->id == skillId) skill = entry;
    // A skill never levelled has no record yet; the first purchase makes one.
    if (!skill) {
        skill = Engine::MakeRef<GuildSkillResponse>();
        skill->id = std::string(skillId);
        saved->guildSkills.push_back(skill);
    }
    // The price is taken before the level goes up, because it belongs to the level the player has
    // now: going from 3 to 4 is priced with 3.
    const std::vector<Item> price = GuildUtilitites::GetSkillCostResearch(skillId, skill->level);
    ++skill->level;
    ServerManager::Instance().SyncRemoveItem(price);
    // Just consecutive purchases of the same skill are joined, which keeps the order of buying.
    // Buying a, a, b, a queues (a, 2), (b, 1), (a, 1).
    if (!tempNeedSync.empty() && tempNeedSync.back().first == skillId) {
        ++tempNeedSync.back().second;
    } else {
        tempNeedSync.emplace_back(std::string(skillId), 1);
    }
}

// ---- Requests -----------------------------------------------------------------------------

Engine::Task<> GuildManager::InitData() {
    // Also protects InitGuildInfo, which uses data() without a test of its own.
    if (!InGuild()) co_return;
    std::vector<Engine::Task<>> loads;
    loads.push_back(InitGuildInfo());
    loads.push_back(InitDonateHistory());
    loads.push_back(InitDonateInfoList());
    loads.push_back(InitLog());
    loads.push_back(InitMorale());
    loads.push_back(InitGuildMission());
    // Waits for the six loads together. Their order of completion is open, so none may rely on
    // another; the applications, which need the player's role, are therefore loaded inside
    // InitGuildInfo and not listed here.
    co_await Engine::WhenAll(std::move(loads));
}

Engine::Task<> GuildManager::InitGuildInfo() {
    const auto info = co_await GuildInfo(data()->guildId, true);
    if (!info || !GuildUtilitites::IsSuccessStatus(info->status)) {
        Engine::LogError(LogChannel::General, "There was an error while retrieving guild data");
        co_return;
    }
    // The role is known after GuildInfo has stored the members, so this has to follow it. A plain
    // member ends here without a request for applications.
    const auto me = MyInfo();
    if (!me || me->role == GuildRole::MEMBER) co_return;
    const auto applications = co_await Applications(true);
    if (!applications || !GuildUtilitites::IsSuccessStatus(applications->status)) {
        Engine::LogError(LogChannel::General,
                         "There was an error while retrieving applications guild data");
    }
}

Engine::Task<> GuildManager::InitLog() {
    const auto log = co_await GuildLog(true);
    if (!log || !GuildUtilitites::IsSuccessStatus(log->status))
        Engine::LogError(LogChannel::General, "There was an error while retrieving log guild data");
}

// Returns the guild for display and, when it is the player's own, refreshes the cache as well.
// Null means a failed request; a refused one gives a record that holds just the status. Other
// guilds are fetched each time.
Engine::Task<std::shared_ptr<GuildInfoSceneData>> GuildManager::GuildInfo(std::string guildId,
                                                                          bool isInit) {
    const bool own = InGuild() && guildId == data()->guildId;
    if (own) {
        Ref<GuildDetailResponse> cached;
        // A mark set through Change or by a notice closes this branch, which is how a join or
        // another member's action forces a real fetch.
        if (internalData.TryGetTempDataIfNoChange(Key(INFO), cached) && cached)
            co_return std::make_shared<GuildInfoSceneData>(*cached);
    }
    const auto response =
        co_await AtLeastMinimum(ServerManager::Instance().UserApiGet<GuildInfoResponse>(
            HttpRequest::FillPathValue(kGuild + "/{guildId}/info", "{guildId}", guildId)));
    if (Failed(response, isInit)) co_return nullptr;
    if (!GuildUtilitites::IsSuccessStatus(response.status)) {
        co_await ServiceSideStatus(response.status);
        co_return std::make_shared<GuildInfoSceneData>(response.status);
    }
    // The player may have left or joined while the answer travelled.
    const bool stillOwn = InGuild() && guildId == data()->guildId;
    // Another guild's answer must not land under INFO, where the whole service would take it for
    // the player's own. It is still returned for display.
    if (stillOwn && response.guild) {
        StoreOwnGuild(response.guild);
        if (TimeManager::HasInstance())
            TimeManager::Instance().SetUnixUtcGuild(response.guild->now);
        // Needs the guild stored above, as it reads the members from the cache.
        TryLogGuildInfo();
    }
    co_return std::make_shared<GuildInfoSceneData>(response);
}

// Hands out rows in slices and fetches a page when the pool runs short. With pages of 50 and
// slices of 20, two calls are served from one page; the third finds 10 rows left, drops them and
// fetches the next page. A slice can be shorter than asked, or empty when nothing matches.
Engine::Task<std::optional<std::vector<GuildSearchItemData>>> GuildManager::Search(
    std::string search) {
    // At least one row is asked for; with 0 the pool would never count as short and no page would
    // be fetched.
    const auto amount = static_cast<std::size_t>(std::max(1, Constants().guildListAmount));
    // A new text starts again at page 0 with an empty pool, so rows of the former search cannot
    // mix in.
    if (search != lastSearch) {
        nextPage = 0;
        guildListInPool.clear();
    }
    if (guildListInPool.size() < amount) {
        std::string path =
            fmt::format("{}?page={}&size={}", kGuild, nextPage, static_cast<std::int64_t>(perPage));
        // Escaped because the player's text may contain characters such as & or spaces that would
        // break up the query.
        if (!search.empty()) path += "&search=" + HttpRequest::EscapeUrlValue(search);
        const auto response = co_await AtLeastMinimum(
            ServerManager::Instance().UserApiGet<GuildListResponse>(std::move(path)));
        if (Failed(response, false)) co_return std::nullopt;
        // Rows left from the page before are dropped with it.
        guildListInPool.clear();
        for (const auto& guild : response.guilds)
            if (guild) guildListInPool.push_back(GuildSearchItemData::From(*guild));
        // Noted after a successful answer, so a failed first search resets the paging again when
        // it is repeated.
        lastSearch = search;
        ++nextPage;
        // Pages count from 0, and the last one is (total - 1) / perPage. With 100 guilds and pages
        // of 50 that is 1.98: after page 1, nextPage is 2 and goes back to 0, so refreshing runs
        // round the list. Without the - 1, a total that fills its pages exactly would lead to an
        // empty page.
        if ((static_cast<double>(response.total) - 1) / perPage < nextPage) nextPage = 0;
    }
    std::vector<GuildSearchItemData> slice;
    while (!guildListInPool.empty() && slice.size() < amount) {
        slice.push_back(std::move(guildListInPool.front()));
        guildListInPool.pop_front();
    }
    co_return slice;
}

Engine::Task<std::optional<CreateGuildResponse>> GuildManager::Create(CreateGuildRequest request) {
    const auto response = co_await AtLeastMinimum(
        ServerManager::Instance().UserApiPost<CreateGuildResponse>(std::move(request), kGuild));
    if (Failed(response, false)) co_return std::nullopt;
    if (GuildUtilitites::IsSuccessStatus(response.status)) {
        // The amounts are what remains after paying the founding, so they replace the inventory's
        // numbers and are not subtracted.
        for (const auto& [itemId, amount] : response.itemsRemain)
            ServerManager::Instance().UpdateInventoryItem(itemId, amount);
        if (response.guild) {
            if (GuildData* saved = data()) {
                // The save gets the id before the guild is cached, so InGuild is already true for
                // whoever reads the new guild.
                saved->guildId = response.guild->id;
                saved->nextTwistedBossResetTime = response.guild->nextTwistedBossResetTime;
                saved->currentTwistedBoss = response.guild->twistedBossId;
            }
            StoreOwnGuild(response.guild);
        }
    } else {
        co_await ServiceSideStatus(response.status);
    }
    // Both loads answer for themselves, one after the other; the founding stands whatever they
    // bring.
    co_await GetMorale(false);
    co_await GetGuildMission(false);
    co_return response;
}

// Success has two forms: the application waits for approval, or the guild takes the player in at
// once with status JOINED. Just the second changes the save and loads the guild.
Engine::Task<std::optional<ApplyGuildResponse>> GuildManager::Apply(std::string guildId) {
    const auto response =
        co_await AtLeastMinimum(ServerManager::Instance().UserApiPost<ApplyGuildResponse>(
            HttpRequest::FillPathValue(kGuild + "/{guildId}/apply", "{guildId}", guildId)));
    if (Failed(response, false)) co_return std::nullopt;
    if (!GuildUtilitites::IsSuccessStatus(response.status)) {
        co_await ServiceSideStatus(response.status);
        co_return response;
    }
    if (response.status == GuildResponseStatus::JOINED) {
        if (GuildData* saved = data()) saved->guildId = guildId;
        // The id is saved and INFO marked before GuildInfo is called. Without the id the answer
        // would not be stored as the player's own; without the mark an older cached guild could be
        // returned in its place.
        Change(INFO);
        // The player has joined even if this load fails; the empty result then tells of the
        // missing guild data, and the saved id stays.
        if (!co_await GuildInfo(guildId, false)) co_return std::nullopt;
    }
    co_return response;
}

// Shared by leaving and disbanding, which differ in path and response type. Both end membership
// the same way, including the wait before the next join. As a template defined in this source
// file, it can be used with new types from here alone.
template <class Response>
Engine::Task<std::optional<Response>> GuildManager::LeaveBy(std::string path) {
    const auto response =
        co_await AtLeastMinimum(ServerManager::Instance().UserApiPost<Response>(std::move(path)));
    if (Failed(response, false)) co_return std::nullopt;
    if (GuildUtilitites::IsSuccessStatus(response.status)) {
        LeftGuild();
    } else {
        co_await ServiceSideStatus(response.status);
    }
    co_return response;
}

Engine::Task<std::optional<LeaveGuildResponse>> GuildManager::Leave() {
    co_return co_await LeaveBy<LeaveGuildResponse>(kGuild + "/member/leave");
}

Engine::Task<std::optional<DeleteGuildResponse>> GuildManager::Delete() {
    co_return co_await LeaveBy<DeleteGuildResponse>(kGuild + "/delete");
}

Engine::Task<std::optional<UpdateGuildResponse>> GuildManager::UpdateGuild(
    UpdateGuildRequest request) {
    // The request is passed without a move, because its fields are copied into the cached guild
    // after the answer.
    const auto response = co_await AtLeastMinimum(
        ServerManager::Instance().UserApiPost<UpdateGuildResponse>(request, kGuild + "/update"));
    if (Failed(response, false)) co_return std::nullopt;
    if (!GuildUtilitites::IsSuccessStatus(response.status)) {
        co_await ServiceSideStatus(response.status);
        co_return response;
    }
    // Written into the cached record in place, so the new settings show without a fetch. If no
    // guild is cached, the next load brings them.
    if (const auto info = MyGuildInfo()) {
        info->name = request.name;
        info->minApplicantLevel = request.minApplicantLevel;
        info->recruitType = request.recruitType;
        info->recruitMessage = request.recruitMessage;
        info->region = request.region;
        info->avatarId = request.avatarId;
    }
    co_return response;
}

Engine::Task<std::optional<ChangeGuildMessageResponse>> GuildManager::ChangeGuildMessage(
    ChangeGuildMessageRequest request) {
    const auto response =
        co_await AtLeastMinimum(ServerManager::Instance().UserApiPost<ChangeGuildMessageResponse>(
            request, kGuild + "/message"));
    if (Failed(response, false)) co_return std::nullopt;
    if (!GuildUtilitites::IsSuccessStatus(response.status)) {
        co_await ServiceSideStatus(response.status);
    } else if (const auto info = MyGuildInfo()) {
        info->message = request.message;
    }
    co_return response;
}

Engine::Task<std::optional<ChangeForbidGuildApplicationResponse>>
GuildManager::ChangeForbidGuildApplication(ChangeForbidGuildApplicationRequest request) {
    const auto response = co_await AtLeastMinimum(
        ServerManager::Instance().UserApiPost<ChangeForbidGuildApplicationResponse>(
            request, kGuild + "/application/forbid"));
    if (Failed(response, false)) co_return std::nullopt;
    if (!GuildUtilitites::IsSuccessStatus(response.status)) {
        co_await ServiceSideStatus(response.status);
    } else if (const auto info = MyGuildInfo()) {
        info->forbidApplication = request.forbidApplication;
    }
    co_return response;
}

Engine::Task<std::optional<ChangeGuildMemberRoleResponse>> GuildManager::ChangeGuildMemberRole(
    ChangeGuildMemberRoleRequest request) {
    const auto response = co_await AtLeastMinimum(
        ServerManager::Instance().UserApiPost<ChangeGuildMemberRoleResponse>(
            request, kGuild + "/member/role"));
    if (Failed(response, false)) co_return std::nullopt;
    if (!GuildUtilitites::IsSuccessStatus(response.status)) {
        co_await ServiceSideStatus(response.status);
        co_return response;
    }
    // Changes the cached member directly; a member missing from the cache is passed over, and the
    // next fetch of the guild supplies the role.
    if (const auto member = MemberInfo(request.userId)) member->role = request.role;
    // Handing over the guild makes the old leader a plain member.
    if (request.role == GuildRole::LEADER) {
        // The comparison of the ids keeps a player who is named leader himself from being set back
        // to member.
        if (const auto me = MyInfo(); me && me->userId != request.userId)
            me->role = std::string(GuildRole::MEMBER);
    }
    co_return response;
}

Engine::Task<std::optional<RemoveGuildMemberResponse>> GuildManager::RemoveGuildMember(
    RemoveGuildMemberRequest request) {
    const auto response = co_await AtLeastMinimum(
        ServerManager::Instance().UserApiPost<RemoveGuildMemberResponse>(HttpRequest::FillPathValue(
            kGuild + "/member/{userId}/remove", "{userId}", request.userId)));
    if (Failed(response, false)) co_return std::nullopt;
    if (!GuildUtilitites::IsSuccessStatus(response.status)) {
        co_await ServiceSideStatus(response.status);
    } else if (const auto info = MyGuildInfo()) {
        // Null entries are kept and just the removed member's record goes, so the cached list
        // matches the server without a refetch.
        std::erase_if(info->members, [&](const auto& member) {
            return member && member->userId == request.userId;
        });
    }
    co_return response;
}

Engine::Task<std::optional<GuildApplicationListResponse>> GuildManager::Applications(bool isInit) {
    co_return co_await CachedListing<GuildApplicationListResponse>(
        Key(APPLICATIONS), kGuild + "/applications", isInit, true);
}

Engine::Task<std::optional<ManageGuildApplicationResponse>> GuildManager::ManageApplication(
    ManageGuildApplicationRequest request) {
    const auto response = co_await AtLeastMinimum(
        ServerManager::Instance().UserApiPost<ManageGuildApplicationResponse>(
            request, kGuild + "/application/manage"));
    if (Failed(response, false)) co_return std::nullopt;
    if (!GuildUtilitites::IsSuccessStatus(response.status)) {
        co_await ServiceSideStatus(response.status);
        co_return response;
    }
    // Approval and rejection alike settle the application, so it leaves the cached list in both
    // cases.
    if (const auto cached = TempApplications()) {
        std::erase_if(cached->applications, [&](const auto& application) {
            return application && application->userId == request.userId;
        });
        // The badge is checked again when the last application is gone; with others still waiting,
        // this answer does not change whether any are left.
        if (cached->applications.empty()) CheckGuildBadge();
    }
    if (request.type == ManageGuildApplicationActionType::APPROVE) {
        // The members come from the answer, so the cached guild grows without another load. A
        // rejection adds nobody.
        if (const auto info = MyGuildInfo())
            for (const auto& member : response.newMembers) info->members.push_back(member);
    }
    co_return response;
}

Engine::Task<std::optional<ManageGuildApplicationResponse>> GuildManager::ManageAllApplication(
    ManageAllGuildApplicationRequest request) {
    const auto response = co_await AtLeastMinimum(
        ServerManager::Instance().UserApiPost<ManageGuildApplicationResponse>(
            request, kGuild + "/all-applications/manage"));
    if (Failed(response, false)) co_return std::nullopt;
    if (!GuildUtilitites::IsSuccessStatus(response.status)) {
        co_await ServiceSideStatus(response.status);
        co_return response;
    }
    // One decision covers the whole list, so it is emptied for approval and rejection alike, and
    // the badge is checked afterwards against the empty list.
    if (const auto cached = TempApplications()) cached->applications.clear();
    CheckGuildBadge();
    if (request.type == ManageGuildApplicationActionType::APPROVE) {
        if (const auto info = MyGuildInfo())
            for (const auto& member : response.newMembers) info->members.push_back(member);
    }
    co_return response;
}

Engine::Task<std::optional<SendGuildMailResponse>> GuildManager::SendGuildMail(
    SendGuildMailRequest request) {
    const auto response = co_await AtLeastMinimum(
        ServerManager::Instance().UserApiPost<SendGuildMailResponse>(request, kGuild + "/mail"));
    if (Failed(response, false)) co_return std::nullopt;
    if (!GuildUtilitites::IsSuccessStatus(response.status)) {
        co_await ServiceSideStatus(response.status);
    } else {
        // The sender receives the mail too.
        InboxManager::ForceLoad();
    }
    co_return response;
}

Engine::Task<std::optional<GuildLogListResponse>> GuildManager::GuildLog(bool isInit) {
    co_return co_await CachedListing<GuildLogListResponse>(Key(LOG), kGuild + "/logs", isInit);
}

Engine::Task<std::optional<GuildUserProfileResponse>> GuildManager::MemberProfile(
    std::string userId) {
    co_return co_await InternalProfile(std::move(userId));
}

Engine::Task<std::optional<GuildUserProfileResponse>> GuildManager::InternalProfile(
    std::string userId) {
    const auto response =
        co_await AtLeastMinimum(ServerManager::Instance().UserApiGet<GuildUserProfileResponse>(
            HttpRequest::FillPathValue(kGuild + "/member/{userId}/profile", "{userId}", userId)));
    if (Failed(response, false)) co_return std::nullopt;
    if (!GuildUtilitites::IsSuccessStatus(response.status))
        co_await ServiceSideStatus(response.status);
    // A refused profile is returned too, after its status was handled; the caller has to test the
    // status before showing it.
    co_return response;
}

// ---- Runtime data -------------------------------------------------------------------------

void GuildRuntimeData::OnAllSingleTonInitCompleted() {
    auto* guild = GuildManager::TryInstance();
    if (guild == nullptr || !guild->InGuild()) return;
    for (const auto& notice : guild->data()->notifications) {
        if (notice && notice->type == GuildNotificationType::RECEIVED_DONATE)
            justReceivedADonation = true;
    }
    guild->ClearAllNoticication();
}

// ---- Shared request helpers ---------------------------------------------------------------

namespace GuildRequests {

Engine::Task<> MinimumDelay() {
    co_await Engine::Delay(GuildManager::minDelayInMiliseconds);
}

// Takes the status by value, because the coroutine may outlive the response it was read from.
Engine::Task<> ServiceSideStatus(std::string status) {
    co_await ServerManager::Instance().HandleGuildResponseStatus(std::move(status));
}

// Falls back to a default record while the configuration is not loaded, so callers need no null
// test. They read a field at once and do not keep the reference, which on the normal path points
// into the configuration.
const GuildConstant& Constants() {
    static const GuildConstant defaults;
    const ConfigAll* config = GameData::TryConfig();
    if (config == nullptr || !config->GuildConstant) return defaults;
    return *config->GuildConstant;
}

// Milliseconds, comparable with the cooldown ends in the save. Before the time manager exists, the
// clock of GameData stands in.
std::int64_t ServerNow() {
    if (TimeManager::HasInstance()) return TimeManager::Instance().GetUnixUtcNow();
    return GameData::ServerUnixMsNow();
}

// Empty without a save, which callers treat as a player who is in no member list.
std::string MyUserId() {
    const User* save = GameData::TrySave();
    return save ? save->id : std::string();
}

void CheckGuildBadge() {
    ReddotManager::Instance().CheckReddot(ReddotName::Guild);
}

}  // namespace GuildRequests

}  // namespace Velkar

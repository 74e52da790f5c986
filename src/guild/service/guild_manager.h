// The per-login guild service: the client's copy of the player's guild, kept as named sections
// of an answer cache, the guild's requests, and the notices pushed over the realtime channel.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/containers/temporary.h"
#include "core/registry/ingame_registry.h"
#include "engine/json/record.h"
#include "engine/object/object.h"
#include "engine/object/signal.h"
#include "engine/task/task.h"
#include "guild/service/guild_screen_data.h"
#include "records/events/quest_wire.h"
#include "records/guild/guild_activity_wire.h"
#include "records/guild/guild_core_wire.h"
#include "records/net/request_records.h"

namespace Velkar {

class GuildInfoAnalytic;
struct GuildData;
struct GuildNotificationMessage;

// Every request completes no sooner than 200 ms after it started, so that loading overlays do
// not flicker; an answer with an error message has shown the error box already (unless it was
// the log-in load) and yields none; a refused status is handed back for the screen to tell.
// The screens never fetch a section themselves, so the cache is the one copy they all see.
class GuildManager : public Engine::Object, public SingletonIngameHandler<GuildManager> {
public:
    // Section keys of the cache and kinds of change announced on the bus.
    static constexpr std::string_view INFO = "INFO";
    static constexpr std::string_view LOG = "LOG";
    static constexpr std::string_view DONATE_HISTORY = "DONATE_HISTORY";
    static constexpr std::string_view DONATE_INFO_LIST = "DONATE_INFO_LIST";
    static constexpr std::string_view APPLICATIONS = "APPLICATIONS";
    static constexpr std::string_view GUILD_MISSION = "GUILD_MISSION";
    static constexpr std::string_view JUST_JOIN = "JOIN";
    static constexpr std::string_view JUST_LEAVE = "LEAVE";
    static constexpr std::string_view CHANGE_GLORIOUS_POINT = "CHANGE_GLORIOUS_POINT";
    static constexpr std::string_view CHANGE_ACTIVITY_POINT = "CHANGE_ACTIVITY_POINT";
    static constexpr std::string_view OPEN_TEAM_BOSS = "OPEN_TEAM_BOSS";

    static constexpr int minDelayInMiliseconds = 200;
    // The player's own guild is fetched again after this long.
    static constexpr float kInfoLifetimeSeconds = 60;

    // The guild's new activity points and the end of the team boss it just opened.
    static Engine::Signal<int>& OnChangeActivityPoint();
    static Engine::Signal<std::int64_t>& OnOpenTeamBoss();

    GuildManager();

    void OnRefreshProfileData() override;
    void OnAllSingleTonInitCompleted() override;

    // ---- Queries on the cached guild --------------------------------------------------

    bool InGuild() const;
    Ref<GuildDetailResponse> MyGuildInfo() const;
    Ref<GuildMemberResponse> MyInfo() const;
    // "Member" when the player has no member record.
    std::string MyRole() const;
    Ref<GuildMemberResponse> MemberInfo(std::string_view userId) const;
    Ref<GuildMemberResponse> GetInfo(std::string_view id) const { return MemberInfo(id); }
    // A new list; changing it leaves the cache alone.
    std::vector<Ref<GuildMemberResponse>> AllMembers() const;
    std::string GetName() const;
    int GetAvatarId() const;
    int GetLevel() const;
    std::string GetMessage() const;
    std::string GetRegion() const;
    std::string GetRequireMessage() const;
    int GetLimitLevel() const;
    bool IsVerify() const;
    Ref<GuildApplicationListResponse> TempApplications() const;
    // The cached glorious missions; none before they were fetched.
    Ref<GuildMissionDataResponse> GetMissionData() const;
    std::unique_ptr<GuildInfoAnalytic> PrepareGuildInfoAnalytic() const;
    // The player's saved guild record; none before sign-in.
    GuildData* data() const;

    // ---- Commands ----------------------------------------------------------------------

    void Change(std::string_view key);
    void ClearNoticication(std::string type);
    void ClearAllNoticication();
    // The keys of one notice are marked stale and added to the batch's list once each.
    void HandleWsMessage(const GuildNotificationMessage& data,
                         std::vector<std::string>& totalChangeList);
    void HandleReceivedDonate(const GuildNotificationMessage& data);
    // Raises a guild skill one level at once and queues the purchase for the server.
    void SkillResearchLocal(std::string_view skillId);
    void TryLogGuildInfo();
    // Copies the claimed mark of every cached mission into the quest keeper; a mission the
    // keeper has never seen is added as the mission list describes it.
    void UpdateQuestStatus();

    // ---- Requests ----------------------------------------------------------------------

    Engine::Task<> InitData();
    Engine::Task<> InitGuildInfo();
    Engine::Task<> InitLog();
    // None: the error box was shown (or suppressed at log-in). A refusal holds its status only.
    Engine::Task<std::shared_ptr<GuildInfoSceneData>> GuildInfo(std::string guildId, bool isInit);
    // The next slice of the page in hand, fetching a page when the slice runs short.
    Engine::Task<std::optional<std::vector<GuildSearchItemData>>> Search(std::string search);
    Engine::Task<std::optional<CreateGuildResponse>> Create(CreateGuildRequest request);
    Engine::Task<std::optional<ApplyGuildResponse>> Apply(std::string guildId);
    Engine::Task<std::optional<LeaveGuildResponse>> Leave();
    Engine::Task<std::optional<DeleteGuildResponse>> Delete();
    Engine::Task<std::optional<UpdateGuildResponse>> UpdateGuild(UpdateGuildRequest request);
    Engine::Task<std::optional<ChangeGuildMessageResponse>> ChangeGuildMessage(
        ChangeGuildMessageRequest request);
    Engine::Task<std::optional<ChangeForbidGuildApplicationResponse>> ChangeForbidGuildApplication(
        ChangeForbidGuildApplicationRequest request);
    Engine::Task<std::optional<ChangeGuildMemberRoleResponse>> ChangeGuildMemberRole(
        ChangeGuildMemberRoleRequest request);
    Engine::Task<std::optional<RemoveGuildMemberResponse>> RemoveGuildMember(
        RemoveGuildMemberRequest request);
    Engine::Task<std::optional<GuildApplicationListResponse>> Applications(bool isInit);
    Engine::Task<std::optional<ManageGuildApplicationResponse>> ManageApplication(
        ManageGuildApplicationRequest request);
    Engine::Task<std::optional<ManageGuildApplicationResponse>> ManageAllApplication(
        ManageAllGuildApplicationRequest request);
    Engine::Task<std::optional<SendGuildMailResponse>> SendGuildMail(SendGuildMailRequest request);
    Engine::Task<std::optional<GuildLogListResponse>> GuildLog(bool isInit);
    Engine::Task<std::optional<GuildUserProfileResponse>> MemberProfile(std::string userId);
    Engine::Task<> HandleWsMessages(std::vector<Ref<GuildNotificationMessage>> data);

    // Shard donations between members.
    Engine::Task<std::optional<GuildRequestDonateInfoListResponse>> RequestDonateInfoList(
        bool isInit);
    Engine::Task<std::optional<GuildRequestDonateResponse>> RequestDonate(
        GuildRequestDonateRequest request);
    Engine::Task<std::optional<GuildDonateResponse>> Donate(std::string userId);
    Engine::Task<std::optional<GuildDonateLogListResponse>> DonateHistory(bool isInit);
    Engine::Task<> InitDonateHistory();
    Engine::Task<> InitDonateInfoList();

    // Morale, glorious missions and contributors: no shortest duration and no status.
    Engine::Task<std::optional<MoraleResponse>> GetMorale(bool isInit);
    Engine::Task<std::optional<MoraleResponse>> ClaimMorale(GuildClaimRequest request);
    Engine::Task<std::optional<GuildMissionDataResponse>> GetGuildMission(bool isInit);
    Engine::Task<std::optional<ClaimQuestResponse>> ClaimGuildQuest(std::string questId);
    Engine::Task<std::optional<ClaimQuestResponse>> ClaimGuildChest(int index);
    // The answer as it came, an error message included; no error box.
    Engine::Task<GuildContributorResponse> GetContributors(EmptyRequest request);
    Engine::Task<> InitMorale();
    Engine::Task<> InitGuildMission();

    // Sends the queued skill levels, one pair at a time, under the loading overlay; true when
    // every pair was accepted. Accepted pairs leave the queue at once, so a refusal keeps only
    // what the server has not taken.
    Engine::Task<bool> SkillResearchSync();
    Engine::Task<bool> SkillResearchSync(GuildResearchRequest request);
    // None after an error message it has shown.
    Engine::Task<std::optional<GuildResetResponse>> SkillReset(GuildResetRequest request);

    // The section cache; tests age it with their own clock.
    Temporary internalData;
    // Search rows fetched and not yet handed out.
    std::deque<GuildSearchItemData> guildListInPool;
    int nextPage = 0;
    std::string lastSearch;
    float perPage = 1000;
    // Guild skill levels bought on the client and not yet sent, as (skill, levels).
    std::vector<std::pair<std::string, int>> tempNeedSync;

private:
    // A listing the cache keeps until a push marks it changed: the kept copy while it holds,
    // else the server's answer to a GET of `path`, kept under `key` when it is a success (and
    // the guild's badges then checked again when `recheckBadge`).
    template <class R>
    Engine::Task<std::optional<R>> CachedListing(std::string key, std::string path, bool isInit,
                                                 bool recheckBadge = false);
    Engine::Task<std::optional<GuildUserProfileResponse>> InternalProfile(std::string userId);
    void StoreOwnGuild(const Ref<GuildDetailResponse>& guild);
    void LeftGuild();
    // Leaving and disbanding end alike: on success the player is out of the guild.
    template <class Response>
    Engine::Task<std::optional<Response>> LeaveBy(std::string path);
};

// The per-login mark that a donation reached the player and the donation screen has not shown
// it yet.
class GuildRuntimeData : public SingletonIngameHandler<GuildRuntimeData> {
public:
    void OnAllSingleTonInitCompleted() override;
    bool justReceivedADonation = false;
};

}  // namespace Velkar

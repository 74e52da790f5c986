// The guild service's shared activities: shard donations, morale boosts, the glorious missions
// with their chests, and the contributors of the missions.
#include "guild/service/guild_manager.h"

#include <exception>
#include <string>

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "guild/guild_utilitites.h"
#include "guild/service/guild_requests.h"
#include "net/endpoints/endpoint_paths.h"
#include "net/request/http_request.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/events/quest_save.h"
#include "records/guild/guild_config.h"
#include "records/guild/guild_save.h"
#include "screens/overlay/loading_session.h"
#include "services/quests/all_quest_manager.h"

namespace Velkar {

using Engine::LogChannel;
using namespace GuildRequests;

namespace {

const std::string kGuild = GameApi("/guild");
// The group under which the missions are filed in the quest keeper. Lookup, claim mark and new
// record below have to use the same one, or a mission already filed would count as unseen.
constexpr std::string_view kMissionGroup = "GuildGloriousMission";

// The constants for the cache keys are string views, while the cache is asked with a std::string,
// hence the copy.
std::string Key(std::string_view key) {
    return std::string(key);
}

}  // namespace

// ---- Donations ----------------------------------------------------------------------------

Engine::Task<std::optional<GuildRequestDonateInfoListResponse>> GuildManager::RequestDonateInfoList(
    bool isInit) {
    // Goes through the cache under DONATE_INFO_LIST, the key that RequestDonate and Donate mark as
    // changed after a success.
    co_return co_await CachedListing<GuildRequestDonateInfoListResponse>(
        Key(DONATE_INFO_LIST), kGuild + "/donate/requests", isInit);
}

// The result has two levels. Empty means the request itself counted as failed; a value may still
// carry a refusing status, which has by then gone through ServiceSideStatus. A caller that acts on
// success has to test both.
Engine::Task<std::optional<GuildRequestDonateResponse>> GuildManager::RequestDonate(
    GuildRequestDonateRequest request) {
    const auto response =
        co_await AtLeastMinimum(ServerManager::Instance().UserApiPost<GuildRequestDonateResponse>(
            request, kGuild + "/member/donate/request"));
    if (Failed(response, false)) co_return std::nullopt;
    if (!GuildUtilitites::IsSuccessStatus(response.status)) {
        co_await ServiceSideStatus(response.status);
        co_return response;
    }
    // Marks the cached list as outdated, since the player's own request is now missing from it.
    // The cooldown set next is an end time in server milliseconds, not a duration: at 1,000,000
    // with 600 seconds configured it becomes 1,600,000.
    Change(DONATE_INFO_LIST);
    // The server's own cooldown arrives with the next fetch of the guild; until then the
    // client starts it at once.
    if (const auto me = MyInfo())
        me->requestDonateCooldown = ServerNow() + Constants().requestDonateCDInSeconds * 1000;
    // Runs after the cooldown is set, so a badge check that looks at it finds the new value.
    CheckGuildBadge();
    co_return response;
}

// The user id names the member who receives the donation and travels in the path; the request has
// no body. The result is read as in RequestDonate: empty for a failed request, a value with its
// status otherwise.
Engine::Task<std::optional<GuildDonateResponse>> GuildManager::Donate(std::string userId) {
    const auto response =
        co_await AtLeastMinimum(ServerManager::Instance().UserApiPost<GuildDonateResponse>(
            HttpRequest::FillPathValue(kGuild + "/member/{userId}/donate", "{userId}", userId)));
    if (Failed(response, false)) co_return std::nullopt;
    if (!GuildUtilitites::IsSuccessStatus(response.status)) {
        co_await ServiceSideStatus(response.status);
        co_return response;
    }
    // The donor's new amounts are the screen's to apply.
    Change(DONATE_INFO_LIST);
    co_return response;
}

Engine::Task<std::optional<GuildDonateLogListResponse>> GuildManager::DonateHistory(bool isInit) {
    co_return co_await CachedListing<GuildDonateLogListResponse>(
        Key(DONATE_HISTORY), kGuild + "/member/donate/logs", isInit);
}

// Start-up form of DonateHistory: a failure ends in the log and not in an exception or a result,
// so the other loads of InitData are not held up by it.
Engine::Task<> GuildManager::InitDonateHistory() {
    const auto history = co_await DonateHistory(true);
    if (!history || !GuildUtilitites::IsSuccessStatus(history->status))
        Engine::LogError(LogChannel::General,
                         "There was an error while retrieving donate history guild data");
}

Engine::Task<> GuildManager::InitDonateInfoList() {
    const auto requests = co_await RequestDonateInfoList(true);
    if (!requests || !GuildUtilitites::IsSuccessStatus(requests->status))
        Engine::LogError(LogChannel::General,
                         "There was an error while retrieving donate info list guild data");
}

// ---- Morale -------------------------------------------------------------------------------

Engine::Task<std::optional<MoraleResponse>> GuildManager::GetMorale(bool isInit) {
    // Asked from the server on each call; unlike the donation lists, morale has no entry in the
    // service's cache and lives in the save.
    const auto response =
        co_await ServerManager::Instance().UserApiGet<MoraleResponse>(kGuild + "/morale");
    if (Failed(response, isInit)) co_return std::nullopt;
    // An answer without a list keeps what the save holds; `remainItems` is a purchase's.
    if (response.morales) {
        if (User* save = GameData::TrySave()) save->moraleData = response.ConvertToMoraleData();
    }
    co_return response;
}

Engine::Task<std::optional<MoraleResponse>> GuildManager::ClaimMorale(GuildClaimRequest request) {
    // A purchase's answer goes through the common reward handling and leaves the save's moraleData
    // alone here; GetMorale is what writes that.
    const auto response = co_await ServerManager::Instance().UserApiPost<MoraleResponse>(
        request, kGuild + "/morale/buy");
    if (Failed(response, false)) co_return std::nullopt;
    ServerManager::Instance().HandleRewardResponse(response);
    co_return response;
}

Engine::Task<> GuildManager::InitMorale() {
    if (!co_await GetMorale(true))
        Engine::LogError(LogChannel::General,
                         "There was an error while retrieving morale guild data");
}

// ---- Glorious missions --------------------------------------------------------------------

Ref<GuildMissionDataResponse> GuildManager::GetMissionData() const {
    // Null until GetGuildMission has stored an answer with days, so callers test the result before
    // they use it.
    return internalData.GetTempData<Ref<GuildMissionDataResponse>>(Key(GUILD_MISSION))
        .value_or(nullptr);
}

// Brings the quest keeper in line with the cached missions. It needs both the missions and the
// keeper and does nothing while either is absent, which is why it is called from two sides: after
// a mission load and once the singletons are up. Repeating it is harmless, because a mission
// already filed is updated and not added again.
void GuildManager::UpdateQuestStatus() {
    const auto missions = GetMissionData();
    auto* keeper = AllQuestManager::TryInstance();
    if (!missions || keeper == nullptr) return;
    std::vector<Ref<QuestUnitData>> unseen;
    for (const auto& day : missions->days.value_or(std::vector<Ref<DayTraining>>{})) {
        if (!day) continue;
        for (const auto& quest : day->quests) {
            if (!quest) continue;
            // For a mission the keeper knows, just the claimed flag is taken over; its progress
            // there stays as it is. With m1 known and m2 new, m1 gets SetClaimed and m2 alone goes
            // into the batch for UpdateQuest.
            if (keeper->GetQuestData(kMissionGroup, quest->id)) {
                keeper->SetClaimed(kMissionGroup, quest->id, quest->isClaimed);
                continue;
            }
            auto record = Engine::MakeRef<QuestUnitData>();
            record->id = quest->id;
            record->type = quest->type;
            record->group = std::string(kMissionGroup);
            record->progress = quest->progressNumber;
            record->requiredNumber = quest->requiredNumber;
            record->isClaimed = quest->isClaimed;
            unseen.push_back(std::move(record));
        }
    }
    if (!unseen.empty()) keeper->UpdateQuest(unseen);
}

Engine::Task<std::optional<GuildMissionDataResponse>> GuildManager::GetGuildMission(bool isInit) {
    const auto response = co_await ServerManager::Instance().UserApiGet<GuildMissionDataResponse>(
        kGuild + "/glorious");
    if (Failed(response, isInit)) co_return std::nullopt;
    // An answer without days leaves the earlier missions in the cache, yet is still returned to
    // the caller.
    if (response.days) {
        internalData.SetData(Key(GUILD_MISSION),
                             Engine::MakeRef<GuildMissionDataResponse>(response));
        // Has to follow SetData, because it reads the missions back from the cache and not from
        // this answer.
        UpdateQuestStatus();
    }
    co_return response;
}

// The id is moved into the request and read from there again after the answer, when the cached
// mission is looked up; questId itself is empty or unspecified by then.
Engine::Task<std::optional<ClaimQuestResponse>> GuildManager::ClaimGuildQuest(std::string questId) {
    GuildClaimQuestRequest request;
    request.index = std::move(questId);
    const auto response = co_await ServerManager::Instance().UserApiPostAsyn<ClaimQuestResponse>(
        request, kGuild + "/glorious/mission/claim");
    if (response.Failed()) co_return std::nullopt;
    if (const auto missions = GetMissionData()) {
        // The point total is the server's new value and replaces the cached one; it is not added
        // to it.
        missions->point = response.gloriousPoint;
        // The cache is what the badge and a later quest-keeper sync read: without the mark the
        // claimed mission would look claimable again until the next load.
        for (const auto& day : missions->days.value_or(std::vector<Ref<DayTraining>>{})) {
            if (!day) continue;
            // The list walked here is a copy, but its entries are references to the cached
            // missions, so setting the flag reaches the cache.
            for (const auto& quest : day->quests)
                if (quest && quest->id == request.index) quest->isClaimed = true;
        }
    }
    ServerManager::Instance().HandleRewardResponse(response);
    co_return response;
}

Engine::Task<std::optional<ClaimQuestResponse>> GuildManager::ClaimGuildChest(int index) {
    GuildClaimQuestRequest request;
    // Chests share the request record of the missions, so the position is sent as text: chest 2
    // becomes "2".
    request.index = std::to_string(index);
    const auto response = co_await ServerManager::Instance().UserApiPostAsyn<ClaimQuestResponse>(
        request, kGuild + "/glorious/chest/claim");
    if (response.Failed()) co_return std::nullopt;
    // The position is checked against the cached flags before it is used. With five flags, 0 to 4
    // are marked; -1 or 5 marks nothing, and the reward of an accepted claim is still handed out
    // below.
    if (const auto missions = GetMissionData();
        missions && index >= 0 && static_cast<std::size_t>(index) < missions->specialClaimed.size())
        missions->specialClaimed[static_cast<std::size_t>(index)] = true;
    ServerManager::Instance().HandleRewardResponse(response);
    co_return response;
}

// Hands the answer on as it came, with no check for failure and no caching, so the caller has to
// look at its state.
Engine::Task<GuildContributorResponse> GuildManager::GetContributors(EmptyRequest) {
    co_return co_await ServerManager::Instance().UserApiGet<GuildContributorResponse>(
        kGuild + "/glorious/contributors");
}

Engine::Task<> GuildManager::InitGuildMission() {
    if (!co_await GetGuildMission(true))
        Engine::LogError(LogChannel::General,
                         "There was an error while retrieving mission guild data");
}

// ---- Skills -------------------------------------------------------------------------------

Engine::Task<bool> GuildManager::SkillResearchSync() {
    // Sends the purchases queued by SkillResearchLocal, oldest first and one request at a time. An
    // entry leaves the queue after the server accepted it; on a refusal the loop stops with the
    // entry still in front, and a later call starts again from there. An empty queue returns true
    // without a request.
    auto keep = Self<GuildManager>();
    LoadingSession loading;
    while (!tempNeedSync.empty()) {
        // Copied out of the queue, because the queue can be replaced while the request is awaited
        // and a reference into it would not survive that.
        GuildResearchRequest request;
        request.id = tempNeedSync.front().first;
        request.levelAmount = tempNeedSync.front().second;
        if (!co_await SkillResearchSync(request)) co_return false;
        // A resynchronised save has replaced the queue meanwhile; then nothing is left to drop.
        if (!tempNeedSync.empty() && tempNeedSync.front().first == request.id &&
            tempNeedSync.front().second == request.levelAmount)
            tempNeedSync.erase(tempNeedSync.begin());
    }
    co_return true;
}

Engine::Task<bool> GuildManager::SkillResearchSync(GuildResearchRequest request) {
    const auto response = co_await ServerManager::Instance().UserApiPost<GuildResearchResponse>(
        request, kGuild + "/skill/research");
    if (!response.Failed()) co_return true;
    // The error box is awaited, so false reaches the caller after the box has been dealt with.
    co_await ServerManager::Instance().ShowErrorBox(response);
    co_return false;
}

Engine::Task<std::optional<GuildResetResponse>> GuildManager::SkillReset(
    GuildResetRequest request) {
    const auto response = co_await ServerManager::Instance().UserApiPost<GuildResetResponse>(
        request, kGuild + "/skill/reset");
    if (Failed(response, false)) co_return std::nullopt;
    // The refund is the player's whatever the status says.
    ServerManager::Instance().HandleRewardResponse(response);
    if (!GuildUtilitites::IsSuccessStatus(response.status)) {
        co_await ServiceSideStatus(response.status);
        co_return response;
    }
    // Mirrors the reset in the save. A skill is set to level 0 when its configured range bears the
    // name given in the request's type; skills of other ranges, or without a configuration row,
    // keep their level. The records stay in the list.
    if (GuildData* saved = data()) {
        const ConfigAll* config = GameData::TryConfig();
        for (const auto& skill : saved->guildSkills) {
            if (!skill || config == nullptr) continue;
            const auto* row = config->GuildSkillConfigRef.Find(skill->id);
            if (row != nullptr && *row && Engine::EnumName((*row)->range) == request.type)
                skill->level = 0;
        }
    }
    co_return response;
}

}  // namespace Velkar

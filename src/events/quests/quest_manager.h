// The keeper of the daily and weekly quests that the client counts itself.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/object.h"
#include "engine/object/signal.h"
#include "engine/task/task.h"
#include "engine/values/ordered_map.h"
#include "records/events/quest_config.h"

namespace Velkar {

struct GroupQuest;
struct QuestData;
class ServerManager;

// One daily or weekly quest as the quest screen shows it.
struct QuestItemModel {
    std::string Id;
    std::string Type;
    int RequireNumber = 0;
    int Point = 0;
    int AcquiredNumber = 0;
    bool IsClaimed = false;

    bool Claimable() const { return !IsClaimed && AcquiredNumber >= RequireNumber; }
};

// A points chest: the points it needs and its contents, amounts rounded to whole numbers.
struct QuestReward {
    int RequirePoint = 0;
    std::vector<std::string> RewardItemIds;
    std::vector<int> RewardItemQuantities;
};

// The view model of one group. A daily reset builds new ones, so screens read them again.
struct QuestModel {
    std::vector<QuestItemModel> QuestList;
    std::vector<QuestReward> RewardList;
    std::vector<bool> ClaimedProgress;
    int PointEarned = 0;
    std::int64_t ResetTime = 0;
    Engine::Ref<GroupQuest> saveModel;
};

// One quest of a campaign chain with its reward.
struct CampaignQuestItemModel {
    std::string Id;
    CampaignQuestType Type = CampaignQuestType::Unknown;
    int RequireNumber = 0;
    std::vector<std::string> RewardItemIds;
    std::vector<int> RewardItemQuantities;

    // The reward text is "id-amount" entries joined by ";"; spaces separate as well.
    static CampaignQuestItemModel Build(std::string id, CampaignQuestType type, int requireNumber,
                                        std::string_view reward);
};

struct CampaignQuestModel {
    CampaignQuestType Type = CampaignQuestType::Unknown;
    std::vector<CampaignQuestItemModel> QuestList;
    int AcquiredNumber = 0;
    int ActiveIndex = 0;
};

// Counts quest activity reported from all over the game into the daily and weekly groups at
// once, claims quests and chests locally, and posts a changed group whole when the quest screen
// asks. Each group lives three times: the view model the screens show, the pending copy the next
// sync posts, and the save, which holds what the server confirmed plus every count since. Counts
// go into all three; claims into the view model and the pending copy, and reach the save when
// the server accepts the sync. One keeper lives per signed-in service; a new service gets a
// fresh keeper on first use.
class QuestManager : public Engine::Object {
public:
    static constexpr std::string_view DailyGroupType = "D";
    static constexpr std::string_view WeeklyGroupType = "W";
    // Event id of the deep-bottom explorer, whose chest extras the daily chests show.
    static constexpr int kDeepBottomExplorerEvent = 11;
    static constexpr std::string_view kDeepBottomExplorerCurrency = "CUR_MILESTONE_002";

    enum class ClaimStatus { NotClaimable = 0, Claimable = 1, Claimed = 2 };

    // The keeper, made and loaded on first use.
    static QuestManager& Instance();
    // The keeper when one exists for the current service, without making one.
    static QuestManager* TryInstance();

    QuestManager();

    // Builds both view models and the pending copy from the save and the configuration.
    void Init();
    // Replaces the pending copy; a group whose flag is clear keeps its pending object.
    void InitTemporaryQuestData(bool hasDaily, bool hasWeekly, bool hasCampaign);

    // Adds `numberAcquired` to every daily and weekly quest of that type (exact letter case).
    void UpdateQuestProgress(const std::string& questType, int numberAcquired);
    // Null (and a log line) for an unknown id or group.
    QuestItemModel* GetQuestItemModel(std::string_view id, std::string_view groupType);

    // Claims one reached quest locally: its points count, the pending copy marks it.
    Engine::Task<> ClaimQuest(std::string id, std::string groupType);
    static ClaimStatus GetClaimRewardStatus(const QuestModel& questModel, int index);
    static std::vector<ClaimStatus> GetListRewardReadyClaim(const QuestModel& questModel);
    // Claims every reached chest of the group locally and grants their summed contents.
    Engine::Task<bool> ClaimReward(std::shared_ptr<QuestModel> questModel, std::string groupQuest);

    Engine::Task<> SyncDailyQuestData();
    Engine::Task<> SyncWeeklyQuestData();
    // The daily sync, then the weekly one, each only when asked for.
    Engine::Task<> SyncChanged(bool daily, bool weekly);
    // Whether the group holds a count or a claim the server has not taken yet.
    bool HasUnsent(std::string_view groupType) const;
    // How many syncs of the group the server refused, each putting it back as the save holds it.
    std::uint64_t Refusals(std::string_view groupType) const;
    // Posts every group that holds something the server has not taken, both at once: what the
    // player counted and claimed reaches the server when the game goes to the background or
    // quits, wherever the player was.
    void SendUnsent();
    // Before the game restarts: sends what is unsent and waits for the answers, at most
    // `graceMs`. A refusal shows nothing, as the restart under way already answers it.
    Engine::Task<> SendUnsentBeforeRestart(double graceMs);

    // "D" asks for the daily group, any other text for the weekly group.
    bool HasRepeatableQuestNotification(std::string_view groupType) const;
    bool HasCampaignQuestNotification() const;

    Engine::Task<std::optional<CampaignQuestItemModel>> ClaimCampaignQuest(
        CampaignQuestType questType);
    // The campaign claim request itself is the quest screen's.
    Engine::Task<> SyncCampaignQuestData(std::string questId);
    void ForceRefreshCampaignView();

    std::shared_ptr<QuestModel> DailyQuestModel() const { return dailyQuestModel; }
    std::shared_ptr<QuestModel> WeeklyQuestModel() const { return weeklyQuestModel; }
    // "D" gives the daily model, any other text the weekly one.
    std::shared_ptr<QuestModel> ModelOf(std::string_view groupType) const;
    Engine::OrderedMap<CampaignQuestType, std::shared_ptr<CampaignQuestModel>>& CampaignQuestDic() {
        return campaignQuestDic;
    }
    // The pending copy the next sync posts.
    const QuestData& TempQuestData() const { return *tempQuestData; }

    // A daily reset rebuilt the models.
    Engine::Signal<> OnResetQuest;
    Engine::Signal<> ForceRefreshCampaignViewAction;

protected:
    void OnObjectDestroyed() override;

private:
    enum class Group { Daily, Weekly };

    void Subscribe();
    void LoadModel(QuestModel& model, const Engine::Ref<GroupQuest>& saved) const;
    std::shared_ptr<QuestModel> BuildModel(Group group) const;
    Engine::Ref<GroupQuest> SavedGroup(Group group) const;
    Engine::Ref<GroupQuest> PendingGroup(Group group) const;
    void ResetGroupFromSave(Group group);
    void OnNewDay();
    Engine::Task<> SyncGroup(Group group);

    std::shared_ptr<QuestModel> dailyQuestModel;
    std::shared_ptr<QuestModel> weeklyQuestModel;
    Engine::OrderedMap<CampaignQuestType, std::shared_ptr<CampaignQuestModel>> campaignQuestDic;
    Engine::Ref<QuestData> tempQuestData;
    std::weak_ptr<Engine::Object> service;
    Engine::Connection newDay;
    Engine::Connection activity;
    Engine::Connection paused;
    Engine::Connection quitting;
    // Per group (daily, weekly): a number that grows with every count and claim, and the one
    // the server last took whole.
    std::uint64_t edits[2] = {0, 0};
    std::uint64_t taken[2] = {0, 0};
    std::uint64_t refused[2] = {0, 0};
    // Set while the restart's sending runs: a refused sync then shows no box of its own.
    bool quietRefusals = false;
};

}  // namespace Velkar

/*
 * Keeps the daily and weekly quests of the current server session, plus the campaign chains. Each
 * repeatable group lives in three places: the model that screens read, a pending copy that is
 * posted, and the save. Progress is added to all three at once, while claims stay in the model and
 * the pending copy until SyncGroup gets an accepted answer and merges them into the save; a
 * refusal reloads both from the save. Two counters per group, edits and taken, tell whether
 * anything is still unsent. Init must have run before progress, claims or syncs, and Instance sees
 * to that.
 */
#include "events/quests/quest_manager.h"
#include "net/endpoints/account/quest_requests.h"
#include "net/endpoints/shop/store_requests.h"

#include <algorithm>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/log/log.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/values/number.h"
#include "events/event_links.h"
#include "events/quests/all_quest_util.h"
#include "net/request/server_manager.h"
#include "net/time/time_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/events/quest_save.h"
#include "records/events/quest_wire.h"
#include "records/modes/modes_wire.h"
#include "screens/manager/scene_manager.h"
#include "screens/popups/popup_message.h"
#include "services/events/event_helper.h"
#include "services/menu/overlay_menu_service.h"

namespace Velkar {

namespace {

// Holds the one shared keeper, empty until Instance builds it. It is returned by reference so that
// Instance and the destroy hook can replace or clear it.
std::shared_ptr<QuestManager>& Keeper() {
    static std::shared_ptr<QuestManager> keeper;
    return keeper;
}

// The server manager's identity, which TryInstance compares with the one the keeper was built for.
// Null when there is none.
std::shared_ptr<Engine::Object> CurrentService() {
    if (!ServerManager::HasInstance()) return nullptr;
    return ServerManager::Instance().Self<Engine::Object>();
}

// A refusal, told in the common notice popup with the text as it stands.
Engine::Task<> ShowNotice(std::string text) {
    Engine::LogInfo(Engine::LogChannel::Events, "{}", text);
    // Without a screen manager the text is left in the log alone.
    auto* screens = SceneManager::TryInstance();
    if (screens == nullptr) co_return;
    auto data = PopupMessage::Notice(std::move(text), true);
    co_await screens->Popup(std::string(PopupMessage::kScene), data);
}

// A deep copy: each entry gets its own QuestProgress. UpdateQuestProgress adds to the pending and
// the saved entry in turn, so a shared object would be counted twice, and a pending claim would
// show in the save before the server accepts it. A null group gives an empty one.
Engine::Ref<GroupQuest> CopyGroup(const Engine::Ref<GroupQuest>& saved) {
    auto copy = Engine::MakeRef<GroupQuest>();
    if (!saved) return copy;
    copy->claimReward = saved->claimReward;
    for (const auto& entry : saved->progress) {
        auto progress = Engine::MakeRef<QuestProgress>();
        // A null entry becomes a default one, so SyncGroup can read each pending entry without a
        // null check.
        if (entry.second) {
            progress->acquireNumber = entry.second->acquireNumber;
            progress->isClaimed = entry.second->isClaimed;
        }
        copy->progress.Set(entry.first, progress);
    }
    copy->resetTime = saved->resetTime;
    return copy;
}

QuestReward ToReward(int requirePoint, const std::vector<Item>& items) {
    QuestReward reward{.RequirePoint = requirePoint};
    for (const Item& item : items) {
        reward.RewardItemIds.push_back(item.itemId);
        reward.RewardItemQuantities.push_back(Engine::RoundHalfEven(item.number));
    }
    return reward;
}

// Grows the list with zeros up to the index: setting index 2 of an empty list gives 0, 0, 1.
void SetFlag(ListBool& flags, std::size_t index, bool value) {
    if (flags.size() <= index) flags.resize(index + 1, 0);
    flags[index] = value ? 1 : 0;
}

// UpdateInventoryItem is handed the new total, not the gain: 40 held and 5 granted passes 45.
// Without a server manager nothing is granted.
void Grant(const Engine::OrderedMap<std::string, int>& items) {
    if (!ServerManager::HasInstance()) return;
    ServerManager& server = ServerManager::Instance();
    const User* save = server.SaveData.TryGet();
    for (const auto& [id, amount] : items) {
        const float held = save != nullptr ? UserSaveUtilities::GetItemAmount(*save, id) : 0.0f;
        server.UpdateInventoryItem(id, held + static_cast<float>(amount));
    }
}

}  // namespace

// Reads the reward text as id-amount entries. "a-100; b-5" splits at the semicolon and the space
// into "a-100", an empty part and "b-5"; the empty part is skipped. An entry with no amount, or
// one that does not parse, keeps its id with quantity 0, so both lists stay the same length.
CampaignQuestItemModel CampaignQuestItemModel::Build(std::string id, CampaignQuestType type,
                                                     int requireNumber, std::string_view reward) {
    CampaignQuestItemModel model{.Id = std::move(id), .Type = type, .RequireNumber = requireNumber};
    auto split = [](std::string_view text, std::string_view marks) {
        std::vector<std::string_view> parts;
        std::size_t start = 0;
        // Running one step past the end closes the last part, so the result has at least one part
        // and parts[0] below exists even when the entry holds no mark.
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (i == text.size() || marks.find(text[i]) != std::string_view::npos) {
                parts.push_back(text.substr(start, i - start));
                start = i + 1;
            }
        }
        return parts;
    };
    for (const std::string_view entry : split(reward, "; ")) {
        if (entry.empty()) continue;
        const auto parts = split(entry, "- ");
        model.RewardItemIds.emplace_back(parts[0]);
        model.RewardItemQuantities.push_back(
            parts.size() > 1 ? Engine::ParseInt32(parts[1]).value_or(0) : 0);
    }
    return model;
}

// Replaces a keeper that is destroyed or belongs to an earlier service. The fresh one is in the
// holder before the old one is destroyed, and Subscribe records the service before Init runs, so a
// TryInstance call from inside Init finds this keeper and does not lead to another being built.
QuestManager& QuestManager::Instance() {
    if (QuestManager* keeper = TryInstance()) return *keeper;
    std::shared_ptr<QuestManager> old = Keeper();
    auto fresh = Engine::Make<QuestManager>();
    Keeper() = fresh;
    if (old) old->Destroy();
    fresh->Subscribe();
    fresh->Init();
    return *fresh;
}

// A keeper is valid only for the service it subscribed to. One built with no server manager
// matches while there is still none, and stops matching once one appears.
QuestManager* QuestManager::TryInstance() {
    const auto& keeper = Keeper();
    if (!keeper || keeper->IsDestroyed()) return nullptr;
    if (keeper->service.lock() != CurrentService()) return nullptr;
    return keeper.get();
}

QuestManager::QuestManager()
    : dailyQuestModel(std::make_shared<QuestModel>()),
      weeklyQuestModel(std::make_shared<QuestModel>()) {}

void QuestManager::Subscribe() {
    const auto server = CurrentService();
    service = server;
    if (server) {
        // The keeper goes with the service it counts for.
        std::weak_ptr<QuestManager> weak = Self<QuestManager>();
        server->AddDestroyHook([weak] {
            auto keeper = weak.lock();
            if (!keeper) return;
            // The holder may already contain a newer keeper; only this one's own entry is cleared.
            if (Keeper() == keeper) Keeper().reset();
            keeper->Destroy();
        });
        // These callbacks capture this, which is why the connections are kept as members and
        // dropped in OnObjectDestroyed.
        activity = ServerManager::Instance().OnQuestActivity.Connect(
            [this](const std::string& type, int amount) { UpdateQuestProgress(type, amount); });
    }
    if (TimeManager::HasInstance())
        newDay = TimeManager::Instance().OnResetNewDay.Connect([this] { OnNewDay(); });
    if (Engine::Loop* loop = Engine::Loop::TryCurrent()) {
        // Only going away sends; coming back does nothing here.
        paused = loop->PauseChanged().Connect([this](bool away) {
            if (away) SendUnsent();
        });
        quitting = loop->Quitting().Connect([this] { SendUnsent(); });
    }
}

// edits rises with local changes, and taken is the edits value that the last accepted post
// covered. With edits 5 and taken 3 there is something to send. Any group name other than the
// daily one is read as weekly.
bool QuestManager::HasUnsent(std::string_view groupType) const {
    const std::size_t group = groupType == DailyGroupType ? 0 : 1;
    return edits[group] != taken[group];
}

void QuestManager::SendUnsent() {
    // SyncGroup reads the server manager and the saved group without checking them, so both must
    // exist before it starts.
    if (!ServerManager::HasInstance() || GameData::TrySave() == nullptr) return;
    // Side by side rather than one after the other: a game that is closing waits only for
    // what is already on its way.
    if (HasUnsent(DailyGroupType))
        Engine::RunDetached(SyncGroup(Group::Daily), "sending the daily quests");
    if (HasUnsent(WeeklyGroupType))
        Engine::RunDetached(SyncGroup(Group::Weekly), "sending the weekly quests");
}

// Sends what is unsent and waits for the answers, but no longer than the grace time. Refusals show
// no box meanwhile.
Engine::Task<> QuestManager::SendUnsentBeforeRestart(double graceMs) {
    if (!ServerManager::HasInstance() || GameData::TrySave() == nullptr) co_return;
    // A maintenance box or a restart of the sync's own, shown over the restart, would outlive it.
    quietRefusals = true;
    // Clears the quiet flag on each way out of the coroutine, an exception included, so later
    // refusals are shown again.
    struct Loud {
        QuestManager* self;
        ~Loud() { self->quietRefusals = false; }
    } loud{this};
    std::vector<Engine::Task<>> sends;
    if (HasUnsent(DailyGroupType)) sends.push_back(SyncGroup(Group::Daily));
    if (HasUnsent(WeeklyGroupType)) sends.push_back(SyncGroup(Group::Weekly));
    // The wait goes in whole steps, so it can run over by less than one: a grace of 250 ms looks
    // at 0, 100 and 200 and ends at 300.
    constexpr double kLookMs = 100;
    // The sends are polled, not awaited, so a slow one cannot hold the restart beyond the grace
    // time. With nothing to send all_of is true at once and there is no wait.
    const auto answered = [&sends] {
        return std::all_of(sends.begin(), sends.end(),
                           [](const Engine::Task<>& send) { return send.IsDone(); });
    };
    // Counted on the real clock: a restart may come while the game is frozen (a tutorial step
    // holding the fight), and game time would then never run out.
    for (double waited = 0; !answered() && waited < graceMs; waited += kLookMs)
        co_await Engine::DelayRealtime(kLookMs);
}

// The connections go first, since their callbacks point at this object; the base class is called
// last.
void QuestManager::OnObjectDestroyed() {
    newDay = {};
    activity = {};
    paused = {};
    quitting = {};
    OnResetQuest.Clear();
    ForceRefreshCampaignViewAction.Clear();
    Engine::Object::OnObjectDestroyed();
}

// Fills in a missing quest record or group on the way, so null means there is no save. The result
// is the save's own object: writing to it changes the save.
Engine::Ref<GroupQuest> QuestManager::SavedGroup(Group group) const {
    User* save = GameData::TrySave();
    if (save == nullptr) return {};
    if (!save->quest) save->quest = Engine::MakeRef<QuestData>();
    Engine::Ref<GroupQuest>& slot =
        group == Group::Daily ? save->quest->dailyQuest : save->quest->weeklyQuest;
    if (!slot) slot = Engine::MakeRef<GroupQuest>();
    return slot;
}

// Needs tempQuestData, which Init creates. InitTemporaryQuestData replaces it, so a group fetched
// before a wait may no longer be the pending one after it.
Engine::Ref<GroupQuest> QuestManager::PendingGroup(Group group) const {
    return group == Group::Daily ? tempQuestData->dailyQuest : tempQuestData->weeklyQuest;
}

// The save decides which quests are in the group, and the config supplies their type, requirement
// and points. Quests whose config row is gone are left out. Chests come from the config alone, and
// LoadModel then fills in the player's numbers.
std::shared_ptr<QuestModel> QuestManager::BuildModel(Group group) const {
    auto model = std::make_shared<QuestModel>();
    const ConfigAll* config = GameData::TryConfig();
    const Engine::Ref<GroupQuest> saved = SavedGroup(group);
    if (config == nullptr || !saved) return model;
    for (const auto& entry : saved->progress) {
        const std::string& id = entry.first;
        if (group == Group::Daily) {
            const auto* row = config->DailyQuestConfigRef.Find(id);
            if (row == nullptr || !*row) continue;
            model->QuestList.push_back({.Id = id,
                                        .Type = (*row)->type,
                                        .RequireNumber = (*row)->requireNumber,
                                        .Point = (*row)->point});
        } else {
            const auto* row = config->WeeklyQuestConfigRef.Find(id);
            if (row == nullptr || !*row) continue;
            model->QuestList.push_back({.Id = id,
                                        .Type = (*row)->type,
                                        .RequireNumber = (*row)->requireNumber,
                                        .Point = (*row)->point});
        }
    }
    if (group == Group::Daily) {
        // Checked once per build, and only Init builds, so an event that starts or ends in between
        // does not change the chest list until the next Init.
        const bool deepBottom =
            EventHelper::CheckEventTime(static_cast<EventId>(kDeepBottomExplorerEvent));
        for (const auto& row : config->DailyQuestReward) {
            if (!row) continue;
            std::vector<Item> items = AllQuestUtil::GetRewards(*row);
            if (deepBottom)
                items.insert(items.end(), row->deepBottomExplorerRewards.begin(),
                             row->deepBottomExplorerRewards.end());
            model->RewardList.push_back(ToReward(row->requirePoint, items));
            // ClaimedProgress grows together with RewardList, so the same index means the same
            // chest in both.
            model->ClaimedProgress.push_back(false);
        }
    } else {
        for (const auto& row : config->WeeklyQuestReward) {
            if (!row) continue;
            model->RewardList.push_back(
                ToReward(row->requirePoint, AllQuestUtil::GetRewards(*row)));
            model->ClaimedProgress.push_back(false);
        }
    }
    LoadModel(*model, saved);
    return model;
}

// Refreshes a model in place without touching its quest list, so pointers to its items stay valid.
// The saved group must not be null.
void QuestManager::LoadModel(QuestModel& model, const Engine::Ref<GroupQuest>& saved) const {
    model.PointEarned = 0;
    for (QuestItemModel& quest : model.QuestList) {
        const Engine::Ref<QuestProgress> progress = saved->progress.Get(quest.Id);
        quest.AcquiredNumber = progress ? progress->acquireNumber : 0;
        quest.IsClaimed = progress && progress->isClaimed;
        // Points are not stored but added up again from claimed quests: claimed quests worth 20
        // and 30 give 50, and an unclaimed one adds nothing.
        if (quest.IsClaimed) model.PointEarned += quest.Point;
    }
    // The saved flags may be fewer than the chests; clearing first leaves the remaining ones
    // unclaimed, and the shorter length bounds the copy.
    std::fill(model.ClaimedProgress.begin(), model.ClaimedProgress.end(), false);
    const std::size_t known = std::min(model.ClaimedProgress.size(), saved->claimReward.size());
    for (std::size_t i = 0; i < known; ++i) model.ClaimedProgress[i] = saved->claimReward[i] != 0;
    model.ResetTime = saved->resetTime;
    model.saveModel = saved;
}

// Rebuilds both models and both pending groups from the save. The models are new objects, so a
// caller that kept one from ModelOf still holds the old one. taken is raised to edits, not both
// set to zero, so an answer to an earlier post cannot make the counters disagree again.
void QuestManager::Init() {
    // Both groups are the server's record now.
    taken[0] = edits[0];
    taken[1] = edits[1];
    dailyQuestModel = BuildModel(Group::Daily);
    weeklyQuestModel = BuildModel(Group::Weekly);
    InitTemporaryQuestData(true, true, true);
}

// A flagged group is copied afresh from the save and loses its unsent claims; the other is carried
// over with what it has. On the first call nothing can be carried over, so both are copied.
void QuestManager::InitTemporaryQuestData(bool hasDaily, bool hasWeekly, bool) {
    const Engine::Ref<QuestData> previous = tempQuestData;
    auto pending = Engine::MakeRef<QuestData>();
    pending->dailyQuest =
        hasDaily || !previous ? CopyGroup(SavedGroup(Group::Daily)) : previous->dailyQuest;
    pending->weeklyQuest =
        hasWeekly || !previous ? CopyGroup(SavedGroup(Group::Weekly)) : previous->weeklyQuest;
    tempQuestData = pending;
}

// Drops claims the server has not accepted. Progress survives, because UpdateQuestProgress wrote
// it to the save as well. The other group's pending changes are kept.
void QuestManager::ResetGroupFromSave(Group group) {
    QuestModel& model = group == Group::Daily ? *dailyQuestModel : *weeklyQuestModel;
    if (const auto saved = SavedGroup(group)) LoadModel(model, saved);
    InitTemporaryQuestData(group == Group::Daily, group == Group::Weekly, false);
}

// The rebuild comes before the signal, so listeners read the new models.
void QuestManager::OnNewDay() {
    Init();
    if (OnResetQuest.Size() > 0) OnResetQuest.Emit();
}

std::shared_ptr<QuestModel> QuestManager::ModelOf(std::string_view groupType) const {
    return groupType == DailyGroupType ? dailyQuestModel : weeklyQuestModel;
}

// Adds to each quest of the type in both groups; one activity can move several quests. Counts are
// not capped: 4 of 5 plus 3 becomes 7. Nothing is sent here.
void QuestManager::UpdateQuestProgress(const std::string& questType, int numberAcquired) {
    for (const Group group : {Group::Daily, Group::Weekly}) {
        QuestModel& model = group == Group::Daily ? *dailyQuestModel : *weeklyQuestModel;
        const Engine::Ref<GroupQuest> pending = PendingGroup(group);
        const Engine::Ref<GroupQuest> saved = SavedGroup(group);
        for (QuestItemModel& quest : model.QuestList) {
            if (quest.Type != questType) continue;
            // A zero amount must not mark the group as unsent.
            if (numberAcquired != 0) ++edits[group == Group::Daily ? 0 : 1];
            quest.AcquiredNumber += numberAcquired;
            for (const auto& target : {pending, saved}) {
                if (!target) continue;
                Engine::Ref<QuestProgress>& progress = target->progress[quest.Id];
                if (!progress) progress = Engine::MakeRef<QuestProgress>();
                progress->acquireNumber += numberAcquired;
            }
        }
    }
}

// An unknown group name gives null here and is not taken for weekly. The pointer goes into the
// model's own list, so it must not be kept across an Init.
QuestItemModel* QuestManager::GetQuestItemModel(std::string_view id, std::string_view groupType) {
    QuestModel* model = groupType == DailyGroupType    ? dailyQuestModel.get()
                        : groupType == WeeklyGroupType ? weeklyQuestModel.get()
                                                       : nullptr;
    if (model != nullptr)
        for (QuestItemModel& quest : model->QuestList)
            if (quest.Id == id) return &quest;
    Engine::LogDebug(Engine::LogChannel::Events, "Quest item not found: {}", id);
    return nullptr;
}

// Marks the quest claimed in the model and the pending group and adds its points, which in turn
// open the chests. No items are granted and nothing is posted here; the save learns of the claim
// when a sync is accepted.
Engine::Task<> QuestManager::ClaimQuest(std::string id, std::string groupType) {
    QuestItemModel* quest = GetQuestItemModel(id, groupType);
    if (quest == nullptr) {
        co_await ShowNotice("Cannot get questId = " + id + ", groupType = " + groupType);
        co_return;
    }
    // A repeated claim must not pay the quest's points twice.
    if (quest->IsClaimed) co_return;
    if (quest->AcquiredNumber < quest->RequireNumber) {
        co_await ShowNotice("Cannot claim quest: " + id +
                            ", acquired: " + std::to_string(quest->AcquiredNumber) +
                            ", required: " + std::to_string(quest->RequireNumber));
        co_return;
    }
    const Group group = groupType == DailyGroupType ? Group::Daily : Group::Weekly;
    QuestModel& model = group == Group::Daily ? *dailyQuestModel : *weeklyQuestModel;
    model.PointEarned += quest->Point;
    Engine::Ref<QuestProgress>& pending = PendingGroup(group)->progress[id];
    if (!pending) pending = Engine::MakeRef<QuestProgress>();
    pending->isClaimed = true;
    quest->IsClaimed = true;
    ++edits[group == Group::Daily ? 0 : 1];
}

// Points are checked before the claimed flag: with 30 points, a chest that needs 40 is
// NotClaimable whatever its flag says. At 40 or more the flag decides.
QuestManager::ClaimStatus QuestManager::GetClaimRewardStatus(const QuestModel& questModel,
                                                             int index) {
    const QuestReward& chest = questModel.RewardList.at(static_cast<std::size_t>(index));
    if (questModel.PointEarned < chest.RequirePoint) return ClaimStatus::NotClaimable;
    const bool claimed = static_cast<std::size_t>(index) < questModel.ClaimedProgress.size() &&
                         questModel.ClaimedProgress[static_cast<std::size_t>(index)];
    return claimed ? ClaimStatus::Claimed : ClaimStatus::Claimable;
}

std::vector<QuestManager::ClaimStatus> QuestManager::GetListRewardReadyClaim(
    const QuestModel& questModel) {
    std::vector<ClaimStatus> statuses;
    for (std::size_t i = 0; i < questModel.RewardList.size(); ++i)
        statuses.push_back(GetClaimRewardStatus(questModel, static_cast<int>(i)));
    return statuses;
}

// Claims every claimable chest of the group in one go, not just one. The result is false, after a
// notice, when there is none.
Engine::Task<bool> QuestManager::ClaimReward(std::shared_ptr<QuestModel> questModel,
                                             std::string groupQuest) {
    const std::vector<ClaimStatus> statuses = GetListRewardReadyClaim(*questModel);
    if (std::find(statuses.begin(), statuses.end(), ClaimStatus::Claimable) == statuses.end()) {
        co_await ShowNotice("Not enough point to claim reward");
        co_return false;
    }
    const Group group = groupQuest == DailyGroupType ? Group::Daily : Group::Weekly;
    const ConfigAll* config = GameData::TryConfig();
    // Amounts are summed per item before granting, so chests with 10 and 20 of the same item end
    // in a single inventory update of 30.
    Engine::OrderedMap<std::string, int> granted;
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        if (statuses[i] != ClaimStatus::Claimable) continue;
        std::vector<Item> contents;
        if (config != nullptr && group == Group::Daily && i < config->DailyQuestReward.size())
            contents = AllQuestUtil::GetRewards(*config->DailyQuestReward[i]);
        if (config != nullptr && group == Group::Weekly && i < config->WeeklyQuestReward.size())
            contents = AllQuestUtil::GetRewards(*config->WeeklyQuestReward[i]);
        for (const Item& item : contents)
            granted[item.itemId] += Engine::RoundHalfEven(item.number);
        SetFlag(PendingGroup(group)->claimReward, i, true);
        questModel->ClaimedProgress[i] = true;
    }
    Grant(granted);
    // One edit covers the whole claim, however many chests it opened; HasUnsent only needs the
    // counters to differ.
    ++edits[group == Group::Daily ? 0 : 1];
    co_return true;
}

Engine::Task<> QuestManager::SyncDailyQuestData() {
    co_await SyncGroup(Group::Daily);
}

Engine::Task<> QuestManager::SyncWeeklyQuestData() {
    co_await SyncGroup(Group::Weekly);
}

// One after the other: the weekly post starts only when the daily sync has finished.
Engine::Task<> QuestManager::SyncChanged(bool daily, bool weekly) {
    if (daily) co_await SyncGroup(Group::Daily);
    if (weekly) co_await SyncGroup(Group::Weekly);
}

// Posts the pending group and, if it is accepted, merges it into the save. The merge happens here
// and nowhere else, so claims reach the save only through an accepted answer.
Engine::Task<> QuestManager::SyncGroup(Group group) {
    ServerManager& server = ServerManager::Instance();
    const Engine::Ref<GroupQuest> pending = PendingGroup(group);
    const std::size_t slot = group == Group::Daily ? 0 : 1;
    // Noted before the request starts. If edits goes from 5 to 7 while it runs, taken becomes 5
    // and the group still counts as unsent. The later max keeps an older answer from lowering
    // taken after Init has raised it.
    const std::uint64_t posting = edits[slot];
    GroupQuestRequest posted{.claimReward = pending->claimReward, .resetTime = pending->resetTime};
    for (const auto& entry : pending->progress) posted.progress.Set(entry.first, entry.second);
    BaseResponse envelope;
    Engine::Ref<BattlePassReponse> battlePass;
    int passPoints = 0;
    if (group == Group::Daily) {
        const auto answer = co_await QuestRequests::SyncDailyQuestData({.questData = posted});
        // The envelope keeps only the part both answers share, so the fields special to each are
        // taken out next to it.
        envelope = answer;
        battlePass = answer.battlePass;
    } else {
        const auto answer = co_await QuestRequests::SyncWeeklyQuestData({.questData = posted});
        envelope = answer;
        passPoints = answer.pointBattlePass;
    }
    if (envelope.Failed()) {
        // The box is awaited first, so the group is rolled back only once ShowErrorBox has
        // finished. taken stays as it was.
        if (!quietRefusals) co_await server.ShowErrorBox(envelope);
        ResetGroupFromSave(group);
        ++refused[slot];
        co_return;
    }
    // The pending group may have counted more while the request ran; it all goes in.
    const Engine::Ref<GroupQuest> saved = SavedGroup(group);
    // Fetched again, because an Init or a reset during the wait may have replaced the pending
    // group.
    const Engine::Ref<GroupQuest> current = PendingGroup(group);
    // Each pending flag overwrites the saved one, zeros included; saved entries that the pending
    // group lacks are left alone.
    for (std::size_t i = 0; i < current->claimReward.size(); ++i)
        SetFlag(saved->claimReward, i, current->claimReward[i] != 0);
    for (const auto& entry : current->progress) {
        Engine::Ref<QuestProgress>& target = saved->progress[entry.first];
        if (!target) target = Engine::MakeRef<QuestProgress>();
        target->acquireNumber = entry.second->acquireNumber;
        target->isClaimed = entry.second->isClaimed;
    }
    saved->resetTime = current->resetTime;
    // What changed while the request ran is in the save, but the server has not seen it.
    taken[slot] = std::max(taken[slot], posting);
    server.HandleRewardResponse(envelope);
    if (group != Group::Daily) {
        // The weekly answer names only the points the pass gained; its level is the server's.
        if (passPoints > 0) Engine::RunDetached(StoreRequests::RefreshBattlePass(), "the pass");
        co_return;
    }
    // The daily answer carries a whole battle pass, which replaces the save's; an answer without
    // one leaves it as it is.
    if (battlePass) {
        if (User* save = server.SaveData.TryGet()) save->battlePass = battlePass;
    }
    if (envelope.rewards.Contains(std::string(kDeepBottomExplorerCurrency))) {
        // The link may be unset, hence the check. It is awaited before the menu looks at its red
        // dot, so the dot is worked out after the update.
        if (const auto& update = EventLinks::Instance().updateDeepBottomExplorer) co_await update();
        if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) menu->CheckRedDotSideBar();
    }
}

// SyncGroup returns no result, so a caller can compare this count before and after a sync to learn
// whether it was refused.
std::uint64_t QuestManager::Refusals(std::string_view groupType) const {
    return refused[groupType == DailyGroupType ? 0 : 1];
}

// True when a quest can be claimed or an unclaimed chest has enough points. A chest beyond the end
// of the flags counts as unclaimed, as in GetClaimRewardStatus.
bool QuestManager::HasRepeatableQuestNotification(std::string_view groupType) const {
    const QuestModel& model = groupType == DailyGroupType ? *dailyQuestModel : *weeklyQuestModel;
    for (const QuestItemModel& quest : model.QuestList)
        if (quest.Claimable()) return true;
    for (std::size_t i = 0; i < model.RewardList.size(); ++i) {
        const bool claimed = i < model.ClaimedProgress.size() && model.ClaimedProgress[i];
        if (!claimed && model.PointEarned >= model.RewardList[i].RequirePoint) return true;
    }
    return false;
}

bool QuestManager::HasCampaignQuestNotification() const {
    const User* save = GameData::TrySave();
    return save != nullptr && save->allQuest &&
           save->allQuest->CheckRedotQuestGroup(QuestGroup::Campaign);
}

// Claims the active quest of a chain and moves the chain on. The claimed quest is returned, and no
// value when the chain is unknown, finished or short of its requirement.
Engine::Task<std::optional<CampaignQuestItemModel>> QuestManager::ClaimCampaignQuest(
    CampaignQuestType questType) {
    const auto* found = campaignQuestDic.Find(questType);
    if (found == nullptr || !*found) co_return std::nullopt;
    const std::shared_ptr<CampaignQuestModel> chain = *found;
    const int count = static_cast<int>(chain->QuestList.size());
    // In a chain of 3 the active index runs from 0 to 2; 3 means that all are claimed.
    if (chain->ActiveIndex >= count) {
        co_await ShowNotice(
            Engine::FormatText("ActiveIndex is {0}, >= questCount {1}", chain->ActiveIndex, count));
        co_return std::nullopt;
    }
    // A copy, since ActiveIndex moves on below and the caller is to get the quest just claimed.
    const CampaignQuestItemModel active =
        chain->QuestList[static_cast<std::size_t>(chain->ActiveIndex)];
    // The count belongs to the whole chain and a claim does not reset it: with 25 acquired, steps
    // that need 10 and 20 can be claimed one after the other.
    if (chain->AcquiredNumber < active.RequireNumber) {
        co_await ShowNotice("Cannot claim: " + Engine::EnumName(questType) +
                            ", acquired: " + std::to_string(chain->AcquiredNumber) +
                            ", required: " + std::to_string(active.RequireNumber));
        co_return std::nullopt;
    }
    Engine::OrderedMap<std::string, int> rewards;
    const ConfigAll* config = GameData::TryConfig();
    if (config != nullptr) {
        if (const auto* row = config->CampaignQuestConfigRef.Find(active.Id); row && *row)
            rewards = Utilities::ParseStringToDictReward((*row)->reward);
    }
    // The chain has already moved on when Grant updates the inventory, so code that runs on that
    // update sees the next quest as active.
    ++chain->ActiveIndex;
    Grant(rewards);
    co_return active;
}

Engine::Task<> QuestManager::SyncCampaignQuestData(std::string) {
    co_return;
}

void QuestManager::ForceRefreshCampaignView() {
    if (ForceRefreshCampaignViewAction.Size() > 0) ForceRefreshCampaignViewAction.Emit();
}

}  // namespace Velkar

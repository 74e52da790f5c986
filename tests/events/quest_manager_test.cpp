// The daily and weekly quest keeper: counting into its three copies, local claims, the batch
// sync and its roll-back, the daily rebuild and the badges.
#include <gtest/gtest.h>

#include "engine/json/json.h"
#include "events/quests/quest_manager.h"
#include "net/time/time_manager.h"
#include "records/events/quest_wire.h"
#include "tests/events/quest_fixture.h"

namespace Velkar::Testing {
namespace {

// Drives the quest keeper through counting, claiming, syncing and the daily refresh, and compares
// the state it holds in three places: the models behind the screens, the pending copy from
// TempQuestData and the save. Counts reach all three at once, whereas a claim marks the model and
// the pending copy and reaches the save only when a sync succeeds. Tests therefore count first,
// then claim, then sync. The asynchronous calls are run to their end with Finish before anything
// is checked.
constexpr std::string_view kDaily = QuestManager::DailyGroupType;
constexpr std::string_view kWeekly = QuestManager::WeeklyGroupType;

class QuestManagerTest : public QuestFixture {
protected:
    QuestManager& Keeper() { return QuestManager::Instance(); }
    // Reads the count from the save's daily group, as opposed to PendingCount, which reads the
    // same quest from the keeper's pending copy.
    int Saved(std::string_view id) const {
        return save->quest->dailyQuest->progress.At(std::string(id))->acquireNumber;
    }
    int PendingCount(std::string_view id) {
        return Keeper().TempQuestData().dailyQuest->progress.At(std::string(id))->acquireNumber;
    }
    // Dereferences the lookup directly, so it suits only ids that have a configuration row; for
    // others, such as OLD, the lookup gives null.
    const QuestItemModel& Daily(std::string_view id) {
        return *Keeper().GetQuestItemModel(id, kDaily);
    }
    // Drops the outcome of the claim, so callers judge it by the log, the points and the claimed
    // flags.
    void Claim(std::string id, std::string group) {
        auto task = Keeper().ClaimQuest(std::move(id), std::move(group));
        Finish(task);
    }
};

// Only the first call changes a count. It adds 3 to D1, D3 and W1, which share the type
// CollectLoot across both groups; the 5 under another letter case would have made them 8.
TEST_F(QuestManagerTest, CountsIntoModelPendingCopyAndSaveForEveryQuestOfTheType) {
    Keeper().UpdateQuestProgress("CollectLoot", 3);
    Keeper().UpdateQuestProgress("collectloot", 5);  // letter case matters
    Keeper().UpdateQuestProgress("NoSuchType", 4);
    Keeper().UpdateQuestProgress("SummonHero", 0);
    EXPECT_EQ(Daily("D1").AcquiredNumber, 3);  // passes its requirement of 2: no cap
    EXPECT_EQ(Daily("D3").AcquiredNumber, 3);
    EXPECT_EQ(Daily("D2").AcquiredNumber, 0);
    EXPECT_EQ(Keeper().GetQuestItemModel("W1", kWeekly)->AcquiredNumber, 3);
    EXPECT_EQ(PendingCount("D1"), 3);
    EXPECT_EQ(Saved("D1"), 3);
    EXPECT_EQ(save->quest->weeklyQuest->progress.At("W1")->acquireNumber, 3);
    // A saved id without a configuration row is not shown nor counted, and stays pending.
    EXPECT_EQ(Keeper().GetQuestItemModel("OLD", kDaily), nullptr);
    EXPECT_EQ(PendingCount("OLD"), 7);
    EXPECT_EQ(Keeper().DailyQuestModel()->QuestList.size(), 3u);
}

// D1 needs 2. At 0 the claim is refused with a log line and no points; at exactly 2 it pays 20,
// and the second claim leaves the total at 20 instead of 40.
TEST_F(QuestManagerTest, ClaimsOnlyReachedQuestsOnceAndLeavesTheSaveAlone) {
    Claim("D1", "D");
    EXPECT_TRUE(log.Contains("Cannot claim quest: D1, acquired: 0, required: 2"));
    EXPECT_EQ(Keeper().DailyQuestModel()->PointEarned, 0);
    Claim("NOPE", "D");
    EXPECT_TRUE(log.Contains("Cannot get questId = NOPE, groupType = D"));

    Keeper().UpdateQuestProgress("CollectLoot", 2);
    Claim("D1", "D");
    Claim("D1", "D");  // a repeat pays nothing
    EXPECT_EQ(Keeper().DailyQuestModel()->PointEarned, 20);
    EXPECT_TRUE(Daily("D1").IsClaimed);
    EXPECT_TRUE(Keeper().TempQuestData().dailyQuest->progress.At("D1")->isClaimed);
    // The save keeps its flag unset because no sync has run yet; a successful sync is what carries
    // the claim over.
    EXPECT_FALSE(save->quest->dailyQuest->progress.At("D1")->isClaimed);
}

TEST_F(QuestManagerTest, ClaimsEveryReachedChestTogetherAndGrantsTheirSum) {
    const auto model = Keeper().DailyQuestModel();
    // No quest has been claimed yet, so the group has no points and the call has to finish with
    // false.
    auto refused = Keeper().ClaimReward(model, "D");
    Finish(refused);
    EXPECT_FALSE(refused.Result());
    EXPECT_TRUE(log.Contains("Not enough point to claim reward"));

    // Reaching a quest earns nothing by itself: D3 is counted up here as well, but only the claims
    // of D1 and D2 below add the points that open the chests.
    Keeper().UpdateQuestProgress("CollectLoot", 5);
    Keeper().UpdateQuestProgress("SummonHero", 1);
    Claim("D1", "D");
    Claim("D2", "D");
    using Status = QuestManager::ClaimStatus;
    EXPECT_EQ(QuestManager::GetListRewardReadyClaim(*model),
              (std::vector<Status>{Status::Claimable, Status::Claimable, Status::NotClaimable}));
    // One call takes both claimable chests, so the amounts held afterwards are the sum of the two,
    // and the third chest stays as it was.
    auto claimed = Keeper().ClaimReward(model, "D");
    Finish(claimed);
    EXPECT_TRUE(claimed.Result());
    EXPECT_EQ(QuestManager::GetListRewardReadyClaim(*model),
              (std::vector<Status>{Status::Claimed, Status::Claimed, Status::NotClaimable}));
    EXPECT_FLOAT_EQ(Held("CUR1"), 100);
    EXPECT_FLOAT_EQ(Held("CUR2"), 5);
    const ListBool& pending = Keeper().TempQuestData().dailyQuest->claimReward;
    // The size is asserted first because the next line indexes the first two entries.
    ASSERT_GE(pending.size(), 2u);
    EXPECT_TRUE(pending[0] && pending[1]);
}

TEST_F(QuestManagerTest, WeeklyChestsLeaveOutTheRegalPassPoint) {
    const auto model = Keeper().WeeklyQuestModel();
    ASSERT_EQ(model->RewardList.size(), 1u);
    // The two lists run in parallel: 1000 belongs to CUR1 and 3 to CUR2. Leaving out an item
    // therefore has to remove its entry from both, or the amounts would shift to the wrong ids.
    EXPECT_EQ(model->RewardList[0].RewardItemIds, (std::vector<std::string>{"CUR1", "CUR2"}));
    EXPECT_EQ(model->RewardList[0].RewardItemQuantities, (std::vector<int>{1000, 3}));
}

TEST_F(QuestManagerTest, SyncPostsTheGroupAsAnObjectAndStoresItOnSuccess) {
    Keeper().UpdateQuestProgress("CollectLoot", 2);
    Claim("D1", "D");
    // The answer is set before the sync starts, so that it is there when the request is sent.
    http.Answer(200, R"({"errorMessage":"","itemsRemain":{},"pointBattlePass":0,
                        "rewardItems":[{"itemId":"CUR1","number":777}]})");
    auto sync = Keeper().SyncDailyQuestData();
    Finish(sync);
    ASSERT_EQ(http.sent.size(), 1u);
    EXPECT_NE(http.sent[0].url.find("/quest/sync-daily-quest"), std::string::npos);
    const auto body = Engine::ParseJson(http.sent[0].body);
    // The progress is an object keyed by quest id, not an array. It carries the whole group,
    // including OLD, which has no configuration row and was not touched here.
    const Engine::JsonView progress = body.Root()["questData"]["progress"];
    ASSERT_TRUE(progress.IsObject());
    EXPECT_TRUE(progress["D1"]["isClaimed"].AsBool());
    EXPECT_EQ(progress["OLD"]["acquireNumber"].AsInt(), 7);
    EXPECT_TRUE(save->quest->dailyQuest->progress.At("D1")->isClaimed);
    EXPECT_FLOAT_EQ(Held("CUR1"), 777);  // the answer's amounts are absolute
}

TEST_F(QuestManagerTest, RefusedSyncDropsOnlyThatGroupsClaimsAndKeepsTheCounts) {
    // One count of 10 serves both groups, since D1 and W1 share the type. That allows a claim in
    // each, so the refusal of the daily sync can be told apart from the untouched weekly claim.
    Keeper().UpdateQuestProgress("CollectLoot", 10);
    Claim("D1", "D");
    Claim("W1", "W");
    http.Answer(401, R"({"errorMessage":"QUEST_REFUSED","errorCode":12})");
    auto sync = Keeper().SyncDailyQuestData();
    Finish(sync);
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_FALSE(Daily("D1").IsClaimed);
    EXPECT_EQ(Daily("D1").AcquiredNumber, 10);
    // The points of the refused claim are taken back together with its flag, while the count of 10
    // stays, so D1 is reached and unclaimed again.
    EXPECT_EQ(Keeper().DailyQuestModel()->PointEarned, 0);
    EXPECT_FALSE(Keeper().TempQuestData().dailyQuest->progress.At("D1")->isClaimed);
    EXPECT_TRUE(Keeper().TempQuestData().weeklyQuest->progress.At("W1")->isClaimed);
    EXPECT_EQ(Keeper().WeeklyQuestModel()->PointEarned, 50);
}

TEST_F(QuestManagerTest, DailyRefreshRebuildsTheModelsAndTellsTheScreens) {
    auto clock = TimeManager::Create();
    QuestManager& keeper = Keeper();
    const auto before = keeper.DailyQuestModel();
    int told = 0;
    auto connection = keeper.OnResetQuest.Connect([&] { ++told; });
    // The save's group is replaced before the signal fires, because the rebuild reads it. The new
    // group holds D2 alone, so the list shrinks from three quests to one, and D2 at 1 is already
    // enough for a badge.
    save->quest->dailyQuest = Group({{"D2", 1}});
    TimeManager::Instance().OnResetNewDay.Emit();
    // This compares identity, not content: a model obtained before the refresh is no longer the
    // keeper's current one, so it has to be fetched again.
    EXPECT_NE(keeper.DailyQuestModel(), before);
    ASSERT_EQ(keeper.DailyQuestModel()->QuestList.size(), 1u);
    EXPECT_TRUE(keeper.HasRepeatableQuestNotification("D"));
    EXPECT_EQ(told, 1);
    clock->Destroy();
}

TEST_F(QuestManagerTest, BadgesAnswerForReachedQuestsAndChests) {
    EXPECT_FALSE(Keeper().HasRepeatableQuestNotification("D"));
    Keeper().UpdateQuestProgress("CollectLoot", 10);
    EXPECT_TRUE(Keeper().HasRepeatableQuestNotification("D"));
    EXPECT_TRUE(Keeper().HasRepeatableQuestNotification("anything"));  // the weekly group
    Claim("W1", "W");
    EXPECT_TRUE(Keeper().HasRepeatableQuestNotification("W"));  // its chest is reached
    // The campaign badge follows the save's allQuest list, not the daily or weekly models. At 1010
    // of 1010 the quest is reached, and setting its claimed flag alone turns the badge off.
    save->allQuest->quests = {Pushed("C1", "CompleteStage", QuestGroup::Campaign, 1010, 1010)};
    EXPECT_TRUE(Keeper().HasCampaignQuestNotification());
    save->allQuest->quests[0]->isClaimed = true;
    EXPECT_FALSE(Keeper().HasCampaignQuestNotification());
}

TEST_F(QuestManagerTest, CampaignChainClaimsTheActiveQuestAndAdvances) {
    auto chain = std::make_shared<CampaignQuestModel>();
    chain->Type = CampaignQuestType::ReachPlayerLevel;
    // The reward text holds item-amount pairs split by semicolons, and the ids come out in written
    // order: CUR2 first, then CUR1.
    chain->QuestList = {CampaignQuestItemModel::Build("P1", chain->Type, 10, "CUR2-30;CUR1-5")};
    chain->AcquiredNumber = 9;
    Keeper().CampaignQuestDic().Set(chain->Type, chain);
    auto early = Keeper().ClaimCampaignQuest(chain->Type);
    Finish(early);
    EXPECT_FALSE(early.Result().has_value());
    EXPECT_TRUE(log.Contains("Cannot claim: ReachPlayerLevel, acquired: 9, required: 10"));
    chain->AcquiredNumber = 10;
    auto claim = Keeper().ClaimCampaignQuest(chain->Type);
    Finish(claim);
    ASSERT_TRUE(claim.Result().has_value());
    EXPECT_EQ(claim.Result()->RewardItemIds, (std::vector<std::string>{"CUR2", "CUR1"}));
    // The index moves from 0 to 1, one past the only quest. A further claim has no active quest
    // left, so it ends with a log line.
    EXPECT_EQ(chain->ActiveIndex, 1);
    auto past = Keeper().ClaimCampaignQuest(chain->Type);
    Finish(past);
    EXPECT_TRUE(log.Contains("ActiveIndex is 1, >= questCount 1"));
}

}  // namespace
}  // namespace Velkar::Testing

// The quest branch of the badge tree: rewards waiting in the daily, weekly and campaign groups,
// and the reset badges that the quest screen marks seen tab by tab.
#include <gtest/gtest.h>

#include "app/game.h"
#include "engine/scene/scene.h"
#include "events/quests/quest_manager.h"
#include "net/request/server_manager.h"
#include "records/events/quest_save.h"
#include "screens/manager/scene_manager.h"
#include "services/reddot/reddot_checker.h"
#include "services/reddot/reddot_manager.h"
#include "tests/events/quest_fixture.h"
#include "tests/support/all_reddots.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

using N = ReddotName;

// Runs the quest badges on the quest fixture's save without the running game: the whole badge
// catalogue is registered, and each check starts at the Quest root.
class QuestBadges : public QuestFixture {
protected:
    QuestBadges() {
        ReddotNodes nodes;
        AddAllReddots(nodes);
        for (auto& node : nodes) Dots().Register(std::move(node));
    }
    // The manager is a singleton, so the nodes registered by the constructor must go before
    // another test registers its own.
    ~QuestBadges() override { Dots().ResetAll(); }
    static ReddotManager& Dots() { return ReddotManager::Instance(); }
    // Checks the tree again from Quest before reading the named badge, so changes made to the
    // quests since the last call are counted.
    static bool LitAfterQuest(N name) {
        Dots().CheckReddot(N::Quest);
        return Dots().HaveReddot(name);
    }
};

TEST_F(QuestBadges, ReachedQuestsChestsAndCampaignQuestsLightTheirGroups) {
    EXPECT_FALSE(LitAfterQuest(N::QuestDailyReward));
    EXPECT_FALSE(LitAfterQuest(N::QuestWeeklyReward));
    EXPECT_FALSE(LitAfterQuest(N::QuestCampaign));

    // Two loot collections reach D1 (2 needed) but neither W1 (10) nor any chest.
    QuestManager::Instance().UpdateQuestProgress("CollectLoot", 2);
    EXPECT_TRUE(LitAfterQuest(N::QuestDailyReward));
    EXPECT_FALSE(LitAfterQuest(N::QuestWeeklyReward));

    // The only pushed quest stands at 1009 of 1010; the list is replaced whole, so no other
    // campaign quest can light the group.
    save->allQuest->quests = {Pushed("C1", "CompleteStage", QuestGroup::Campaign, 1009, 1010)};
    EXPECT_FALSE(LitAfterQuest(N::QuestCampaign)) << "one stage short";
    save->allQuest->quests[0]->progress = 1010;
    EXPECT_TRUE(LitAfterQuest(N::QuestCampaign));
    // Read without a new check, since the call above has just walked the tree: the root is lit
    // along with its group.
    EXPECT_TRUE(Dots().HaveReddot(N::Quest));
    // The progress stays at 1010, so the claim alone puts the badge out.
    save->allQuest->quests[0]->isClaimed = true;
    EXPECT_FALSE(LitAfterQuest(N::QuestCampaign));
}

// The same badges in the running game, where opening the screen and tapping its tabs is what marks
// a reset as seen.
class QuestBadgesFlow : public FlowFixture {
protected:
    // Checks the named badge itself rather than the Quest root.
    static bool Lit(N name) {
        ReddotManager::Instance().CheckReddot(name);
        return ReddotManager::Instance().HaveReddot(name);
    }
    // A missing manager, a missing screen or a shield still up all mean not yet, so RunUntil can
    // poll this from any moment and the taps come after the shield is gone.
    bool QuestsOpen() {
        auto* manager = SceneManager::TryInstance();
        return manager != nullptr && manager->Find("s_quest") != nullptr &&
               !manager->ActiveShield();
    }
};

TEST_F(QuestBadgesFlow, EachResetBadgeGoesOutWhenItsTabIsLookedAtAndComesBackWithTheNextReset) {
    UseSave("veteran");
    Start();
    ASSERT_TRUE(RunUntil([this] { return ScreensUp(); }));
    Sleep(500);
    // Nothing has been looked at yet in this save, so both resets count as new.
    EXPECT_TRUE(Lit(N::QuestDailyResetNewDay));
    EXPECT_TRUE(Lit(N::QuestWeeklyResetNewWeek));

    Tap("questButton");
    ASSERT_TRUE(RunUntil([this] { return QuestsOpen(); }));
    Sleep(500);
    EXPECT_FALSE(Lit(N::QuestDailyResetNewDay)) << "the daily tab opens first";
    // Opening the screen marks only the tab it shows; the weekly reset stays new until its own tab
    // is tapped.
    EXPECT_TRUE(Lit(N::QuestWeeklyResetNewWeek));
    Tap("tabWeekly");
    Sleep(300);
    EXPECT_FALSE(Lit(N::QuestWeeklyResetNewWeek));

    // A new daily reset time lights the daily badge again until the daily tab is shown.
    ServerManager::Instance().SaveData->quest->dailyQuest->resetTime += 86'400'000;
    // The time moved on by one day, so it no longer equals the one marked as seen. The screen is
    // still on the weekly tab, and an open quest screen alone does not mark the daily reset.
    EXPECT_TRUE(Lit(N::QuestDailyResetNewDay));
    Tap("tabDaily");
    Sleep(300);
    EXPECT_FALSE(Lit(N::QuestDailyResetNewDay));
    // The weekly reset time was not touched, so its earlier mark still holds.
    EXPECT_FALSE(Lit(N::QuestWeeklyResetNewWeek));
}

}  // namespace
}  // namespace Velkar::Testing

// The reusable quest page played by taps on its sample host: the day tabs, the order of the
// quests, a claim with its reward popup, the chest bar, the preview of a locked day, and a
// refused claim that marks nothing.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "events/quests/panel/quest_panel.h"
#include "events/quests/panel/quest_panel_sheet.h"
#include "events/quests/panel/quest_panel_views.h"
#include "records/events/quest_save.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "services/quests/all_quest_manager.h"
#include "tests/support/game_fixture.h"

namespace Velkar::Testing {
namespace {

class QuestPanelFlow : public GameFixture {
protected:
    void SetUp() override {
        UseSave("veteran");
        Start();
        ASSERT_TRUE(RunUntil([] {
            auto* manager = SceneManager::TryInstance();
            return manager && manager->Find("s_idle_menu") && !manager->ActiveShield();
        }));
        RunFor(1000);
        SceneManager::Instance().Popup(std::string(QuestPanelSheet::kScene));
        ASSERT_TRUE(RunUntil([] { return Sheet() && !SceneManager::Instance().ActiveShield(); }));
        RunFor(500);
    }
    static QuestPanelSheet* Sheet() {
        return dynamic_cast<QuestPanelSheet*>(
            SceneManager::Instance().Find(QuestPanelSheet::kScene));
    }
    static QuestPanel& Panel() { return Sheet()->Panel(); }
    static std::vector<std::string> ShownIds() {
        std::vector<std::string> ids;
        for (const auto& row : Panel().Quests().CurrentData()) ids.push_back(row.questId);
        return ids;
    }
    static std::string Top() {
        const Controller* top = SceneManager::Instance().Top();
        return top ? top->SceneName() : std::string();
    }
    void TapDay(int day) {
        PageView* page = Panel().Pages().Cell(day);
        ASSERT_NE(page, nullptr);
        // Locked days answer on their lock button, which covers the tab.
        const bool unlocked = page->CurrentData().unlocked;
        int index = 0;
        for (int i = 0; i < day; ++i)
            if (Panel().Pages().Cell(i)->CurrentData().unlocked == unlocked) ++index;
        Tap(fmt::format("pagePrefab/{}[{}]", unlocked ? "mainButton" : "lockButton", index));
        RunFor(200);
    }
};

TEST_F(QuestPanelFlow, DaysQuestsAndChestsShowTheirState) {
    // Day 1: the complete quest first, then the unfinished one, the claimed one last.
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{"cw-2", "cw-3", "cw-1"}));
    EXPECT_EQ(QuestUnitView::ShownProgress(Panel().Quests().CurrentData()[1]),
              (std::pair<int, int>{3, 5}))
        << "an area quest counts whole areas";
    const auto pages = Panel().GetPagesData();
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_TRUE(pages[0].reddot) << "day 1 has a complete, unclaimed quest";
    EXPECT_FALSE(pages[1].reddot);
    EXPECT_FALSE(pages[3].unlocked);
    EXPECT_FALSE(pages[3].reddot) << "a locked day never shows its badge";

    // Chests at 50, 100, 200 and 400 with 120 points: the first two are ready, the last special.
    ListMileStoneChestRewardView& chests = Panel().Chests();
    EXPECT_FLOAT_EQ(ListMileStoneChestRewardView::Fraction(100, 400), 0.25f);
    EXPECT_FLOAT_EQ(ListMileStoneChestRewardView::Fraction(200, 400), 0.5f);
    EXPECT_FLOAT_EQ(ListMileStoneChestRewardView::Fraction(500, 400), 1.f);
    EXPECT_FLOAT_EQ(ListMileStoneChestRewardView::Fraction(5, 0), 0.f);
    ASSERT_NE(chests.Chest(3), nullptr);
    EXPECT_EQ(chests.Chest(1)->CurrentLook(), MileStoneChestRewardView::Look::Ready);
    EXPECT_EQ(chests.Chest(2)->CurrentLook(), MileStoneChestRewardView::Look::Closed);
    EXPECT_TRUE(chests.Chest(3)->ShowsSpecial());
    EXPECT_FALSE(chests.Chest(2)->ShowsSpecial());

    // Another day, a tap on the chosen day (nothing), a locked day's preview, back to a day.
    TapDay(1);
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{"cw-4", "cw-5"}));
    TapDay(1);
    EXPECT_EQ(Panel().Pages().CurrentPage(), 1);
    TapDay(3);
    EXPECT_FALSE(Panel().QuestListShown());
    const auto& preview = Panel().Preview().Shown();
    ASSERT_EQ(preview.size(), 2u) << "the points of both quests add up";
    EXPECT_EQ(preview[1].itemId, "CWP");
    EXPECT_FLOAT_EQ(preview[1].number, 120);
    TapDay(0);
    EXPECT_TRUE(Panel().QuestListShown());
    EXPECT_EQ(ShownIds().front(), "cw-2");
    EXPECT_EQ(ReviewPageRewardView::Merge({{"A", 5}, {"B", 2}, {"A", 3}}).front().number, 8);
}

TEST_F(QuestPanelFlow, AClaimShowsItsRewardsAndARefusedOneMarksNothing) {
    Tap("questPrefab/claimButton");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_popupReward"; })) << Top();
    RunFor(1500);
    Back();
    ASSERT_TRUE(RunUntil([] { return Top() == QuestPanelSheet::kScene; })) << Top();
    const auto claimed = AllQuestManager::Instance().GetQuestData("ChallengeWisdom", "cw-2");
    ASSERT_TRUE(claimed);
    EXPECT_TRUE(claimed->isClaimed);
    EXPECT_EQ(ShownIds().back(), "cw-2") << "a claimed quest moves to the end";
    EXPECT_EQ(Panel().CurrentPoint(), 150) << "the host counted the quest's points";
    EXPECT_FALSE(Panel().GetPagesData()[0].reddot);

    // The chest at 100 opens; with claims refused, the one at 50 stays ready.
    Sheet()->refuseClaims = true;
    Tap("chestPrefab/mainButton[0]");
    RunFor(1000);
    EXPECT_EQ(Top(), QuestPanelSheet::kScene) << "no reward popup";
    EXPECT_EQ(Panel().Chests().Chest(0)->CurrentLook(), MileStoneChestRewardView::Look::Ready);
    Sheet()->refuseClaims = false;
    Tap("chestPrefab/mainButton[1]");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_popupReward"; })) << Top();
    RunFor(1500);
    Back();
    ASSERT_TRUE(RunUntil([] { return Top() == QuestPanelSheet::kScene; }));
    EXPECT_EQ(Panel().Chests().Chest(1)->CurrentLook(), MileStoneChestRewardView::Look::Opened);
}

}  // namespace
}  // namespace Velkar::Testing

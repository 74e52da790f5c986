// The training camp played by taps against the sandbox: from its banner on the events' adventure
// tab to the camp, a quest claimed for its reward and two points, the first chest opened, a chest
// not reached only shown, a locked day's strip; and claims after the camp's end, refused before
// anything is sent.

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "core/state/game_data.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/ui_image.h"
#include "events/quests/campain_quest_view.h"
#include "modes/common/reward_strips.h"
#include "modes/training/training_cam_page.h"
#include "modes/training/training_camp_scene.h"
#include "records/modes/modes_save.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/overlay/toast_message.h"
#include "screens/overlay/tool_tip.h"
#include "tests/modes/mode_flow.h"
#include "tools/drive/badge_check.h"

namespace Velkar::Testing {
namespace {

class TrainingCampFlow : public ModeFlow {
protected:
    TrainingCampScene* Camp() {
        return dynamic_cast<TrainingCampScene*>(Screens().Find(TrainingCampScene::kScene));
    }
    boost::json::object& ServerCamp() {
        return Server().GetState().FindById(Save().id)->save["trainingCamp"].as_object();
    }
    void OpenCamp() {
        ASSERT_GE(TapAdventureBanner(EventId::TrainingCamp), 0)
            << "the veteran's adventure tab lists the camp";
        ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == TrainingCampScene::kScene; }))
            << Top();
        RunFor(500);
        TakeSent();
    }
};

TEST_F(TrainingCampFlow, AQuestAddsTwoPointsAndTheFirstChestOpens) {
    ReachHome();
    OpenCamp();
    TrainingCampScene& camp = *Camp();
    TrainingCamPage& page = camp.Page();
    ASSERT_EQ(camp.Days().size(), 3U);
    EXPECT_FALSE(camp.Days()[0]->IsLocked());
    EXPECT_TRUE(camp.Days()[0]->BadgeShown()) << "day 1 has quests to claim";
    // Its dot is drawn whole, inside the strip of days.
    EXPECT_EQ(Drive::CheckShownBadges(*Client().Scenes().FindDeep("rootDays"), Client().Ui()),
              std::vector<std::string>{});
    EXPECT_TRUE(camp.Days()[2]->IsLocked());
    EXPECT_FALSE(camp.Days()[2]->BadgeShown());
    EXPECT_EQ(page.PointText(), "0");
    ASSERT_EQ(page.Chests().size(), 5U);
    EXPECT_EQ(page.Chests()[0]->Status(), RewardChestItem::ClaimStatus::NotClaimable);
    EXPECT_TRUE(page.Chests()[4]->Special());

    // A chest not reached shows what it holds and sends nothing.
    Tap("rewardchestItemsPrefabs/chestButton[0]");
    RunFor(300);
    EXPECT_EQ(SentWithin("/training-camp/"), 0U);
    ASSERT_TRUE(ToolTipController::TryInstance());
    EXPECT_TRUE(ToolTipController::Instance().IsShowing());
    ToolTipController::Instance().CloseToolTip();

    // The complete quests come first; the first one is claimed.
    const auto rows = page.Rows();
    ASSERT_GE(rows.size(), 2U);
    const std::string claimed = rows[0]->Id();
    const float gems = Amount("CUR2");
    Tap("btnClaim[0]");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupReward"; })) << Top();
    EXPECT_EQ(Sent("/training-camp/claim-quest"), 1U);
    EXPECT_EQ(ServerCamp()["point"].to_number<int>(), 2);
    EXPECT_EQ(page.PointText(), "0") << "the points move once the reward has been seen";
    Back();
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == TrainingCampScene::kScene; }));
    EXPECT_EQ(page.PointText(), "2");
    EXPECT_EQ(Save().trainingCamp->point, 2);
    EXPECT_EQ(page.Chests()[0]->Status(), RewardChestItem::ClaimStatus::Claimable)
        << "two points reach the first chest without a reload";
    EXPECT_EQ(page.Rows()[0]->Id(), claimed) << "the list keeps its order until the next day";
    EXPECT_GT(Amount("CUR2") + 1, gems);

    // The chest at two points.
    const float gold = Amount("CUR1");
    Tap("rewardchestItemsPrefabs/chestButton[0]");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupReward"; })) << Top();
    EXPECT_EQ(Sent("/training-camp/claim-special"), 1U);
    EXPECT_EQ(Amount("CUR1"), gold + 30000);
    EXPECT_EQ(page.Chests()[0]->Status(), RewardChestItem::ClaimStatus::Claimable)
        << "the chest opens once its reward has been seen";
    Back();
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == TrainingCampScene::kScene; }));
    EXPECT_EQ(page.Chests()[0]->Status(), RewardChestItem::ClaimStatus::Claimed);
    EXPECT_EQ(Save().trainingCamp->specialClaimed[0], 1);

    // The locked third day shows what its quests will give instead of the quests.
    Tap("togleDayPrefabs/button[2]");
    RunFor(300);
    EXPECT_TRUE(page.Locked()) << Top() << " day " << camp.CurrentPage();
    EXPECT_TRUE(page.Rows().empty());
    // Back to the first day: the claimed quest now leads the list.
    Tap("togleDayPrefabs/button[0]");
    RunFor(300);
    EXPECT_FALSE(page.Locked());
    EXPECT_EQ(page.Rows()[0]->Id(), claimed);
}

TEST_F(TrainingCampFlow, AfterTheEndNothingIsClaimed) {
    ReachHome();
    OpenCamp();
    TrainingCamPage& page = Camp()->Page();
    Save().trainingCamp->endTime = GameData::ServerUnixMsNow() - 1;
    const float gems = Amount("CUR2");
    Tap("btnClaim[0]");
    RunFor(500);
    EXPECT_EQ(SentWithin("/training-camp/"), 0U);
    ASSERT_TRUE(ToastMessageController::TryInstance());
    EXPECT_EQ(ToastMessageController::Instance().Text(), "This event has ended.");
    EXPECT_EQ(Amount("CUR2"), gems);
    EXPECT_EQ(page.PointText(), "0");
}

}  // namespace
}  // namespace Velkar::Testing

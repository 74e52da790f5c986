// The challenge mode played by taps against the sandbox: the stage screen from its feature key
// with the veteran's stars and locks, a stage's detail and its fight leading to the lobby, a locked
// stage's hint, and the star milestones claimed together.

#include <gtest/gtest.h>

#include "app/game.h"
#include "engine/render/rect.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/rect_transform.h"
#include "modes/challenge/challenge_result_popup.h"
#include "modes/challenge/challenge_scene.h"
#include "modes/challenge/challenge_util.h"
#include "records/core/user.h"
#include "records/modes/modes_save.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "services/navigator/feature_navigator.h"
#include "tests/modes/mode_flow.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/items/all_item_view.h"

namespace Velkar::Testing {
namespace {

class ChallengeFlow : public ModeFlow {
protected:
    static ChallengeScene* Scene() { return Screen<ChallengeScene>(ChallengeScene::kScene); }
    static ChallengeResultPopup* Result() {
        return Screen<ChallengeResultPopup>(ChallengeResultPopup::kScene);
    }
    // The season's enemies are this strong on the server: 1 is sure to lose, 500 sure to win.
    void EnemyLevel(std::int64_t level) {
        for (Sandbox::Account* account : Server().GetState().Accounts())
            account->save["challenge"].as_object()["levelMain"] = level;
    }
    // The season's chest sits above the ladder.
    void ScrollToTop() {
        Client()
            .Scenes()
            .FindDeep("challengeList")
            ->Get<Engine::ScrollView>()
            ->SetVerticalNormalizedPosition(1);
        RunFor(300);
    }
    // From a stage's detail through the lobby to the end of the battle.
    void Fight(int stage) {
        Tap("item_" + std::to_string(stage) + "/btnFight");
        ASSERT_TRUE(Scene()->Detail().Shown());
        Tap("btnStartBattle");
        ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_lobbyBattle3D"; })) << Top();
        RunFor(2500);
        Tap("btnBattle");
        ASSERT_TRUE(RunUntil([] { return Top() == ChallengeResultPopup::kScene; }, 240'000))
            << Top();
        RunFor(1000);
    }
    void OpenChallenge() {
        ChallengeUtil::Reset();
        ReachHome();
        // The ladder's way in is its feature key, which a battle-pass quest's Go uses.
        FeatureNavigator::Instance().GoToFeature("challenge", {}, true);
        ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == ChallengeScene::kScene; }))
            << Top();
        RunFor(500);
    }
};

TEST_F(ChallengeFlow, TheLadderShowsTheStarsAndAStagesDetailLeadsToTheLobby) {
    OpenChallenge();
    ChallengeScene& scene = *Scene();
    // Stars 3, 2, 1 and 2 on the first four stages of ten.
    ASSERT_EQ(scene.Rows().size(), 10U);
    EXPECT_EQ(scene.TotalStarsText(), "8/30");
    EXPECT_EQ(scene.ScrollTargetStage(), 5) << "the highest open stage";
    // The list stands centred on that stage's row.
    const Engine::Rect view =
        Client().Scenes().FindDeep("challengeList")->Get<Engine::RectTransform>()->WorldRect();
    const Engine::Rect open =
        Client().Scenes().FindDeep("item_5")->Get<Engine::RectTransform>()->WorldRect();
    EXPECT_NEAR(open.Centre().y, view.Centre().y, 2.0F);
    EXPECT_NE(scene.TimerText().find("Season ends in 13d"), std::string::npos) << scene.TimerText();
    for (const auto& row : scene.Rows()) {
        EXPECT_EQ(row->Locked(), row->Stage() > 5) << row->Stage();
        if (row->Stage() == 1) EXPECT_EQ(row->StarsShown(), 3);
        if (row->Stage() == 4) EXPECT_EQ(row->StarsShown(), 2);
    }

    Tap("item_4/btnFight");
    ASSERT_TRUE(scene.Detail().Shown());
    EXPECT_EQ(scene.Detail().Stage(), 4);
    EXPECT_EQ(scene.Detail().Condition(2), "Only Beast or only Human heroes");
    // Stage 4 holds its first and third stars: each condition's row says whether it was met.
    EXPECT_TRUE(scene.Detail().ConditionMetShown(1));
    EXPECT_FALSE(scene.Detail().ConditionMetShown(2));
    EXPECT_TRUE(scene.Detail().ConditionMetShown(3));
    EXPECT_EQ(scene.Detail().EnemiesShown(), 5);
    // The back key puts the detail away before it leaves the screen.
    Back();
    RunFor(300);
    EXPECT_FALSE(scene.Detail().Shown());
    EXPECT_EQ(Top(), ChallengeScene::kScene);

    Tap("item_4/btnFight");
    Tap("btnStartBattle");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_lobbyBattle3D"; })) << Top();
    EXPECT_EQ(ChallengeUtil::CurrentStage, 4);
}

TEST_F(ChallengeFlow, TheReachedMilestonesAreClaimedTogether) {
    OpenChallenge();
    ChallengeScene& scene = *Scene();
    ScrollToTop();
    Tap("btnClaim");
    ASSERT_TRUE(scene.Rewards().Shown());
    ASSERT_EQ(scene.Rewards().Rows().size(), 6U);
    // 8 stars: 3 is taken, 6 waits, 9 and above are out of reach.
    for (const auto& row : scene.Rewards().Rows()) {
        EXPECT_EQ(row->CheckShown(), row->Id() == 3) << row->Id();
        EXPECT_EQ(row->DisableShown(), row->Id() != 6) << row->Id();
    }
    EXPECT_TRUE(scene.Rewards().ClaimAllUsable());
    const float gold = Amount("CUR1");
    TakeSent();
    Tap("btnClaimAll");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupReward"; })) << Top();
    EXPECT_EQ(Sent("/challenge/claim-rewards"), 1U);
    EXPECT_FLOAT_EQ(Amount("CUR1"), gold + 100000);
    EXPECT_EQ(Save().challenge->rewardClaimed, (std::vector<int>{3, 6}));
    RunFor(1500);
    Back();
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == ChallengeScene::kScene; }));
    EXPECT_FALSE(scene.Rewards().ClaimAllUsable()) << "nothing more to take";
    for (const auto& row : scene.Rewards().Rows())
        if (row->Id() == 6) EXPECT_TRUE(row->CheckShown());
}

TEST_F(ChallengeFlow, AWonStageKeepsItsStarsAndTheNextStageIsOffered) {
    OpenChallenge();
    EnemyLevel(1);
    TakeSent();
    // Stage 5: win, bring Aldric or Isolde, nobody falls.
    Fight(5);
    ChallengeResultPopup& result = *Result();
    EXPECT_TRUE(result.VictoryShown());
    EXPECT_EQ(Sent("/challenge/battle-result"), 1U);
    const int flags = Save().challenge->stages.At(5)->starFlags;
    EXPECT_EQ(flags & 1, 1) << "a won battle earns the first star";
    EXPECT_EQ(result.StarsShown(), ChallengeUtil::StarAt(5));
    EXPECT_EQ(result.Condition(2), "Bring Aldric or Isolde");
    for (int condition = 1; condition <= 3; ++condition)
        EXPECT_EQ(result.ConditionMetShown(condition), ((flags >> (condition - 1)) & 1) == 1)
            << condition;
    ASSERT_TRUE(result.NextShown()) << "stage 6 opened";
    EXPECT_EQ(ChallengeUtil::currentStars(), 8 + ChallengeUtil::StarAt(5));
    // The statistics compare both sides of the battle.
    Tap("btnStatistic");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_combatReport"; })) << Top();
    Back();
    ASSERT_TRUE(RunUntil([] { return Top() == ChallengeResultPopup::kScene; })) << Top();

    Tap("btnNextStage");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == ChallengeScene::kScene; })) << Top();
    ChallengeScene& scene = *Scene();
    ASSERT_TRUE(scene.Detail().Shown());
    EXPECT_EQ(scene.Detail().Stage(), 6);
    EXPECT_EQ(ChallengeUtil::CurrentStage, 6);
    for (const auto& row : scene.Rows())
        if (row->Stage() == 6) EXPECT_FALSE(row->Locked());
    EXPECT_EQ(scene.TotalStarsText(), std::to_string(ChallengeUtil::currentStars()) + "/30");
    // The lobby keeps no team of the challenge's own: the next stage starts from the main team.
    EXPECT_FALSE(Save().challenge->formations.Find("challenge"));
}

TEST_F(ChallengeFlow, ALostStageChangesNoStarAndATryAgainReturnsToTheLobby) {
    OpenChallenge();
    EnemyLevel(500);
    TakeSent();
    Fight(5);
    ChallengeResultPopup& result = *Result();
    EXPECT_FALSE(result.VictoryShown());
    EXPECT_EQ(Sent("/challenge/battle-result"), 0U) << "a lost battle reports nothing";
    EXPECT_EQ(Save().challenge->stages.At(5)->starFlags, 0);
    EXPECT_FALSE(result.NextShown());
    Tap("btnTryAgain");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_lobbyBattle3D"; })) << Top();
    EXPECT_EQ(ChallengeUtil::CurrentStage, 5);
}

TEST_F(ChallengeFlow, ALockedStageOnlyExplainsItselfAndARefusedResultKeepsTheStars) {
    OpenChallenge();
    Tap("item_7/btnLock");
    RunFor(300);
    EXPECT_NE(Tree().find("Earn a star on the stage before"), std::string::npos);
    EXPECT_FALSE(Scene()->Detail().Shown());
    EXPECT_EQ(Top(), ChallengeScene::kScene);
    Tap("dismiss");
    RunFor(300);

    // The server refuses the stars of the battle: they are not kept, the result still shows.
    EnemyLevel(1);
    ASSERT_EQ(
        Server().Command("fault /api/v{version}/marketplace/game/challenge/battle-result 500"),
        "ok");
    Fight(5);
    ASSERT_EQ(Top(), ChallengeResultPopup::kScene);
    ChallengeResultPopup& result = *Result();
    EXPECT_TRUE(result.VictoryShown());
    EXPECT_EQ(Save().challenge->stages.At(5)->starFlags, 0);
    EXPECT_EQ(result.StarsShown(), 0);
    EXPECT_FALSE(result.ConditionMetShown(1)) << "no condition row claims a star it lost";
    EXPECT_FALSE(result.NextShown()) << "stage 6 stays locked";
    // The common error policy has meanwhile taken the server's copy of the save.
    Tap("btnContinue");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() != ChallengeResultPopup::kScene; }));
    EXPECT_EQ(Save().challenge->stages.At(5)->starFlags, 0);
}

}  // namespace
}  // namespace Velkar::Testing

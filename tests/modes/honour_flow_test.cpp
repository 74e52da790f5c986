// The wall of honour played by taps against the sandbox: the leaders, a ladder's board and its
// milestones, a single claim and a refused one, the completers, claim-all and the minute the
// answer is kept.

#include <gtest/gtest.h>

#include "app/game.h"
#include "core/state/game_data.h"
#include "engine/scene/scene.h"
#include "modes/honour/popup_woh_reward.h"
#include "modes/honour/wall_of_honor_scene.h"
#include "modes/honour/woh_leader_board_scene.h"
#include "modes/honour/woh_manager.h"
#include "net/endpoints/account/account_requests.h"
#include "records/core/user.h"
#include "records/modes/modes_save.h"
#include "records/modes/modes_wire.h"
#include "records/net/account_records.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "services/battle_model/character_info.h"
#include "services/power/bonus_adder.h"
#include "services/power/combat_power.h"
#include "tests/modes/mode_flow.h"

namespace Velkar::Testing {
namespace {

// Plays the wall of honour by taps and compares what the screens show with the save and the
// sandbox server. The tests go from home to the wall with OpenWall, and those about milestones go
// on through a ladder's board to its reward popup with OpenMilestones, so the two helpers run in
// that order. Both wait until the screen they open has its data, because the tests then read its
// blocks or rows directly. Claims are judged by the change in the save, the requests sent and the
// rows the popup keeps.
class HonourFlow : public ModeFlow {
protected:
    // Call this only after OpenWall has seen the scene, since the pointer is dereferenced as it
    // comes.
    static WallOfHonorScene& Wall() { return *Screen<WallOfHonorScene>(WallOfHonorScene::kScene); }
    // A ladder without an entry gives -1, which cannot be mistaken for a count of zero.
    static float Claims(std::string_view ladder) {
        const float* count = Save().wallOfHonor->currentReward.Find(std::string(ladder));
        return count ? *count : -1;
    }

    void OpenWall() {
        Tap("tabBase");
        ASSERT_TRUE(RunUntil([this] {
            return Settled() && Screens().CurrentTabView() == "s_base_menu";
        })) << Screens().CurrentTabView();
        // Takes the requests sent up to here, so that a later count leaves out the answers loaded
        // with the game.
        TakeSent();
        Tap("btnHallOfFame");
        // The scene is looked up on each pass because it can be null until it has opened. The
        // stage ladder's data must be ready too, as the tests read texts from the blocks at once.
        ASSERT_TRUE(RunUntil([this] {
            auto* wall = Screen<WallOfHonorScene>(WallOfHonorScene::kScene);
            return Settled() && wall && wall->GetNode()->ActiveInHierarchy() &&
                   wall->Block(ProgressionType::stageProgression).IsReadyData;
        })) << Top();
        RunFor(800);
    }
    // Takes the name of a block's node, such as humanData, and leaves the reward popup on top. The
    // wall must be open.
    void OpenMilestones(std::string_view block) {
        Tap(std::string(block) + "/buttonDetail");
        ASSERT_TRUE(RunUntil([this] {
            auto* board = Screen<WoHLeaderBoardScene>(WoHLeaderBoardScene::kScene);
            return Settled() && board && board->ListShown();
        })) << Top();
        Tap("rewardButton");
        // The popup being on top is not enough: the tests tap its row buttons, so at least one row
        // has to be active.
        ASSERT_TRUE(RunUntil([this] {
            auto* popup = Screen<PopupWoHReward>(PopupWoHReward::kScene);
            return Settled() && Top() == PopupWoHReward::kScene && popup &&
                   popup->List().ActiveCellCount() > 0;
        })) << Top();
        RunFor(300);
    }
};

TEST_F(HonourFlow, TheLeadersShowAndAHumanMilestoneIsClaimedFromItsBoard) {
    ReachHome();
    OpenWall();
    EXPECT_EQ(Sent("/leader-board"), 0U) << "the answer loaded with the game is a minute fresh";
    WallOfHonorScene& wall = Wall();
    // The legends of the sample server lead: the campaign at 17-5, the human tower at 42.
    EXPECT_EQ(wall.Block(ProgressionType::stageProgression).PointText(), "17-5");
    EXPECT_EQ(wall.Block(ProgressionType::humanProgression).PointText(), "42");
    EXPECT_EQ(wall.Block(ProgressionType::humanProgression).NickNameText(), "Brannoc the Bold");
    for (const ProgressionType ladder : WoHRules::WallOrder())
        EXPECT_TRUE(wall.Block(ladder).BaseView().ActiveSelf()) << Engine::EnumName(ladder);
    EXPECT_TRUE(wall.ClaimAllShown()) << "reached milestones wait on every ladder";
    EXPECT_TRUE(wall.Block(ProgressionType::humanProgression).RedDot().IsVisible());

    OpenMilestones("humanData");
    auto& board = *Screen<WoHLeaderBoardScene>(WoHLeaderBoardScene::kScene);
    EXPECT_EQ(board.Title(), "Tower of Crowns");
    EXPECT_TRUE(board.SelfRow().GetNode()->ActiveSelf());
    EXPECT_EQ(board.SelfRow().PointText(), "18") << "the veteran's own floors";
    EXPECT_TRUE(board.RewardBadgeShown());
    auto& popup = *Screen<PopupWoHReward>(PopupWoHReward::kScene);
    // The same pointer is read again after the claim, so the claim has to mark the list the popup
    // already holds.
    const auto* cached = popup.Cached(ProgressionType::humanProgression);
    ASSERT_NE(cached, nullptr);
    // Eight floors of the table; the legends reached all but the 50th; the first was taken.
    ASSERT_EQ(cached->Datas.size(), 8U);
    EXPECT_FALSE(cached->Datas[7]) << "nobody reached floor 50";
    ASSERT_TRUE(cached->Datas[0] && cached->Datas[1]);
    EXPECT_TRUE(cached->Datas[0]->claimed);
    EXPECT_FALSE(cached->Datas[1]->claimed);
    // The first reward to take is at index 1, and the list opens one row earlier: 1 - 1 = 0.
    EXPECT_EQ(popup.JumpedTo(), 0) << "the row before the first reward to take";
    EXPECT_NE(Tree().find("Reach floor 10 of the Tower of Crowns"), std::string::npos);

    const float gems = Amount("CUR2");
    const float before = Claims("humanProgression");
    // Row 0 is already claimed and has no reward to take, so button 0 pays the second milestone,
    // floor 10. The number in the brackets is not the row's index in the table.
    Tap("buttonReward[0]");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupReward"; })) << Top();
    EXPECT_EQ(Sent("/progression/claim-reward"), 1U);
    EXPECT_FLOAT_EQ(Amount("CUR2"), gems + 100) << "the second floor's 100 gems";
    EXPECT_FLOAT_EQ(Claims("humanProgression"), before + 1);
    EXPECT_TRUE(cached->Datas[1]->claimed) << "marked at once";
    RunFor(1500);
    Back();
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == PopupWoHReward::kScene; }));
    EXPECT_TRUE(popup.ActivingEvent()) << "input is back";
}

// A leader's row opens the leader's profile: a legend shows its own team, led by the hero of its
// portrait, and the power beside it is what those heroes are worth, reckoned by the client's own
// rules with none of the player's bonuses.
TEST_F(HonourFlow, ALegendsProfileShowsItsOwnTeamAndWhatItIsWorth) {
    ReachHome();
    OpenWall();
    int legends = 0;
    for (const ProgressionType ladder : WoHRules::WallOrder()) {
        const std::string name = Wall().Block(ladder).NickNameText();
        // A ladder led by the player is skipped, because the check is about the other accounts.
        if (name == Save().name) continue;
        const Sandbox::Account* legend = nullptr;
        // The board gives only a name, so the account is found by the name in its save. The
        // contains test comes first because at throws on a missing key.
        for (const Sandbox::Account* account : Server().GetState().Accounts())
            if (account->save.contains("name") && account->save.at("name").as_string() == name)
                legend = account;
        ASSERT_NE(legend, nullptr) << name;
        // The profile is asked for by request, without a tap on the row, and its result is read
        // only once the task is done.
        auto task = AccountRequests::UserProfile({.userId = legend->id});
        ASSERT_TRUE(RunUntil([&] { return task.IsDone(); }));
        const UserProfileResponse profile = task.Result();
        ASSERT_FALSE(profile.Failed()) << name;
        ASSERT_FALSE(profile.primaryHeroes.empty()) << name;
        ASSERT_TRUE(profile.primaryHeroes[0]) << name;
        // The portrait id is the first hero's id behind a prefix: a hero CH01 would need the
        // avatar CHAR_CH01.
        EXPECT_EQ("CHAR_" + profile.primaryHeroes[0]->followerId, profile.avatarId) << name;
        std::int64_t worth = 0;
        int heroes = 0;
        for (const auto& card : profile.primaryHeroes) {
            // A null card is an empty position: it adds no power and is not counted among the
            // heroes.
            if (!card) continue;
            CharacterInfo hero;
            hero.CharacterId = card->followerId;
            hero.Level = card->level;
            hero.Star = card->star;
            // With an empty bonus list and no gear set, the power follows from the hero's id,
            // level and star alone.
            const BonusAdderList none;
            worth += CalculatorCombatPower::CalculatorCombatPowerFollower(hero, &none);
            ++heroes;
        }
        EXPECT_GE(heroes, 3) << name;
        EXPECT_EQ(profile.combatPower, worth) << name;
        ++legends;
    }
    // Without this the test would pass unchecked if the player led every ladder.
    EXPECT_GT(legends, 0);
}

TEST_F(HonourFlow, AMilestoneMissingFromTheAnswerLeavesItsOwnRowEmpty) {
    ReachHome();
    OpenWall();
    // The answer names no holder of floor 10, the second row; floor 15 keeps its own row.
    const auto& answer = WoHManager::Instance().WohResponse();
    ASSERT_TRUE(answer);
    // This is a reference into the kept answer, so the erase below changes what the popup reads.
    // It has to happen before OpenMilestones.
    auto& human = answer->progressionData.At("humanProgression")->data;
    // Holds floor 15's record so that the row can be compared by identity at the end.
    const auto floor15 = human.At("15");
    ASSERT_TRUE(human.Erase("10"));
    OpenMilestones("humanData");
    const auto* cached =
        Screen<PopupWoHReward>(PopupWoHReward::kScene)->Cached(ProgressionType::humanProgression);
    ASSERT_NE(cached, nullptr);
    ASSERT_EQ(cached->Datas.size(), 8U);
    EXPECT_FALSE(cached->Datas[1]) << "floor 10's row";
    // If the rows were filled in the order of the answer, the gap at floor 10 would pull this
    // holder up to index 1.
    EXPECT_EQ(cached->Datas[2], floor15) << "floor 15's holder stays on floor 15's row";
}

TEST_F(HonourFlow, ARefusedClaimChangesNothingAndAnUnreachedMilestoneSaysSo) {
    ReachHome();
    OpenWall();
    OpenMilestones("humanData");
    // The floor nobody reached: its holder is unoccupied, and its button only explains.
    auto& popup = *Screen<PopupWoHReward>(PopupWoHReward::kScene);
    // Index 7 is the last of the eight rows, floor 50.
    popup.List().JumpToDataIndex(7);
    RunFor(300);
    EXPECT_NE(Tree().find("Unoccupied"), std::string::npos);
    TakeSent();
    Tap("buttonIncomplete");
    RunFor(300);
    EXPECT_NE(Tree().find("Nobody has reached this milestone yet."), std::string::npos);
    EXPECT_EQ(Sent("/progression/claim-reward"), 0U);

    // A refusal without a box of its own reads the save again and counts nothing.
    popup.List().JumpToDataIndex(0);
    RunFor(300);
    const float before = Claims("humanProgression");
    const float gems = Amount("CUR2");
    // Plants a refusal for the claim, so the tap below gets this answer in place of a reward.
    Answer("/api/v{version}/marketplace/game/progression/claim-reward", 400,
           R"({"errorMessage": "STRING_ALREADY_CLAIMED", "errorCode": 4013, "httpCode": 400})");
    Tap("buttonReward[0]");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() != "s_popupReward"; })) << Top();
    // Gives a late reward popup a further second to appear, which the next check would catch.
    RunFor(1000);
    EXPECT_NE(Top(), "s_popupReward") << "no reward for a refused claim";
    EXPECT_FLOAT_EQ(Claims("humanProgression"), before);
    EXPECT_FLOAT_EQ(Amount("CUR2"), gems);
    // The row stays unclaimed, so the reward can still be taken later.
    EXPECT_FALSE(popup.Cached(ProgressionType::humanProgression)->Datas[1]->claimed);
    EXPECT_TRUE(popup.ActivingEvent()) << "input is back";
}

TEST_F(HonourFlow, ClaimAllTakesEveryRewardAndTheNextVisitAsksAgainOnlyThen) {
    ReachHome();
    OpenWall();
    // Taken before the wall closes, so the count further down covers only the second visit.
    TakeSent();
    Tap("backButton");
    ASSERT_TRUE(RunUntil([this] { return Settled() && !Wall().GetNode()->ActiveInHierarchy(); }));
    Tap("btnHallOfFame");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Wall().GetNode()->ActiveInHierarchy(); }));
    RunFor(800);
    EXPECT_EQ(Sent("/leader-board"), 0U) << "a visit within the minute uses the kept answer";

    const float gems = Amount("CUR2");
    Tap("claimAllButton");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupReward"; })) << Top();
    // Both counts come from one batch of requests, taken once.
    const auto sent = TakeSent();
    std::size_t claims = 0;
    std::size_t reloads = 0;
    for (const auto& message : sent) {
        claims += message.url.ends_with("/progression/all/claim-reward") ? 1 : 0;
        reloads += message.url.ends_with("/leader-board") ? 1 : 0;
    }
    EXPECT_EQ(claims, 1U);
    // The visit above sent no load within the same minute; after a claim-all the kept answer no
    // longer serves.
    EXPECT_EQ(reloads, 1U) << "a claim-all forces the next load";
    EXPECT_GT(Amount("CUR2"), gems);
    RunFor(1500);
    Back();
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == WallOfHonorScene::kScene; }));
    RunFor(500);
    EXPECT_FALSE(Wall().ClaimAllShown()) << "nothing is left to claim";
    for (const ProgressionType ladder : WoHRules::WallOrder())
        EXPECT_FALSE(Wall().Block(ladder).RedDot().IsVisible()) << Engine::EnumName(ladder);
}

}  // namespace
}  // namespace Velkar::Testing

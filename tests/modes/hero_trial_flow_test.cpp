// The hero trial played by taps against the sandbox: from its events banner to the overview and
// the stage board, a won stage's chest taken, the treasure chest refused before ten wins, a quest
// claimed; a refused claim that changes nothing; the service's cache and the end of a loan.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "core/state/game_data.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/ui_image.h"
#include "modes/herotrial/hero_trial_board.h"
#include "modes/herotrial/hero_trial_manager.h"
#include "modes/herotrial/hero_trial_quest_scene.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "records/modes/modes_save.h"
#include "records/modes/modes_wire.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "tests/modes/mode_flow.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/items/all_item_view.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar::Testing {
namespace {

namespace json = boost::json;

class HeroTrialFlow : public ModeFlow {
protected:
    // The sandbox's own copy of the trial.
    json::object& ServerTrial() {
        return Server().GetState().FindById(Save().id)->Feature("heroTrial");
    }
    void WinOnServer(int stages) {
        json::object& trial = ServerTrial();
        json::array& list = trial["stages"].as_array();
        for (int i = 0; i < stages; ++i)
            list[static_cast<std::size_t>(i)].as_object()["hasWon"] = true;
        trial["totalStageWin"] = stages;
        for (json::value& quest : trial["quests"].as_array())
            quest.as_object()["progress"] = stages;
    }
    // The board takes input again once a claim has ended.
    bool ActiveCanvas() {
        auto* board = Board();
        return board && board->ActivingEvent();
    }
    HeroTrialBountifulDetailScene* Board() {
        return dynamic_cast<HeroTrialBountifulDetailScene*>(
            Screens().Find(HeroTrialBountifulDetailScene::kScene));
    }
    // From the trial's banner on the events' adventure tab to the overview.
    void OpenOverview() {
        ASSERT_GE(TapAdventureBanner(EventId::HeroTrial), 0)
            << "the veteran's adventure tab lists the trial";
    }
    // From the banner through the overview to the board.
    void OpenBoard() {
        OpenOverview();
        ASSERT_TRUE(RunUntil([this] {
            return Settled() && Top() == "s_popupHeroTrialBountiful" &&
                   Tree().find("startButton") != std::string::npos;
        })) << Top();
        Tap("startButton");
        ASSERT_TRUE(RunUntil([this] { return Settled() && Board() && Board()->IsAsyncComplete; }))
            << Top();
        RunFor(1500);
        TakeSent();
    }
};

TEST_F(HeroTrialFlow, AWonStagesChestIsTakenAndTheTreasureWaitsForTenWins) {
    ReachHome();
    // The trial exists on the server before the player looks; two stages are won.
    ASSERT_TRUE(RunUntil([] { return HeroTrialManager::Instance().CachedResponse() != nullptr; }));
    WinOnServer(2);
    OpenOverview();
    ASSERT_TRUE(RunUntil([this] {
        return Settled() && Top() == "s_popupHeroTrialBountiful" &&
               Tree().find("startButton") != std::string::npos;
    }));
    Expect("rewardChestText", "0/10");
    Expect("diamondChestText", "0/1");
    Tap("startButton");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Board() && Board()->IsAsyncComplete; }));
    RunFor(1500);
    HeroTrialBountifulDetailScene& board = *Board();
    ASSERT_EQ(board.Stages().size(), 10U);
    for (const auto& stage : board.Stages()) {
        const int shown = stage->ChallengeShown() + stage->ClaimShown() + stage->PassedShown();
        EXPECT_EQ(shown, 1) << "stage " << stage->StageId() << " shows one button";
    }
    EXPECT_TRUE(board.Stages()[0]->ClaimShown());
    EXPECT_EQ(board.Stages()[0]->AnimState(), "ChestShake");
    EXPECT_TRUE(board.Stages()[2]->ChallengeShown());
    EXPECT_EQ(board.Stages()[2]->ChestSprite(), "DeepBottomExplorer_chest_3_CLOSE");
    EXPECT_EQ(board.ScrollTargetIndex(), 0) << "stage 3 is the first not won";

    // Stage 1's chest: 20 gems, the chest opens and the passed button shows.
    const float gems = Amount("CUR2");
    TakeSent();
    Tap("claimButton[0]");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupReward"; })) << Top();
    EXPECT_EQ(Sent("/api/game/hero-trial/stage/claim"), 1U);
    EXPECT_EQ(Amount("CUR2"), gems + 20);
    Back();
    ASSERT_TRUE(RunUntil([this, &board] { return Settled() && Top() == board.SceneName(); }));
    EXPECT_TRUE(board.Stages()[0]->PassedShown());
    EXPECT_EQ(board.Stages()[0]->ChestSprite(), "DeepBottomExplorer_chest_1_OPEN");
    EXPECT_TRUE(ServerTrial()["stages"].as_array()[0].as_object()["isClaimed"].as_bool());
    const auto& cached = HeroTrialManager::Instance().CachedResponse();
    EXPECT_TRUE(cached->stages[0]->isClaimed) << "the board works on the service's own records";

    // The treasure chest with two wins shows its rewards and sends nothing.
    RunFor(1500);
    board.Scroll().SetVerticalNormalizedPosition(0);
    RunFor(300);
    Tap("finalStage/chestButton");
    RunFor(600);
    EXPECT_EQ(Sent("stage/claim"), 0U);
    EXPECT_TRUE(board.RewardInfo().GetNode()->ActiveSelf());
    EXPECT_EQ(board.RewardInfo().ShownCells(), 1);
    EXPECT_EQ(board.FinalStage().ProgressIndex(), 2);
    RunFor(4000);
    EXPECT_FALSE(board.RewardInfo().GetNode()->ActiveSelf()) << "the bubble fades away";

    // The first quest asks for three wins: one more won stage on the server and a fresh load.
    WinOnServer(3);
    HeroTrialManager::Instance().ForceCallAtNext();
    bool loaded = false;
    HeroTrialManager::Instance().GetHeroTrialData().Then([&loaded](const auto&) { loaded = true; });
    ASSERT_TRUE(RunUntil([&loaded] { return loaded; }));
    Tap("btnQuest");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_HeroTrialQuest"; }));
    auto* quests = dynamic_cast<HeroTrialQuestScene*>(Screens().Find(HeroTrialQuestScene::kScene));
    ASSERT_TRUE(quests);
    ASSERT_EQ(quests->Rows().size(), 3U);
    // Three rows of 230 with their gaps, under the title and over the margin: no bare band.
    EXPECT_FLOAT_EQ(quests->WindowHeight(), 240 + 28 + 3 * 230 + 2 * 16);
    // Each open quest in turn moves to the top: the last comes first.
    EXPECT_EQ(quests->Rows()[0]->Quest()->id, 3);
    EXPECT_EQ(quests->Rows()[2]->Quest()->id, 1);
    EXPECT_TRUE(quests->Rows()[0]->IncompleteShown());
    EXPECT_TRUE(quests->Rows()[2]->ClaimShown());
    // Beside each bar its points: the wins counted so far, drawn where the player reads them.
    const std::string tree = Tree();
    const std::regex points(R"re(txtPoints \[\d+,\d+ (\d+)x(\d+)\] "(\d+)")re");
    std::vector<int> shown;
    for (std::sregex_iterator it(tree.begin(), tree.end(), points), end; it != end; ++it) {
        if (std::stoi((*it)[1]) > 0 && std::stoi((*it)[2]) > 0)
            shown.push_back(std::stoi((*it)[3]));
    }
    EXPECT_EQ(shown, (std::vector<int>{3, 3, 3})) << tree;
    const float scrolls = Amount("CUR8");
    Tap("btnClaim[0]");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupReward"; })) << Top();
    EXPECT_EQ(Amount("CUR8"), scrolls + 1);
    Back();
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_HeroTrialQuest"; }));
    const auto rows = quests->Rows();
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_TRUE(rows.back()->CompletedShown()) << "the claimed quest stays below the others";
    EXPECT_EQ(rows.back()->Quest()->id, 1);
    EXPECT_EQ(rows.front()->Quest()->id, 3);
}

TEST_F(HeroTrialFlow, ARefusedClaimShowsNothingAndLeavesTheChestToClaim) {
    ReachHome();
    ASSERT_TRUE(RunUntil([] { return HeroTrialManager::Instance().CachedResponse() != nullptr; }));
    WinOnServer(1);
    OpenBoard();
    HeroTrialBountifulDetailScene& board = *Board();
    ASSERT_TRUE(board.Stages()[0]->ClaimShown());
    const float gems = Amount("CUR2");
    // Taken meanwhile on another device: the server refuses, and the visit goes on.
    ServerTrial()["stages"].as_array()[0].as_object()["isClaimed"] = true;
    TakeSent();
    Tap("claimButton[0]");
    RunFor(1500);
    EXPECT_EQ(Sent("/api/game/hero-trial/stage/claim"), 1U);
    EXPECT_FALSE(OverlayMessageBox::Instance().IsShowingBox()) << "a refused claim says nothing";
    EXPECT_EQ(Top(), "s_HeroTrialBountifulDetail");
    EXPECT_EQ(Amount("CUR2"), gems);
    EXPECT_TRUE(board.Stages()[0]->ClaimShown()) << "the chest stays as it was";
    EXPECT_TRUE(ActiveCanvas()) << "input is back";
}

TEST_F(HeroTrialFlow, QuittingWhileAClaimIsInFlightLeavesTheClosedBoardAlone) {
    ReachHome();
    ASSERT_TRUE(RunUntil([] { return HeroTrialManager::Instance().CachedResponse() != nullptr; }));
    WinOnServer(1);
    OpenBoard();
    const float gems = Amount("CUR2");
    // The player quits while the claim is on its way; its refusal comes to a board that went.
    Answer("/api/game/hero-trial/stage/claim", 400,
           R"({"errorMessage":"STRING_ALREADY_CLAIMED","errorCode":4012})");
    Tap("claimButton[0]");
    Restart();
    ASSERT_TRUE(RunUntil(
        [this] { return Settled() && Screens().CurrentSceneView() == "s_idle_menu"; }, 120'000));
    RunFor(2'000);
    EXPECT_EQ(Amount("CUR2"), gems);
    OpenBoard();
    ASSERT_TRUE(Board()->Stages()[0]->ClaimShown()) << "the chest is still there to claim";
    EXPECT_TRUE(ActiveCanvas());
}

TEST_F(HeroTrialFlow, TheEventIsCachedForAMinuteUnlessForced) {
    ReachHome();
    HeroTrialManager& manager = HeroTrialManager::Instance();
    ASSERT_TRUE(RunUntil([&manager] { return manager.CachedResponse() != nullptr; }));
    const auto loadedAtEntry = manager.CachedResponse();
    TakeSent();
    std::shared_ptr<HeroTrialResponse> first;
    manager.GetHeroTrialData().Then([&first](const auto& task) { first = task.Result(); });
    RunFor(30'000);
    std::shared_ptr<HeroTrialResponse> second;
    manager.GetHeroTrialData().Then([&second](const auto& task) { second = task.Result(); });
    ASSERT_TRUE(RunUntil([&second] { return second != nullptr; }));
    EXPECT_EQ(Sent("/api/game/hero-trial"), 0U) << "fresh from the game entry";
    EXPECT_EQ(first, loadedAtEntry);
    EXPECT_EQ(second, loadedAtEntry);

    manager.ForceCallAtNext();
    std::shared_ptr<HeroTrialResponse> forced;
    manager.GetHeroTrialData().Then([&forced](const auto& task) { forced = task.Result(); });
    ASSERT_TRUE(RunUntil([&forced] { return forced != nullptr; }));
    EXPECT_EQ(Sent("/api/game/hero-trial"), 1U);
    EXPECT_NE(forced, loadedAtEntry);
    RunFor(40'000);
    std::shared_ptr<HeroTrialResponse> stale;
    manager.GetHeroTrialData().Then([&stale](const auto& task) { stale = task.Result(); });
    ASSERT_TRUE(RunUntil([&stale] { return stale != nullptr; }));
    EXPECT_EQ(Sent("/api/game/hero-trial"), 0U) << "forced once only, and fresh again";
}

TEST_F(HeroTrialFlow, AnEndingLoanTakesTheLentHeroAwayButAnEndedOneDoesNot) {
    ReachHome();
    HeroTrialManager& manager = HeroTrialManager::Instance();
    auto lend = [](const std::string& genId) {
        auto card = Engine::MakeRef<InventoryCharacterCard>();
        card->genId = genId;
        card->characterId = "LH11";
        card->isTrialHero = true;
        Save().inventory->characterCards.Set(genId, card);
        auto server = Engine::MakeRef<InventoryHeroCard>();
        server->id = genId;
        server->followerId = "LH11";
        server->isTrialHero = true;
        Save().inventory->heroResponseDtos.push_back(server);
    };
    lend("trial-1");
    Save().heroTrial->timeEndTrial = GameData::ServerUnixMsNow() + 5'000;
    manager.OnRefreshProfileData();
    RunFor(3'000);
    EXPECT_TRUE(Save().inventory->characterCards.Contains("trial-1"));
    RunFor(3'000);
    EXPECT_FALSE(Save().inventory->characterCards.Contains("trial-1"));

    // Less than a second left when the wait begins: the server ends that loan, not the client.
    Save().inventory->heroResponseDtos.clear();
    lend("trial-2");
    Save().heroTrial->timeEndTrial = GameData::ServerUnixMsNow() + 500;
    manager.OnRefreshProfileData();
    RunFor(2'000);
    EXPECT_TRUE(Save().inventory->characterCards.Contains("trial-2"));
}

}  // namespace
}  // namespace Velkar::Testing

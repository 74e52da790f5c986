#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "engine/ui/graphics/label.h"
#include "hero_flow_fixture.h"
#include "heroes/ascend/ascend_handlers.h"
#include "heroes/ascend/star_upgrade_merge.h"
#include "heroes/ascend/star_upgrade_rules.h"
#include "heroes/ascend/star_upgrade_scene.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/shop/shop_save.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/manager/scene_manager_supporter.h"
#include "screens/overlay/tool_tip.h"
#include "screens/popups/popup_message.h"
#include "services/connection/check_internet.h"
#include "services/roster/owned_heroes.h"
#include "shop/offers/flash_sale_scene.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar::Testing {
namespace {

constexpr std::string_view kMergePath = "/marketplace/game/merge-hero/auto";

// The automatic mode's merges over the listed heroes.
std::vector<MergeGroup> AutoRows() {
    AutoAscendHandler handler;
    handler.CheckAutoAvailableCard(StarUpgradeRules::ListedHeroes());
    return StarUpgradeRules::ProposalRows(handler.availableAutoCards);
}

struct Snapshot {
    std::map<std::string, int> stars;  // genId to star
};

Snapshot Take() {
    Snapshot snapshot;
    for (const auto& card : OwnedHeroes::GetAllCharacterCards())
        snapshot.stars[card->genId] = card->star;
    return snapshot;
}

TEST_F(HeroFlow, AutomaticAscendMergesEveryProposalInOneRequest) {
    StartVeteran();
    const auto rows = AutoRows();
    ASSERT_GE(rows.size(), 2U);
    const Snapshot before = Take();
    TakeSent();
    const MergeOutcome outcome = Await(StarUpgradeMerge::UpgradeStar(rows, true));
    ASSERT_TRUE(outcome.success);
    const auto sent = SentTo(kMergePath);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_NE(sent[0].body.find("mainHeroId"), std::string::npos);

    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const auto& row : rows) {
            ASSERT_TRUE(OwnedHeroes::Find(row[0]));
            EXPECT_EQ(OwnedHeroes::Find(row[0])->star, before.stars.at(row[0]) + 1);
            for (size_t i = 1; i < row.size(); ++i) EXPECT_FALSE(OwnedHeroes::Find(row[i]));
        }
    };
    check("at once");
    // Every base is in the reward list with 1.
    for (const auto& row : rows) EXPECT_FLOAT_EQ(outcome.tempRewardItems.Get(row[0], 0), 1);
    Restart();
    ReachHome();
    check("after a restart");
}

// A blessed material goes out of its artifact's blessings on both sides, so that the slot it held
// is free again after a restart too.
// The preview of an ascent names the level cap as a cap: a hero at level 30 whose star holds it
// to level 80 reads "Max Lv. 80", going to 100, not a level it does not have.
TEST_F(HeroFlow, TheAscentPreviewNamesTheLevelCapAsTheMaximum) {
    StartVeteran();
    Tap("tabBase");
    RunFor(1500);
    Tap("btnStarUpgrade");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Shown("s_starUpgrade"); })) << Top();
    RunFor(500);
    // Three copies of Ursa at level 30 and four stars: the first is the base, two are spent.
    for (const char* card : {"EB03-idh00001004-star4", "EB03-instanceIdh00001005-Star4/button",
                             "EB03-instanceIdh00001006-Star4/button"}) {
        ASSERT_TRUE(RunUntil([this] { return Settled(); }));
        RunFor(800);
        Tap(card);
    }
    RunFor(800);
    Tap("ascendButton");
    RunFor(500);
    const auto lines = [this](const std::string& name) {
        const auto label = Client().Scenes().FindDeep(name);
        const std::string text = label ? label->Get<Engine::Label>()->Text() : std::string();
        std::vector<std::string> split;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            split.push_back(text.substr(start, end - start));
        split.push_back(text.substr(start));
        return split;
    };
    const std::vector<std::string> now = lines("textNow");
    const std::vector<std::string> next = lines("textNext");
    ASSERT_GE(now.size(), 2u) << Tree();
    ASSERT_GE(next.size(), 2u);
    EXPECT_EQ(now[1], "Max Lv. 80");
    EXPECT_EQ(next[1], "Max Lv. 100");
}

TEST_F(HeroFlow, AMergedAwayMaterialLeavesItsArtifactSlotFree) {
    StartVeteran();
    const auto rows = AutoRows();
    ASSERT_FALSE(rows.empty());
    const MergeGroup merge = rows.front();
    ASSERT_GE(merge.size(), 2U);
    const std::string material = merge[1];
    // The material wears the artifact that had a free slot, on the server as in the client.
    auto& server = Server().GetState().Accounts().front()->save;
    server["artifacts"].as_object()["a0000003"].as_object()["heroes"] =
        boost::json::array{boost::json::string(material)};
    GameData::Save().artifacts.At("a0000003")->heroes = {material};
    OwnedHeroes::Find(material)->artifactId = "a0000003";
    ASSERT_TRUE(Await(StarUpgradeMerge::UpgradeStar({merge}, false)).success);
    const auto unblessed = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(GameData::Save().artifacts.At("a0000003")->heroes.empty());
        EXPECT_TRUE(server["artifacts"].at("a0000003").at("heroes").as_array().empty());
    };
    unblessed("at once");
    Restart();
    ReachHome();
    unblessed("after a restart");
}

TEST_F(HeroFlow, ARefusedMergeIsReportedAndTheServersHeroesReturn) {
    StartVeteran();
    const auto rows = AutoRows();
    ASSERT_FALSE(rows.empty());
    const std::vector<MergeGroup> one{rows.front()};
    const int star = OwnedHeroes::Find(one[0][0])->star;
    EXPECT_EQ(Control("fault /api/v{version}/marketplace/game/merge-hero/auto 500"), "ok");
    auto task = StarUpgradeMerge::UpgradeStar(one, false);
    // At once the save shows the merge; the refusal brings the server's heroes back.
    EXPECT_EQ(OwnedHeroes::Find(one[0][0])->star, star + 1);
    for (int step = 0; step < 5 && !(task.IsDone() && ScreensUp()); ++step) {
        RunUntil([&] { return (task.IsDone() && ScreensUp()) || BoxShown(); });
        if (BoxShown()) Tap("confirmButton");
    }
    ASSERT_TRUE(task.IsDone());
    EXPECT_FALSE(task.Result().success);
    TakeErrors();
    EXPECT_EQ(OwnedHeroes::Find(one[0][0])->star, star);
    for (size_t i = 1; i < one[0].size(); ++i) EXPECT_TRUE(OwnedHeroes::Find(one[0][i]));
}

TEST_F(HeroFlow, AMaterialsPlaceInTheFormationGoesToItsBaseOnce) {
    StartVeteran();
    const auto rows = AutoRows();
    ASSERT_FALSE(rows.empty());
    const MergeGroup merge = rows.front();
    auto& formation = GameData::Save().formationHeroes->mainFormation;
    formation = {merge[0], merge[1], "", "", ""};
    EXPECT_TRUE(StarUpgradeMerge::CheckInFormation(merge));
    ASSERT_TRUE(Await(StarUpgradeMerge::UpgradeStar({merge}, false)).success);
    EXPECT_EQ(std::count(formation.begin(), formation.end(), merge[0]), 1);
    EXPECT_EQ(formation[1], "");
}

// The hero chosen again after the result panel is the first hero of the answer's list, on the
// automatic path as on the manual; an answer without a list leaves the one named earlier.
TEST_F(HeroFlow, TheNextBaseIsTheFirstHeroOfTheAnswerAndAnAnswerWithoutHeroesKeepsIt) {
    StartVeteran();
    const auto rows = AutoRows();
    ASSERT_GE(rows.size(), 2U);
    SceneManager::Instance().AsyncView(std::string(StarUpgradeScene::kScene), true);
    ASSERT_TRUE(RunUntil([] { return Shown(StarUpgradeScene::kScene); }));
    auto* screen =
        dynamic_cast<StarUpgradeScene*>(SceneManager::Instance().Find(StarUpgradeScene::kScene));
    ASSERT_NE(screen, nullptr);
    const auto merge = [&](const MergeGroup& row) {
        auto task = screen->StartAutoAscend({row});
        ASSERT_TRUE(RunUntil([&] { return task.IsDone() || Shown(PopupReward::kScene); }));
        if (Shown(PopupReward::kScene)) {
            Back();
            ASSERT_TRUE(RunUntil([&] { return task.IsDone(); }));
        }
    };
    // The sandbox answers the raised bases, in request order.
    merge(rows[0]);
    EXPECT_EQ(screen->CacheCharacterFromAscension(), rows[0][0]);
    Answer("/api/v{version}/marketplace/game/merge-hero/auto", 200, R"({"isSuccess": true})");
    merge(rows[1]);
    EXPECT_EQ(screen->CacheCharacterFromAscension(), rows[0][0]) << "no list, nothing new";
}

// Confirming a batch looks for the booster offer the merge may have brought, two seconds on.
TEST_F(HeroFlow, ConfirmingABatchOpensTheBoosterOfferTwoSecondsLater) {
    StartVeteran();
    SceneManager::Instance().AsyncView(std::string(StarUpgradeScene::kScene), true);
    ASSERT_TRUE(RunUntil([] { return Shown(StarUpgradeScene::kScene); }));
    RunFor(500);
    User& save = GameData::Save();
    if (!save.flashSale) save.flashSale = Engine::MakeRef<FlashSaleData>();
    save.flashSale->newBoosterOfferId = "flash_power_m";
    Tap("autoButton");
    Tap("okButton");
    RunFor(1500);
    EXPECT_FALSE(Shown(FlashSaleScene::kScene));
    ASSERT_TRUE(RunUntil([] { return Shown(FlashSaleScene::kScene); }, 1500));
    EXPECT_TRUE(save.flashSale->newBoosterOfferId.empty()) << "the offer is shown once";
}

TEST_F(HeroFlow, TheComingSoonNoticeHasOneButton) {
    StartVeteran();
    SceneManager::Instance().AsyncView(std::string(StarUpgradeScene::kScene), true);
    ASSERT_TRUE(RunUntil([] { return Shown(StarUpgradeScene::kScene); }));
    auto* screen =
        dynamic_cast<StarUpgradeScene*>(SceneManager::Instance().Find(StarUpgradeScene::kScene));
    ASSERT_NE(screen, nullptr);
    auto task = screen->ShowCommingSoon();
    ASSERT_TRUE(RunUntil([] { return Shown(PopupMessage::kScene); }));
    Engine::Node& popup =
        *SceneManager::Instance().Find(std::string(PopupMessage::kScene))->GetNode();
    EXPECT_EQ(popup.FindDeep("titleText0")->Get<Engine::Label>()->Text(), "Notice");
    EXPECT_EQ(popup.FindDeep("messageText0")->Get<Engine::Label>()->Text(), "Coming soon!");
    EXPECT_FALSE(popup.FindDeep("noButton0")->ActiveSelf());
    Tap("yesButton0");
    EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }));
}

// The base hero of an ascent comes in with the screen's input and the back key held for a moment.
// The connection alert's Restart pressed meanwhile takes the screen down: the back key still works
// after the restart, closing a quest chest's contents, then the quests.
TEST_F(HeroFlow, ARestartWhileTheBaseHeroComesInLeavesTheBackKeyWorking) {
    StartVeteran();
    Tap("tabBase");
    RunFor(1500);
    Tap("btnStarUpgrade");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Shown("s_starUpgrade"); })) << Top();
    RunFor(800);
    // Just after a ping, the next is made to fail: it comes a moment after the base is tapped.
    CheckInternet& watchdog = CheckInternet::Instance();
    const auto pings = watchdog.PingsSent();
    ASSERT_TRUE(RunUntil([&] { return watchdog.PingsSent() > pings; },
                         CheckInternet::kPingSpacingMs + 1000));
    RunFor(500);
    ASSERT_EQ(Control(fmt::format("fault {} 500", CheckInternet::kPingPath)), "ok");
    RunFor(CheckInternet::kPingSpacingMs - 900);
    Tap("EB03-idh00001004-star4");
    ASSERT_TRUE(RunUntil([&] { return watchdog.IsAlertShown(); }, 1000));
    ASSERT_TRUE(SceneManagerSupporter::Instance().DisableBackKeyStatus())
        << "the base is still coming in";
    Driver().Tap("restartButton");
    ReachHome();
    ASSERT_TRUE(RunUntil([this] { return AtHome(); }));
    Sleep(1000);

    Tap("questButton");
    ASSERT_TRUE(RunUntil([] { return Shown("s_quest"); }));
    Sleep(500);
    Tap("tabWeekly");
    Sleep(500);
    Tap("weeklyQuestViewConfig/Panel/Box/rewardButtonPrefab[3]");
    Sleep(500);
    ASSERT_TRUE(ToolTipController::Instance().IsShowing()) << "the chest shows what it holds";
    Back();
    Sleep(500);
    EXPECT_FALSE(ToolTipController::Instance().IsShowing());
    EXPECT_TRUE(Shown("s_quest")) << Top();
    Back();
    EXPECT_TRUE(RunUntil([] { return !Shown("s_quest"); }, 2000)) << Top();
}

}  // namespace
}  // namespace Velkar::Testing

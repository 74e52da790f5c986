// The battle result popup and the lobby's battle button in a signed-in game against the sandbox:
// what the server's piggy-bank flag lets an arena fight put into the bank, and which results
// bring the maze pass up to date.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "app/game.h"
#include "battle/modes/result_records.h"
#include "battle_view/lobby/lobby_rules.h"
#include "battle_view/result/popup_result_battle_boss.h"
#include "core/local/local_save_support.h"
#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "net/flags/flag_manager.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/shop/bundle_config.h"
#include "records/shop/shop_save.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

constexpr std::string_view kFlags = "/api/v{version}/marketplace/game/feature-flag";
constexpr std::string_view kMazePass = "/maze/battle-pass";

class ResultFlow : public FlowFixture {
protected:
    // The server's answer to the feature flags, loaded again as at a log-in.
    void ServerFlags(std::string_view flags) {
        Answer(kFlags, 200, std::string(R"({"featureFlagsData":)") + std::string(flags) + "}");
        auto load = FlagManager::Instance().RefreshData();
        ASSERT_TRUE(RunUntil([&load] { return load.IsDone(); }));
    }
    // Shows a result over the home screen and gives back the popup once it has opened.
    PopupResultBattleBoss& Show(std::shared_ptr<PopupResultDataBase> record) {
        shown = Screens().PopupWithReturnedData(std::string(PopupResultBattleBoss::kScene),
                                                std::move(record));
        EXPECT_TRUE(RunUntil([] {
            const auto* popup = dynamic_cast<const PopupResultBattleBoss*>(
                Screens().Find(PopupResultBattleBoss::kScene));
            return popup && popup->IsAsyncComplete && Shown(PopupResultBattleBoss::kScene) &&
                   Quiet();
        }));
        return *dynamic_cast<PopupResultBattleBoss*>(Screens().Find(PopupResultBattleBoss::kScene));
    }
    // Leaves the result by its close button.
    void Close() {
        Tap("btnClose");
        ASSERT_TRUE(RunUntil([this] { return shown && shown->IsDone(); })) << Top();
        RunFor(500);
    }
    std::optional<Engine::Task<std::shared_ptr<ReturnedData>>> shown;
};

// The campaign counts a result's points whatever the flag says; the arena only while the server
// lets the bank show, and the lobby asks for arena points under the same rule.
TEST_F(ResultFlow, OnlyTheServersPiggyBankFlagLetsAnArenaFightFillTheBank) {
    ReachHome();
    User& save = Save();
    ASSERT_TRUE(save.iapData && save.progress);
    save.iapData->piggyBankPurchased = false;
    save.progress->piggyBank = 0;
    LocalSaveSupport::SetIntData(LocalSaveKey::Show, "piggyBank", 1);

    for (const bool active : {true, false}) {
        SCOPED_TRACE(active ? "flag on" : "flag off");
        ServerFlags(active ? R"({"piggyBank":true})" : R"({"piggyBank":false})");
        auto arena = std::make_shared<PopupResultPvpData>();
        arena->state = BattleState::Pvp;
        arena->IsPlayerWin = true;
        arena->piggyBankPoint = 30;
        EXPECT_EQ(Show(arena).PiggyPoints(), active ? 30 : 0);
        Close();
        auto stage = std::make_shared<PopupResultData>();
        stage->state = BattleState::BossLoop;
        stage->IsPlayerWin = false;
        stage->NextStage = 3012;
        stage->piggyBankPoint = 30;
        EXPECT_EQ(Show(stage).PiggyPoints(), 30) << "a stage's points ask no flag";
        Close();
        EXPECT_EQ(ArenaFillsPiggyBank(save), active);
    }

    // The lobby asks no more than the shown bank, the flag and room in it: a bought bank still
    // takes points, a full one does not.
    ServerFlags(R"({"piggyBank":true})");
    save.iapData->piggyBankPurchased = true;
    EXPECT_TRUE(ArenaFillsPiggyBank(save));
    save.progress->piggyBank = GameData::Config().PiggyBankConfig->maxAmount;
    EXPECT_FALSE(ArenaFillsPiggyBank(save));
    save.progress->piggyBank = 0;
    LocalSaveSupport::SetIntData(LocalSaveKey::Show, "piggyBank", 0);
    EXPECT_FALSE(ArenaFillsPiggyBank(save)) << "a bank never shown takes no points";
}

// A maze fight's result fetches the maze pass's points again; a grand-adventure fight, which
// shows the same result, earns none and fetches nothing.
TEST_F(ResultFlow, OnlyAMazeResultBringsTheMazePassUpToDate) {
    ReachHome();
    for (const BattleState state : {BattleState::ArcaneMaze, BattleState::GrandAdventure}) {
        SCOPED_TRACE(std::string(Engine::EnumName(state)));
        std::shared_ptr<PopupResultArcaneMazeData> record;
        if (state == BattleState::GrandAdventure) {
            record = std::make_shared<PopupResultGrandData>();
        } else {
            record = std::make_shared<PopupResultArcaneMazeData>();
        }
        record->state = state;
        record->IsPlayerWin = true;
        TakeSent();
        Show(record);
        RunFor(500);
        EXPECT_EQ(Sent(kMazePass), state == BattleState::ArcaneMaze ? 1U : 0U);
        Close();
    }
}

// The "more info" button comes with every result but the prize hunt's and the tokens hunter's
// defeats and the maze's and the grand adventure's; its prize-hunt panel is shown only with a
// prize-hunt result. The advice after a defeat stays as it was for the results that leave it.
TEST_F(ResultFlow, MoreInfoAndTheAdviceFollowEachKindOfResult) {
    ReachHome();
    const auto record = [](BattleState state, bool won) -> std::shared_ptr<PopupResultDataBase> {
        std::shared_ptr<PopupResultDataBase> made;
        switch (state) {
            case BattleState::BossLoop:
                made = std::make_shared<PopupResultData>();
                break;
            case BattleState::Pvp:
                made = std::make_shared<PopupResultPvpData>();
                break;
            case BattleState::PrizeHunt:
                made = std::make_shared<PopupResultPzData>();
                break;
            case BattleState::TokensHunter:
                made = std::make_shared<PopupResultTokensHunterData>();
                break;
            case BattleState::Friend:
                made = std::make_shared<PopupResultFriendData>();
                break;
            case BattleState::HeroTrial:
                made = std::make_shared<PopupResultHeroTrialData>();
                break;
            default:
                made = std::make_shared<PopupResultArcaneMazeData>();
                break;
        }
        made->state = state;
        made->IsPlayerWin = won;
        return made;
    };
    struct Case {
        BattleState state;
        bool won;
        bool moreInfo;
        bool advice;
    };
    // A lost stage shows the advice; the arena, the prize hunt, the friend and the hero trial
    // leave it shown.
    const std::vector<Case> cases{
        {BattleState::BossLoop, false, true, true},
        {BattleState::Pvp, true, true, true},
        {BattleState::PrizeHunt, true, true, true},
        {BattleState::PrizeHunt, false, false, true},
        {BattleState::Friend, true, true, true},
        {BattleState::HeroTrial, false, true, true},
        {BattleState::TokensHunter, true, true, false},
        {BattleState::TokensHunter, false, false, true},
        {BattleState::ArcaneMaze, true, false, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(fmt::format("{} {}", Engine::EnumName(each.state), each.won ? "won" : "lost"));
        Show(record(each.state, each.won));
        const auto moreInfoNode = Client().Scenes().FindDeep("btnMoreInfo");
        ASSERT_TRUE(moreInfoNode);
        const Engine::Node& moreInfo = *moreInfoNode;
        EXPECT_EQ(moreInfo.ActiveSelf(), each.moreInfo);
        EXPECT_EQ(moreInfo.ActiveInHierarchy(),
                  each.moreInfo && each.state == BattleState::PrizeHunt)
            << "the bet panel's button stands with the prize hunt's parts";
        EXPECT_EQ(Client().Scenes().FindDeep("adviceGroup")->ActiveSelf(), each.advice);
        Close();
    }
}

}  // namespace
}  // namespace Velkar::Testing

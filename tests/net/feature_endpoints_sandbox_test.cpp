// The endpoint operations of the modes, events, shop, guild-boss and maze families against the
// sandbox: the records the client reads carry what the sandbox wrote, and a refusal reaches the
// caller as an error envelope.
#include <gtest/gtest.h>

#include "app/game.h"
#include "engine/scene/scene.h"
#include "net/endpoints/campaign/maze_requests.h"
#include "net/endpoints/events/login_event_requests.h"
#include "net/endpoints/events/reward_requests.h"
#include "net/endpoints/modes/guild_boss_requests.h"
#include "net/endpoints/modes/mode_requests.h"
#include "net/endpoints/shop/store_requests.h"
#include "net/request/server_manager.h"
#include "records/campaign/free_ad_wire.h"
#include "records/events/login_event_wire.h"
#include "records/events/quest_wire.h"
#include "records/guild/guild_wire.h"
#include "records/maze/maze_wire.h"
#include "records/modes/modes_wire.h"
#include "records/shop/store_save.h"
#include "records/shop/store_wire.h"
#include "screens/manager/scene_manager.h"
#include "tests/support/game_fixture.h"

namespace Velkar::Testing {
namespace {

class FeatureEndpointsFlow : public GameFixture {
protected:
    // Runs the game until the task is done and hands out its result. After a timeout it records a
    // failure and returns an empty T, since an unfinished task has no result to read. The test
    // then goes on with empty records, which is why pointers and sizes are asserted before they
    // are used.
    template <class T>
    T Await(Engine::Task<T> task) {
        EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }, 20'000));
        return task.IsDone() ? task.Result() : T{};
    }
};

TEST_F(FeatureEndpointsFlow, RecordsReadWhatTheSandboxAnswers) {
    UseSave("veteran");
    Start();
    // The requests below need a logged-in session, and the held record is the sign that the log-in
    // has fetched the player's data.
    ASSERT_TRUE(RunUntil([] {
        return ServerManager::HasInstance() && ServerManager::Instance().SaveData != nullptr;
    }));
    Sleep(2000);

    const ArcanmazeReponse maze = Await(MazeRequests::GetArcanmaze({}));
    ASSERT_TRUE(maze.errorMessage.empty()) << maze.errorMessage;
    ASSERT_TRUE(maze.data);
    ASSERT_EQ(maze.data->stages.size(), 1U);
    ASSERT_EQ(maze.data->stages[0]->rows.size(), 12U);
    // Rows are indexed by y and slots by x: rows[2]->slots[1] is the slot that the requests below
    // address as x = 1, y = 2.
    const MazeSlotData& merchant = *maze.data->stages[0]->rows[2]->slots[1];
    EXPECT_EQ(merchant.mazeType, MazeType::Merchant);
    ASSERT_EQ(merchant.merchantItems.size(), 2U);
    // The whole percentage comes over as a float; 20 means 20, not 0.2.
    EXPECT_FLOAT_EQ(merchant.merchantItems[0].saleOff, 20);
    EXPECT_EQ(merchant.merchantItems[0].price.itemId, "CUR1");
    ASSERT_FALSE(maze.data->heroes.empty());
    EXPECT_FALSE(maze.data->heroes[0]->followerId.empty());
    EXPECT_EQ(maze.data->heroes[0]->cooldowns.size(), 1U);

    // The merchant sells once the player has gone to it.
    const ArcanmazeUseModelRequest buy{.action = "USE", .position = {.x = 1, .y = 2}, .index = 0};
    // The same request is sent three times and gets three outcomes: refused before the visit,
    // granted after it, and refused again once the item is sold.
    EXPECT_EQ(Await(MazeRequests::UseArcanmaze(buy)).errorCode, 4702);
    // An index of -1 goes to the slot itself, while 0 and up pick one of the merchant's items.
    const ArcanmazeUseModelRequest go{.action = "USE", .position = {.x = 1, .y = 2}, .index = -1};
    EXPECT_TRUE(Await(MazeRequests::UseArcanmaze(go)).errorMessage.empty());
    const ArcanmazeUseModelReponse bought = Await(MazeRequests::UseArcanmaze(buy));
    EXPECT_TRUE(bought.errorMessage.empty()) << bought.errorMessage;
    EXPECT_EQ(bought.rewards.Get("CUR_MAZE_BLESSING", 0), 2);
    EXPECT_EQ(bought.currentStage, 0);
    // The code is 4702 as in the refusal before the visit, so only the message tells a sold-out
    // item apart.
    const ArcanmazeUseModelReponse again = Await(MazeRequests::UseArcanmaze(buy));
    EXPECT_EQ(again.errorMessage, "STRING_SOLD_OUT");
    EXPECT_EQ(again.errorCode, 4702);

    const GetArenaFindMatchResponse match = Await(ModeRequests::GetArenaFindMatch({}));
    ASSERT_EQ(match.resultFindMatch.size(), 3U);
    EXPECT_GT(match.resultFindMatch[0]->pvpElo, 0);
    // Asserted before the next line looks into it, because a rival without a team would be a null
    // pointer.
    ASSERT_TRUE(match.resultFindMatch[0]->teamData);
    EXPECT_FALSE(match.resultFindMatch[0]->teamData->formation.empty());

    const TokensHunterDataResponse hunter = Await(ModeRequests::GetTokensHunterData());
    ASSERT_TRUE(hunter.tokensHunterData);
    EXPECT_FLOAT_EQ(hunter.tokensHunterData->chance, 6) << "a fresh event has its six attempts";
    const TokensHunterFindBotResponse bot = Await(ModeRequests::TokensHunterFindBot());
    ASSERT_TRUE(bot.enemyData);
    EXPECT_EQ(bot.enemyData->enemyId, "hunter-1");
    EXPECT_EQ(bot.enemyData->botFormations.size(), 5U);

    const WohResponse wall = Await(ModeRequests::WoHData());
    const auto* stages = wall.listLbDetail.Find("stageProgression");
    // Find gives a pointer to the stored reference, so two things are checked: that the key exists
    // and that its entry is not null.
    ASSERT_TRUE(stages && *stages);
    EXPECT_EQ((*stages)->selfRank, 4) << "behind the three legends of the sample server";
    // Claims what is open on the boards in one request. The answer lists the claimed scores under
    // the same board name that the wall uses, and the list must not be empty, so the veteran save
    // has to hold unclaimed rewards.
    const GetProgressionRewardAllRespone all = Await(RewardRequests::GetProgressionRewardAll());
    EXPECT_TRUE(all.errorMessage.empty()) << all.errorMessage;
    const auto* claimed = all.claimedScores.Find("stageProgression");
    ASSERT_TRUE(claimed);
    EXPECT_FALSE(claimed->empty());

    // The save must have reached day 14 of the normal track with that day still unclaimed, or the
    // sandbox would refuse and the reward dictionary would stay empty.
    const ClaimThirtyDaysLoginResponse day =
        Await(LoginEventRequests::ClaimThirtyDaysLogin({.type = "NORMAL", .day = 14}));
    EXPECT_TRUE(day.errorMessage.empty()) << day.errorMessage;
    ASSERT_TRUE(day.thirtyDaysLogin);
    EXPECT_EQ(day.thirtyDaysLogin->dayClaimed, 14);
    EXPECT_FALSE(day.dictReward.Empty());

    // The sizes from here on come from the sandbox's own configuration and save, so a change to
    // that data has to be carried over to these numbers.
    const SevenDayEventResponse seven = Await(LoginEventRequests::GetDataSevenDayEvent({}));
    ASSERT_TRUE(seven.sevenDays);
    EXPECT_EQ(seven.sevenDays->days.size(), 7U);
    EXPECT_EQ(Await(StoreRequests::GetStore()).listShops.size(), 6U);
    const IAPShipRespone ships = Await(StoreRequests::GetMerchantShip());
    ASSERT_EQ(ships.ships.size(), 5U) << "only the ships with something on sale";
    EXPECT_EQ(ships.ships[0]->shipType, MerchantShipType::Limited);
    EXPECT_EQ(Await(StoreRequests::GetBattlePassConfigs({})).BattlePassServerConfig.size(), 30U);
    const ClaimBattlePassResponse pass = Await(StoreRequests::RefreshBattlePass({}));
    ASSERT_TRUE(pass.battlePass);
    EXPECT_EQ(pass.battlePass->pages.size(), 3U);
    const HeroTrialResponse trial = Await(ModeRequests::HeroTrialData());
    EXPECT_EQ(trial.stages.size(), 10U);
    // The chest is a separate record beside the list of stages and may be null, so it is asserted
    // before its id is read.
    ASSERT_TRUE(trial.treasureChest);
    EXPECT_EQ(trial.treasureChest->id, 100);
    EXPECT_EQ(Await(ModeRequests::DeepBottomExplorerGetUserData()).milestones.size(), 8U);
    const TrainingCampUpdateResponse camp = Await(ModeRequests::UpdateTrainingCamp({}));
    ASSERT_TRUE(camp.trainingCamp);
    EXPECT_EQ(camp.trainingCamp->pages.size(), 3U);
    const IdleChestEventRespone idle = Await(RewardRequests::getIdleChestEventData({}));
    ASSERT_EQ(idle.IdleRewardEventConfig.size(), 1U);
    EXPECT_EQ(idle.IdleRewardEventConfig[0]->multiple, 2);

    // Only the absence of an error is checked, as the number of fights is not fixed here.
    const GuildBossLogsRespone logs = Await(GuildBossRequests::GetGuildSoloBossLogs());
    EXPECT_EQ(logs.errorMessage, "") << "the veteran's guild keeps its fights";
}

}  // namespace
}  // namespace Velkar::Testing

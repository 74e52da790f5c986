// The grand adventure's requests, its copy of a level and the rules read from it.
#include <gtest/gtest.h>

#include "campaign/grand/grand_level_selection.h"
#include "core/events/events.h"
#include "records/battle/battle_end_records.h"
#include "services/battle_model/area_manager.h"
#include "tests/campaign/grand_fixture.h"

namespace Velkar::Testing {
namespace {

using ActionType = GrandUtil::ActionType;
using GrandDefine::PlayerDirection;

// Gives these tests their own suite name. Each test gets a new fixture, so the request list, the
// log and the managers' state do not carry over from one test to the next.
class GrandModel : public GrandFixture {};

// A plain success: no error text and null in place of heroes, for actions where the answer brings
// no new state.
constexpr std::string_view kOk = R"({"errorMessage":"","heroes":null})";

TEST_F(GrandModel, LevelCopyUnlocksCompletedCellsAndThePlayersOwn) {
    // The player is put on 2-0 while that cell is still "Ready", so its unlocking can only come
    // from the position. Cell 1-0 shows the other way, by status, with the player elsewhere.
    Load(LevelAnswer({{0, 0, "Empty"},
                      {1, 0, "Empty", "Completed"},
                      {2, 0, "Campsite", "Ready"},
                      {0, 1, "SmallReward"}},
                     0, R"({"x":2,"y":0})"));
    EXPECT_TRUE(Util().GetCellUnlock("7", 2, 0)) << "the player's Ready cell";
    EXPECT_TRUE(Util().GetCellUnlock("7", 1, 0)) << "a completed cell";
    EXPECT_FALSE(Util().GetCellUnlock("7", 0, 0));
    EXPECT_FALSE(Util().GetCellUnlock("7", 0, 1));
    const Grand::LevelData* level = Manager().GetLevelData("7");
    ASSERT_NE(level, nullptr);
    // The answer says nothing about ownership; the flag comes from comparing hero ids with the
    // save, which holds h1 alone.
    EXPECT_FALSE(level->AllHeroes.At("h1")->IsMerchant) << "owned";
    EXPECT_TRUE(level->AllHeroes.At("h2")->IsMerchant) << "hired";
    EXPECT_FLOAT_EQ(level->AllHeroes.At("h2")->HpPercent, 0.5f);
    // The rule covers the maps the player is not on as well: on map B the completed cell is open
    // and the boss is closed.
    EXPECT_TRUE(Manager().GetMapData("7", 1)->Data.At("0-0")->Unlocked);
    EXPECT_FALSE(Manager().GetMapData("7", 1)->Data.At("1-0")->Unlocked);

    // Held and not marked: no request. A new hero marks every held level, not the list.
    EXPECT_TRUE(Run(Manager().GetLevelDetail("7")));
    EXPECT_EQ(http.sent.size(), 1u);
    http.Answer(200, R"({"levels":[]})");
    EXPECT_TRUE(Run(Manager().GetGrandLevelList()));
    // The list was loaded just before, so its reload flag is clear here, and the check below would
    // catch an event that set it.
    EventObsever::Instance().BroadcastEvent(EventNewHero());
    EXPECT_TRUE(Manager().IsLevelMarkedForReload("7"));
    EXPECT_FALSE(Manager().IsNeedReloadLevelList());
    http.Answer(200, LevelAnswer());
    EXPECT_TRUE(Run(Manager().GetLevelDetail("7")));
    // Three requests in all: the first load, the list, and the load that the mark caused. The call
    // in between was answered from the held copy.
    ASSERT_EQ(http.sent.size(), 3u);
    EXPECT_EQ(http.sent[2].url,
              "https://api.example/api/v2.20.0/marketplace/game/grand-adventure/level/7");
    // A successful load takes the mark off; otherwise every later call would ask the server again.
    EXPECT_FALSE(Manager().IsLevelMarkedForReload("7"));
}

TEST_F(GrandModel, ARepeatedHeroFailsTheLoadAndKeepsNoCopy) {
    const std::string answer = LevelAnswer();
    std::string twice = answer;
    // The searched text is 10 characters long, so the insertion lands right behind the bracket and
    // h1 stands in the list twice. The opening quote in the search keeps it from matching
    // "campsiteHeroes".
    twice.replace(twice.find(R"("heroes":[)") + 10, 0, Hero("h1", "LH11", 1) + ",");
    http.Answer(200, twice);
    // The server answered 200, so the failure comes from the content of the answer. No half-built
    // level may stay behind, hence the null check that follows.
    EXPECT_FALSE(Run(Manager().GetLevelDetail("7")));
    EXPECT_EQ(Manager().GetLevelData("7"), nullptr);
    EXPECT_TRUE(log.Contains("twice"));
}

// A failed reload leaves the list held before in place, and the next call answers from it
// without asking; only while no list was ever had does the next call ask again.
TEST_F(GrandModel, AFailedReloadKeepsTheOldListAndOnlyAFirstFailureAsksAgain) {
    http.Answer(401, R"({"errorMessage":"boom","errorCode":9})");
    Engine::Task<bool> first = Manager().GetGrandLevelList();
    Finish(first);
    EXPECT_FALSE(first.Result());
    EXPECT_EQ(ui.boxes.size(), 1u) << "the error was shown";
    // With no list held, the failure leaves the flag set, and that is what makes the next call
    // send a request.
    EXPECT_TRUE(Manager().IsNeedReloadLevelList());

    http.Answer(200, R"({"levels":[{"level":7,"progress":0.25,"isUnlock":true},
                                    {"level":8,"progress":0,"isUnlock":false}]})");
    EXPECT_TRUE(Run(Manager().GetGrandLevelList()));
    EXPECT_EQ(http.sent.size(), 2u) << "asked again after the failure";
    EXPECT_TRUE(Run(Manager().GetGrandLevelList()));
    EXPECT_EQ(http.sent.size(), 2u) << "answered from the list";
    const auto all = Manager().GetAllSimpleLevelData();
    ASSERT_EQ(all.Size(), 2u);
    EXPECT_EQ(all.KeyAt(0), "7");
    EXPECT_FLOAT_EQ(Util().GetProgress("7"), 0.25f);
    // An unlisted level reads as no progress instead of failing.
    EXPECT_FLOAT_EQ(Util().GetProgress("99"), 0.0f);

    // Marks the list as out of date without dropping it; the two levels stay readable.
    EventObsever::Instance().BroadcastEvent(EventUpdateStageArea());
    EXPECT_TRUE(Manager().IsNeedReloadLevelList());
    http.Answer(401, R"({"errorMessage":"down","errorCode":9})");
    Engine::Task<bool> reload = Manager().GetGrandLevelList();
    Finish(reload);
    EXPECT_FALSE(reload.Result());
    EXPECT_EQ(http.sent.size(), 3u);
    // Unlike after the first failure, the flag is cleared even though the reload failed, because
    // an older list is there to answer. Another event is needed before the server is asked again.
    EXPECT_FALSE(Manager().IsNeedReloadLevelList());
    EXPECT_TRUE(Run(Manager().GetGrandLevelList())) << "the old list answers";
    EXPECT_EQ(http.sent.size(), 3u) << "without a request";
    EXPECT_EQ(Manager().GetAllSimpleLevelData().Size(), 2u);
}

TEST_F(GrandModel, UnlockAsksTheServerOnlyWhenTheCellTypeSaysSo) {
    Load();
    // Empty asks nothing and still moves the player and completes the cell.
    auto empty = Run(Manager().UnlockTile("7", 0, 0));
    ASSERT_TRUE(empty);
    // Still just the request made by Load: the "Empty" type has callServerWhenUnlock false.
    EXPECT_EQ(http.sent.size(), 1u);
    EXPECT_EQ(empty->Type, "Empty");
    // The result carries both ends of the move, so the old position has to be read before the copy
    // is changed.
    EXPECT_EQ(empty->OldPosition, (CellPosition{1, 0}));
    EXPECT_EQ(empty->NewPosition, (CellPosition{0, 0}));
    EXPECT_EQ(empty->NewStatus, "Completed");
    EXPECT_EQ(Util().GetCurrentPosition("7"), (CellPosition{0, 0}));
    EXPECT_TRUE(Util().GetCellUnlock("7", 0, 0));

    // A chest already taken asks the server and unlocks straight into the received state.
    Manager().GetCellDataAtCurrentMap("7", 0, 1)->ReceivedReward = true;
    // For "SmallReward" the plain unlock asks nothing, but callServerIfReceivedRewardWhenUnlock
    // applies once the chest is taken. The status then comes from statusWhenReceivedReward,
    // "Completed", and not from statusAfterUnlock, which would give "Ready".
    http.Answer(200, std::string(kOk));
    auto chest = Run(Manager().UnlockTile("7", 0, 1));
    ASSERT_TRUE(chest);
    ASSERT_EQ(http.sent.size(), 2u);
    EXPECT_EQ(chest->NewStatus, "Completed");
    // An unlock names no action, and the field is sent as an explicit null. The position has the
    // column as x and the row as y, so column 0, row 1 is x 0, y 1.
    EXPECT_NE(Body(1).find(R"("action":null)"), std::string::npos) << Body(1);
    EXPECT_NE(Body(1).find(R"("position":{"x":0,"y":1})"), std::string::npos) << Body(1);

    // A refused unlock changes nothing.
    http.Answer(400, R"({"errorMessage":"NO","errorCode":77})");
    EXPECT_FALSE(Run(Manager().UnlockTile("7", 1, 1)));
    // The player is still on the chest's cell from the step before, so the move is made only after
    // the server has agreed.
    EXPECT_EQ(Util().GetCurrentPosition("7"), (CellPosition{0, 1}));
    EXPECT_FALSE(Util().GetCellUnlock("7", 1, 1));

    // The boss type marks the level list for reload; a cell without configuration is refused.
    EXPECT_FALSE(Run(Manager().UnlockTile("7", 4, 4)));
    // The load, the chest and the refused unlock make three; cell 4-4 was turned down before a
    // request was built.
    EXPECT_EQ(http.sent.size(), 3u);
}

TEST_F(GrandModel, PotionsAreKeptOrDrunk) {
    Load();
    // The answer offers h2 at 0.9 although the level holds 0.5, so a claim that wrongly copied the
    // heroes would show.
    http.Answer(200, R"({"heroes":[)" + Hero("h2", "CH01", 0.9f) + "]}");
    ASSERT_TRUE(Run(Manager().UseHealingPotionTile("7", 2, 1, false)));
    EXPECT_NE(Body(1).find(R"("action":"CLAIM")"), std::string::npos);
    EXPECT_EQ(Util().GetHealingPotion("7"), 1);
    EXPECT_FLOAT_EQ(Manager().GetLevelData("7")->AllHeroes.At("h2")->HpPercent, 0.5f)
        << "a kept potion leaves the heroes";
    EXPECT_EQ(Util().GetCellStatus("7", 2, 1), "Completed");

    http.Answer(200, R"({"heroes":[)" + Hero("h2", "CH01", 0.8f) + "]}");
    // The same cell is used a second time although it is "Completed": the manager leaves that
    // check to its callers. Drinking on the spot takes the heroes from the answer and leaves the
    // stock at 1.
    ASSERT_TRUE(Run(Manager().UseHealingPotionTile("7", 2, 1, true)));
    EXPECT_NE(Body(2).find(R"("action":"USE")"), std::string::npos);
    EXPECT_EQ(Util().GetHealingPotion("7"), 1);
    EXPECT_FLOAT_EQ(Manager().GetLevelData("7")->AllHeroes.At("h2")->HpPercent, 0.8f);

    http.Answer(200, R"({"heroes":[)" + Hero("h1", "LH11", 0.6f) + "]}");
    // Drinks from the stock, which drops from 1 to 0, and needs no cell, so the body names the
    // level alone. The answer holds h1 only and is merged by id, so h2 keeps its 0.8.
    ASSERT_TRUE(Run(Manager().Healing("7")));
    EXPECT_EQ(Body(3), R"({"level":"7"})");
    EXPECT_EQ(Util().GetHealingPotion("7"), 0);
    EXPECT_FLOAT_EQ(Manager().GetLevelData("7")->AllHeroes.At("h1")->HpPercent, 0.6f);
    EXPECT_FLOAT_EQ(Manager().GetLevelData("7")->AllHeroes.At("h2")->HpPercent, 0.8f)
        << "heroes missing from the answer keep their state";
}

TEST_F(GrandModel, ChestCampsiteAndRelicAnswersReachTheCopy) {
    Load();
    http.Answer(200, R"({"rewards":[{"itemId":"CUR1","number":300}],"relics":null})");
    auto chest = Run(Manager().UseSmallRewardTile("7", 0, 1));
    ASSERT_TRUE(chest);
    ASSERT_EQ(chest->rewards.size(), 1u);
    EXPECT_EQ(chest->rewards[0].itemId, "CUR1");
    EXPECT_TRUE(Util().GetCellReceivedReward("7", 0, 1));
    // Taking a chest makes the level list out of date, so the next request for the list goes to
    // the server.
    EXPECT_TRUE(Manager().IsNeedReloadLevelList());

    http.Answer(200, R"({"heroes":[)" + Hero("c2", "CM02", 1) + "]}");
    // The last argument is the index into the campsite's heroes, counted from 0: index 1 is c2.
    // The answer's hero joins h1 and h2, which makes three.
    auto camp = Run(Manager().UseCampsiteTile("7", 2, 0, 1));
    ASSERT_TRUE(camp);
    EXPECT_NE(Body(2).find(R"("index":1)"), std::string::npos);
    ASSERT_EQ(camp->NewHeroes.size(), 1u);
    EXPECT_EQ(camp->NewHeroes[0]->GenId, "c2");
    EXPECT_EQ(Util().GetAllHeroes("7").size(), 3u);

    http.Answer(200, R"({"relics":null})");
    // Null and a list differ: null leaves the held relics as they are, while a list replaces them
    // whole. The second answer therefore has to repeat R1 to keep it.
    ASSERT_TRUE(Run(Manager().UseRelic("7", 1, 1, 0)));
    EXPECT_EQ(Util().GetRelics("7"), std::vector<std::string>{"R1"}) << "absent relics keep";
    http.Answer(200, R"({"relics":["R1","R2"]})");
    ASSERT_TRUE(Run(Manager().UseRelic("7", 1, 1, 2)));
    EXPECT_EQ(Util().GetRelics("7"), (std::vector<std::string>{"R1", "R2"}));
    EXPECT_EQ(Util().GetCellStatus("7", 1, 1), "Completed");
}

TEST_F(GrandModel, MapRewardAndGateSendThePlayersCell) {
    Load();
    http.Answer(200, R"({"rewards":[{"itemId":"CUR2","number":100}]})");
    auto reward = Run(Manager().RewardMap("7"));
    ASSERT_TRUE(reward);
    // The caller passes no position; the manager takes the player's cell from its own copy, here
    // the start at 1-0.
    EXPECT_NE(Body(1).find(R"("position":{"x":1,"y":0})"), std::string::npos) << Body(1);
    EXPECT_TRUE(Util().GetCurrentMapReceivedReward("7"));

    http.Answer(200, R"({"currentStage":1,"currentPosition":{"x":0,"y":0}})");
    // Both the new map index and the player's place come from the answer and are not worked out
    // locally.
    ASSERT_TRUE(Run(Manager().NextMap("7")));
    EXPECT_NE(Body(2).find(R"("action":"USE")"), std::string::npos);
    EXPECT_EQ(Manager().GetLevelData("7")->CurrentProgressMap, 1);
    EXPECT_EQ(Manager().GetCurrentMapData("7")->MapId, "B");
    EXPECT_TRUE(Util().IsFinalMap("7"));

    http.Answer(503, R"({"errorMessage":"down"})");
    EXPECT_FALSE(Run(Manager().RewardMap("7")));
    // The flag belongs to the current map. Map A's reward was taken above, but the player is now
    // on map B, where the failed request must leave it unset.
    EXPECT_FALSE(Util().GetCurrentMapReceivedReward("7"));
}

TEST_F(GrandModel, BattleEndsChangeTheEnemyCell) {
    // Map A is cut down to the start and the enemy, with the player on the enemy's cell, because
    // the end of a battle is applied to the cell the player stands on.
    Load(LevelAnswer(
        {{1, 0, "Empty", "Completed"},
         {1, 1, "NormalEnemy", "Ready", false, R"("enemies":[)" + Hero("e1", "CI01", 1) + "]"}},
        0, R"({"x":1,"y":1})"));
    GrandEndBattleResponse lost;
    // The response's lists are optional: one that is set is applied, and one left out keeps what
    // the level holds. Here the enemies are set, and the heroes and formation are not.
    lost.enemies = std::vector<GrandHeroResponse>{};
    lost.enemies->push_back(Engine::FromJson<GrandHeroResponse>(Hero("e1", "CI01", 0.4f)));
    Manager().UpdateDataAfterEndBattle(lost, "7");
    EXPECT_EQ(Util().GetCellStatus("7", 1, 1), "Ready");
    ASSERT_EQ(Util().GetListEnemyAtCurrentCell("7").size(), 1u);
    EXPECT_FLOAT_EQ(Util().GetListEnemyAtCurrentCell("7")[0]->HpPercent, 0.4f);
    EXPECT_EQ(Util().GetAllHeroes("7").size(), 2u) << "absent heroes keep";
    // A lost battle offers no relics, so nothing new has to be loaded for the level.
    EXPECT_FALSE(Manager().IsLevelMarkedForReload("7"));

    GrandEndBattleResponse won;
    won.isPlayerWin = true;
    won.formation = std::vector<std::string>{"h2"};
    // One known hero and one the level does not hold: h2 is updated to 0.1 and h9 is left out.
    won.heroes = std::vector<GrandHeroResponse>{
        Engine::FromJson<GrandHeroResponse>(Hero("h2", "CH01", 0.1f)),
        Engine::FromJson<GrandHeroResponse>(Hero("h9", "CB01", 0.7f))};
    Manager().UpdateDataAfterEndBattle(won, "7");
    // Winning does not finish the cell. It waits in "DefeatEnemy" until a relic is chosen, and
    // UseRelic then makes it "Completed".
    EXPECT_EQ(Util().GetCellStatus("7", 1, 1), "DefeatEnemy");
    EXPECT_FLOAT_EQ(Util().GetListEnemyAtCurrentCell("7")[0]->HpPercent, 0.4f)
        << "absent enemies keep";
    EXPECT_EQ(Util().GetPlayerFormation("7"), std::vector<std::string>{"h2"});
    EXPECT_FLOAT_EQ(Manager().GetLevelData("7")->AllHeroes.At("h2")->HpPercent, 0.1f);
    EXPECT_FALSE(Manager().GetLevelData("7")->AllHeroes.Contains("h9"))
        << "the battle replaces the level's heroes and adds none";
    EXPECT_TRUE(Manager().IsNeedReloadLevelList());
    EXPECT_TRUE(Manager().IsLevelMarkedForReload("7")) << "the offered relics come with a load";

    // The won cell counts as beaten, but the map is not complete before the relic.
    int progress = 0;
    int total = 0;
    Util().CalculateEnemyProgress("7", progress, total);
    // The enemy bar counts "DefeatEnemy" as beaten. The total of 2 is the enemy on map A plus the
    // boss on map B.
    EXPECT_EQ(progress, 1);
    EXPECT_EQ(total, 2) << "both maps' enemy cells, the missing one included";
    // This check is stricter than the bar, since it wants "Completed". It also looks at the
    // current map alone: it turns true below while the boss on map B is still standing.
    EXPECT_FALSE(Util().DontHaveAnyEnemies("7"));
    Manager().GetCurrentCell("7")->Status = "Completed";
    EXPECT_TRUE(Util().DontHaveAnyEnemies("7"));
}

TEST_F(GrandModel, NearnessAndFacing) {
    Load();  // the player stands on 1-0
    struct Case {
        int col, row;
        bool near;
    };
    // Near means at most one step along a column or a row, with the player's own cell included.
    // From 1-0, cell 2-1 is one step in both directions and so not near, and 1-2 is two rows away.
    for (const Case& c : {Case{1, 0, true}, Case{0, 0, true}, Case{2, 0, true}, Case{1, 1, true},
                          Case{0, 1, false}, Case{2, 1, false}, Case{1, 2, false}}) {
        EXPECT_EQ(Util().IsNearPlayer("7", c.col, c.row), c.near) << c.col << "-" << c.row;
    }
    struct Facing {
        CellPosition from, to;
        PlayerDirection direction;
    };
    // Rows count upwards, so a higher row is Up and a lower one Down. The last case does not move
    // at all and falls back to Up.
    for (const Facing& f : {Facing{{1, 1}, {2, 1}, PlayerDirection::Right},
                            Facing{{1, 1}, {1, 0}, PlayerDirection::Down},
                            Facing{{1, 1}, {0, 1}, PlayerDirection::Left},
                            Facing{{1, 1}, {1, 2}, PlayerDirection::Up},
                            Facing{{1, 1}, {1, 1}, PlayerDirection::Up}}) {
        EXPECT_EQ(GrandUtil::GetDirection(f.from, f.to), f.direction);
    }
    EXPECT_EQ(GrandUtil::GetPlayerSprite(PlayerDirection::Left), "grand_player_left");
    EXPECT_EQ(GrandUtil::GetTileTypeSprite("Boss"), "tile_boss");
    // A type without a configuration row gives an empty text, for the sprite here and for the
    // title below.
    EXPECT_EQ(GrandUtil::GetTileTypeSprite("Nothing"), "");
    EXPECT_EQ(GrandUtil::GetTileTypeText("NormalEnemy"), "<T_ENEMY>");
    EXPECT_EQ(GrandUtil::GetTileTypeText("Nothing"), "");
}

TEST_F(GrandModel, CountsMapsAndRemainingRewards) {
    Load();
    // The player stands on 1-0, the start that map A's configuration names, and that does not
    // count as a move.
    EXPECT_FALSE(Util().MovedAnyCell("7"));
    EXPECT_FALSE(Util().IsFinalMap("7"));
    EXPECT_TRUE(Util().NextIsFinalMap("7"));
    // Starting from -1 shows that the call itself writes the zeros.
    int progress = -1;
    int total = -1;
    Util().CalculateChestRewardProgress("7", progress, total);
    EXPECT_EQ(progress, 0);
    EXPECT_EQ(total, 1);
    Util().CalculateMapRewardProgress("7", progress, total);
    EXPECT_EQ(progress, 0);
    EXPECT_EQ(total, 2);
    // The one chest left is on map A with "CUR1-300;CUR2-5", hence two entries in the order of the
    // configuration.
    const auto chests = Util().GetLevelSmallRewardRemain("7");
    ASSERT_EQ(chests.size(), 2u);
    EXPECT_EQ(chests[0].itemId, "CUR1");
    EXPECT_FLOAT_EQ(chests[0].number, 300);
    // Rewards with the same id are added up across the maps: CUR2 is 100 from map A plus 200 from
    // map B, 300 in all. CUR1 comes from map A alone.
    const auto maps = Util().GetLevelBigRewardRemain("7");
    ASSERT_EQ(maps.size(), 2u) << "CUR2 of both maps summed, then CUR1";
    EXPECT_EQ(maps[0].itemId, "CUR2");
    EXPECT_FLOAT_EQ(maps[0].number, 300);

    // No answer is queued because unlocking an "Empty" cell sends no request.
    ASSERT_TRUE(Run(Manager().UnlockTile("7", 0, 0)));
    EXPECT_TRUE(Util().MovedAnyCell("7"));
    Manager().GetCellDataAtCurrentMap("7", 0, 1)->ReceivedReward = true;
    Manager().GetCurrentMapData("7")->ReceivedReward = true;
    EXPECT_TRUE(Util().GetLevelSmallRewardRemain("7").empty());
    // With map A's reward taken, map B's CUR2 is the one entry left.
    EXPECT_EQ(Util().GetLevelBigRewardRemain("7").size(), 1u);
    EXPECT_FALSE(Util().IsCompleteLevel("7"));
}

TEST_F(GrandModel, RequirementsLeaveOutAnUnreadableEarlierLevel) {
    // The stage number holds the area in thousands and the stage in the rest: 2010 is 2-10, which
    // is past the 2005 level 7 asks for and short of the 3001 of level 8.
    AreaManager::Instance().SetCurrentAreaStageSource([] { return 2010; });
    // The source sits on a shared manager and would reach later tests. A destructor puts it back
    // even when a failed assertion leaves the test early.
    struct Restore {
        ~Restore() { AreaManager::Instance().SetCurrentAreaStageSource({}); }
    } restore;
    http.Answer(200, R"({"levels":[{"level":7,"progress":0.6,"isUnlock":true}]})");
    ASSERT_TRUE(Run(Manager().GetGrandLevelList()));
    const auto seven = Util().GetGrandLevelCondition("7");
    ASSERT_EQ(seven.Size(), 1u) << "an empty earlier level gives the stage line only";
    EXPECT_TRUE(seven.ValueAt(0)) << "stage 2-10 is past 2-5";
    EXPECT_FALSE(Util().GetGrandLevelCondition("8").ValueAt(0)) << "stage 3-1 is ahead";
    // The entry "7-0.5" asks for level 7 at half, and the list gives it 0.6. Each line has its own
    // result, so this one is met while the stage line is not.
    const auto eight = Util().GetGrandLevelCondition("8");
    ASSERT_EQ(eight.Size(), 2u);
    EXPECT_TRUE(eight.ValueAt(1)) << "level 7 is 60% done of the 50% asked";
    // The line for the unknown level 42 is dropped, not shown as unmet. A level without a
    // configuration row has no lines at all.
    const auto nine = Util().GetGrandLevelCondition("9");
    EXPECT_EQ(nine.Size(), 1u) << "level 42 is not listed";
    EXPECT_TRUE(Util().GetGrandLevelCondition("404").Empty());
}

TEST_F(GrandModel, TheQueueKeepsInsertionOrderAndRemovesOnlyTheTakenIds) {
    std::vector<std::string> ids;
    for (ActionType type : {ActionType::Move, ActionType::Unlock, ActionType::RewardMap}) {
        GrandUtil::ActionData action(type, {1, 2});
        EXPECT_EQ(action.genID.size(), 36u);
        // The id is made with the action and must survive the copy into the queue, since removal
        // goes by these ids.
        ids.push_back(action.genID);
        Util().AddAction("7", action);
    }
    auto taken = Util().CurrentActions("7");
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].actionType, ActionType::Move);
    EXPECT_EQ(taken[2].actionType, ActionType::RewardMap);
    // Arrives after the ids were collected, like an action queued while earlier ones are being
    // played. Removing by id keeps it, where emptying the queue would lose it.
    Util().AddAction("7", GrandUtil::ActionData(ActionType::NextMap, {0, 0}));
    Util().RemoveAllAction("7", ids);
    taken = Util().CurrentActions("7");
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].actionType, ActionType::NextMap);
    // Each level has a queue of its own, and asking for one that was not used gives an empty list.
    EXPECT_TRUE(Util().CurrentActions("8").empty());
}

// A level's progress reads in percent, rounded half to even at two decimals, shortest form.
TEST(GrandProgress, TextIsAPercentAtMostTwoDecimals) {
    struct Case {
        float progress;
        const char* text;
    };
    // The share is multiplied by 100 and then rounded: 0.123456 gives 12.3456 and reads "12.35%".
    // Trailing zeros are left off, so 0.375 reads "37.5%" and 1 reads "100%".
    for (const Case c : {Case{0, "0%"}, Case{1, "100%"}, Case{0.5f, "50%"}, Case{0.375f, "37.5%"},
                         Case{0.123456f, "12.35%"}, Case{0.4375f, "43.75%"}})
        EXPECT_EQ(GrandProgressText(c.progress), c.text) << c.progress;
}

}  // namespace
}  // namespace Velkar::Testing

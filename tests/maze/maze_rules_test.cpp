// The rules of the maze run: what an action's answer and a battle's end do to the run copy, the
// queue the battle fills, the other gate of a claimed floor, the board's geometry and gate
// columns, the camera size, the hero rows, a hero's battle description and the merchant's sale
// label.
#include <gtest/gtest.h>

#include "engine/json/json.h"
#include "records/battle/battle_end_records.h"
#include "records/maze/maze_wire.h"
#include "services/battle_model/character_info.h"
#include "services/maze/maze_heroes.h"
#include "services/maze/maze_rules.h"
#include "services/maze/maze_runtime_data.h"

namespace Velkar::Testing {
namespace {

using ActionType = ArcaneMazeRuntimeData::ActionType;

// The id names this one hero of the run, while followerId names the hero row it is built from. All
// heroes made here share CB01, so tests tell them apart by id.
Engine::Ref<MazeHero> Hero(std::string id, int star, int level) {
    auto hero = Engine::MakeRef<MazeHero>();
    hero->id = std::move(id);
    hero->followerId = "CB01";
    hero->star = star;
    hero->level = level;
    return hero;
}

// The status is left at its default, Ready, which later checks use to show that a slot was not
// touched.
Engine::Ref<MazeSlotData> Slot(MazeType kind, Vector3Int at = {}) {
    auto slot = Engine::MakeRef<MazeSlotData>();
    slot->mazeType = kind;
    slot->position = at;
    return slot;
}

// A floor with an empty first row and a gate row holding the normal and the hard gate.
Engine::Ref<StageAcanmaze> FloorWithGates() {
    auto floor = Engine::MakeRef<StageAcanmaze>();
    // The bound is inclusive, so the gate row sits at index kGateSlotRow and is also the last row.
    // Tests reach the gates through rows.back(), with the normal gate at index 0 and the hard gate
    // at 1.
    for (int row = 0; row <= MazeUtil::kGateSlotRow; ++row) {
        auto level = Engine::MakeRef<MazeLevel>();
        if (row == MazeUtil::kGateSlotRow) {
            level->slots = {Slot(MazeType::NormalGate, {0, 11, 0}),
                            Slot(MazeType::HardGate, {2, 11, 0})};
        }
        floor->rows.push_back(level);
    }
    return floor;
}

TEST(MazeRunRules, AnAnswerPatchesOnlyWhatItCarries) {
    AcanmazeData run;
    run.currentStage = 4;
    run.heroes = {Hero("h1", 5, 50)};
    run.moveHistory = {{1, 0, 0}, {1, 1, 0}};
    run.stages = {FloorWithGates()};

    ArcanmazeUseModelReponse empty;
    // Every field is missing from this answer. The rule must tell missing from zero or empty, or
    // an answer about one thing would wipe the rest of the run.
    MazeUtil::ApplyUseResponse(run, empty);
    EXPECT_EQ(run.currentStage, 4) << "an absent floor keeps the stored one";
    EXPECT_EQ(run.heroes.size(), 1U);
    EXPECT_EQ(run.moveHistory.size(), 2U);
    EXPECT_EQ(run.stages.size(), 1U);

    ArcanmazeUseModelReponse full;
    Engine::ReadJson(R"({"currentStage":0,"heroes":[{"id":"h2"},{"id":"h3"}],
        "moveHistory":[{"x":1,"y":0,"z":0}],"stages":[{"stageId":1},{"stageId":2}]})",
                     full);
    // Lists are replaced as a whole, not appended to: the one hero h1 gives way to h2 and h3, and
    // the two-step history shrinks to the single step sent.
    MazeUtil::ApplyUseResponse(run, full);
    EXPECT_EQ(run.currentStage, 0) << "a present 0 is stored";
    ASSERT_EQ(run.heroes.size(), 2U);
    EXPECT_EQ(run.heroes[1]->id, "h3");
    EXPECT_EQ(run.moveHistory, (std::vector<Vector3Int>{{1, 0, 0}}));
    EXPECT_EQ(run.stages.size(), 2U);
}

TEST(MazeRunRules, TheEndOfABattleMovesTheSlotOnAndQueuesItsActions) {
    struct Case {
        MazeType kind;
        bool relics;
        bool campers;
        bool won;
        SlotStatus status;
        std::vector<ActionType> actions;
    };
    using A = ActionType;
    // Relics queue PickRelic only after a win. A lost fight sets a normal enemy or the boss back
    // to Ready to be fought again, but a lost mini boss is Completed and still queues Move. A
    // campsite with relics and campers queues relic, reward, then move; with neither, a win queues
    // nothing, not even the move.
    const std::vector<Case> cases = {
        {MazeType::NormalEnemy, false, false, true, SlotStatus::DefeatEnemy, {}},
        {MazeType::NormalEnemy, true, false, true, SlotStatus::DefeatEnemy, {A::PickRelic}},
        {MazeType::NormalEnemy, true, false, false, SlotStatus::Ready, {}},
        {MazeType::Boss, true, false, true, SlotStatus::Completed, {A::PickRelic, A::Move}},
        {MazeType::Boss, false, false, false, SlotStatus::Ready, {}},
        {MazeType::MiniBoss, false, false, false, SlotStatus::Completed, {A::Move}},
        {MazeType::GuardianCampsite,
         true,
         true,
         true,
         SlotStatus::DefeatEnemy,
         {A::PickRelic, A::Reward, A::Move}},
        {MazeType::GuardianCampsite, false, false, true, SlotStatus::DefeatEnemy, {}},
    };
    for (const Case& c : cases) {
        SingleTonInGameHandleManager& registry = SingleTonInGameHandleManager::Instance();
        // Each case gets a new registry and so an empty queue. Actions left from the case before
        // would otherwise be counted in this one's list.
        registry.ClearRegistrations();
        registry.RegisterManager<ArcaneMazeRuntimeData>("ArcaneMazeRuntimeData");
        registry.Init();
        ArcaneMazeRuntimeData& queue = ArcaneMazeRuntimeData::Instance();

        AcanmazeData run;
        run.heroes = {Hero("h1", 5, 50)};
        auto slot = Slot(c.kind, {1, 4, 0});
        slot->enemies = {Hero("e1", 3, 20)};
        if (c.relics) slot->relics = {MazeRelic{.itemId = "RELIC_HALO"}};
        // This makes the field present without adding a hero to it; its presence is what the
        // campsite case needs to expect the Reward action.
        if (c.campers) slot->campSiteHeroes.emplace();
        EndMazeBattleResponse end;
        end.isPlayerWin = c.won;
        // The run enters with h1 alone and must leave with both heroes and the new formation,
        // after a loss as well as a win.
        end.heroes = {Hero("h1", 5, 50), Hero("h9", 4, 40)};
        end.formation = {"h9", "h1"};
        end.enemies = {};
        MazeUtil::ApplyBattleEnd(&run, slot, end, &queue);

        const std::string label = Engine::EnumName(c.kind) + (c.won ? " won" : " lost");
        EXPECT_EQ(slot->status, c.status) << label;
        std::vector<ActionType> queued;
        for (const auto& action : queue.CurrentActions()) {
            queued.push_back(action.actionType);
            EXPECT_EQ(action.slot.TryGet(), slot.TryGet()) << label << ": the run's own slot";
        }
        EXPECT_EQ(queued, c.actions) << label;
        EXPECT_EQ(run.heroes.size(), 2U) << label;
        EXPECT_EQ(run.formation, (std::vector<std::string>{"h9", "h1"})) << label;
        // The slot began with e1 and the battle's end lists no enemies, so the slot's list must
        // have been overwritten, not merged.
        EXPECT_TRUE(slot->enemies.empty()) << label;
        registry.ResetAll();
    }
    // The registry is shared by the whole process, so the queue's registration is taken out again
    // before other tests run.
    SingleTonInGameHandleManager::Instance().ClearRegistrations();
}

TEST(MazeRunRules, TheQueueHandsOutCopiesInOrder) {
    ArcaneMazeRuntimeData queue;
    auto slot = Slot(MazeType::GuardianCampsite);
    // Both actions are for the same slot, so the slot cannot identify them. Each gets its own
    // genID when created, and that is the key used for removal.
    const auto relic = ArcaneMazeRuntimeData::ActionData::CreatePickRelicAction(slot);
    const auto move = ArcaneMazeRuntimeData::ActionData::CreateMoveAction(slot);
    EXPECT_NE(relic.genID, move.genID);
    queue.AddActionAtHome(relic);
    const auto before = queue.CurrentActions();
    queue.AddActionAtHome(move);
    ASSERT_EQ(before.size(), 1U) << "a list taken earlier does not grow";
    const auto both = queue.CurrentActions();
    ASSERT_EQ(both.size(), 2U);
    EXPECT_EQ(both[0].actionType, ActionType::PickRelic);
    EXPECT_EQ(both[1].actionType, ActionType::Move);
    // An unknown id is ignored: after both removals one action is left, the move, so only the
    // relic action was taken out.
    queue.RemoveActionAtHome("no such action");
    queue.RemoveActionAtHome(relic.genID);
    ASSERT_EQ(queue.CurrentActions().size(), 1U);
    EXPECT_EQ(queue.CurrentActions()[0].genID, move.genID);
    // Completing the map is not tied to a cell, so this action has an empty slot. Code that
    // handles queued actions must check the slot before using it.
    EXPECT_FALSE(ArcaneMazeRuntimeData::ActionData::CreateCompleteMap3().slot);
}

TEST(MazeRunRules, AFloorsRewardClaimedThroughOneGateMarksTheOther) {
    AcanmazeData run;
    // Both floors are built alike, with gates at equal positions, so a change that also leaked
    // into floor 1 would show in the checks below.
    run.stages = {FloorWithGates(), FloorWithGates()};
    const auto& second = run.stages[1]->rows.back()->slots;
    MazeUtil::UpdateStatusGateAfterClaimFinalReward(run, *second[1]);
    EXPECT_EQ(second[0]->status, SlotStatus::ClaimFinalReward) << "the normal gate of floor 2";
    EXPECT_EQ(run.stages[0]->rows.back()->slots[0]->status, SlotStatus::Ready);
    EXPECT_TRUE(MazeUtil::CheckClaimLastRow(*run.stages[1]));
    EXPECT_FALSE(MazeUtil::CheckClaimLastRow(*run.stages[0]));

    // Only gates take part.
    auto enemy = Slot(MazeType::NormalEnemy);
    // The call is given a slot that is no gate, and floor 1's hard gate must stay Ready.
    MazeUtil::UpdateStatusGateAfterClaimFinalReward(run, *enemy);
    EXPECT_EQ(run.stages[0]->rows.back()->slots[1]->status, SlotStatus::Ready);
}

TEST(MazeRunRules, OnlyTheLastFloorsBossIsTheFinalSlot) {
    AcanmazeData run;
    const auto boss = Slot(MazeType::Boss, MazeUtil::kBossCell);
    EXPECT_FALSE(MazeUtil::IsFinalSlot(run, 0, *boss)) << "no floors";
    // The same boss slot is tested against a growing run: with two floors it is not final, and
    // adding the third makes it so. The number of floors decides, not the floor passed in.
    run.stages = {FloorWithGates(), FloorWithGates()};
    EXPECT_FALSE(MazeUtil::IsFinalSlot(run, 0, *boss));
    run.stages.push_back(FloorWithGates());
    EXPECT_TRUE(MazeUtil::IsFinalSlot(run, 7, *boss)) << "the floor argument is not read";
    EXPECT_FALSE(MazeUtil::IsFinalSlot(run, 2, *Slot(MazeType::NormalEnemy, {0, 9, 0})));
}

TEST(MazeBoardRules, TheTokenStepsToTheTwoTouchingCellsAbove) {
    const auto all = [](const Vector3Int&) { return true; };
    // Rows are staggered, so the two cells above depend on the row's parity. From an even row they
    // are x - 1 and x, so {1,0} leads to 0 and 1; from an odd row they are x and x + 1, so {1,1}
    // leads to 1 and 2.
    EXPECT_EQ(MazeUtil::TopNeighbors({1, 0, 0}, all),
              (std::vector<Vector3Int>{{0, 1, 0}, {1, 1, 0}}));
    EXPECT_EQ(MazeUtil::TopNeighbors({1, 1, 0}, all),
              (std::vector<Vector3Int>{{1, 2, 0}, {2, 2, 0}}));
    // From {0,3}, an odd row, the candidates are x 0 and 1; the predicate rejects column 0 and
    // leaves one step.
    const auto noLeft = [](const Vector3Int& cell) { return cell.x != 0; };
    EXPECT_EQ(MazeUtil::TopNeighbors({0, 3, 0}, noLeft), (std::vector<Vector3Int>{{1, 4, 0}}))
        << "a cell without a tile is no step";

    // An empty history puts the token on the start cell. A lost fight drops the last step, but
    // only when an earlier one exists: with a single step that step is returned even after a loss.
    EXPECT_EQ(MazeUtil::LastFinishedPosition({}, true), MazeUtil::kStartCell);
    EXPECT_EQ(MazeUtil::LastFinishedPosition({{1, 0, 0}}, false), (Vector3Int{1, 0, 0}));
    EXPECT_EQ(MazeUtil::LastFinishedPosition({{1, 0, 0}, {0, 1, 0}}, true), (Vector3Int{0, 1, 0}));
    EXPECT_EQ(MazeUtil::LastFinishedPosition({{1, 0, 0}, {0, 1, 0}}, false), (Vector3Int{1, 0, 0}))
        << "a lost fight leaves the token a row below";
}

TEST(MazeBoardRules, GateColumnsFollowTheFloorTheClaimAndTheHardGate) {
    using T = MazeUtil::GateTap;
    struct Case {
        int floor;
        bool claimed;
        bool hard;
        T columns[3];
    };
    // Only floor index 1 looks at the claim and the hard gate, and it needs both to open the outer
    // columns, normal on the left and hard on the right, while the middle closes. Floor 0 always
    // offers its middle column, and floor 2 answers HideGate in all three.
    const std::vector<Case> cases = {
        {0, false, true, {T::Refused, T::NormalGate, T::Refused}},
        {0, true, true, {T::Refused, T::NormalGate, T::Refused}},
        {1, false, false, {T::Refused, T::NormalGate, T::Refused}},
        {1, true, false, {T::Refused, T::NormalGate, T::Refused}},
        {1, false, true, {T::Refused, T::NormalGate, T::Refused}},
        {1, true, true, {T::NormalGate, T::Refused, T::HardGate}},
        {2, true, true, {T::HideGate, T::HideGate, T::HideGate}},
        {2, true, false, {T::HideGate, T::HideGate, T::HideGate}},
    };
    for (const Case& c : cases)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(MazeUtil::GateColumn(x, c.floor, c.claimed, c.hard), c.columns[x])
                << "floor " << c.floor << " claimed " << c.claimed << " hard " << c.hard
                << " column " << x;
    // Columns outside 0 to 2 are refused on any floor tested, even on floor 2, where the columns
    // inside the range answer HideGate.
    EXPECT_EQ(MazeUtil::GateColumn(3, 1, true, true), T::Refused);
    EXPECT_EQ(MazeUtil::GateColumn(-1, 2, true, true), T::Refused);
}

TEST(MazeBoardRules, TheCameraSizeFollowsTheScreensAspect) {
    // Narrower screens get a larger size, but in steps: 0.5 and 0.46 share 4.7, and 0.45 already
    // falls into the next step at 4.8.
    EXPECT_FLOAT_EQ(MazeUtil::CameraSize(0.5625f), 4.5f);
    EXPECT_FLOAT_EQ(MazeUtil::CameraSize(0.5f), 4.7f);
    EXPECT_FLOAT_EQ(MazeUtil::CameraSize(0.46f), 4.7f);
    EXPECT_FLOAT_EQ(MazeUtil::CameraSize(0.45f), 4.8f);
}

TEST(MazeHeroRules, HeroesComeInRowsOfFourBestFirst) {
    // The null entry is skipped, so six entries give five heroes: a full row of four and one left
    // over. Stars outrank level, which puts d, at level 99 with four stars, behind both five-star
    // heroes.
    const auto rows = MazeUtil::HeroRows({Hero("a", 3, 10), Hero("b", 5, 20), Hero("c", 5, 30),
                                          Hero("d", 4, 99), nullptr, Hero("e", 3, 10)});
    ASSERT_EQ(rows.size(), 2U);
    ASSERT_EQ(rows[0].size(), 4U);
    ASSERT_EQ(rows[1].size(), 1U);
    std::vector<std::string> order;
    for (const auto& row : rows)
        for (const auto& hero : row) order.push_back(hero->id);
    EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "d", "a", "e"}))
        << "same star by level; same star and level keep their order";
}

// A maze hero fights as its hero row, with the run's carried health and first cooldown; as an
// item it answers its hero id while the item id it inherits stays empty.
TEST(MazeHeroRules, AHerosBattleDescriptionCarriesTheRunsState) {
    auto hero = Hero("gen7", 4, 33);
    hero->currentHp = 0.25f;
    hero->cooldowns = {0.5f, 0.75f};
    // Each entry is an equipment id, a dash and a level, so "EQH1-12" becomes EQH1 at level 12.
    hero->equipments = {"EQW1-3", "", "EQH1-12"};
    hero->typeHero = TypeHero::Merchant;
    const CharacterInfo info = MazeHeroes::ToCharacterInfo(*hero);
    EXPECT_EQ(info.CharacterId, "CB01");
    EXPECT_EQ(info.GenId, "gen7");
    EXPECT_EQ(info.Level, 33);
    EXPECT_EQ(info.Star, 4);
    EXPECT_FLOAT_EQ(info.HpPercent, 0.25f);
    EXPECT_FLOAT_EQ(info.CooldownPercent, 0.5f);
    EXPECT_TRUE(info.IsMerchant);
    ASSERT_EQ(info.Equipments.size(), 2U);
    EXPECT_EQ(info.Equipments[0].equipmentId, "EQW1");
    EXPECT_EQ(info.Equipments[0].level, 3);
    EXPECT_EQ(info.Equipments[1].equipmentId, "EQH1");
    EXPECT_EQ(info.Equipments[1].level, 12);
    EXPECT_EQ(info.itemId, "");
    EXPECT_EQ(info.GetItemId(), "CB01");
    // A level that is no whole number is bad data, never a silent level 0.
    for (const char* bad : {"EQW1-x", "EQW1-3a", "EQW1-"}) {
        // The list is replaced by the one bad entry, so the exception can come from nothing else.
        // "EQW1-3a" matters most: a parser that stops at the first non-digit would read it as
        // level 3.
        hero->equipments = {bad};
        EXPECT_THROW(MazeHeroes::ToCharacterInfo(*hero), std::invalid_argument) << bad;
    }
}

TEST(MazeMerchantRules, OnlyWholeTensOfPercentShowASaleLabel) {
    // Zero is a whole ten too, yet it means no sale and gets no label. A value like 25 has no icon
    // and gives nullopt; it is not rounded to 20 or 30.
    EXPECT_EQ(MazeUtil::SaleLabelIcon(0), std::nullopt);
    EXPECT_EQ(MazeUtil::SaleLabelIcon(25), std::nullopt);
    EXPECT_EQ(MazeUtil::SaleLabelIcon(30), "label-off-30");
    EXPECT_EQ(MazeUtil::SaleLabelIcon(50), "label-off-50");
}

}  // namespace
}  // namespace Velkar::Testing

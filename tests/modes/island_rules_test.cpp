// The immortal island's rules with concrete figures: the configuration as the server sends it,
// the pools of ordinary and special floors, the record's updates after a cell, a change and a
// finished floor, the exchange limits, and the floors the reward choice names.

#include <gtest/gtest.h>

#include "engine/json/record.h"
#include "modes/island/island_manager.h"
#include "modes/island/island_select_items.h"
#include "records/modes/island_records.h"

namespace Velkar {
namespace {

// Three slots and four prizes; a repeated key keeps its first row.
constexpr std::string_view kConfig = R"({
  "ImmortalIslandCellRewardConfig": [
    {"index": "1", "reward": "SPECIAL-1;CUR_IMMORTAL_STONE_001-20"},
    {"index": "2", "reward": "SPECIAL-1"},
    {"index": "3", "reward": "CUR_IMMORTAL_STONE_001-5;CUR1-30000"},
    {"index": "4", "reward": "CUR2-60;CUR_IMMORTAL_STONE_001-5"},
    {"index": "5", "reward": "SPECIAL-1;CUR_IMMORTAL_STONE_001-20"},
    {"index": "6", "reward": "CUR_IMMORTAL_STONE_001-5"},
    {"index": "7", "reward": "CUR8-1"},
    {"index": "7", "reward": "CUR5-999"}],
  "ImmortalIslandItemExchangeConfig": [
    {"id": "E1", "reward": "CUR8-1", "cost": "CUR_IMMORTAL_STONE_001-60", "stage": 0, "limit": 5},
    {"id": "E2", "reward": "CUR2-200", "cost": "CUR_IMMORTAL_STONE_001-40;CUR1-100", "stage": 9001,
     "limit": 3},
    {"id": "E3", "reward": "HS_LI05-10", "cost": "CUR_IMMORTAL_STONE_001-250", "stage": 15010,
     "limit": 2}],
  "ImmortalIslandNormalRewardSelectionConfig": [
    {"id": "N1", "reward": "HS_LH11-10"}, {"id": "N2", "reward": "CUR8-3;CUR1-5"},
    {"id": "N3", "reward": "CUR2-300"}],
  "ImmortalIslandSpecialRewardSelectionConfig": [
    {"id": "S1", "reward": "HS_LI05-30;CUR1-7"}, {"id": "S2", "reward": "CUR8-10"}],
  "ImmortalIslandConstantConfig": [{"randomRewardCost": "CUR_IMMORTAL_KEY_001-1"}]
})";

// Slot 1 is null, so the middle slot is empty while the two around it are filled. Cell 0 is
// already open, which leaves cells 1 and 2 for the tests to open. E1 stands at 7 although the
// configuration allows 5, so the remaining count has to cope with a figure over its limit.
constexpr std::string_view kRecord = R"({
  "level": 13, "endTime": 5000, "endTimeDoQuest": 4000, "started": true,
  "rewardSelected": [{"selectionId": "N2", "received": false}, null,
                     {"selectionId": "N1", "received": false}],
  "rewardReceived": [
    {"opened": true, "reward": {"itemId": "CUR1", "number": 30000}, "isSpecial": false},
    {"opened": false, "reward": {"itemId": "", "number": 0}, "isSpecial": false},
    {"opened": false, "reward": {"itemId": "", "number": 0}, "isSpecial": false}],
  "itemsExchanged": {"E1": 7, "E2": 1}
})";

// Googletest builds a new fixture for each test, so a test may change the record freely without
// affecting the next one. The tests keep their own pointer to the record the manager holds: a
// write through `data` is seen by the rules, and an update made by the manager can be read back
// from `data`.
class IslandRules : public ::testing::Test {
protected:
    IslandRules() {
        manager = Engine::Make<ImmortalIslandManager>();
        config = std::make_shared<ImmortalIslandConfig>(
            Engine::FromJson<ImmortalIslandConfigResponseDto>(kConfig));
        data = std::make_shared<ImmortalIslandData>(
            Engine::FromJson<ImmortalIslandResponseDto>(kRecord));
        manager->SetForTest(config, data);
    }
    // The result holds a raw pointer, so it must not outlive `manager`. It reads the manager's
    // state when asked rather than when built: a util made before a record is changed or removed
    // answers for the new state.
    ImmortalIslandUtil Util() const { return ImmortalIslandUtil(manager.get()); }
    static std::vector<std::string> Ids(const std::vector<Item>& items) {
        std::vector<std::string> ids;
        for (const Item& item : items) ids.push_back(item.itemId);
        return ids;
    }

    std::shared_ptr<ImmortalIslandManager> manager;
    std::shared_ptr<ImmortalIslandConfig> config;
    std::shared_ptr<ImmortalIslandData> data;
};

TEST_F(IslandRules, TheConfigurationCountsSlotsAndListsThePrizesOfAFloor) {
    EXPECT_EQ(config->ImmortalIslandCellRewardConfig.Size(), 7U) << "the repeated key is dropped";
    // Row 7 appears twice. Keeping the first gives CUR8-1; had the later row won, the number would
    // be 999.
    EXPECT_FLOAT_EQ(config->ImmortalIslandCellRewardConfig.At("7")->reward.front().number, 1);
    const ImmortalIslandUtil util = Util();
    // Rows 1, 2 and 5 carry SPECIAL, which makes three; the record lists three slots as well.
    EXPECT_EQ(util.GetAmountSelectionItems(), 3);
    // Stones and "SPECIAL" are never the prize; a row of stones only has none.
    EXPECT_EQ(Ids(util.GetAllItemInPool()), (std::vector<std::string>{"CUR1", "CUR2", "CUR8"}));
    EXPECT_EQ(Ids(util.GetCost()), std::vector<std::string>{"CUR_IMMORTAL_KEY_001"});
    // Both pools, the special one first, summed by id in order of first appearance.
    const std::vector<Item> available = util.GetListItemAvailable();
    // The order follows the rows: S1 gives HS_LI05 and CUR1, S2 gives CUR8, N1 adds HS_LH11, N2
    // only adds to ids already listed, and N3 ends with CUR2.
    EXPECT_EQ(Ids(available),
              (std::vector<std::string>{"HS_LI05", "CUR1", "CUR8", "HS_LH11", "CUR2"}));
    EXPECT_FLOAT_EQ(available[1].number, 12) << "7 from S1 and 5 from N2";
    EXPECT_FLOAT_EQ(available[2].number, 13) << "10 from S2 and 3 from N2";
}

TEST_F(IslandRules, EveryTenthFloorChoosesFromTheSpecialPool) {
    // Floor 1 counts as following a special floor although no floor comes before it, so a new run
    // starts with a reset just as floors 21 and 31 would.
    const struct {
        int level;
        bool special, nextOfSpecial, nextIsSpecial;
        const char* firstChoice;
    } floors[] = {{13, false, false, false, "HS_LH11"}, {19, false, false, true, "HS_LH11"},
                  {20, true, false, false, "HS_LI05"},  {21, false, true, false, "HS_LH11"},
                  {30, true, false, false, "HS_LI05"},  {1, false, true, false, "HS_LH11"}};
    for (const auto& floor : floors) {
        data->level = floor.level;
        const ImmortalIslandUtil util = Util();
        EXPECT_EQ(util.IsSpecialLevel(), floor.special) << floor.level;
        EXPECT_EQ(util.IsNextOfSpecialLevel(), floor.nextOfSpecial) << floor.level;
        EXPECT_EQ(util.NextIsSpecialLevel(), floor.nextIsSpecial) << floor.level;
        // The selection is reset on both sides of the border, on floor 20 and again on floor 21,
        // because the pool changes each time and ids chosen from one pool find nothing in the
        // other.
        EXPECT_EQ(util.NeedResetSelection(), floor.special || floor.nextOfSpecial) << floor.level;
        EXPECT_EQ(util.GetCurrentSelectionItems().front().itemId, floor.firstChoice) << floor.level;
        EXPECT_NE(util.GetNotCurrentSelectionItems().front().itemId, floor.firstChoice);
    }
    // A selection id answers only from the pool of the current floor.
    data->level = 20;
    // N1 exists in the configuration, but floor 20 uses the special pool, so the lookup comes back
    // empty instead of falling back to the ordinary one.
    EXPECT_FALSE(Util().GetRewardSelection("N1"));
    EXPECT_EQ(Util().GetRewardSelection("S2")->itemId, "CUR8");
}

TEST_F(IslandRules, TheReviewShowsTheChosenRewardOfEachFilledSlot) {
    const ImmortalIslandUtil util = Util();
    std::optional<Item> item;
    ASSERT_TRUE(util.TryGetReviewReward(0, item));
    EXPECT_EQ(item->itemId, "CUR8") << "the first reward of row N2";
    EXPECT_FALSE(util.TryGetReviewReward(1, item)) << "an absent entry is an empty slot";
    // The item still held CUR8 from slot 0. A failed lookup must clear it, or a caller reusing the
    // variable would show the previous slot's reward.
    EXPECT_FALSE(item);
    EXPECT_TRUE(util.TryGetReviewReward(2, item));
    EXPECT_FALSE(util.TryGetReviewReward(3, item));
    EXPECT_FALSE(util.TryGetReviewReward(-1, item));
    // One empty slot, here slot 1, is enough to make the selection incomplete.
    EXPECT_FALSE(util.IsSelectedItems());
    data->slots.clear();
    EXPECT_TRUE(util.IsSelectedItems()) << "a floor without slots needs no choice";
    // Without a record the record questions answer nothing, even with a configuration.
    manager->SetForTest(config, nullptr);
    EXPECT_EQ(util.GetAmountSelectionItems(), 0);
    EXPECT_FALSE(util.IsSelectedItems());
    EXPECT_TRUE(util.GetCurrentSelectionItems().empty());
    EXPECT_EQ(util.GetCurrentLevel(), 0);
    EXPECT_FALSE(util.IsAllCellOpened());
}

TEST_F(IslandRules, AnOpenedCellTakesThePrizeAndOnlyAGateMarksItsSlot) {
    GachaCellRewardResponseDto answer;
    // Cell 0 is already open in the record. If the update followed this index instead of the
    // argument 1, cell 1 would stay closed.
    answer.cellIndex = 0;  // the echoed index is not the one that opens
    answer.rewards.Set("CUR_IMMORTAL_STONE_001", 20);
    answer.rewards.Set("CUR2", 60);
    // The stones come first in the answer, so taking the first entry would give 20 stones instead
    // of 60 CUR2.
    const Item prize = ImmortalIslandManager::PrizeOf(answer.rewards);
    EXPECT_EQ(prize.itemId, "CUR2");
    EXPECT_FLOAT_EQ(prize.number, 60);
    manager->UpdateAfterGacha(1, answer, prize);
    EXPECT_TRUE(data->cells[1].isOpened);
    EXPECT_EQ(data->cells[1].reward.itemId, "CUR2");
    for (const SlotData& slot : data->slots) EXPECT_FALSE(slot.received);
    EXPECT_FALSE(Util().IsAnySpecialRewardOpened());

    answer.isSpecial = true;
    // This index counts slots, while the argument of UpdateAfterGacha counts cells; both merely
    // happen to be 2 here. Slots 0 and 1 must stay unmarked.
    answer.specialCellIndex = 2;
    manager->UpdateAfterGacha(2, answer, prize);
    EXPECT_FALSE(data->slots[0].received);
    EXPECT_FALSE(data->slots[1].received);
    EXPECT_TRUE(data->slots[2].received);
    EXPECT_TRUE(Util().IsSpecialCell(2));
    EXPECT_TRUE(Util().IsAnySpecialRewardOpened());
    // Cell 0 was open in the record, and the two calls above opened cells 1 and 2.
    EXPECT_TRUE(Util().IsAllCellOpened());
    // A slot beyond the record changes nothing.
    answer.specialCellIndex = 9;
    EXPECT_NO_THROW(manager->UpdateSlotAfterGacha(answer));

    OrderedMap<std::string, float> stonesOnly;
    stonesOnly.Set("CUR_IMMORTAL_STONE_001", 5);
    EXPECT_TRUE(ImmortalIslandManager::PrizeOf(stonesOnly).itemId.empty());
}

TEST_F(IslandRules, ChangesAndFinishedFloorsReplaceTheSlotsOnlyWhenAListCame) {
    ChangeSelectedRewardResponseDto change;
    manager->UpdateSlotAfterChangeSelection(change);
    EXPECT_EQ(data->slots.size(), 3U) << "an absent list changes nothing";

    const auto finish = Engine::FromJson<FinishFloorImmortalIslandResponseDto>(R"({
      "rewardSelected": [{"selectionId": "", "received": false},
                         {"selectionId": "", "received": false}],
      "rewardReceived": [{"opened": false, "reward": {"itemId": "", "number": 0},
                          "isSpecial": false}],
      "newLevel": 14})");
    // Both lists are shorter than the ones in the record, so the sizes 2 and 1 below show a
    // replacement; a merge into the old lists would leave three of each.
    manager->UpdateAfterFinish(finish);
    EXPECT_EQ(data->level, 14);
    EXPECT_FALSE(data->started);
    EXPECT_EQ(data->slots.size(), 2U);
    EXPECT_EQ(data->cells.size(), 1U);
    EXPECT_TRUE(data->slots[0].selectionId.empty());
}

TEST_F(IslandRules, ASelectionIsSentAsPoolIdsWithNullForSlotsLeftOut) {
    // The pointer is used after the temporary util is gone, so the pool must belong to something
    // that lives longer than the util.
    const auto* pool = Util().PoolOf(13);
    // The numbers are positions in the pool, in slot order: 2 becomes N3 for slot 0, 0 becomes N1
    // for slot 1, and slot 2 gets null because only two were given.
    const auto request = ImmortalIslandManager::PositionsRequest(pool, {2, 0}, 3);
    ASSERT_TRUE(request);
    EXPECT_EQ(Engine::ToJson(*request),
              R"({"rewardSelected":[{"cellIndex":0,"rewardIndex":"N3"},)"
              R"({"cellIndex":1,"rewardIndex":"N1"},{"cellIndex":2,"rewardIndex":null}]})");
    EXPECT_FALSE(ImmortalIslandManager::PositionsRequest(pool, {3}, 3)) << "outside the pool";
    // One bad position refuses the whole request, even though 0 and 1 are valid; -1 does not stand
    // for an empty slot.
    EXPECT_FALSE(ImmortalIslandManager::PositionsRequest(pool, {-1, 0, 1}, 3));
    // The carried selection goes back as it was, slot by slot.
    const auto again = ImmortalIslandManager::SelectionRequest({"N2", "N1"}, 3);
    ASSERT_EQ(again.rewardSelected.size(), 3U);
    EXPECT_EQ(again.rewardSelected[1].rewardIndex, "N1");
    EXPECT_FALSE(again.rewardSelected[2].rewardIndex);
}

TEST_F(IslandRules, ExchangesStopAtTheLimitAndOffersWaitForTheirStage) {
    const ImmortalIslandUtil util = Util();
    EXPECT_EQ(util.GetExchangeTime("E1"), 7);
    // 5 - 7 would be -2, so the result is held at zero.
    EXPECT_EQ(util.GetRemainExchangeTime("E1"), 0) << "a limit of 5 with 7 made";
    EXPECT_EQ(util.GetRemainExchangeTime("E2"), 2);
    EXPECT_EQ(util.GetRemainExchangeTime("E3"), 2) << "no entry: the whole limit";
    EXPECT_EQ(util.GetRemainExchangeTime("nope"), 0);
    EXPECT_EQ(util.GetExchangeCost("E2").size(), 2U);
    EXPECT_TRUE(util.GetExchangeCost("nope").empty());
    // Stages 0 and 9001 pass the test and 15010 does not. E1 is still offered with no exchanges
    // left: the list depends on the stage, not on the limit.
    const auto offers = util.GetExchangeConfigAvailable([](int stage) { return stage <= 12012; });
    ASSERT_EQ(offers.size(), 2U);
    EXPECT_EQ(offers[0]->id, "E1");
    EXPECT_EQ(offers[1]->id, "E2");

    ExchangeItemsResponseDto answer;
    answer.itemsExchanged.Set("E3", 1);
    manager->UpdateAfterExchange(answer);
    // The answer names only E3, so the 7 exchanges of E1 are gone, and E3 has 2 - 1 = 1 left.
    EXPECT_EQ(util.GetExchangeTime("E1"), 0) << "the table is replaced whole";
    EXPECT_EQ(util.GetRemainExchangeTime("E3"), 1);
}

TEST(IslandChoice, TheTabsNameTheFloorsOfThePlayersBlockOfTen) {
    // On a special floor the two tabs part ways: at 20 the ordinary range already moves on to
    // 21-29, while the special floor named is still 20. One floor later, as 11 shows after 10, the
    // special floor moves on too.
    const struct {
        int level, from, to, special;
    } cases[] = {{13, 11, 19, 20}, {20, 21, 29, 20}, {7, 1, 9, 10},
                 {1, 1, 9, 10},    {10, 11, 19, 10}, {11, 11, 19, 20}};
    for (const auto& c : cases) {
        const auto range = ImmortaiIslandSelectItem::RangeOf(c.level);
        EXPECT_EQ(range.normalFrom, c.from) << c.level;
        EXPECT_EQ(range.normalTo, c.to) << c.level;
        EXPECT_EQ(range.special, c.special) << c.level;
    }
}

}  // namespace
}  // namespace Velkar

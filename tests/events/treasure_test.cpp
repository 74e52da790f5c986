// The mystical treasure's keeper and rules against scripted answers: the reload window, the
// patches of claims and exchanges, the badge tests, the grid and the quest descriptions.
#include <gtest/gtest.h>

#include "core/registry/ingame_registry.h"
#include "core/state/game_data.h"
#include "events/treasure/popup_progress_quest.h"
#include "events/treasure/treasure_manager.h"
#include "events/treasure/treasure_page.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "tests/net/net_fixture.h"

namespace Velkar::Testing {
namespace {

// Tab 1: four pieces in a grid two wide; pieces 1 and 2 done, 1 claimed. Tab 2 is flagged open
// but opens in the far future.
constexpr std::string_view kLoad = R"({"endTime":0,"timeEndDoQuests":0,"treasures":[
  {"treasureIndex":1,"isUnlock":true,"timeUnlock":0,"questCompleted":2,"quests":[
     {"index":1,"questType":"UseFastReward","progressNumber":3,"requiredNumber":3,
      "isUnlock":true,"isClaimed":true},
     {"index":2,"questType":"AscendHero","progressNumber":2,"requiredNumber":2,
      "isUnlock":true,"isClaimed":false},
     {"index":3,"questType":"CompleteFloorMaze","progressNumber":0,"requiredNumber":3},
     {"index":4,"questType":"CollectLoot","progressNumber":0,"requiredNumber":1}],
   "rowsBonus":[{"id":"T1_ROW_1","questIndexes":[1,2]},{"id":"T1_ROW_2","questIndexes":[3,4]}],
   "columnsBonus":[{"id":"T1_COL_1","questIndexes":[1,3]},{"id":"T1_COL_2","questIndexes":[2,4]}],
   "specialBonus":{"id":"T1_SPECIAL","questIndexes":[1,2,3,4]}},
  {"treasureIndex":2,"isUnlock":true,"timeUnlock":4102444800000,"questCompleted":1,"quests":[
     {"index":1,"questType":"UseFastReward","progressNumber":1,"requiredNumber":1,
      "isUnlock":true}],
   "rowsBonus":[],"columnsBonus":[],"specialBonus":{"id":"T2_SPECIAL","questIndexes":[1]}}],
  "itemsExchange":[
   {"id":1,"price":{"itemId":"TMP","number":20},"reward":{"itemId":"CUR1","number":100},
    "limit":3,"timesExchange":3},
   {"id":2,"price":{"itemId":"TMP","number":50},"reward":{"itemId":"CUR2","number":5},
    "limit":5,"timesExchange":1}]})";

// Gives each test an empty config, a save with an empty inventory, and both treasure managers. The
// manager holds the cached record and sends the requests, while the utils answer badge and display
// questions about that record. Most tests therefore begin with Load().
class TreasureTest : public NetFixture {
protected:
    TreasureTest() {
        GameData::SetConfig(std::make_shared<ConfigAll>());
        save = Engine::MakeRef<User>();
        // The exchange badge compares prices with the amounts held here, so the save needs an
        // inventory before a test sets one.
        save->inventory = Engine::MakeRef<InventoryData>();
        GameData::SetSave(save);
        service->SaveData = save;
        auto& registry = SingleTonInGameHandleManager::Instance();
        if (!registry.IsRegistered<MysticalTreasureManager>())
            registry.RegisterManager<MysticalTreasureManager>("MysticalTreasureManager");
        if (!registry.IsRegistered<MysticalTreasureUtils>())
            registry.RegisterManager<MysticalTreasureUtils>("MysticalTreasureUtils");
        // Init comes after both registrations so that Instance() can be used on either manager in
        // the test bodies.
        registry.Init();
    }
    ~TreasureTest() override {
        SingleTonInGameHandleManager::Instance().ResetAll();
        GameData::Clear();
    }
    MysticalTreasureManager& Treasure() { return MysticalTreasureManager::Instance(); }
    MysticalTreasureUtils& Utils() { return MysticalTreasureUtils::Instance(); }
    // InitData may answer from its cache without a request. A second Load() within the minute
    // therefore needs ForceCallAtNext() first, or the answer queued here is not used up.
    Engine::Ref<MysticalTreasureResponse> Load() {
        http.Answer(200, std::string(kLoad));
        auto task = Treasure().InitData();
        Finish(task);
        return task.Result();
    }
    // Dereferences the cache without a check, so a load has to have succeeded before this is
    // called.
    const MysticalTreasureResponse& Cache() {
        return *Treasure().GetCacheMysticalTreasureRespone();
    }

    Engine::Ref<User> save;
};

TEST_F(TreasureTest, AMinuteOfCacheUnlessAForcedLoadIsPending) {
    const auto first = Load();
    ASSERT_TRUE(first);
    EXPECT_NE(http.sent[0].url.find("/api/game/mystical-treasure"), std::string::npos);
    EXPECT_EQ(http.sent[0].url.find("/v"), std::string::npos) << "no version segment";
    // No answer is queued for this call, because a fresh cache must be returned without asking the
    // server.
    auto again = Treasure().InitData();
    Finish(again);
    EXPECT_EQ(again.Result(), first) << "the same object, no request";
    EXPECT_EQ(http.sent.size(), 1u);

    Treasure().ForceCallAtNext();
    const auto forced = Load();
    EXPECT_EQ(http.sent.size(), 2u);
    auto cached = Treasure().InitData();
    Finish(cached);
    EXPECT_EQ(cached.Result(), forced) << "a successful load clears the force";
    EXPECT_EQ(http.sent.size(), 2u);

    // A refused forced load keeps the old cache, and the force stays pending.
    http.Answer(500, R"({"errorMessage":"down","errorCode":1})");
    // No ForceCallAtNext() comes before this call and the cache is still fresh, yet the request
    // goes out: getMysticalTreasureData asks for the forced load itself. Its result is empty on a
    // refusal even though the old record is still cached, so the two must not be taken for each
    // other.
    auto refused = Utils().getMysticalTreasureData();
    Finish(refused);
    EXPECT_FALSE(refused.Result());
    EXPECT_EQ(Treasure().GetCacheMysticalTreasureRespone(), forced);
    EXPECT_TRUE(Treasure().Window().needForceAtNextCall);
    EXPECT_TRUE(ui.boxes.empty()) << "the treasure shows no error box";
}

TEST_F(TreasureTest, ClaimsAndExchangesPatchTheCachedRecord) {
    Load();
    http.Answer(200, R"({"treasureIndex":1,"questIndex":2,"isClaimed":true,
                         "rewards":{"TMP":15}})");
    // The arguments are the tab's index and the piece's index, both counted from 1.
    auto quest = Treasure().claimQuest(1, 2);
    Finish(quest);
    ASSERT_TRUE(quest.Result());
    // The dictionary is keyed by the piece's own index, so 2 means the piece with index 2 and not
    // the third entry.
    EXPECT_TRUE(Treasure().getDictionaryFromQuest(1).at(2)->isClaimed);

    // One answer may name a row, a column and the special chest at once.
    http.Answer(200,
                R"({"treasureIndex":1,"specialClaimed":["T1_ROW_1","T1_COL_2","T1_SPECIAL"]})");
    // The request names one row chest, but the answer's list decides what is marked. Its ids are
    // matched against rows, columns and the special chest, and T1_ROW_2 and T1_COL_1, which it
    // does not name, stay open.
    Finish(Treasure().claimTreasure(1, "T1_ROW_1"));
    const auto& tab = *Cache().treasures[0];
    EXPECT_TRUE(tab.rowsBonus[0]->isClaimed);
    EXPECT_FALSE(tab.rowsBonus[1]->isClaimed);
    EXPECT_FALSE(tab.columnsBonus[0]->isClaimed);
    EXPECT_TRUE(tab.columnsBonus[1]->isClaimed);
    EXPECT_TRUE(tab.specialBonus->isClaimed);
    EXPECT_TRUE(tab.specialClaimed.empty()) << "the tab's own list is not changed";

    // The exchange takes the new count and flag, not the answer's limit.
    http.Answer(200, R"({"itemExchangeId":2,"timesExchange":4,"limitTimesExchange":9,
                         "isLimit":false})");
    Finish(Treasure().exchangeItem(2, 3));
    // Offer 2 sits at position 1 of the list. Its count goes from 1 to the answer's 4, while the
    // limit stays at the loaded 5 although the answer says 9.
    EXPECT_EQ(Cache().itemsExchange[1]->timesExchange, 4);
    EXPECT_EQ(Cache().itemsExchange[1]->limit, 5);
    // Refusals change nothing.
    http.Answer(400, R"({"errorMessage":"STRING_SOLD_OUT","errorCode":4101})");
    auto refused = Treasure().exchangeItem(2, 9);
    Finish(refused);
    EXPECT_FALSE(refused.Result());
    EXPECT_EQ(Cache().itemsExchange[1]->timesExchange, 4);
    // Lookups that find nothing answer empty records.
    EXPECT_TRUE(Treasure().GetTreasureTab(7)->quests.empty());
    // Both lookups return a record that can be dereferenced, so a miss has to be told by its empty
    // id or empty quest list, not by a null test.
    EXPECT_TRUE(MysticalTreasureManager::GetChestInRowBonus(tab, "nope")->id.empty());
}

TEST_F(TreasureTest, BadgesOfTabsChestsAndTheExchange) {
    Load();
    const auto& first = *Cache().treasures[0];
    const auto& second = *Cache().treasures[1];
    EXPECT_EQ(Utils().getNumberTabHaveReward(), 0);
    // Tab 2 is flagged open but its time lies ahead: not available, no badge.
    EXPECT_FALSE(MysticalTreasureUtils::IsAvailablePage(second));
    EXPECT_FALSE(MysticalTreasureUtils::CheckPageRedot(second));
    EXPECT_TRUE(MysticalTreasureUtils::CheckPageRedot(first)) << "piece 2 waits";
    // The event-wide tests do not look at availability.
    EXPECT_TRUE(Utils().CheckRedotForSpecialTreasure(Cache()));
    // Tab 1 still has two of its four pieces undone, so the special chest that waits is the one of
    // tab 2. The 1 is that tab's position counted from zero, not its treasureIndex, which is 2.
    EXPECT_EQ(Utils().idSpecialChestHaveReward, 1);
    // Chest progress counts unlocked and claimed pieces: row 1 has 1 of 2.
    EXPECT_EQ(MysticalTreasureUtils::getProgressNumberChest(*first.rowsBonus[0], 1), 1);
    EXPECT_FALSE(Utils().CheckRedotForChest(Cache()));
    // Changes the cached piece without a request. With piece 2 claimed, row 1 goes from 1 of 2 to
    // 2 of 2 and its chest waits. The columns stay short, as they also need pieces 3 and 4.
    Treasure().UpdateQuest(1, 2);
    EXPECT_TRUE(Utils().CheckRedotForChest(Cache()));

    // Exchange: a sold-out offer never counts; a price equal to the maps held does not either.
    save->inventory->items.Set("TMP", 50);
    // With 50 held, offer 1 at a price of 20 would be affordable but is used up at 3 of 3, and
    // offer 2 costs exactly 50. One more, 51, is enough for offer 2 to count.
    EXPECT_FALSE(MysticalTreasureUtils::CheckReddotForExchangeItem(Cache()));
    save->inventory->items.Set("TMP", 51);
    EXPECT_TRUE(MysticalTreasureUtils::CheckReddotForExchangeItem(Cache()));
    // Rows for the exchange panel: the offer id, its limit, count, price and reward.
    const auto rows = MysticalTreasureUtils::ListExchangeItem();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].index, 2);
    // The limit of 5 less the 1 exchange already made. The first offer has 3 less 3, which leaves
    // none.
    EXPECT_EQ(rows[1].RemainExchange(), 4);
    EXPECT_EQ(rows[1].exchangeItemList.at(0).itemId, "TMP");
    EXPECT_EQ(rows[1].stageRequire, ItemExchangeModel::kNoStage);
    EXPECT_FALSE(rows[0].CanExchange()) << "sold out";
}

TEST(TreasureGrid, PiecesSitInRowsOfTheColumnCount) {
    // Indexes count from 1 and grid places from 0, so one is taken off before dividing: 5 in a
    // width of 3 gives 4 / 3 = row 1 and 4 % 3 = column 1. A width of 0 must not be divided by; it
    // puts the pieces in a single row, so 4 lands in column 3.
    const struct {
        int index, width, row, column;
    } cases[] = {{5, 3, 1, 1}, {7, 3, 2, 0}, {1, 3, 0, 0}, {9, 3, 2, 2}, {4, 0, 0, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(MysticalTreasureUI::GridPosition(c.index, c.width),
                  std::make_pair(c.row, c.column))
            << c.index << " in " << c.width;
    EXPECT_EQ(MysticalTreasureUtils::CoverSprite(2, 13), "effpack2_1");
    EXPECT_EQ(MysticalTreasureUtils::CoverSprite(2, 5), "effpack2_2");
}

TEST(TreasureQuestText, EachHandledTypeHasItsKeyAndTheConditionedOnesTheirCondition) {
    // The key is a fixed prefix followed by the type's name in capitals, so renaming a type would
    // also change the text it looks up.
    EXPECT_EQ(PopupProgressQuest::DescriptionKey(QuestTypeV2::CompleteFloorMaze1stFloor),
              "STRING_MYSTICAL_COMPLETEFLOORMAZE1STFLOOR");
    // A type without its own text gives an empty key, not an error.
    EXPECT_EQ(PopupProgressQuest::DescriptionKey(QuestTypeV2::CollectLoot), "");
    EXPECT_EQ(PopupProgressQuest::ConditionKey(QuestTypeV2::CollectHeroWithCondition), "race");
    EXPECT_EQ(PopupProgressQuest::ConditionKey(QuestTypeV2::WinBattleWithRequireHeroesRange),
              "range");
    EXPECT_EQ(PopupProgressQuest::ConditionKey(QuestTypeV2::AscendHero), "");
    MysticalTreasureTabQuestResponseDto other;
    other.questType = QuestTypeV2::CollectLoot;
    other.requiredNumber = 4;
    // As CollectLoot has no key, Description falls back to a general sentence that ends with the
    // required number.
    EXPECT_EQ(PopupProgressQuest::Description(other), "Complete the quest: 4");
}

}  // namespace
}  // namespace Velkar::Testing

// The fortune wheel's rules and manager: the wheel's geometry, the premium rewards the points
// have reached, the quest counts kept on the client between loads, and which loads are silent.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/events/event_bus.h"
#include "core/events/events.h"
#include "core/registry/ingame_registry.h"
#include "core/state/game_data.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"
#include "records/net/base_response.h"
#include "summons/wheel/fortune_wheel_manager.h"
#include "summons/wheel/fortune_wheel_scene.h"
#include "tests/net/net_fixture.h"

namespace Velkar::Testing {
namespace {

TEST(FortuneWheelRules, PieceAnglesAreWholeDegreesAndARestStaysInThePiecesMiddle) {
    const auto eight = WheelGeometry::Of(8);
    EXPECT_FLOAT_EQ(eight.pieceAngle, 45);
    EXPECT_FLOAT_EQ(eight.halfPieceAngle, 22.5f);
    // The padding leaves three quarters of the half piece, 22.5 * 0.75 = 16.875, so a resting disc
    // keeps 5.625 degrees clear of either edge of the slice.
    EXPECT_FLOAT_EQ(eight.halfPieceAngleWithPaddings, 16.875f);
    EXPECT_FLOAT_EQ(WheelGeometry::Of(7).pieceAngle, 51) << "integer division, not 51.43";

    // Piece 2 is centred at -2 * 45 = -90, and the bounds lie 16.875 to each side of it. Both are
    // negative, so the one named lower is numerically the larger.
    const auto [lower, upper] = WheelGeometry::Bounds(eight, 2);
    EXPECT_FLOAT_EQ(lower, -73.125f);
    EXPECT_FLOAT_EQ(upper, -106.875f);
    // Three seconds turn the disc six times clockwise and leave piece 2 under the pointer.
    EXPECT_FLOAT_EQ(WheelGeometry::Target(lower, 3), -(2160 - 73.125f));
    // The bound is negative, so it shortens the turn: -(2160 + (-106.875)) gives -2053.125, a
    // little under six full turns.
    EXPECT_FLOAT_EQ(WheelGeometry::Target(upper, 3), -(2160 - 106.875f));
    // Past a full turn the remainder keeps the dividend's sign.
    const auto [far, farUpper] = WheelGeometry::Bounds(eight, 9);
    // Index 9 on a wheel of eight lands at -405 + 16.875 = -388.125, which wraps to -28.125 and
    // not to 331.875.
    EXPECT_FLOAT_EQ(far, -(405 - 16.875f) + 360);
    EXPECT_FLOAT_EQ(farUpper, -(405 + 16.875f) + 360);
    // Both figures equal width over height times 1.78: 0.5625 gives 1.00125 and 0.45 gives 0.801,
    // so a taller screen of the same width gets a smaller wheel.
    EXPECT_NEAR(FixedWheelReward::ScaleFor(1080, 1920), 1.00125f, 1e-5);
    EXPECT_NEAR(FixedWheelReward::ScaleFor(1080, 2400), 0.801f, 1e-5);
}

// Fills just the fields the premium sum needs; the rest of the row keeps its defaults.
LuckySpinMilestoneConfig Milestone(int id, int points, std::vector<Item> premium) {
    LuckySpinMilestoneConfig row;
    row.id = id;
    row.milestone = points;
    row.premiumRewards.assign(premium.begin(), premium.end());
    return row;
}

TEST(FortuneWheelRules, PremiumRewardsOfReachedMilestonesAreSummedById) {
    const std::vector<LuckySpinMilestoneConfig> rows{Milestone(1, 100, {{"HG", 100}, {"CUR8", 1}}),
                                                     Milestone(2, 300, {{"HG", 50}}),
                                                     Milestone(3, 600, {{"CUR12", 3}})};
    // 350 points reach the rows at 100 and 300 but not 600. HG appears in both, so it merges into
    // one entry of 100 + 50, and the entries keep the order in which their ids first appear.
    const auto reached = FortuneWheelRules::PremiumRewardsUpTo(rows, 350);
    ASSERT_EQ(reached.size(), 2u);
    EXPECT_EQ(reached[0].itemId, "HG");
    EXPECT_FLOAT_EQ(reached[0].number, 150);
    EXPECT_EQ(reached[1].itemId, "CUR8");
    EXPECT_TRUE(FortuneWheelRules::PremiumRewardsUpTo(rows, 99).empty());
    // Four rewards are listed up to 600, but the two HG entries merge, which leaves three.
    EXPECT_EQ(FortuneWheelRules::PremiumRewardsUpTo(rows, 600).size(), 3u) << "equal points reach";
}

TEST(FortuneWheelRules, AQuestIsClaimableOnceItsCountIsReachedAndUntilItIsClaimed) {
    UserQuestResponseDto quest;
    quest.requireNumber = 10;
    quest.progress = 12;
    EXPECT_TRUE(FortuneWheelRules::QuestClaimable(quest)) << "a count past the goal still counts";
    quest.isClaimed = true;
    EXPECT_FALSE(FortuneWheelRules::QuestClaimable(quest));
    // The claimed flag has to be cleared first, or the next check would pass because of the claim
    // and not because 9 is below 10.
    quest.isClaimed = false;
    quest.progress = 9;
    EXPECT_FALSE(FortuneWheelRules::QuestClaimable(quest));
}

// Runs the manager against queued HTTP answers. A test gets the manager from Wheel(), queues the
// answers, then finishes the load; a request takes the next answer in the queue.
class FortuneWheelManagerTest : public NetFixture {
protected:
    FortuneWheelManagerTest() {
        save = Engine::MakeRef<User>();
        // GameData and the service share this one User, so what a test puts into save is what the
        // service's merges work on.
        GameData::SetSave(save);
        service->SaveData = save;
    }
    ~FortuneWheelManagerTest() override {
        // The managers live in a process-wide registry, so they are reset here for the next test
        // to start without this one's records. They go while the save is still set.
        SingleTonInGameHandleManager::Instance().ResetAll();
        GameData::Clear();
    }
    Engine::Ref<User> save;
    FortuneWheelManager& Wheel() {
        auto& registry = SingleTonInGameHandleManager::Instance();
        // The type is registered once, and the instance is built when there is none, so Wheel()
        // can be called repeatedly within a test and gives the same manager.
        if (!registry.IsRegistered<FortuneWheelManager>())
            registry.RegisterManager<FortuneWheelManager>("FortuneWheelManager");
        if (!FortuneWheelManager::TryInstance()) {
            registry.Init();
            registry.OnInitDataComplete();
        }
        return FortuneWheelManager::Instance();
    }
    // The first slice holds two rewards so that a test can tell its first entry from the whole
    // list. The constants come as an array whose single row is read.
    static constexpr const char* kConfig =
        R"({"LuckySpinRewardConfig":[{"id":1,"rewards":"CUR1-500;HG-9"},{"id":2,"rewards":"HG-5"}],)"
        R"("LuckySpinMilestoneConfig":[],"LuckySpinConstantConfig":[{"stage":2001}]})";
    // Indexes 0 and 1 are spin quests starting at 2 and 0; index 2 is the points quest, starting
    // at 40.
    static constexpr const char* kData =
        R"({"endTime":99,"milestoneClaimed":[],"hasPremium":false,"quests":[)"
        R"({"id":1,"type":"DrawAtFortuneWheel","progress":2,"requireNumber":5},)"
        R"({"id":2,"type":"DrawAtFortuneWheel","progress":0,"requireNumber":20},)"
        R"({"id":3,"type":"CollectPointFortuneWheelMilestone","progress":40,"requireNumber":100}]})";
    // Looks the quest up afresh on each call, so no reference is held across a reload; at() throws
    // if the index is missing.
    int Progress(int index) { return Wheel().Data()->quests.at(index)->progress; }
};

TEST_F(FortuneWheelManagerTest, StartUpLoadsBothRecordsAndTheWheelShowsEachSlicesFirstReward) {
    auto& wheel = Wheel();
    // The configuration is requested before the event data, so the answers must be queued in that
    // order.
    http.Answer(200, kConfig);
    http.Answer(200, kData);
    Finish(wheel.InitData());
    ASSERT_NE(wheel.Config(), nullptr);
    ASSERT_NE(wheel.Data(), nullptr);
    EXPECT_EQ(wheel.Config()->constantConfigs.stage, 2001);
    const auto items = wheel.GetFortuneWheelItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].itemId, "CUR1") << "only the first entry of a slice";
    EXPECT_EQ(items[1].itemId, "HG");
}

TEST_F(FortuneWheelManagerTest, SpinsAndPointChangesAdvanceTheQuestsCountedHere) {
    auto& wheel = Wheel();
    http.Answer(200, kConfig);
    http.Answer(200, kData);
    Finish(wheel.InitData());

    http.Answer(200, R"({"rewardReceived":1,"fortunePointBonus":{"configId":1,"bonus":1},)"
                     R"("rewardItems":[{"itemId":"CUR_FORTUNE_POINT","number":10}]})");
    const auto spin = wheel.GachaFortuneWheel();
    Finish(spin);
    ASSERT_TRUE(spin.Result().has_value());
    EXPECT_EQ(spin.Result()->rewardReceived, 1) << "the first slice of the configuration";
    EXPECT_EQ(Progress(0), 3) << "both spin quests advance";
    EXPECT_EQ(Progress(1), 1);

    struct Change {
        const char* item;
        float changed;
        int expected;
    };
    // Read after the spin, whose answer also carries points, so the loop below checks differences
    // from here and not from the loaded 40.
    int points = Progress(2);
    // Fractions are cut off, 12.7 counting as 12; a negative change lowers the count, and another
    // currency leaves it alone.
    for (const Change& change : {Change{"CUR_FORTUNE_POINT", 12.7f, 12},
                                 Change{"CUR_FORTUNE_POINT", -3, -3}, Change{"CUR1", 50, 0}}) {
        EventObsever::Instance().BroadcastEvent(EventItemChange(change.item, 0, change.changed));
        points += change.expected;
        EXPECT_EQ(Progress(2), points) << change.item << " " << change.changed;
    }
    EXPECT_EQ(Progress(0), 3) << "points count only towards the points quest";
}

// Points the server hands out in any answer reach the points quest at once: the merge announces
// each change on the bus, so the quest moves without waiting for the next log-in.
TEST_F(FortuneWheelManagerTest, PointsInAServerAnswerAdvanceThePointsQuest) {
    auto& wheel = Wheel();
    http.Answer(200, kConfig);
    http.Answer(200, kData);
    Finish(wheel.InitData());
    save->inventory = Engine::MakeRef<InventoryData>();
    // The merge compares totals with what is held, so this 5 is the base for the changes below.
    save->inventory->items.Set("CUR_FORTUNE_POINT", 5);

    BaseResponse answer;
    answer.rewardItems.Set("CUR_FORTUNE_POINT", 30);  // a total: 25 more
    answer.rewardItems.Set("CUR1", 700);
    service->HandleRewardResponse(answer);
    // 40 from the loaded record plus the 25 gained; the CUR1 total in the same answer adds
    // nothing.
    EXPECT_EQ(Progress(2), 65);
    service->HandleRewardResponse(answer);
    EXPECT_EQ(Progress(2), 65) << "the same totals again change nothing";
    service->UpDateItems({{"CUR_FORTUNE_POINT", 42}});
    // The held total is now 30, so 42 is a gain of 12: 65 + 12 = 77.
    EXPECT_EQ(Progress(2), 77);
    EXPECT_EQ(Progress(0), 2) << "points count only towards the points quest";
}

TEST_F(FortuneWheelManagerTest, AFailedStartUpIsSilentButAReloadAfterAPurchaseShowsTheBox) {
    auto& wheel = Wheel();
    http.Answer(401, R"({"errorMessage":"STRING_EVENT_HAS_END","errorCode":4731})");
    http.Answer(401, R"({"errorMessage":"STRING_EVENT_HAS_END","errorCode":4731})");
    Finish(wheel.InitData());
    EXPECT_EQ(wheel.Config(), nullptr);
    EXPECT_TRUE(ui.boxes.empty()) << "the game entry says nothing";

    http.Answer(200, kConfig);
    http.Answer(200, kData);
    Finish(wheel.InitData());
    // Remembers where the reload's requests begin, so sent[sent] below is its first one.
    const std::size_t sent = http.sent.size();
    // Just the configuration fails this time; the event data is still fetched and answered.
    http.Answer(401, R"({"errorMessage":"STRING_SERVER_BUSY","errorCode":4101})");
    http.Answer(200, kData);
    Finish(wheel.RefreshEventData());
    EXPECT_EQ(http.sent.size(), sent + 2) << "both records are fetched again";
    EXPECT_NE(http.sent[sent].url.find("/lucky-spin/config"), std::string::npos);
    // A failed reload drops the configuration loaded earlier, so callers must expect null even
    // after a successful start.
    EXPECT_EQ(wheel.Config(), nullptr);
    // The loop has to run before the box is counted. No box was shown at start-up, so the single
    // one belongs to the reload.
    loop.RunFor(100);
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(FortuneWheelManagerTest, AConfigurationWithoutItsConstantsRowCannotBeBuilt) {
    auto& wheel = Wheel();
    // The constants array is present but empty, so taking its first row is what throws.
    http.Answer(200, R"({"LuckySpinRewardConfig":[],"LuckySpinConstantConfig":[]})");
    const auto load = wheel.GetEventConfig(true);
    Finish(load);
    // Finish does not throw; the load keeps the exception and Result() raises it, so a caller that
    // never reads the result would not see the failure.
    EXPECT_THROW(load.Result(), std::out_of_range);
    EXPECT_EQ(wheel.Config(), nullptr);
}

}  // namespace
}  // namespace Velkar::Testing

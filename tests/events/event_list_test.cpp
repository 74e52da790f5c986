// Events of the player: which run, in which order the hub lists them, their chest bonuses and
// the countdown routines.
#include <gtest/gtest.h>

#include "core/state/game_data.h"
#include "engine/json/json.h"
#include "engine/task/loop.h"
#include "engine/ui/graphics/label.h"
#include "events/list/event_util.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "services/events/event_helper.h"

namespace Velkar {
namespace {

// Event times are written as offsets in milliseconds from this fixed instant, so no result depends
// on the real clock.
constexpr std::int64_t kNow = 1'767'225'600'000;

class EventListTest : public ::testing::Test {
protected:
    EventListTest() {
        // The clock reads the `now` member at each call, so a test moves time by assigning to it.
        // The lambda holds `this` and must not be called once the fixture is gone.
        GameData::SetServerClock([this] { return now; });
        save = Engine::MakeRef<User>();
        save->events = Engine::MakeRef<EventsListData>();
        GameData::SetSave(save);
        GameData::SetConfig(std::make_shared<ConfigAll>());
    }
    ~EventListTest() override { GameData::Clear(); }

    // Appends to the save's list, so the order of the calls is the server order the hub test
    // relies on. `end` is an absolute time in milliseconds, not a duration.
    Engine::Ref<EventUnit> Add(EventId id, EventType type, std::int64_t end,
                               std::vector<Item> daily = {}) {
        auto unit = Engine::MakeRef<EventUnit>();
        unit->eventId = id;
        unit->eventType = type;
        unit->endTime = end;
        unit->dailyRewards = std::move(daily);
        save->events->eventList.push_back(unit);
        return unit;
    }

    std::int64_t now = kNow;
    Engine::Ref<User> save;
};

TEST_F(EventListTest, EventTimeRunsUntilItsEndAndAZeroEndIsNoRunningEvent) {
    Add(EventId::DeepBottomExplorer, EventType::Daily, kNow + 1000);
    Add(EventId::TokensHunter, EventType::Daily, 0);
    EXPECT_TRUE(EventHelper::CheckEventTime(EventId::DeepBottomExplorer));
    EXPECT_FALSE(EventHelper::CheckEventTime(EventId::TokensHunter));
    // This event was never added: an id missing from the list counts as not running.
    EXPECT_FALSE(EventHelper::CheckEventTime(EventId::HeroTrial));
    // The end itself is already outside the event: at exactly `endTime` it no longer runs.
    now = kNow + 1000;
    EXPECT_FALSE(EventHelper::CheckEventTime(EventId::DeepBottomExplorer));
}

TEST_F(EventListTest, DailyBonusAddsEqualItemsAcrossEvents) {
    // Both events have a zero end and still give their bonus. Item A adds up to 5 + 2 = 7 and
    // keeps its first place, while B stays at 1.
    Add(EventId::SevenDays, EventType::Daily, 0, {Item("A", 5), Item("B", 1)});
    Add(EventId::MonthLy, EventType::Daily, 0, {Item("A", 2)});
    const auto bonus = EventUtil::GetRewardBonusOfDaily();
    ASSERT_EQ(bonus.size(), 2u);
    EXPECT_EQ(bonus[0].itemId, "A");
    EXPECT_FLOAT_EQ(bonus[0].number, 7);
    EXPECT_FLOAT_EQ(bonus[1].number, 1);
}

TEST_F(EventListTest, HubListsTheIslandFirstAndOthersInServerOrder) {
    // Here a zero end means the event is listed, though `CheckEventTime` calls such an event not
    // running. LuckySpin drops out because it ended 5 ms ago, CollectHeroes because it is of
    // another type. The island, added third, moves to the front, and the other two keep their
    // order.
    Add(EventId::TokensHunter, EventType::SpecialEvent, 0);
    Add(EventId::Unknown, EventType::SpecialEvent, kNow + 5);
    Add(EventId::ImmortalIsland, EventType::SpecialEvent, kNow + 5);
    Add(EventId::LuckySpin, EventType::SpecialEvent, kNow - 5);
    Add(EventId::CollectHeroes, EventType::Daily, 0);
    EventUtil events;
    events.InitConfig();
    std::vector<EventId> order;
    for (const auto& unit : events.Filter(EventType::SpecialEvent)) order.push_back(unit->eventId);
    EXPECT_EQ(order, (std::vector<EventId>{EventId::ImmortalIsland, EventId::TokensHunter,
                                           EventId::Unknown}));
}

TEST_F(EventListTest, CountdownWritesEachSecondThenCallsItsAction) {
    Engine::Loop loop;
    auto label = Engine::Make<Engine::Label>();
    int timeUp = 0;
    auto routine = EventHelper::RefreshTimer(kNow + 2500, label, [&] { ++timeUp; });
    // The first text is written within the call, before the loop has run at all.
    EXPECT_FALSE(label->Text().empty());
    // The server clock and the loop are separate. Moving `now` brings the end time, but the
    // routine notices only when the loop runs and wakes it.
    now += 2500;
    loop.RunFor(3000);
    EXPECT_TRUE(routine.IsDone());
    EXPECT_EQ(timeUp, 1);
    auto past =
        EventHelper::CountdownTimer(kNow - 1, label, [&] { ++timeUp; }, "", "STRING_END_COUNT");
    // With the end already past, the routine is done on return without the loop running, and its
    // action is still called, taking the count from 1 to 2.
    EXPECT_TRUE(past.IsDone());
    EXPECT_EQ(timeUp, 2);
}

TEST(EventRecordTest, UnknownIdsAndTheLuckyBeeReadAsUnknown) {
    // Each text is pasted into the JSON as it stands, so names carry their own quotes and numbers
    // do not. An id may come in either form.
    const std::vector<std::pair<std::string, EventId>> cases{
        {R"("HeroTrial")", EventId::HeroTrial}, {"13", EventId::HeroTrial},
        {R"("LuckyBee")", EventId::Unknown},    {"19", EventId::Unknown},
        {"20", EventId::LuckyBeeGacha},         {R"("LuckyBeeGacha")", EventId::LuckyBeeGacha},
        {R"("Mystery")", EventId::Unknown},     {"null", EventId::Unknown}};
    for (const auto& [text, expected] : cases) {
        EventUnit unit;
        Engine::ReadJson(R"({"eventId":)" + text + R"(,"eventType":"Daily","endTime":5})", unit);
        EXPECT_EQ(unit.eventId, expected) << text;
        // An unknown id does not spoil the rest of the record: the type that follows it is still
        // read.
        EXPECT_EQ(unit.eventType, EventType::Daily);
    }
}

}  // namespace
}  // namespace Velkar

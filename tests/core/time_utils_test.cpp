// Time forms, elapsed-time texts, the arena season, tower weekdays and the time-scale factors.
#include <gtest/gtest.h>

#include "core/time/time_utils.h"
#include "core_fixture.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"

namespace Velkar {
namespace {

using namespace Utilities;
using namespace std::chrono;

TEST(TimeForms, TicksTextsAndCalendar) {
    // Ticks are 100 ns long and count from the start of year 1. The Unix epoch lies 719'162 days
    // later, and at 864'000'000'000 ticks a day that makes the number here.
    EXPECT_EQ(FromUnixMsToTick(0), 621'355'968'000'000'000);
    // Only the largest unit is shown, cut down. A month counts as 31 days (2'678'400 s) and a year
    // as 365, so one second under a year is still "11mo". A negative time gives an empty text.
    const std::pair<std::int64_t, const char*> texts[] = {
        {-1, ""},           {0, "0s"},          {59, "59s"},          {60, "1m"},
        {3'599, "59m"},     {3'600, "1h"},      {86'399, "23h"},      {90'000, "1d"},
        {2'678'399, "30d"}, {2'678'400, "1mo"}, {31'535'999, "11mo"}, {31'536'000, "1y"},
        {63'072'000, "2y"},
    };
    for (const auto& [seconds, text] : texts) EXPECT_EQ(UnixTimeToStringTypeOne(seconds), text);

    const DateTime monday = sys_days(2026y / January / 5) + hours(9);
    // Asking on a Monday for the next Monday gives one a week later, not the same day, and the
    // time of day is kept.
    EXPECT_EQ(GetNextWeekday(monday, Monday), monday + days(7));
    EXPECT_EQ(GetNextWeekday(monday, Sunday), monday + days(6));
    // The time of day is dropped here, and December rolls over into the next year.
    EXPECT_EQ(GetFirstNextMonth(sys_days(2026y / December / 31) + hours(23)),
              DateTime(sys_days(2027y / January / 1)));
}

class ServerTimeTest : public CoreFixture {
protected:
    void SetUp() override {
        // The "bad" row does list day 1, but after an entry that is not a number; the test below
        // relies on that.
        Hold(
            R"("OpenTowerConfig": [{"type": "human", "dayOpen": "1;3;5"}, {"type": "bad", "dayOpen": "x;1"}])",
            R"({"pvp": {"timeStartSeason": 1000, "timeEndSeason": 2000}})");
        // The clock reads the members through this, so a test moves time or zone by assigning to
        // them, without setting the clock again.
        GameData::SetServerClock([this] { return now; }, [this] { return zone; });
    }
    std::int64_t now = 0;
    std::int64_t zone = 0;
};

TEST_F(ServerTimeTest, SeasonBoundsAreOpenAndTowersFollowTheServerZone) {
    // Both bounds are exclusive: the season is closed at exactly 1000 and at exactly 2000.
    for (const auto& [at, open] :
         {std::pair{1000, false}, {1001, true}, {1999, true}, {2000, false}}) {
        now = at;
        EXPECT_EQ(SeasonPvPAvailable(), open) << at;
    }
    // Sunday 23:00 UTC is already Monday in a zone two hours ahead.
    now =
        duration_cast<milliseconds>((sys_days(2026y / January / 4) + hours(23)).time_since_epoch())
            .count();
    EXPECT_FALSE(CheckCorrectTowerBattle("human"));
    // The zone is an offset in milliseconds. Two hours turn Sunday 23:00 into Monday 01:00, day 1
    // in "1;3;5".
    zone = 2 * 3'600'000;
    EXPECT_TRUE(CheckCorrectTowerBattle("human"));
    // It is still Monday, yet the unreadable "x" closes the whole row. A tower without a row is
    // closed too.
    EXPECT_FALSE(CheckCorrectTowerBattle("bad"));
    EXPECT_FALSE(CheckCorrectTowerBattle("missing"));
}

TEST(TimeScale, FactorsMultiplyAndSurviveEachOther) {
    Engine::Loop loop;
    // The loop's scale is the product of the two factors: 0 × 0.5 stops time, and putting gameplay
    // back to 1 brings out the 0.5 that was kept meanwhile.
    SetTimeScaleGamePlay(0);
    SetTimeScaleCinematic(0.5F);
    EXPECT_FLOAT_EQ(loop.Time().TimeScale(), 0);
    SetTimeScaleGamePlay(1);
    EXPECT_FLOAT_EQ(loop.Time().TimeScale(), 0.5F);
    SetTimeScaleCinematic(1);
    EXPECT_FLOAT_EQ(loop.Time().TimeScale(), 1);

    int calls = 0;
    // The call must not come in the first step and must come once by the third; the test leaves
    // open which of the later two runs it.
    DelayFrame(2, [&] { ++calls; });
    loop.Step();
    EXPECT_EQ(calls, 0);
    loop.Step();
    loop.Step();
    EXPECT_EQ(calls, 1);
    // The wait is in milliseconds: unfinished after 50, finished by 150.
    auto wait = DelayInBackground(100);
    loop.RunFor(50);
    EXPECT_FALSE(wait.IsDone());
    loop.RunFor(100);
    EXPECT_TRUE(wait.IsDone());
}

}  // namespace
}  // namespace Velkar

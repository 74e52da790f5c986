/*
 * Checks a clock that counts on from the last server time it was given, its day and week
 * arithmetic, and the daily refresh that fetches a new time over HTTP. Tests either call
 * Synchronise directly or queue answers and run CheckRefreshTime to its end; both routes set the
 * value that GetUnixUtcNow returns. GameData and Utilities read the same clock through global
 * state. The loop supplies the elapsed time, so exact expectations hold only while it stands
 * still.
 */
#include <gtest/gtest.h>

#include "core/state/game_data.h"
#include "core/time/time_utils.h"
#include "engine/time/clock.h"
#include "net/time/time_manager.h"
#include "records/campaign/tower_bounty_config.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/net/server_records.h"
#include "tests/net/net_fixture.h"

namespace Velkar::Testing {
namespace {

// 2026-03-10 00:00:00 UTC.
constexpr std::int64_t kMidnight = 1'773'100'800'000;
constexpr std::int64_t kDay = TimeManager::ONE_DAY;

// The user record and the configuration are on the service before the clock is created. Tests
// change or drop them later through that same service.
class TimeManagerTest : public NetFixture {
protected:
    TimeManagerTest() {
        service->SaveData = Engine::MakeRef<User>();
        service->DataConfigs = Engine::MakeRef<ConfigAll>();
        clock = TimeManager::Create();
    }
    // Destroy also detaches the clock from GameData, which would otherwise go on answering with
    // this test's server time. One test calls it by hand first, so a second call has to be
    // accepted.
    ~TimeManagerTest() override { clock->Destroy(); }

    // Queues the two answers that one refresh uses up: the day's data, then the time. The
    // top-level ticket count and the nested zero differ, so a test can tell which of them reached
    // the record. Doubled braces are fmt's escape for literal ones.
    void AnswerDay(std::int64_t now, int tickets = 3) {
        http.Answer(200,
                    fmt::format(R"({{"freeArenaTicket":{},"pvp":{{"freeTicket":0}}}})", tickets));
        http.Answer(200,
                    fmt::format(R"({{"now":{},"nowByTimezone":{}}})", now, now + 7 * 3'600'000));
    }

    std::shared_ptr<TimeManager> clock;
};

TEST_F(TimeManagerTest, NowIsTheServerTimePlusTheRealTimeSince) {
    loop.RunFor(12'700, 100);
    // No time passes between this call and the reads, yet 700 ms are expected on top: of the
    // 12'700 ms run so far, the part beyond whole seconds counts as already elapsed.
    clock->Synchronise(kMidnight, kMidnight + 3'600'000);
    EXPECT_EQ(clock->GetUnixUtcNow(false), kMidnight + 700);
    EXPECT_EQ(clock->GetUnixUtcNow(true), kMidnight + 3'600'000 + 700);
    const std::int64_t now = clock->GetUnixUtcNow(false);
    // Both comparisons are strict: the present moment is neither before nor after itself.
    EXPECT_FALSE(clock->BeforeNow(now));
    EXPECT_FALSE(clock->AfterNow(now));
    EXPECT_TRUE(clock->BeforeNow(now - 1));
    std::chrono::milliseconds left{};
    EXPECT_TRUE(clock->AfterNow(now + 5000, left));
    EXPECT_EQ(left.count(), 5000);
    EXPECT_EQ(clock->GetTickUtcNow(false), TimeManager::UnixMsToTicks(now));
    clock->SetUnixUtcGuild(kMidnight + 42'000);
    EXPECT_EQ(clock->GetUnixUtcGuildNow(), kMidnight + 42'000 + 700);
}

TEST_F(TimeManagerTest, DayAndWeekBoundaries) {
    struct Case {
        std::int64_t now;
        int days;
        std::int64_t nextDay, remain;
    };
    // Zero days at midnight gives that same midnight, while one day gives the next. From 5 ms past
    // midnight, two days leave 172'800'000 - 5 = 172'799'995 ms.
    const Case cases[] = {
        {kMidnight - 1, 1, kMidnight, 1},
        {kMidnight, 1, kMidnight + kDay, kDay},
        {kMidnight, 0, kMidnight, 0},
        {kMidnight + 5, 2, kMidnight + 2 * kDay, 2 * kDay - 5},
    };
    for (const Case& c : cases) {
        clock->Synchronise(c.now, c.now);
        EXPECT_EQ(clock->GetUnixUtcBeginNextDay(c.days, false), c.nextDay) << c.now;
        EXPECT_EQ(clock->GetUnixUtcRemainUntilDay(c.days, false), c.remain) << c.now;
    }
    // Week multiples fall on Thursdays 00:00 UTC; 2026-03-10 is a Tuesday, five days after one.
    clock->Synchronise(kMidnight + 1000, kMidnight + 1000);
    // Five of the seven days are gone, so two remain; the 1000 ms past midnight stay in the
    // result.
    EXPECT_EQ(clock->GetUnixUtcBeginNextWeek(0, false), kMidnight + 1000 + 2 * kDay);
    EXPECT_EQ(TimeManager::CalculateTimeAfterDays(10, 2), 10 + 2 * kDay);
}

TEST_F(TimeManagerTest, ScreensReadTheOneServerClockNotTheDevices) {
    // The device's clock runs a day and five hours ahead; the server's zone is UTC+7, where it
    // is two seconds before midnight of a Tuesday (Wednesday on the device).
    constexpr std::int64_t kHour = 3'600'000;
    loop.Time().SetUnixMs(kMidnight + kDay + 5 * kHour);
    const std::int64_t serverUtc = kMidnight + 17 * kHour - 2000;
    // The zone offset is the difference between the two arguments, here seven hours. Local time is
    // 17 h + 7 h - 2 s, which is 23:59:58.
    clock->Synchronise(serverUtc, serverUtc + 7 * kHour);
    EXPECT_EQ(GameData::ServerUnixMsNow(), clock->GetUnixUtcNow(false));
    EXPECT_EQ(GameData::ServerZoneOffsetMs(), 7 * kHour);

    // A deadline one second ahead on the server is ahead on every screen.
    EXPECT_DOUBLE_EQ(Utilities::SubDateTime(serverUtc + 1000, false), -1.0);
    auto row = Engine::MakeRef<OpenTowerConfig>();
    row->type = "beast";
    row->dayOpen = "2";  // Tuesdays only
    auto configs = std::make_shared<ConfigAll>();
    configs->OpenTowerConfigRef.Set("beast", row);
    GameData::SetConfig(configs);
    EXPECT_TRUE(Utilities::CheckCorrectTowerBattle("beast"))
        << "still Tuesday in the server's zone";

    // Three seconds on: the deadline has passed and the server's day has turned.
    loop.RunFor(3000, 100);
    EXPECT_GT(Utilities::SubDateTime(serverUtc + 1000, false), 0.0);
    EXPECT_FALSE(Utilities::CheckCorrectTowerBattle("beast")) << "Wednesday in the server's zone";
    // The configuration is global and would otherwise reach later tests.
    GameData::SetConfig(nullptr);

    clock->Destroy();
    EXPECT_EQ(GameData::ServerUnixMsNow(), loop.Time().UnixMs()) << "no server clock is left";
}

TEST_F(TimeManagerTest, TheDailyRefreshRunsOnceAndSynchronises) {
    service->SaveData->pvp = Engine::MakeRef<ArenaData>();
    service->SaveData->quest = Engine::MakeRef<QuestData>();
    const auto keptQuest = service->SaveData->quest;
    int newDays = 0;
    auto listening = clock->OnResetNewDay.Connect([&] { ++newDays; });
    AnswerDay(kMidnight + 3'600'000);
    auto first = clock->CheckRefreshTime(false);
    // Called while the first refresh is unfinished, so it joins that one and ends with its result.
    auto second = clock->CheckRefreshTime(false);
    Finish(first);
    Finish(second);
    EXPECT_EQ(first.Result(), "");
    EXPECT_EQ(second.Result(), "");
    EXPECT_EQ(http.sent.size(), 2u) << "the second call sent nothing";
    EXPECT_EQ(newDays, 1);
    EXPECT_EQ(service->SaveData->quest, keptQuest) << "an absent section is kept";
    EXPECT_EQ(service->SaveData->pvp->freeTicket, 3) << "the ticket lands in the arena record kept";
    // Running the loop until the answers arrive moves time on, hence a tolerance instead of an
    // exact value.
    EXPECT_NEAR(static_cast<double>(clock->GetUnixUtcNow(false)), kMidnight + 3'600'000, 100);
    EXPECT_EQ(clock->NextTimeReset(), TimeManager::UnixMsToTicks(kMidnight + kDay));

    // Before the next reset nothing is sent; forcing refreshes anyway.
    Finish(clock->CheckRefreshTime(false));
    EXPECT_EQ(http.sent.size(), 2u);
    AnswerDay(kMidnight + 3'700'000, 5);
    Finish(clock->CheckRefreshTime(true));
    EXPECT_EQ(http.sent.size(), 4u);
    EXPECT_EQ(service->SaveData->pvp->freeTicket, 5);
}

TEST_F(TimeManagerTest, AFailedRefreshClearsTheFlagAndTellsEveryCaller) {
    ui.holdBoxes = false;
    http.Answer(401, R"({"errorMessage":"STRING_EXPIRED","errorCode":9})");
    auto first = clock->CheckRefreshTime(false);
    auto second = clock->CheckRefreshTime(false);
    Finish(first);
    Finish(second);
    EXPECT_EQ(first.Result(), "STRING_EXPIRED");
    EXPECT_EQ(second.Result(), "STRING_EXPIRED") << "a waiting caller shares the failure";
    EXPECT_FALSE(clock->IsRefreshing());
    EXPECT_EQ(ui.boxes.size(), 1u);

    // Bad data inside the answer costs this refresh only.
    service->SaveData.Reset();
    http.Answer(200, R"({"freeArenaTicket":1})");
    auto broken = clock->CheckRefreshTime(true);
    Finish(broken);
    EXPECT_FALSE(broken.Result().empty());
    EXPECT_FALSE(clock->IsRefreshing());
}

}  // namespace
}  // namespace Velkar::Testing

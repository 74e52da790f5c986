// The page model of the glorious missions, worked out from hand-made data and tables.
#include <gtest/gtest.h>

#include "guild/guild_utilitites.h"
#include "guild/missions/guild_mission_scene.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "records/core/core_config.h"
#include "records/guild/guild_activity_wire.h"
#include "records/guild/guild_config.h"

namespace Velkar {
namespace {

// Makes a day from an unlock time and mission ids, leaving the other quest fields at their
// defaults. The ids arrive by value so that they can be moved out. A test that cares about
// progress passes an empty list and adds its own quests.
Ref<DayTraining> Day(std::int64_t timeUnlock, std::vector<std::string> quests) {
    auto day = Engine::MakeRef<DayTraining>();
    day->timeUnlock = timeUnlock;
    for (auto& id : quests) {
        auto quest = Engine::MakeRef<QuestUnitModel>();
        quest->id = std::move(id);
        day->quests.push_back(quest);
    }
    return day;
}

TEST(GuildMissionPage, ChestsPagesAndMissionsComeFromTheDataAndTheTables) {
    ConfigAll config;
    // The tables hold the thresholds as text while the built milestones hold numbers, so "150" has
    // to come out as 150 further down.
    for (const char* point : {"60", "150", "300"}) {
        auto chest = Engine::MakeRef<ChestRewardConfig>();
        chest->point = point;
        chest->rewards = {Item("CUR2", 10)};
        config.GuildGloriousChestConfig.push_back(chest);
    }
    for (const char* id : {"M1", "M2", "M3"}) {
        auto row = Engine::MakeRef<GuildGloriousMissionConfig>();
        row->id = id;
        row->reward = {Item("CUR10", 5)};
        // The row goes into the list and into the lookup by id, so both views of the table agree.
        // GONE is put in neither.
        config.GuildGloriousMissionConfig.push_back(row);
        config.GuildGloriousMissionConfigRef.Set(row->id, row);
    }
    GuildMissionDataResponse data;
    data.point = 170;
    data.specialClaimed = ListBool{1, 0};
    // The two days lie on either side of the 5'000 limit passed below: 1'000 is unlocked and 9'000
    // is still locked.
    data.days = std::vector<Ref<DayTraining>>{Day(1'000, {"M1", "GONE", "M2"}), Day(9'000, {"M3"})};

    // The caller supplies the unlock test as a function, so the result does not depend on the real
    // clock.
    const QuestPanelData panel =
        GuildMissionScene::BuildData(data, config, [](std::int64_t time) { return time < 5'000; });
    EXPECT_EQ(panel.mileStonePoint.itemId, "GMP");
    EXPECT_EQ(panel.mileStonePoint.number, 170);
    // The shorter list decides: the chest at 300 has no claimed mark and gets no milestone.
    ASSERT_EQ(panel.mileStoneList.size(), 2u) << "two claimed marks for three chest rows";
    EXPECT_EQ(panel.mileStoneList[1].requirePoint, 150);
    EXPECT_TRUE(panel.mileStoneList[0].claimed);
    EXPECT_FALSE(panel.mileStoneList[1].claimed);
    ASSERT_EQ(panel.pageList.size(), 2u);
    // A page's id is its day's position as text, and the same text is the key to its quests in the
    // dictionary read below.
    EXPECT_EQ(panel.pageList[0].id, "0");
    EXPECT_TRUE(panel.pageList[0].unlocked);
    EXPECT_FALSE(panel.pageList[1].unlocked) << "the second day opens later";
    const auto& first = panel.dictPageListQuest.at("0");
    ASSERT_EQ(first.size(), 2u) << "a mission without a row is left out";
    // Dropping GONE closes the gap, so M2 moves from position 2 to position 1. Its reward is then
    // taken from the mission table, since the quest built by Day carries none.
    EXPECT_EQ(first[1].questId, "M2");
    EXPECT_EQ(first[1].rewards[0].itemId, "CUR10");
}

TEST(GuildMissionPage, TheBadgeWaitsForADoneMissionOnAnOpenDay) {
    const auto quest = [](int progress, int required, bool claimed) {
        auto model = Engine::MakeRef<QuestUnitModel>();
        model->id = "M1";
        model->progressNumber = progress;
        model->requiredNumber = required;
        model->isClaimed = claimed;
        return model;
    };
    constexpr std::int64_t kNow = 5'000;
    struct Case {
        std::int64_t unlock;
        int progress;
        bool claimed;
        bool lit;
    };
    // With 3 required, 3 of 3 lights the badge when the unlock time is at or before now. One tick
    // later it is still locked, 2 of 3 is unfinished, and a claimed 4 of 3 has nothing left to
    // collect.
    for (const Case& c :
         {Case{1'000, 3, false, true}, Case{kNow, 3, false, true}, Case{kNow + 1, 3, false, false},
          Case{1'000, 2, false, false}, Case{1'000, 4, true, false}}) {
        GuildMissionDataResponse data;
        // An open day with an undone mission (0 of 3) stands first, so the badge can light only if
        // the search goes on past it to the second day.
        auto open = Day(0, {});
        open->quests.push_back(quest(0, 3, false));
        auto day = Day(c.unlock, {});
        day->quests.push_back(quest(c.progress, 3, c.claimed));
        data.days = std::vector<Ref<DayTraining>>{open, day};
        EXPECT_EQ(GuildUtilitites::ReddotMission(data, kNow), c.lit)
            << "unlock " << c.unlock << ", progress " << c.progress << ", claimed " << c.claimed;
    }
    EXPECT_FALSE(GuildUtilitites::ReddotMission(GuildMissionDataResponse{}, kNow))
        << "no days were sent";
}

}  // namespace
}  // namespace Velkar

// The combat power the sandbox sends with a battle: the game's own rules on a small table, so
// that the battle screen shows the figure the lobby showed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sandbox/battle/power.h"
#include "tests/sandbox/hero_table_fixture.h"

namespace Velkar::Sandbox::Testing {
namespace {

namespace json = boost::json;

// The last field is the gear, left empty here, so a test that needs gear copies the hero and adds
// pieces to the copy.
PowerHero Hero(std::string id, int level = 3, int star = 1) {
    return {std::move(id), level, star, {}};
}

TEST(SandboxPower, FollowsTheHeroRulesOfLevelStarGearBuffsAndGuild) {
    const json::object config = HeroTable();
    const PowerHero h = Hero("H");
    PowerHero blade = h;
    blade.gear.pieces.push_back({"BLADE", 5, -1, ""});
    PowerHero bound = blade;
    bound.gear.pieces[0].bonusFaction = 2;  // Human
    AccountBonuses guild;
    guild.inGuild = true;
    guild.guildSkills = {{"FAR", 5}, {"CLOSE", 5}};
    AccountBonuses left = guild;
    left.inGuild = false;
    struct Case {
        const char* what;
        std::vector<PowerHero> team;
        const AccountBonuses* bonuses;
        std::int64_t power;
    };
    // Percentages add up on the hero's own attack of 120 and leave the gear out. The blade row is
    // 300 + 12 for the race + 30 = 342; bound to the race it is 300 + 12 + 30 + 10 + 60 = 412. The
    // guild row adds 120 x (0.1 + 0.1) = 24, hence 324, where compounding would give about 325.
    const std::vector<Case> cases = {
        {"level 3: 120 + 1200 / 10 + 60", {h}, nullptr, 300},
        {"star 2 multiplies by 0.5 + 1.5", {Hero("H", 1, 2)}, nullptr, 500},
        {"three of a race: +10 % attack each", {h, h, h}, nullptr, 3 * 312},
        {"a blade adds 20 + 20 x 0.1 x 5", {blade, h, h}, nullptr, 342 + 2 * 312},
        {"bound to the race: + 20 x 0.5 and +50 %", {bound, h, h}, nullptr, 412 + 2 * 312},
        {"far guild skill 5 x 2 %, the close one not", {h, h, h}, &guild, 3 * 324},
        {"no guild, no guild skills", {h, h, h}, &left, 3 * 312},
        {"empty slots and unknown kinds add nothing", {h, {}, Hero("X")}, nullptr, 300},
    };
    for (const Case& c : cases) EXPECT_EQ(TeamPower(config, c.team, c.bonuses), c.power) << c.what;
}

TEST(SandboxPower, TeamBuffsFollowTheRaceMix) {
    const json::object config = HeroTable();
    struct Case {
        std::vector<std::string> team;
        std::vector<std::string> buffs;
    };
    const std::vector<Case> cases = {
        {{"H", "H", "H", "H", "H"}, {"S5"}}, {{"H", "H", "H", "B", "B"}, {"FH"}},
        {{"H", "H", "H", "B", "M"}, {"S3"}}, {{"H", "H", "B", "B", "M"}, {}},
        {{"H", "H", "H", "H", "I"}, {"S5"}}, {{"I", "H", "H", "B", "B"}, {"FH"}},
        {{"I", "I", "I", "H", "H"}, {}},     {{"H", "I", "I", "H", "B"}, {"S4"}},
        {{"I", "H", "I", "H", "B"}, {}},     {{"I"}, {}},
        {{"I", "I", "I", "I", "I"}, {}},     {{"T", "T", "H", "H", "H"}, {"T1", "T2", "S3"}},
        {{"H", "", "X", "H", "H"}, {"S3"}},
    };
    for (const Case& c : cases) {
        std::string team;
        for (const auto& id : c.team) team += id + ",";
        EXPECT_EQ(TeamBuffIds(config, c.team), c.buffs) << team;
    }
}

}  // namespace
}  // namespace Velkar::Sandbox::Testing

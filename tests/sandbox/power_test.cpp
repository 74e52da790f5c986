// The combat power the sandbox sends with a battle: the game's own rules on a small table, so
// that the battle screen shows the figure the lobby showed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sandbox/battle/power.h"
#include "sandbox/core/json_util.h"

namespace Velkar::Sandbox::Testing {
namespace {

namespace json = boost::json;

// One kind per race; "H" grows by 10 attack, 100 hit points and 5 defence a level and counts
// attack, a tenth of its hit points and defence: 300 at level 3 and star 1.
json::object Config() {
    return ParseJson(R"({
        "FollowerCharacter": [
            {"followerId": "H", "race": "Human", "attack": 100, "attackGrowth": "10",
             "maxHp": 1000, "hpGrowth": 100, "defence": 50, "defenceGrowth": 5,
             "attackTime": 0.5, "delayAttack": 0.5, "critical": 0, "criticalDamage": 1.5,
             "distanceAttack": -1},
            {"followerId": "B", "race": "Beast", "attack": 100, "attackGrowth": 0,
             "maxHp": 1000, "hpGrowth": 0, "defence": 50, "defenceGrowth": 0,
             "attackTime": 0.5, "delayAttack": 0.5, "critical": 0, "criticalDamage": 1.5,
             "distanceAttack": 4},
            {"followerId": "M", "race": "Machine", "attack": 1, "maxHp": 1, "defence": 1,
             "attackTime": 0.5, "delayAttack": 0.5},
            {"followerId": "I", "race": "Immortal", "attack": 1, "maxHp": 1, "defence": 1,
             "attackTime": 0.5, "delayAttack": 0.5},
            {"followerId": "T", "race": "Transcended", "attack": 1, "maxHp": 1, "defence": 1,
             "attackTime": 0.5, "delayAttack": 0.5}],
        "LevelLimit": [{"star": 1, "baseMultiplier": 1, "additionalIncrease": 0},
                       {"star": 2, "baseMultiplier": 1.5, "additionalIncrease": 0.5}],
        "GameplayConfig": [{"atkCPModifier": "1", "hpCPModifier": "0.1", "defCPModifier": "1",
                            "critCPModifier": "1", "equipmentRaceBuff": "0.5"}],
        "TeamBuff": [
            {"id": "T1", "totalHeroes": 1, "condition": "Transcended", "stat": "Attack-0.01"},
            {"id": "S3", "totalHeroes": 3, "condition": "SameRace", "stat": "Attack-0.1"},
            {"id": "S4", "totalHeroes": 4, "condition": "SameRace", "stat": "Attack-0.2"},
            {"id": "S5", "totalHeroes": 5, "condition": "SameRace", "stat": "Attack-0.3"},
            {"id": "FH", "totalHeroes": 5, "condition": "FullHouse", "stat": "HpPercent-0.1"},
            {"id": "T2", "totalHeroes": 2, "condition": "Transcended", "stat": "Attack-0.02"}],
        "EquipmentConfigP3": [
            {"equipmentId": "BLADE", "typeBonus": "Faction", "listStats": "Attack-20",
             "statPerLevel": "Attack-0.1", "multiStats": "Attack-0.5"}],
        "GuildSkillConfig": [{"id": "FAR", "statPerLevel": "Attack-0.02", "range": "Far"},
                             {"id": "CLOSE", "statPerLevel": "Attack-1", "range": "Close"}]
    })")
        ->as_object();
}

PowerHero Hero(std::string id, int level = 3, int star = 1) {
    return {std::move(id), level, star, {}};
}

TEST(SandboxPower, FollowsTheHeroRulesOfLevelStarGearBuffsAndGuild) {
    const json::object config = Config();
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
    const json::object config = Config();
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

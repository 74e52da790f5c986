// The sandbox's battles: fighters take the stats that their power is reckoned from, so that a
// team far ahead in power wins and one far behind loses, and a seed decides the dice.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <boost/json/serialize.hpp>
#include <string>
#include <vector>

#include "sandbox/battle/fight.h"
#include "sandbox/battle/power.h"
#include "sandbox/battle/replay.h"
#include "sandbox/core/json_util.h"
#include "tests/sandbox/feature_fixture.h"
#include "tests/sandbox/hero_table_fixture.h"

namespace Velkar::Sandbox::Testing {
namespace {

namespace json = boost::json;

FightSlot Slot(std::string id, int level, int star = 1) {
    return {std::move(id), level, star, false, {}};
}

std::vector<FightSlot> Team(int level) {
    return {Slot("B", level), Slot("H", level), Slot("B", level), Slot("H", level), {}};
}

const FightUnit& Unit(const Fight& fight, std::string_view id) {
    for (const FightUnit& unit : fight.Units())
        if (unit.id == id) return unit;
    throw std::out_of_range(std::string(id));
}

TEST(SandboxFight, FightersTakeTheStatsTheirPowerIsReckonedFrom) {
    const json::object config = HeroTable();
    FightSlot armed = Slot("H", 3);
    armed.gear.pieces.push_back({"BLADE", 5, -1, ""});
    AccountBonuses guild;
    guild.inGuild = true;
    guild.guildSkills = {{"FAR", 5}};
    const std::vector<FightSlot> players = {armed, Slot("B", 1)};
    const std::vector<FightSlot> enemies = {Slot("H", 3), {}, Slot("H", 1, 2)};
    const Fight fight(config, players, enemies, 90, 1, &guild);

    // Attack 120, the blade's 20 + 20 x 0.1 x 5 and the far guild skill's 5 x 2 % of 120.
    const FightUnit& hero = Unit(fight, "0");
    EXPECT_FLOAT_EQ(hero.attack, 120 + 30 + 12);
    EXPECT_FLOAT_EQ(hero.maxHp, 1200);
    EXPECT_FLOAT_EQ(hero.defence, 60);
    EXPECT_FLOAT_EQ(hero.critical, 0.1F);
    EXPECT_FLOAT_EQ(hero.criticalDamage, 1.5);
    EXPECT_DOUBLE_EQ(hero.attackDelay, 1);
    EXPECT_DOUBLE_EQ(hero.range, 5) << "ranged";
    // The close-range hero: a 1.6 s attack cycle, in the front row.
    const FightUnit& tank = Unit(fight, "1");
    EXPECT_FLOAT_EQ(tank.maxHp, 1500);
    EXPECT_NEAR(tank.attackDelay, 1.6, 1e-6);
    EXPECT_DOUBLE_EQ(tank.range, 1.5);
    EXPECT_LT(std::abs(tank.z), std::abs(hero.z));
    // Enemies have no gear and no account bonuses; an empty slot is no fighter; star 2
    // multiplies by 1.5 + 0.5.
    EXPECT_FLOAT_EQ(Unit(fight, "5").attack, 120);
    EXPECT_FLOAT_EQ(Unit(fight, "7").attack, 200);
    EXPECT_EQ(fight.Units().size(), 4U);

    const auto power = [&](const std::vector<FightSlot>& team, const AccountBonuses* bonuses) {
        std::vector<PowerHero> heroes;
        for (const FightSlot& slot : team)
            heroes.push_back({slot.heroId, slot.level, slot.star, slot.gear});
        return TeamPower(config, heroes, bonuses);
    };
    EXPECT_EQ(fight.Power(false), power(players, &guild));
    EXPECT_EQ(fight.Power(true), power(enemies, nullptr));
}

TEST(SandboxFight, ATeamFarAheadWinsAndOneFarBehindLoses) {
    const json::object config = HeroTable();
    struct Case {
        int playerLevel;
        int enemyLevel;
        bool won;
    };
    for (const Case c :
         {Case{30, 10, true}, Case{10, 30, false}, Case{20, 12, true}, Case{12, 20, false}}) {
        for (const std::uint32_t seed : {1U, 7U, 42U, 977U, 65535U}) {
            const ReplayedBattle battle =
                FightReplay(config, "p", Team(c.playerLevel), Team(c.enemyLevel), "e", seed);
            const Fight& fight = *battle.fight;
            EXPECT_EQ(battle.won, c.won)
                << c.playerLevel << " against " << c.enemyLevel << ", seed " << seed << ", power "
                << fight.Power(false) << " to " << fight.Power(true);
            EXPECT_LT(fight.Time(), fight.Length()) << "a side falls before the time is up";
        }
    }
}

TEST(SandboxFight, TheSameSeedFightsTheSameBattle) {
    const json::object config = HeroTable();
    const auto fought = [&](std::uint32_t seed) {
        return json::serialize(FightReplay(config, "p", Team(10), Team(10), "e", seed).battleData);
    };
    EXPECT_EQ(fought(5), fought(5));
    EXPECT_NE(fought(5), fought(6));
}

TEST(SandboxFight, OneReadingOfTheReach) {
    struct Case {
        double distanceAttack;
        bool ranged;
    };
    for (const Case c : {Case{-1, true}, Case{-2, true}, Case{-0.5, false}, Case{0, false},
                         Case{1.5, false}, Case{4, false}, Case{1000, false}})
        EXPECT_EQ(IsRangedReach(c.distanceAttack), c.ranged) << c.distanceAttack;
}

// The sample players against the campaign, whatever the dice: the veteran beats the stage it
// fights next; a new player's two heroes beat the first stage, which they lead, and lose the
// fourth, which leads them.
TEST_F(FeatureRoutesTest, TheCampaignIsWonFarAheadAndLostFarBehind) {
    struct Case {
        const char* save;
        int stage;  // 0: the one after the cleared stage
        bool won;
    };
    for (const Case c :
         {Case{"veteran", 0, true}, Case{"fresh", 1001, true}, Case{"fresh", 1004, false}}) {
        Boot(c.save);
        const json::object config = ConfigDocument(*server);
        int stage = c.stage;
        if (stage == 0) {
            // Stage ids are area x 1000 + stage: the next one is the least id above the cleared.
            const std::int64_t cleared = IntOf(ObjectAt(account->save, "lb"), "currentAreaStage");
            for (const json::value& row : config.at("WorldMapConfig").as_array()) {
                const int id = static_cast<int>(IntOf(row.as_object(), "id"));
                if (id > cleared && (stage == 0 || id < stage)) stage = id;
            }
        }
        const std::vector<FightSlot> team = PlayerTeam(account->save);
        const AccountBonuses bonuses = BonusesOf(config, *account);
        for (const std::uint32_t seed : {1U, 850U, 4242U}) {
            const ReplayedBattle battle = FightReplay(
                config, account->id, team, StageEnemies(config, stage), "", seed, &bonuses);
            const std::int64_t own = battle.fight->Power(false);
            const std::int64_t theirs = battle.fight->Power(true);
            const std::string what = fmt::format("{} at stage {}, power {} to {}, seed {}", c.save,
                                                 stage, own, theirs, seed);
            EXPECT_TRUE(c.won ? own > theirs * 3 / 2 : theirs > own * 3 / 2) << what;
            EXPECT_EQ(battle.won, c.won) << what;
        }
    }
}

}  // namespace
// A won tower floor pays what its floor lists: every tenth floor adds 5 Shiny Ore to its gold,
// the others pay gold alone.
TEST_F(FeatureRoutesTest, AWonTowerFloorPaysTheRewardItsFloorLists) {
    Boot("veteran");
    const json::object config = ConfigDocument(*server);
    const ItemList twentieth{{"CUR1", 2000}, {"CUR2", 5}};
    EXPECT_EQ(TowerPrize(config, "all", 20), twentieth);
    EXPECT_EQ(TowerPrize(config, "human", 19), (ItemList{{"CUR1", 1900}}));
}

}  // namespace Velkar::Sandbox::Testing

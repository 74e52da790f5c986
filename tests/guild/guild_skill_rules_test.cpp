// Guild skill prices, level-up conditions, reset refunds and the guild bonus source.
#include <gtest/gtest.h>

#include "core/state/game_data.h"
#include "guild/skills/guild_skill_rules.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"
#include "tests/events/quest_tables.h"

namespace Velkar {
namespace {

// Works without the sandbox: a configuration of four skills and an empty guild save are built by
// hand and put into the global GameData. Both stay reachable as members, so a test can change them
// after they were set.
class GuildSkillRulesTest : public ::testing::Test {
protected:
    GuildSkillRulesTest() {
        config = std::make_shared<ConfigAll>();
        // Close: A, then B needs A at level 2. Far: D needs C at level 1 (what follows a second
        // hyphen is not read), then C, the final skill of its range.
        Skill("A", RangeType::Close, 30, {{}}, {{StatType::Attack, 2}, {StatType::MaxHp, 1}});
        Skill("B", RangeType::Close, 30, {{"A-2", "bad", "A-9"}}, {{StatType::Defence, 1}});
        Skill("D", RangeType::Far, 30, {{"C-1-old"}}, {{StatType::Attack, 1}});
        Skill("C", RangeType::Far, 30, {}, {{StatType::Attack, 3}});
        // Comes after the last row is added. A test that changes a row later calls it again, as
        // the one on descriptions does.
        Testing::IndexQuestTables(*config);
        GameData::SetConfig(config);
        save = Engine::MakeRef<User>();
        save->guild = Engine::MakeRef<GuildData>();
        // The id makes the player a guild member. Bonuses from the save depend on it, and one test
        // clears it to show that.
        save->guild->guildId = "g1";
        GameData::SetSave(save);
    }
    // GameData is shared by the whole process, so the next test must not find this configuration
    // or save.
    ~GuildSkillRulesTest() override { GameData::Clear(); }

    void Skill(std::string id, RangeType range, int maxLevel, ListString2 conditions,
               std::vector<BonusStat> stats) {
        auto row = Engine::MakeRef<GuildSkillConfig>();
        row->id = std::move(id);
        row->range = range;
        row->maxLevel = maxLevel;
        row->unlockCondition = std::move(conditions);
        // The steps to levels 1 to 5 cost 10, 20, 30, 40 and 50 CUR9. The maximum is 30, so most
        // levels lie beyond the list on purpose.
        for (int i = 1; i <= 5; ++i)
            row->cost.push_back(ListItemFromConfig{Item("CUR9", 10.0f * i)});
        // The surcharge has one currency that the ordinary price also uses and one that it does
        // not, so both adding up and appending are covered.
        row->bonusCostTenLevel = {Item("CUR9", 500), Item("CUR2", 7)};
        row->statPerLevel = ListBonusStat(stats.begin(), stats.end());
        config->GuildSkillConfig.push_back(row);
    }
    // Adds a record without looking for an existing one, so call it once per skill in a test.
    void Level(std::string id, int level) {
        auto skill = Engine::MakeRef<GuildSkillResponse>();
        skill->id = std::move(id);
        skill->level = level;
        save->guild->guildSkills.push_back(skill);
    }
    // Returns the first entry of the item, or 0 if there is none. A price split over two entries
    // would therefore show too little, which makes the 550 below also a check that equal items are
    // merged.
    static float Amount(const std::vector<Item>& items, std::string_view id) {
        for (const Item& item : items)
            if (item.itemId == id) return item.number;
        return 0;
    }

    std::shared_ptr<ConfigAll> config;
    Engine::Ref<User> save;
};

// The level passed is the one held, so the price is for the step after it. From 7 the list is
// spent and its last cost, 50, applies. From 9 the step reaches level 10: 50 + 500 = 550 CUR9 and
// 7 CUR2. From 10 there is no surcharge, and at the maximum of 30 there is no price at all.
TEST_F(GuildSkillRulesTest, PriceTakesTheLastCostBeyondTheListAndTheTenthLevelSurcharge) {
    EXPECT_FLOAT_EQ(Amount(GuildUtilitites::GetSkillCostResearch("A", 0), "CUR9"), 10);
    EXPECT_FLOAT_EQ(Amount(GuildUtilitites::GetSkillCostResearch("A", 7), "CUR9"), 50);
    EXPECT_FLOAT_EQ(Amount(GuildUtilitites::GetSkillCostResearch("A", 9), "CUR9"), 550);
    EXPECT_FLOAT_EQ(Amount(GuildUtilitites::GetSkillCostResearch("A", 9), "CUR2"), 7);
    EXPECT_FLOAT_EQ(Amount(GuildUtilitites::GetSkillCostResearch("A", 10), "CUR2"), 0);
    EXPECT_TRUE(GuildUtilitites::GetSkillCostResearch("A", 30).empty());
    EXPECT_TRUE(GuildUtilitites::GetSkillCostResearch("nope", 1).empty());
}

// The guild's own level caps the skills; the sample guild shows it (GuildSkills flow).
TEST_F(GuildSkillRulesTest, LevelUpNeedsTheNamedSkillsAndStopsAtTheMaximum) {
    // Both are output values and are overwritten by each call. They give the level still needed,
    // or -1 where that side is no obstacle.
    int previous = 0;
    int guild = 0;
    EXPECT_FALSE(GuildUtilitites::IsCanLevelUp("B", 0, previous, guild));
    EXPECT_EQ(previous, 2);  // no record of A at all
    EXPECT_EQ(guild, -1);
    // The condition guards the first level only: a skill already at level 1 counts as unlocked
    // even though A has no record.
    EXPECT_FALSE(GuildUtilitites::SkillUnlocked("B", 0));
    EXPECT_TRUE(GuildUtilitites::SkillUnlocked("B", 1));
    Level("A", 2);
    // A at level 2 is enough. The entries "bad" and "A-9" that follow "A-2" in the condition of B
    // ask for nothing more.
    EXPECT_TRUE(GuildUtilitites::IsCanLevelUp("B", 0, previous, guild));
    EXPECT_EQ(previous, -1);
    // At its maximum the skill is refused with both outputs at -1, so a caller sees a refusal that
    // names no missing level.
    EXPECT_FALSE(GuildUtilitites::IsCanLevelUp("C", 30, previous, guild));
    EXPECT_EQ(previous, -1);
    EXPECT_EQ(guild, -1);
    EXPECT_FALSE(GuildUtilitites::IsCanLevelUp("D", 0, previous, guild));
    EXPECT_EQ(previous, 1);
    Level("C", 1);
    EXPECT_TRUE(GuildUtilitites::IsCanLevelUp("D", 0, previous, guild));
}

TEST_F(GuildSkillRulesTest, ResetRefundsEveryLevelOfTheRange) {
    EXPECT_TRUE(GuildUtilitites::GetItemReceiveReset(RangeType::Close).empty());
    Level("A", 3);
    Level("C", 2);
    Level("ghost", 4);
    // A at level 3 gives back 10 + 20 + 30 = 60. C belongs to the other range, and "ghost" has no
    // configured row, so neither adds anything. For the same reason the total level is 3 + 2 = 5
    // and not 9.
    EXPECT_FLOAT_EQ(Amount(GuildUtilitites::GetItemReceiveReset(RangeType::Close), "CUR9"), 60);
    EXPECT_EQ(GuildUtilitites::GetWisdomLevel(), 5);
    EXPECT_EQ(GuildUtilitites::GetWisdomLevel(RangeType::Far), 2);
}

// The player's adder reads the saved list itself: a skill learnt after it was made counts.
TEST_F(GuildSkillRulesTest, TheSavesAdderCountsASkillLearntAfterItWasMade) {
    // Made while no skill is saved. The same object is asked again after A is learnt and then
    // gives 2 x 5 = 10, so it must not keep a copy of the list.
    const auto adder = GuildBonusAdder::BuildFromSave();
    std::vector<BonusStat> plus;
    std::vector<BonusStat> before;
    adder->AddToTotalWithRange(RangeType::Close, plus, before);
    EXPECT_TRUE(before.empty());
    Level("A", 5);
    std::vector<BonusStat> percent;
    adder->AddToTotalWithRange(RangeType::Close, plus, percent);
    ASSERT_FALSE(percent.empty());
    EXPECT_EQ(percent[0].Type, StatType::Attack);
    EXPECT_FLOAT_EQ(percent[0].Value, 10);
}

TEST_F(GuildSkillRulesTest, BonusAddsPercentStatsOfItsRangeOnlyInsideAGuild) {
    Level("A", 5);
    Level("C", 1);
    std::vector<BonusStat> plus;
    std::vector<BonusStat> percent;
    GuildBonusAdder::BuildFromSave()->AddToTotalWithRange(RangeType::Close, plus, percent);
    EXPECT_TRUE(plus.empty());
    // The entries follow the order of the stats in the row of A: attack 2 x 5 = 10, then hit
    // points 1 x 5 = 5. C is a Far skill and stays out.
    ASSERT_EQ(percent.size(), 2u);
    EXPECT_EQ(percent[0].Type, StatType::Attack);
    EXPECT_FLOAT_EQ(percent[0].Value, 10);
    EXPECT_FLOAT_EQ(percent[1].Value, 5);
    std::vector<BonusStat> all;
    // Guild skills have a range each, so the call without a range adds nothing; otherwise a hero
    // would get them twice.
    GuildBonusAdder::BuildFromSave()->AddToTotal(plus, all);
    EXPECT_TRUE(all.empty());
    // The skill records stay in the save. Only the guild id is gone, and that alone switches the
    // bonus off.
    save->guild->guildId.clear();
    std::vector<BonusStat> outside;
    GuildBonusAdder::BuildFromSave()->AddToTotalWithRange(RangeType::Close, plus, outside);
    EXPECT_TRUE(outside.empty());
    // Another team's skills come with its own guild: they count while the player has none.
    std::vector<BonusStat> other;
    // An adder made from a list does not look at the guild id of the save. C at level 1 gives 3 x
    // 1 = 3.
    GuildBonusAdder(save->guild->guildSkills).AddToTotalWithRange(RangeType::Far, plus, other);
    ASSERT_EQ(other.size(), 1u);
    EXPECT_FLOAT_EQ(other[0].Value, 3);
}

TEST_F(GuildSkillRulesTest, DescriptionsTakeTheConfiguredKeyOrOneMadeOfTheId) {
    config->GuildSkillConfig[0]->descriptionKey = "STRING_GUILD_SKILL_A";
    Testing::IndexQuestTables(*config);
    // Without a running interface a text is its key.
    EXPECT_EQ(GuildUtilitites::GetSkillDescription(*config->GuildSkillConfig[0]),
              "STRING_GUILD_SKILL_A");
    EXPECT_EQ(GuildUtilitites::GetSkillDescription(*config->GuildSkillConfig[1]),
              "STRING_SKILL_TITLE_B");
    // A row the configuration does not know keeps no key of its own, and has no picture.
    GuildSkillConfig stray;
    stray.id = "far_x";
    stray.descriptionKey = "STRING_STRAY";
    // The id is turned to upper case for the key, far_x to FAR_X.
    EXPECT_EQ(GuildUtilitites::GetSkillDescription(stray), "STRING_SKILL_TITLE_FAR_X");
    EXPECT_EQ(GuildUtilitites::GetSkillItem(stray), nullptr);
}

}  // namespace
}  // namespace Velkar

// VIP levels from points and the perk lines, with the figures players see.

#include <gtest/gtest.h>

#include "records/shop/vip_config.h"
#include "shop/vip/vip_rules.h"

namespace Velkar {
namespace {

VipConfig Row(int vip, int point, float metal, int heroSlots, int idleSeconds) {
    VipConfig row;
    row.vip = vip;
    row.point = point;
    row.idleMetalShard = metal;
    row.idleExp = 1;
    row.idlePowerEssence = 1;
    row.bonusHeroInventory = heroSlots;
    row.maxIdleTime = idleSeconds;
    return row;
}

TEST(VipRules, TheLastRowThePointsReachIsTheLevel) {
    const VipConfig rows[] = {Row(0, 0, 1, 0, 43200), Row(1, 100, 1.1f, 5, 43200),
                              Row(2, 400, 1.2f, 10, 86400)};
    const std::vector<const VipConfig*> list{&rows[0], &rows[1], &rows[2]};
    EXPECT_EQ(VipRules::LevelFromPoints(list, 99), 0);
    EXPECT_EQ(VipRules::LevelFromPoints(list, 100), 1);  // exactly the row's points
    EXPECT_EQ(VipRules::LevelFromPoints(list, 5000), 2);
    // Rows out of order: the last qualifying row in list order wins.
    const std::vector<const VipConfig*> shuffled{&rows[2], &rows[0], &rows[1]};
    EXPECT_EQ(VipRules::LevelFromPoints(shuffled, 5000), 1);
}

TEST(VipRules, ShownFormsOfPerks) {
    EXPECT_EQ(VipRules::Percent(1.375f), 138);
    EXPECT_EQ(VipRules::Percent(1.125f), 112);
    EXPECT_EQ(VipRules::Percent(1.105f), 110);
    EXPECT_EQ(VipRules::Duration(43200, "hours", "days"), "12 hours");
    EXPECT_EQ(VipRules::Duration(172800, "hours", "days"), "2 days");
    EXPECT_EQ(VipRules::Duration(86399, "hours", "days"), "23 hours");
}

TEST(VipRules, PerkLinesMarkAPerkNewWhileTheRowBelowHoldsItsBaseValue) {
    const VipConfig base = Row(0, 0, 1, 0, 43200);
    VipConfig first = Row(1, 100, 1.1f, 5, 43200);
    first.arenaTicket = 3;
    VipConfig second = Row(2, 400, 1.2f, 10, 86400);
    second.godSpeed = 2;
    second.arenaTicket = 3;
    struct Line {
        const char* key;
        const char* value;
        bool isNew;
    };
    // VIP 1 to 2: fast rewards first come at 2 (VIP 1 still has the base 0), arena tickets were
    // already raised at 1; the perks judged by level 0 are not new. Shiny ore never rises above
    // the base, so its line is hidden; the hero slots show the bonus alone.
    const Line rise[] = {
        {"STRING_BENEFIT_VIP_IDLE_METAL_SHARD", "<color=#00FAFF>120%</color>", false},
        {"STRING_BENEFIT_VIP_IDLE_EXP", "<color=#00FAFF>100%</color>", false},
        {"STRING_BENEFIT_VIP_POWER_ESSENCE", "<color=#00FAFF>100%</color>", false},
        {"STRING_BENEFIT_VIP_GODSPEED", "<color=#00FAFF>2</color>", true},
        {"STRING_BENEFIT_VIP_ARENA_TICKET", "<color=#00FAFF>3</color>", false},
        {"STRING_BENEFIT_VIP_MAX_HERO_INVENTORY", "<color=#00FAFF>10</color>", false},
        {"STRING_BENEFIT_VIP_MAX_IDLE_TIME", "<color=#00FAFF>1 d</color>", false},
        {"STRING_BENEFIT_VIP_TOTAL_BOUNTY_DAILY", "<color=#00FAFF>0</color>", false},
        {"STRING_BENEFIT_VIP_DUNGEON_TICKET", "<color=#00FAFF> 0</color>", false},
    };
    const auto lines = VipRules::PerkLines(second, first, base, VipRules::kTabColour, "h", "d");
    ASSERT_EQ(lines.size(), std::size(rise));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].key, rise[i].key) << i;
        EXPECT_EQ(lines[i].value, rise[i].value) << i;
        EXPECT_EQ(lines[i].isNew, rise[i].isNew) << rise[i].key;
    }
    // From VIP 0 every shown perk is new.
    const auto fromBase = VipRules::PerkLines(first, base, base, VipRules::kPopupColour, "h", "d");
    ASSERT_EQ(fromBase.size(), 9u);
    EXPECT_EQ(fromBase[0].value, "<color=#D54D0A>110%</color>");
    EXPECT_EQ(fromBase[5].value, "<color=#D54D0A>5</color>");
    for (const auto& line : fromBase) EXPECT_TRUE(line.isNew) << line.key;
}

TEST(VipRules, DetailLinesPutRisenPerksFirstAndCountTheDefaultHeroSlots) {
    VipConfig below = Row(2, 400, 1.2f, 10, 86400);
    below.godSpeed = 3;
    below.dungeonTicket = 2;
    VipConfig shown = Row(3, 900, 1.375f, 10, 172800);
    shown.godSpeed = 3;
    shown.dungeonTicket = 4;
    const auto lines = VipRules::DetailLines(shown, below, 120, "h", "d");
    ASSERT_EQ(lines.size(), 9u);
    // Risen: metal shards, idle time and dungeon tickets, in table order; then the rest.
    const char* order[] = {
        "STRING_BENEFIT_VIP_IDLE_METAL_SHARD",  "STRING_BENEFIT_VIP_MAX_IDLE_TIME",
        "STRING_BENEFIT_VIP_DUNGEON_TICKET",    "STRING_BENEFIT_VIP_IDLE_EXP",
        "STRING_BENEFIT_VIP_POWER_ESSENCE",     "STRING_BENEFIT_VIP_GODSPEED",
        "STRING_BENEFIT_VIP_ARENA_TICKET",      "STRING_BENEFIT_VIP_MAX_HERO_INVENTORY",
        "STRING_BENEFIT_VIP_TOTAL_BOUNTY_DAILY"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].key, order[i]) << i;
        EXPECT_EQ(lines[i].isNew, i < 3) << i;
    }
    EXPECT_EQ(lines[0].value, "<color=#00FFFC>138%</color>");
    EXPECT_EQ(lines[1].value, "<color=#00FFFC>2 d </color>");
    EXPECT_EQ(lines[2].value, "<color=#00FFFC> 4 </color>");
    EXPECT_EQ(lines[5].value, "<color=#FFFFFF>3 </color>");
    EXPECT_EQ(lines[7].value, "<color=#FFFFFF>130 </color>");  // default 120 plus the bonus 10
}

}  // namespace
}  // namespace Velkar

/*
 * Turns VIP points into a level and config rows into coloured text lines for display. The level
 * side walks the rows and writes the result into the save's progress record. The text side
 * compares a shown row with one or two others, formats each perk as a percentage, a count or a
 * duration, and wraps it in a colour tag. Apart from ApplyLevelFromPoints, which changes the save
 * passed to it, the functions only read their arguments and return new values.
 */
#include "shop/vip/vip_rules.h"

#include "core/save/user_save_utilities.h"
#include "engine/values/number.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/shop/vip_config.h"

namespace Velkar::VipRules {

namespace {

constexpr int kDaySeconds = 86400;
constexpr int kHourSeconds = 3600;

std::string Coloured(std::string_view colour, const std::string& value) {
    return "<color=" + std::string(colour) + ">" + value + "</color>";
}

}  // namespace

// The scan does not stop at the first match, so a later match overwrites an earlier one and the
// rows need ascending points for the highest level to win. With levels 0, 1, 2 at 0, 100, 300
// points, 250 points give level 1. An empty list, or points below every row, gives 0.
int LevelFromPoints(const std::vector<const VipConfig*>& rows, float points) {
    int level = 0;
    for (const VipConfig* row : rows) {
        if (row != nullptr && static_cast<float>(row->point) <= points) level = row->vip;
    }
    return level;
}

// The pointers are borrowed from the config, which must outlive the list. A row that resolves to
// null keeps its place as a null entry, so callers have to check before reading one.
std::vector<const VipConfig*> RowsOf(const ConfigAll& config) {
    std::vector<const VipConfig*> rows;
    for (const auto& row : config.VipConfig) rows.push_back(row.TryGet());
    return rows;
}

void ApplyLevelFromPoints(User& save, const std::vector<const VipConfig*>& rows) {
    // The level is stored inside the progress record, so a save without one gets it here before
    // the write below.
    if (!save.progress) save.progress = Engine::MakeRef<ProgressData>();
    save.progress->currentLevelVip =
        LevelFromPoints(rows, UserSaveUtilities::GetItemAmount(save, kVipPoints));
}

int Percent(float multiplier) {
    // In single precision, as the table holds it: 1.105 scales to exactly 110.5.
    const float scaled = multiplier * 100.0f;
    // The product is already rounded to float, and widening it keeps it exact. So 1.105 reaches
    // the rounding as a true tie and gives 110; multiplied in double it would land just above
    // 110.5 and give 111.
    return static_cast<int>(Engine::RoundHalfEven(static_cast<double>(scaled)));
}

// Integer division drops the remainder: 86399 seconds show as 23 hours, 86400 as 1 day, and
// 129600, a day and a half, also as 1 day.
std::string Duration(int seconds, std::string_view hourText, std::string_view dayText) {
    if (seconds < kDaySeconds)
        return std::to_string(seconds / kHourSeconds) + " " + std::string(hourText);
    return std::to_string(seconds / kDaySeconds) + " " + std::string(dayText);
}

// The tests are not uniform: most use >= and keep a perk that equals the base, while shiny ore and
// hero inventory use > and drop it. Keep each operator when editing, since it decides whether an
// unimproved perk is listed.
std::vector<PerkLine> PerkLines(const VipConfig& s, const VipConfig& p, const VipConfig& b,
                                std::string_view colour, std::string_view hourText,
                                std::string_view dayText) {
    std::vector<PerkLine> lines;
    auto percent = [&](float value) {
        return Coloured(colour, std::to_string(Percent(value)) + "%");
    };
    auto plain = [&](int value) { return Coloured(colour, std::to_string(value)); };
    // Some perks are new while the row below still holds the base value of that perk, the
    // others only on the way up from level 0.
    const bool previousIsZero = p.vip == 0;
    // The flag looks at the previous row. With base 1.0, previous 1.0 and shown 1.2 the line reads
    // 120% and is new; one level on, with previous 1.2, it no longer is.
    if (s.idleMetalShard >= b.idleMetalShard)
        lines.push_back({"STRING_BENEFIT_VIP_IDLE_METAL_SHARD", percent(s.idleMetalShard),
                         p.idleMetalShard == b.idleMetalShard});
    if (s.idleShinyOre > b.idleShinyOre)
        lines.push_back({"STRING_BENEFIT_VIP_IDLE_SHINY_ORE", percent(s.idleShinyOre),
                         p.idleShinyOre == b.idleShinyOre});
    if (s.idleExp >= b.idleExp)
        lines.push_back({"STRING_BENEFIT_VIP_IDLE_EXP", percent(s.idleExp), previousIsZero});
    if (s.idlePowerEssence >= b.idlePowerEssence)
        lines.push_back(
            {"STRING_BENEFIT_VIP_POWER_ESSENCE", percent(s.idlePowerEssence), previousIsZero});
    if (s.godSpeed >= b.godSpeed)
        lines.push_back(
            {"STRING_BENEFIT_VIP_GODSPEED", plain(s.godSpeed), p.godSpeed == b.godSpeed});
    if (s.arenaTicket >= b.arenaTicket)
        lines.push_back({"STRING_BENEFIT_VIP_ARENA_TICKET", plain(s.arenaTicket),
                         p.arenaTicket == b.arenaTicket});
    if (s.bonusHeroInventory > b.bonusHeroInventory)
        lines.push_back({"STRING_BENEFIT_VIP_MAX_HERO_INVENTORY", plain(s.bonusHeroInventory),
                         p.bonusHeroInventory == b.bonusHeroInventory});
    if (s.maxIdleTime >= b.maxIdleTime)
        lines.push_back({"STRING_BENEFIT_VIP_MAX_IDLE_TIME",
                         Coloured(colour, Duration(s.maxIdleTime, hourText, dayText)),
                         previousIsZero});
    if (s.totalBountyDaily >= b.totalBountyDaily)
        lines.push_back(
            {"STRING_BENEFIT_VIP_TOTAL_BOUNTY_DAILY", plain(s.totalBountyDaily), previousIsZero});
    if (s.dungeonTicket >= b.dungeonTicket)
        lines.push_back({"STRING_BENEFIT_VIP_DUNGEON_TICKET",
                         Coloured(colour, " " + std::to_string(s.dungeonTicket)), previousIsZero});
    return lines;
}

// Builds the whole table first and sorts it afterwards, with no base row and no test that drops a
// line. A perk that stayed equal or fell counts as not risen and takes the normal colour.
std::vector<PerkLine> DetailLines(const VipConfig& s, const VipConfig& p, int defaultLimitChar,
                                  std::string_view hourText, std::string_view dayText) {
    auto colour = [](bool rose) { return rose ? kRoseColour : kNormalColour; };
    auto percent = [&](float value, bool rose) {
        return Coloured(colour(rose), std::to_string(Percent(value)) + "%");
    };
    auto plain = [&](int value, bool rose) {
        return Coloured(colour(rose), std::to_string(value) + " ");
    };
    // Computed once because colour and flag must agree. Slots compare the bonuses alone, as the
    // default limit would add the same to both sides; a limit of 100 and a bonus of 20 show 120.
    const bool slotsRose = s.bonusHeroInventory > p.bonusHeroInventory;
    const bool idleRose = s.maxIdleTime > p.maxIdleTime;
    const bool dungeonRose = s.dungeonTicket > p.dungeonTicket;
    const std::vector<PerkLine> all{
        {"STRING_BENEFIT_VIP_IDLE_METAL_SHARD",
         percent(s.idleMetalShard, s.idleMetalShard > p.idleMetalShard),
         s.idleMetalShard > p.idleMetalShard},
        {"STRING_BENEFIT_VIP_IDLE_EXP", percent(s.idleExp, s.idleExp > p.idleExp),
         s.idleExp > p.idleExp},
        {"STRING_BENEFIT_VIP_POWER_ESSENCE",
         percent(s.idlePowerEssence, s.idlePowerEssence > p.idlePowerEssence),
         s.idlePowerEssence > p.idlePowerEssence},
        {"STRING_BENEFIT_VIP_GODSPEED", plain(s.godSpeed, s.godSpeed > p.godSpeed),
         s.godSpeed > p.godSpeed},
        {"STRING_BENEFIT_VIP_ARENA_TICKET", plain(s.arenaTicket, s.arenaTicket > p.arenaTicket),
         s.arenaTicket > p.arenaTicket},
        {"STRING_BENEFIT_VIP_MAX_HERO_INVENTORY",
         plain(defaultLimitChar + s.bonusHeroInventory, slotsRose), slotsRose},
        {"STRING_BENEFIT_VIP_MAX_IDLE_TIME",
         Coloured(colour(idleRose), Duration(s.maxIdleTime, hourText, dayText) + " "), idleRose},
        {"STRING_BENEFIT_VIP_TOTAL_BOUNTY_DAILY",
         plain(s.totalBountyDaily, s.totalBountyDaily > p.totalBountyDaily),
         s.totalBountyDaily > p.totalBountyDaily},
        {"STRING_BENEFIT_VIP_DUNGEON_TICKET",
         Coloured(colour(dungeonRose), " " + std::to_string(s.dungeonTicket) + " "), dungeonRose},
    };
    std::vector<PerkLine> lines;
    // Two passes over the table keep its order inside each group. If only godspeed and dungeon
    // tickets rose, those two lead in that order and the other seven follow.
    for (bool rose : {true, false}) {
        for (const PerkLine& line : all) {
            if (line.isNew == rose) lines.push_back(line);
        }
    }
    return lines;
}

}  // namespace Velkar::VipRules

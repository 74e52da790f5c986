/*
 * Holds the running guild boss fight in static state and answers questions about its tables,
 * tickets and saved records. Damage counts upward through segments: a chest row names a boss
 * level, the reward row of that level gives the segment's upper bound, and passing the bound moves
 * the fight to a later milestone. PrepareBattle has to run before AddDamageTaken, as it clears the
 * last fight and loads the first bound. Listeners hear of changes through signals and can read the
 * static values at any time. Lookups without a configuration or save mostly answer with zero or an
 * empty table.
 */
#include "guild/boss/guild_boss_battle_handler.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "battle/core/core_manager.h"
#include "engine/log/log.h"
#include "engine/text/format.h"
#include "engine/values/number.h"
#include "guild/service/guild_manager.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/guild/guild_boss_config.h"
#include "records/guild/guild_core_wire.h"
#include "records/guild/guild_save.h"
#include "records/shop/vip_config.h"
#include "screens/assets/internal_resource_manager.h"
#include "services/battle_model/actions.h"
#include "services/battle_model/battle_data.h"

namespace Velkar {

// Picks the reward table for the fight; SoloBoss until PrepareBattle sets it.
BossStatus GuildBossBattleHandler::currentBossStatus = BossStatus::SoloBoss;
int GuildBossBattleHandler::curHealthMilestone = 0;
// Damage counted upward, not life left. Past the last milestone it is set back to the start of the
// last segment.
int GuildBossBattleHandler::curHealth = 0;
// Upper bound of the current segment.
int GuildBossBattleHandler::maxHealth = 0;
// Lower bound of the current segment: the value maxHealth had before its latest update.
int GuildBossBattleHandler::lastMaxHealth = 0;
float GuildBossBattleHandler::healthPercent = 0;
int GuildBossBattleHandler::furyLevel = 0;
// Damage of the whole fight; unlike curHealth it is not set back at the last milestone.
std::int64_t GuildBossBattleHandler::totalDamage = 0;

namespace {

// The battle's own data while one is set up, else the game's.
const ConfigAll* Config() {
    return BattleData::TryConfig();
}

// Null without a save or without guild data in it. The object belongs to the save, so writing
// through the pointer changes the save.
GuildData* SavedGuild() {
    User* save = BattleData::TrySave();
    return save != nullptr && save->guild ? save->guild.Get() : nullptr;
}

// One lasting empty object per type, so that functions returning a reference have something valid
// to return when there is no configuration.
template <class T>
const T& Empty() {
    static const T none;
    return none;
}

// A piece of a reward cell as a 32-bit amount; false when it is not a number.
bool ParseAmount(std::string_view text, int& value) {
    const auto* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // Both checks are needed: "12x" reads as 12 without an error but stops short of the end, and a
    // number too large for 32 bits sets the error.
    return result.ec == std::errc() && result.ptr == end;
}

// Splits a cell at ";" and each piece at its first "-". "A-5;B-x" yields A with 5 and a warning
// for "B-x". An id cannot contain a dash: "A-B-5" would have to read "B-5" as its amount and is
// dropped.
std::vector<Item> ParseLadderRewards(const std::string& cell) {
    std::vector<Item> items;
    std::size_t start = 0;
    // The loop may also run with start at the very end, which gives an empty piece. An empty cell
    // or a closing ";" thus passes without a warning.
    while (start <= cell.size()) {
        // When no ";" is left, find returns its largest value, and min turns that into the cell's
        // end.
        const std::size_t end = std::min(cell.find(';', start), cell.size());
        const std::string_view part(cell.data() + start, end - start);
        const std::size_t dash = part.find('-');
        int amount = 0;
        if (dash != std::string_view::npos && ParseAmount(part.substr(dash + 1), amount)) {
            Item item;
            item.itemId = std::string(part.substr(0, dash));
            item.number = static_cast<float>(amount);
            items.push_back(std::move(item));
        } else if (!part.empty()) {
            Engine::LogWarning(Engine::LogChannel::General,
                               "a twisted-realm reward '{}' is unreadable", part);
        }
        start = end + 1;
    }
    return items;
}

// Boss levels in ladder order, so index i here is rung i of GetTwistedBossRewards. Each rung holds
// exactly one level, which makes begin() valid.
std::vector<int> LadderLevels() {
    std::vector<int> levels;
    for (const auto& rung : GuildBossBattleHandler::GetTwistedBossRewards())
        levels.push_back(rung.begin()->first);
    return levels;
}

}  // namespace

// ---- Fight state --------------------------------------------------------------------------

Engine::Signal<int>& GuildBossBattleHandler::OnFuryLevelChanged() {
    // Created on first use, so a listener may connect before any fight has been prepared.
    static Engine::Signal<int> signal;
    return signal;
}

Engine::Signal<int>& GuildBossBattleHandler::OnCurHealthMilestoneChanged() {
    static Engine::Signal<int> signal;
    return signal;
}

Engine::Signal<BossStatus>& GuildBossBattleHandler::OnEnableChest() {
    static Engine::Signal<BossStatus> signal;
    return signal;
}

Engine::Signal<const DicItem&, const Engine::Sprite*, const BossOnScreen&>&
GuildBossBattleHandler::OnDoActionDropReward() {
    static Engine::Signal<const DicItem&, const Engine::Sprite*, const BossOnScreen&> signal;
    return signal;
}

void GuildBossBattleHandler::PrepareBattle(BattleState battleState) {
    currentBossStatus = GetBossStatus(battleState);
    curHealthMilestone = 0;
    furyLevel = 0;
    // Must be zero before UpdateMaxHealth, which copies it into lastMaxHealth; otherwise the first
    // segment would start at the bound of the previous fight.
    maxHealth = 0;
    curHealth = 0;
    totalDamage = 0;
    UpdateMaxHealth();
    UpdateHealthPercent();
    // The signals go out last, so a listener that reads the static values finds the new fight
    // complete.
    OnFuryLevelChanged().Emit(furyLevel);
    OnCurHealthMilestoneChanged().Emit(curHealthMilestone);
    OnEnableChest().Emit(currentBossStatus);
}

void GuildBossBattleHandler::AddDamageTaken(float amount) {
    // The fraction is dropped: a hit of 10.9 counts as 10, and one below 1 adds nothing.
    const int hit = Engine::TruncateToInt(amount);
    curHealth += hit;
    totalDamage += hit;
    // One hit raises the fury by one level at most; later hits raise the rest one by one.
    if (CanIncreaseFury(curHealth, furyLevel)) {
        ++furyLevel;
        OnFuryLevelChanged().Emit(furyLevel);
    }
    // With bounds 100, 200 and 500, a total of 250 at milestone 0 skips 200 and goes to milestone
    // 2. The segment then runs from 100, the bound just left, to 500, and the bar shows (250 -
    // 100) / 400 = 0.375.
    if (curHealth >= maxHealth) {
        int milestone = curHealthMilestone;
        if (TryFindMilestone(curHealthMilestone, static_cast<float>(curHealth), milestone)) {
            curHealthMilestone = milestone;
            // Needs the new milestone in place, and must come before the signal so that listeners
            // read the new bound.
            UpdateMaxHealth();
            OnCurHealthMilestoneChanged().Emit(curHealthMilestone);
        } else {
            // Past the last milestone the last segment empties and fills again.
            curHealth = lastMaxHealth;
        }
    }
    UpdateHealthPercent();
}

std::string GuildBossBattleHandler::HealthBarString() {
    return Engine::FormatNumber(curHealth, "N0") + "/" + Engine::FormatNumber(maxHealth, "N0");
}

int GuildBossBattleHandler::GetMaxHealth(int healthMilestone) {
    return GetMaxHealth(currentBossStatus, healthMilestone);
}

// Goes from milestone to chest row, from its boss level to the reward row, and returns that row's
// damage. A milestone out of range or a row missing on the way gives 0.
int GuildBossBattleHandler::GetMaxHealth(BossStatus bossStatus, int healthMilestone) {
    const auto& chests = GuildBossChestConfig();
    if (healthMilestone < 0 || healthMilestone >= static_cast<int>(chests.size())) return 0;
    const auto& chest = chests[static_cast<std::size_t>(healthMilestone)];
    if (!chest) return 0;
    const auto* row = GuildRewardConfigRef(bossStatus).Find(chest->bossLevel);
    return row != nullptr && *row ? (*row)->dmg : 0;
}

bool GuildBossBattleHandler::TryFindMilestone(int startMilestone, float curHealth, int& milestone) {
    return TryFindMilestone(currentBossStatus, startMilestone, curHealth, milestone);
}

// Looks only at milestones after startMilestone and takes the first whose bound is at least
// curHealth, so one large hit can skip several. On failure it writes startMilestone back, so the
// output is set either way.
bool GuildBossBattleHandler::TryFindMilestone(BossStatus bossStatus, int startMilestone,
                                              float curHealth, int& milestone) {
    const int count = static_cast<int>(GuildBossChestConfig().size());
    for (int candidate = startMilestone + 1; candidate < count; ++candidate) {
        if (static_cast<float>(GetMaxHealth(bossStatus, candidate)) >= curHealth) {
            milestone = candidate;
            return true;
        }
    }
    milestone = startMilestone;
    return false;
}

void GuildBossBattleHandler::UpdateMaxHealth() {
    // The old bound has to be saved before it is overwritten, as it becomes the start of the new
    // segment.
    lastMaxHealth = maxHealth;
    maxHealth = GetMaxHealth(curHealthMilestone);
}

// The share of the current segment only: 150 between the bounds 100 and 200 gives 0.5.
void GuildBossBattleHandler::UpdateHealthPercent() {
    const int width = maxHealth - lastMaxHealth;
    // A segment without width (no chests, a chest level without a row) shows as full.
    healthPercent = width == 0
                        ? 1.0F
                        : static_cast<float>(curHealth - lastMaxHealth) / static_cast<float>(width);
}

// Level n is tested against row n, so the step from 0 to 1 needs the damage of the first row. Once
// the level equals the number of rows it cannot rise further, and an empty row also stops it.
bool GuildBossBattleHandler::CanIncreaseFury(std::int64_t curHealth, int curFuryLevel) {
    const auto& rows = GuildRewardConfig(currentBossStatus);
    if (curFuryLevel < 0 || curFuryLevel >= static_cast<int>(rows.size())) return false;
    const auto& row = rows[static_cast<std::size_t>(curFuryLevel)];
    return row && curHealth >= row->dmg;
}

std::string GuildBossBattleHandler::GetChestSpriteName(int milestone) {
    const auto& chests = GuildBossChestConfig();
    if (milestone < 0 || milestone >= static_cast<int>(chests.size())) return {};
    const auto& chest = chests[static_cast<std::size_t>(milestone)];
    return chest ? chest->chestId : std::string();
}

// A milestone without a chest name gives null, and no sprite is looked up.
const Engine::Sprite* GuildBossBattleHandler::GetChestSprite(int milestone) {
    const std::string name = GetChestSpriteName(milestone);
    return name.empty() ? nullptr : InternalResourceManager::LoadSprite(name);
}

void GuildBossBattleHandler::DoActionDropReward(const ActionDropReward& action,
                                                BossOnScreen bossOnScreen) {
    // With nobody listening there is no need to fetch the sprite.
    if (OnDoActionDropReward().Size() == 0) return;
    // Stands in for an action without rewards. Listeners are still called, so a chest can be
    // thrown with no currency change.
    static const DicItem none;
    OnDoActionDropReward().Emit(action.Rewards ? *action.Rewards : none,
                                GetChestSprite(curHealthMilestone), bossOnScreen);
}

// ---- Configuration ------------------------------------------------------------------------

const std::vector<Ref<Velkar::GuildBossChestConfig>>&
GuildBossBattleHandler::GuildBossChestConfig() {
    const ConfigAll* config = Config();
    return config ? config->GuildBossChestConfig
                  : Empty<std::vector<Ref<Velkar::GuildBossChestConfig>>>();
}

const std::vector<Ref<DungeonRewardConfig>>& GuildBossBattleHandler::GuildRewardConfig(
    BossStatus bossStatus) {
    const ConfigAll* config = Config();
    if (!config) return Empty<std::vector<Ref<DungeonRewardConfig>>>();
    // Any status other than the two named here uses the solo table.
    switch (bossStatus) {
        case BossStatus::TeamBoss:
            return config->GuildTeamBossRewardConfig;
        case BossStatus::TwistedRealm:
            return config->GuildTwistedBossRewardConfig;
        default:
            return config->GuildSoloBossRewardConfig;
    }
}

// The same choice as GuildRewardConfig, but for tables searched by boss level; GetMaxHealth uses
// these, while CanIncreaseFury goes by position in the list.
const OrderedMap<int, Ref<DungeonRewardConfig>>& GuildBossBattleHandler::GuildRewardConfigRef(
    BossStatus bossStatus) {
    const ConfigAll* config = Config();
    if (!config) return Empty<OrderedMap<int, Ref<DungeonRewardConfig>>>();
    switch (bossStatus) {
        case BossStatus::TeamBoss:
            return config->GuildTeamBossRewardConfigRef;
        case BossStatus::TwistedRealm:
            return config->GuildTwistedBossRewardConfigRef;
        default:
            return config->GuildSoloBossRewardConfigRef;
    }
}

namespace {

// Reads the status from the running battle instead of currentBossStatus. Outside the three boss
// battles it throws, where GetBossStatus would warn and answer SoloBoss; a missing core counts as
// idle and throws too.
BossStatus CoreBossStatus() {
    const CoreManager* core = CoreManager::TryInstance();
    const BattleState state = core ? core->CurrentBattleState() : BattleState::IdleLoop;
    if (state != BattleState::GuildSoloBoss && state != BattleState::GuildTeamBoss &&
        state != BattleState::TwistedBoss)
        throw std::logic_error("Unsupported battle state.");
    return GuildBossBattleHandler::GetBossStatus(state);
}

}  // namespace

const std::vector<Ref<DungeonRewardConfig>>& GuildBossBattleHandler::GetDungeonRewardConfig() {
    return GuildRewardConfig(CoreBossStatus());
}

const OrderedMap<int, Ref<DungeonRewardConfig>>&
GuildBossBattleHandler::GetDungeonRewardConfigRef() {
    return GuildRewardConfigRef(CoreBossStatus());
}

// An unknown state is logged and treated as a solo boss, so callers get a usable status in every
// case.
BossStatus GuildBossBattleHandler::GetBossStatus(BattleState battleState) {
    switch (battleState) {
        case BattleState::TwistedBoss:
            return BossStatus::TwistedRealm;
        case BattleState::GuildTeamBoss:
            return BossStatus::TeamBoss;
        case BattleState::GuildSoloBoss:
            return BossStatus::SoloBoss;
        default:
            Engine::LogWarning(Engine::LogChannel::Battle, "Unhandled BattleState: {}",
                               Engine::EnumName(battleState));
            return BossStatus::SoloBoss;
    }
}

// Reverses GetBossStatus for the three boss states.
BattleState GuildBossBattleHandler::GetBattleState(BossStatus status) {
    switch (status) {
        case BossStatus::TwistedRealm:
            return BattleState::TwistedBoss;
        case BossStatus::TeamBoss:
            return BattleState::GuildTeamBoss;
        default:
            return BattleState::GuildSoloBoss;
    }
}

// ---- Tickets and times --------------------------------------------------------------------

int GuildBossBattleHandler::GetCurrentUsedTicket(BossStatus bossStatus) {
    const GuildData* guild = SavedGuild();
    if (!guild) return 0;
    switch (bossStatus) {
        case BossStatus::TeamBoss:
            return guild->teamBossTicket;
        case BossStatus::TwistedRealm:
            return guild->twistedBossTicket;
        default:
            return guild->soloBossTicket;
    }
}

void GuildBossBattleHandler::SetCurrentUsedTicket(BossStatus bossStatus, int used) {
    GuildData* guild = SavedGuild();
    // Without guild data there is nowhere to store the count, and the call does nothing.
    if (!guild) return;
    switch (bossStatus) {
        case BossStatus::TeamBoss:
            guild->teamBossTicket = used;
            return;
        case BossStatus::TwistedRealm:
            guild->twistedBossTicket = used;
            return;
        default:
            guild->soloBossTicket = used;
            return;
    }
}

// The allowance depends on the VIP level, taken as 0 when the save has no progress. Zero tickets
// are reported when the configuration, the save or the row is missing.
int GuildBossBattleHandler::GetMaxTicket(BossStatus bossStatus) {
    const ConfigAll* config = Config();
    const User* save = BattleData::TrySave();
    if (!config || !save) return 0;
    const int vip = save->progress ? save->progress->currentLevelVip : 0;
    // A VIP level past the table keeps the allowance of its last row.
    const auto& rows = config->VipConfig;
    // Has to come before the clamp, whose upper limit would be -1 for an empty table, below its
    // lower limit of 0.
    if (rows.empty()) return 0;
    // With 10 rows, level 12 uses row 9 and a negative level uses row 0.
    const auto& row =
        rows[static_cast<std::size_t>(std::clamp(vip, 0, static_cast<int>(rows.size()) - 1))];
    if (!row) return 0;
    switch (bossStatus) {
        case BossStatus::TeamBoss:
            return row->guildTeamBossTicket;
        case BossStatus::TwistedRealm:
            return row->guildTwistedBossTicket;
        default:
            return row->guildSoloBossTicket;
    }
}

// The team boss time comes from the guild manager's information on the player's guild, the other
// two from the save. 0 means that the source is not there.
std::int64_t GuildBossBattleHandler::GetResetBossTime(BossStatus bossStatus) {
    switch (bossStatus) {
        case BossStatus::TeamBoss: {
            const auto* guild = GuildManager::TryInstance();
            const auto info = guild ? guild->MyGuildInfo() : nullptr;
            return info ? info->endTeamBossTime : 0;
        }
        case BossStatus::TwistedRealm: {
            const GuildData* saved = SavedGuild();
            return saved ? saved->nextTwistedBossResetTime : 0;
        }
        default: {
            const GuildData* saved = SavedGuild();
            return saved ? saved->resetSoloBossTime : 0;
        }
    }
}

// ---- Saved boss records -------------------------------------------------------------------

Ref<DungeonDamageRecord> GuildBossBattleHandler::GetGuildBossData(GuildData& guildData,
                                                                  BossStatus bossStatus) {
    // A missing solo or team record is created inside guildData, so what the caller writes to it
    // is kept there.
    switch (bossStatus) {
        case BossStatus::TwistedRealm:
            return GetCurrentDataOfTwistedBoss(guildData);
        case BossStatus::TeamBoss:
            if (!guildData.teamBoss) guildData.teamBoss = Engine::MakeRef<DungeonDamageRecord>();
            return guildData.teamBoss;
        default:
            if (!guildData.soloBoss) guildData.soloBoss = Engine::MakeRef<DungeonDamageRecord>();
            return guildData.soloBoss;
    }
}

// Never returns null. When no record matches the current boss, the fresh one is not added to
// guildData: it serves for reading defaults, and changes to it are not kept.
Ref<DungeonDamageRecord> GuildBossBattleHandler::GetCurrentDataOfTwistedBoss(GuildData& guildData) {
    for (const auto& record : guildData.twistedBosses) {
        if (record && record->bossId == guildData.currentTwistedBoss) return record;
    }
    return Engine::MakeRef<DungeonDamageRecord>();
}

// Returns a copy and creates no record; without one the formation is empty. States other than the
// twisted and team boss read the solo record.
std::vector<std::string> GuildBossBattleHandler::GetFormationByBattleState(BattleState battleState,
                                                                           GuildData& guildData) {
    if (battleState == BattleState::TwistedBoss)
        return GetCurrentFormationsOfTwistedBoss(guildData);
    const Ref<DungeonDamageRecord>& record =
        battleState == BattleState::GuildTeamBoss ? guildData.teamBoss : guildData.soloBoss;
    return record ? record->formations : std::vector<std::string>();
}

std::vector<std::string> GuildBossBattleHandler::GetCurrentFormationsOfTwistedBoss(
    GuildData& guildData) {
    for (const auto& record : guildData.twistedBosses) {
        if (record && record->bossId == guildData.currentTwistedBoss) return record->formations;
    }
    return {};
}

// Writes to records that already exist for the current boss; if none matches, the formation is not
// stored.
void GuildBossBattleHandler::SetCurrentFormationForTwistedBoss(
    const std::vector<std::string>& newFormation, GuildData& guildData) {
    for (const auto& record : guildData.twistedBosses) {
        if (record && record->bossId == guildData.currentTwistedBoss)
            record->formations = newFormation;
    }
}

std::string GuildBossBattleHandler::GetBossIDForTwistedReal() {
    const GuildData* guild = SavedGuild();
    return guild ? guild->currentTwistedBoss : std::string();
}

// ---- Twisted-realm ladder -----------------------------------------------------------------

std::vector<GuildBossBattleHandler::TwistedRung> GuildBossBattleHandler::GetTwistedBossRewards() {
    std::vector<TwistedRung> ladder;
    for (const auto& row : GuildRewardConfig(BossStatus::TwistedRealm)) {
        if (!row || row->rewardDungeon.empty()) continue;
        TwistedRung rung;
        rung[row->bossLevel][std::to_string(row->dmg)] = ParseLadderRewards(row->rewardDungeon);
        ladder.push_back(std::move(rung));
    }
    return ladder;
}

int GuildBossBattleHandler::GetMaximumOfRank() {
    return static_cast<int>(GetTwistedBossRewards().size());
}

// Ranks start at 1. With levels 1, 5 and 10, a levelReward of 7 falls back to level 5, which is
// rank 2. A levelReward of 0 stands for nothing reached and gives rank 0 unless the ladder has a
// level 0.
int GuildBossBattleHandler::GetCurrentRankForTwistedBoss(int levelReward) {
    const std::vector<int> levels = LadderLevels();
    if (levels.empty()) return 0;
    const int level = FindLessNearestOrEqual(levels, levelReward);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i] == level) return static_cast<int>(i) + 1;
    }
    return 0;
}

// Damage still missing for the next rung: a threshold of 500 with 350 dealt gives 150. With no
// higher level on the ladder the answer is -1.
std::int64_t GuildBossBattleHandler::GetNextMileStoneToReachNewLevel(int levelReward) {
    const std::vector<int> levels = LadderLevels();
    const int next = FindNextLargerNumber(levels, levelReward);
    if (next == -1) return -1;
    for (const auto& rung : GetTwistedBossRewards()) {
        if (rung.begin()->first != next) continue;
        const std::string& threshold = rung.begin()->second.begin()->first;
        std::int64_t value = 0;
        // The text was written from a number by GetTwistedBossRewards, so it reads back in full.
        std::from_chars(threshold.data(), threshold.data() + threshold.size(), value);
        GuildData* guild = SavedGuild();
        const std::int64_t damage = guild ? GetCurrentDataOfTwistedBoss(*guild)->damage : 0;
        return value - damage;
    }
    return -1;
}

GuildBossBattleHandler::TwistedStanding GuildBossBattleHandler::GetTwistedStanding(
    GuildData& guildData) {
    TwistedStanding standing;
    const Ref<DungeonDamageRecord> boss = GetCurrentDataOfTwistedBoss(guildData);
    const int rank = GetCurrentRankForTwistedBoss(boss->levelReward);
    // On a ladder of three, rank 2 leads to 3, and rank 3 stays at 3. An empty ladder gives 0 on
    // both sides and stays at 0.
    standing.nextRank = rank == GetMaximumOfRank() ? rank : rank + 1;
    const std::int64_t next = GetNextMileStoneToReachNewLevel(boss->levelReward);
    // Damage beyond the threshold makes the difference negative, which is shown as 0. At the top
    // of the ladder the text keeps its default.
    if (next != -1) standing.nextDamageMilestone = FormatDamage(std::max<std::int64_t>(next, 0));
    return standing;
}

// The numbers must be in ascending order, because the search stops at the first one above the
// target. A target below them all gives the first number: 3 among 5 and 10 gives 5. Target 0 is
// answered with 0 whatever the list holds.
int GuildBossBattleHandler::FindLessNearestOrEqual(const std::vector<int>& numbers, int target) {
    if (target == 0 || numbers.empty()) return 0;
    int answer = numbers.front();
    for (const int number : numbers) {
        if (number > target) break;
        answer = number;
    }
    return answer;
}

// Works in any order: among 10, 5 and 20 the target 7 gives 10. When nothing is larger the answer
// is -1, so the numbers themselves should not be negative.
int GuildBossBattleHandler::FindNextLargerNumber(const std::vector<int>& numbers, int target) {
    int best = -1;
    for (const int number : numbers) {
        if (number > target && (best == -1 || number < best)) best = number;
    }
    return best;
}

// Groups the digits from 1000 upward, so 999 stays "999" and 1234567 becomes "1,234,567".
std::string GuildBossBattleHandler::FormatDamage(std::int64_t number) {
    if (number < 1000) return std::to_string(number);
    return Engine::FormatText("{0:#,##0}", number);
}

}  // namespace Velkar

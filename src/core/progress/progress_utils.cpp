/*
 * Answers questions about campaign stages, hero stars and levels and inventory room, and works out
 * idle rewards, from the held save and the config tables. The reward calculators share one path:
 * they take the idle period and the stage's rewards summed by id, multiply by the periods passed
 * and the VIP rate, and some then add chests. They differ in how they round, in whether part of a
 * period counts and in which chests they pay, so one can't stand in for another. Results are
 * returned as new amounts and the save is not written.
 */
#include "core/progress/progress_utils.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/values/number.h"
#include "records/boot/account_save.h"
#include "records/campaign/campaign_config.h"
#include "records/campaign/campaign_save.h"
#include "records/core/compact_text.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/modes/modes_save.h"
#include "records/shop/vip_config.h"

namespace Velkar::Utilities {

namespace {

// A formation may hold this id, but its card is built on the spot instead of being looked up among
// the hero cards.
constexpr std::string_view mainCharacterId = "main00";
constexpr int starsShownPlain = 10;
constexpr int extraStarMarks = 5;

const ConfigAll& Config() {
    return GameData::Config();
}

// First by position in the table, so the rows must stand in campaign order.
const WorldMapConfig& FirstStage() {
    const auto& stages = Config().WorldMapConfig;
    if (stages.empty()) throw std::out_of_range("the campaign has no stages");
    return *stages.front();
}

const WorldMapConfig& StageRow(int areaStage) {
    return *Config().WorldMapConfigRef.At(areaStage);
}

// The VIP level is used as a position, so the rows must run in order from level 0. With ten rows,
// levels 0 to 9 work and 10 throws. A save without progress counts as level 0.
const VipConfig& PlayerVip() {
    const int vip = GameData::Save().progress ? GameData::Save().progress->currentLevelVip : 0;
    const auto& rows = Config().VipConfig;
    if (vip < 0 || static_cast<size_t>(vip) >= rows.size()) {
        throw std::out_of_range(fmt::format("no VIP row for level {}", vip));
    }
    return *rows[static_cast<size_t>(vip)];
}

// An id not seen yet starts from 0, so repeated ids add up.
void Add(Amounts& amounts, const std::string& id, float value) {
    amounts[id] += value;
}

// Stage rewards summed by id in first-seen order.
Amounts StageRewards(int areaStage) {
    Amounts rewards;
    for (const Item& item : StageRow(areaStage).idleReward) {
        // Entries without an id are dropped; two entries of one id with 5 and 3 become a single 8.
        if (!item.itemId.empty()) Add(rewards, item.itemId, item.number);
    }
    return rewards;
}

// Cuts towards zero, so 2.9 gives 2.
float WholePart(float value) {
    return std::trunc(value);
}

}  // namespace

// The quotient is the area and the remainder the stage. Were stagesPerAreaId 1000, for example,
// 2005 would give area 2 and stage 5.
void SplitAreaStage(int idMapConfig, int& area, int& stage) {
    area = idMapConfig / stagesPerAreaId;
    stage = idMapConfig % stagesPerAreaId;
}

std::string AreaStageToString(int areaStage) {
    int area = 0;
    int stage = 0;
    SplitAreaStage(areaStage, area, stage);
    return fmt::format("{}-{}", area, stage);
}

// The last row of the table decides, not the highest id.
bool IsLastAreaStage(int areaStage) {
    const auto& stages = Config().WorldMapConfig;
    if (stages.empty()) throw std::out_of_range("the campaign has no stages");
    return stages.back()->id == areaStage;
}

// A negative id gives the first stage and the last stage gives itself. Otherwise the next id is
// tried, then stage 1 of the next area. With 1000 ids to an area and 1040 closing area 1, 1041 is
// not found and 2001 is tried. The answer is -1 when neither exists.
int GetNextAreaStage(int areaStage) {
    if (areaStage < 0) return FirstStage().id;
    if (IsLastAreaStage(areaStage)) return areaStage;
    const auto& index = Config().WorldMapConfigRef;
    if (index.Contains(areaStage + 1)) return areaStage + 1;
    const int nextArea = areaStage / stagesPerAreaId * stagesPerAreaId + stagesPerAreaId + 1;
    return index.Contains(nextArea) ? nextArea : -1;
}

// Steps back by row position, so it crosses from the first stage of an area to the last of the one
// before. The first stage, and an id not in the table, both give the first stage.
int GetPreviousStage(int areaStage) {
    const auto& stages = Config().WorldMapConfig;
    if (areaStage < 1) return FirstStage().id;
    const int at = GetIndexMap(areaStage);
    if (at <= 0) return FirstStage().id;
    return stages[static_cast<size_t>(at - 1)]->id;
}

// Searches from the front on each call; -1 means no such stage, while 0 is the first one.
int GetIndexMap(int areaStage) {
    const auto& stages = Config().WorldMapConfig;
    for (size_t i = 0; i < stages.size(); ++i) {
        if (stages[i]->id == areaStage) return static_cast<int>(i);
    }
    return -1;
}

// Dividing by stagesPerAreaId drops the stage part, so rows of one area compare equal. An area
// without rows gives 0.
int GetTotalStageInArea(int area) {
    const auto& stages = Config().WorldMapConfig;
    return static_cast<int>(std::count_if(stages.begin(), stages.end(), [&](const auto& row) {
        return row->id / stagesPerAreaId == area;
    }));
}

bool CheckInListLevelWorld(int level) {
    // True for 10, 30, 50 and so on in steps of 20 up to 250, and for 300.
    return level == 300 || (level >= 10 && level <= 250 && (level - 10) % 20 == 0);
}

bool CheckInListLevelStateTracking(int level) {
    int area = 0;
    int stage = 0;
    SplitAreaStage(level, area, stage);
    // Tested first because areas 1 and 2 lie in neither range below.
    if (level == 1005 || level == 1010 || level == 2010 || level == 2020) return true;
    // The two ranges mark different stages: stage 20 counts in area 18 but not in area 19, where
    // 15, 30 and 60 do.
    if (area >= 3 && area <= 18) return stage == 10 || stage == 20 || stage == 30;
    if (area >= 19 && area <= 50) return stage == 15 || stage == 30 || stage == 60;
    return false;
}

// The stage after the current one is open too: with 1004 current and 1005 in the table, 1005
// passes and 1006 does not. A save without `lb` is judged as being at stage 0.
bool CheckUnlockStage(int areaStage) {
    const auto& save = GameData::Save();
    const int current = save.lb ? save.lb->currentAreaStage : 0;
    return GetNextAreaStage(current) >= areaStage;
}

// A feature without a row counts as locked and is logged. Its `require` is compared as a stage id.
bool CheckUnlockFeature(std::string_view feature) {
    const auto* row = Config().UnlockConfigRef.Find(std::string(feature));
    if (!row) {
        Engine::LogError(Engine::LogChannel::General, "Key not exits {}", feature);
        return false;
    }
    return CheckUnlockStage((*row)->require);
}

// Only the first letter counts, in upper case. An unknown letter is logged and treated as the
// lowest rarity, while an empty id throws because it has no first letter.
int GetRarityLevelByCharacterId(std::string_view characterId) {
    if (characterId.empty()) throw std::invalid_argument("a hero id is empty");
    switch (characterId.front()) {
        case 'C':
            return 1;
        case 'E':
            return 2;
        case 'L':
            return 3;
        default:
            Engine::LogError(Engine::LogChannel::General, "No rarity matched: {}", characterId);
            return 1;
    }
}

// Rarity 1 is the first row, so the rows must be in rarity order. A level outside the table gives
// 1 instead of failing.
int GetMaxStarByRarity(int rarityLevel) {
    const auto& rows = Config().StarLimit;
    if (rarityLevel <= 0 || static_cast<size_t>(rarityLevel) > rows.size()) return 1;
    return rows[static_cast<size_t>(rarityLevel - 1)]->maxStar;
}

int GetMinStarByRarity(int rarityLevel) {
    const auto& rows = Config().StarLimit;
    if (rarityLevel <= 0 || static_cast<size_t>(rarityLevel) > rows.size()) return 1;
    return rows[static_cast<size_t>(rarityLevel - 1)]->minStar;
}

int GetMaxCharacterStar(std::string_view characterId) {
    return GetMaxStarByRarity(GetRarityLevelByCharacterId(characterId));
}

int GetMinCharacterStar(std::string_view characterId) {
    return GetMinStarByRarity(GetRarityLevelByCharacterId(characterId));
}

namespace {
// Turns the enum into the same 1 to 3 that the id letters give, so both kinds of overload read the
// same rows. Unlike an unknown letter, an unknown enum value throws.
int RarityLevel(RarityCharacter rarity) {
    switch (rarity) {
        case RarityCharacter::Common:
            return 1;
        case RarityCharacter::Elite:
            return 2;
        case RarityCharacter::Legendary:
            return 3;
        default:
            throw std::out_of_range("rarity");
    }
}
}  // namespace

int GetMaxCharacterStar(RarityCharacter rarity) {
    return GetMaxStarByRarity(RarityLevel(rarity));
}

int GetMinCharacterStar(RarityCharacter rarity) {
    return GetMinStarByRarity(RarityLevel(rarity));
}

// Star 1 is the first row; a star below 1 or past the table gives level 1, not the highest limit.
int GetLevelLimitByStar(int star) {
    const auto& rows = Config().LevelLimit;
    if (star <= 0 || static_cast<size_t>(star) > rows.size()) return 1;
    return rows[static_cast<size_t>(star - 1)]->maxLevel;
}

// Each LevelLimit row stands for one star, so adding a row raises the highest star.
int GetMaxStar() {
    return static_cast<int>(Config().LevelLimit.size());
}

// Goes from the id to its rarity, to that rarity's highest star, to that star's level limit.
int GetMaxLevelByCharacterId(std::string_view characterId) {
    return GetLevelLimitByStar(GetMaxCharacterStar(characterId));
}

// Marks beyond the tenth star, five at most: 8 stars give 0, 12 give 2 and 17 give 5.
int FixNumberStarView(int star) {
    return std::clamp(star - starsShownPlain, 0, extraStarMarks);
}

int CurrentMaxSlotChar() {
    const auto& save = GameData::Save();
    return save.inventory ? save.inventory->maxSlotChar : 0;
}

// Filling the last slot is allowed: with 48 cards and 50 slots, 2 more fit and 3 do not. Without
// an inventory there are no slots, so adding one is refused.
bool CanAddMoreCharacter(int addValue) {
    const auto& save = GameData::Save();
    const auto owned = save.inventory ? static_cast<int>(save.inventory->characterCards.Size()) : 0;
    return owned + addValue <= CurrentMaxSlotChar();
}

// The limit comes from the gameplay config, not from the player's inventory as it does for heroes;
// without that config it is 0.
bool CanAddMoreEquipment(int addValue) {
    const auto& save = GameData::Save();
    const auto owned = save.inventory ? static_cast<int>(save.inventory->equipmentCards.Size()) : 0;
    const auto& gameplay = Config().GameplayConfig;
    return owned + addValue <= (gameplay ? gameplay->defaultLimitEquip : 0);
}

// Adds what the levels below `level` needed to the progress in the current one. If levels 1 and 2
// need 100 and 200, level 3 with 50 gives 350. Stopping at the first row not below `level` relies
// on ascending rows.
std::int64_t GetTotalExpReceived(int level, std::int64_t currentExp) {
    std::int64_t total = currentExp;
    for (const auto& row : Config().AccountConfig) {
        if (row->level >= level) break;
        total += row->expNeed;
    }
    return total;
}

std::string GetHeroTrialId() {
    const auto* save = GameData::TrySave();
    return save && save->heroTrial ? save->heroTrial->followerId : std::string();
}

std::vector<Engine::Ref<InventoryCharacterCard>> GetListCardPrizeHuntFormation() {
    std::vector<Engine::Ref<InventoryCharacterCard>> cards;
    const auto* save = GameData::TrySave();
    if (!save || !save->prizeHunt) return cards;
    for (const auto& id : save->prizeHunt->attackFormation) {
        if (id.empty()) {
            // An empty place gets an empty card, so that each card keeps the position of its id in
            // the formation.
            cards.emplace_back();
        } else if (id == mainCharacterId) {
            // A new card, so changes to it do not reach the save. It has the saved main
            // character's level, or 1 without one, and always the highest star.
            auto card = Engine::MakeRef<InventoryCharacterCard>();
            card->characterId = std::string(mainCharacterId);
            card->level = save->inventory && save->inventory->mainCharacter
                              ? save->inventory->mainCharacter->level
                              : 1;
            card->star = GetMaxStar();
            cards.push_back(card);
        } else {
            cards.push_back(save->inventory->characterCards.At(id));
        }
    }
    return cards;
}

namespace {

// `known` tells a currency whose rate is 0 from an id that has no rate, as both return 0.
float CurrencyRate(const VipConfig& vip, std::string_view id, bool& known) {
    known = true;
    if (id == "CUR1") return vip.idleMetalShard;
    if (id == "CUR2") return vip.idleShinyOre;
    if (id == "CUR3") return vip.idleExp;
    if (id == "CUR6") return vip.idlePowerEssence;
    known = false;
    return 0;
}

// The chests of a stage that give fixed currencies and are due after `elapsedMs`.
void AddFixedChests(Amounts& result, int areaStage, std::int64_t elapsedMs, const VipConfig& vip) {
    const auto& config = Config();
    const auto* row = config.IdleChestRewardConfigRef.Find(areaStage);
    const auto* save = GameData::TrySave();
    if (!row || !save || !save->progress || !save->progress->currentIdleReward) return;
    const std::string items = (*row)->item;
    // Empty entries are kept here, because an entry's position is matched with the chest slot of
    // the same position. Dropping them would shift every later chest.
    const auto entries = CompactText::Split(items, ";");
    const size_t n = std::min(entries.size(), save->progress->currentIdleReward->chests.size());
    for (size_t i = 0; i < n; ++i) {
        if (entries[i].empty()) continue;
        // Caught per entry, so a malformed one is logged and the others still pay.
        try {
            const auto parts = CompactText::SplitNonEmpty(entries[i], "-");
            if (parts.size() < 3)
                throw std::invalid_argument("a chest needs id, count and seconds");
            const auto count = Engine::ParseInt32(parts[1]);
            const auto seconds = Engine::ParseInt64(parts[2]);
            if (!count || !seconds) throw std::invalid_argument("a chest count is not a number");
            const std::int64_t dueMs = *seconds * 1000;
            // A chest pays nothing until its full time has passed. Refusing a due time of 0 also
            // protects the division below.
            if (elapsedMs < dueMs || dueMs <= 0) continue;
            const auto* chest = config.IdleRewardConfigRef.Find(std::string(parts[0]));
            if (!chest || (*chest)->type.find("no_random") == std::string::npos) continue;
            const std::string rewards = (*chest)->reward;
            for (const auto id : CompactText::SplitNonEmpty(rewards, ";")) {
                bool known = false;
                const float rate = CurrencyRate(vip, id, known);
                // Only logged: the rate is then 0, so the amount falls short of 1 and nothing is
                // added.
                if (!known) {
                    Engine::LogError(Engine::LogChannel::General, "no idle rate for {}", id);
                }
                // Grows with time past the due point instead of stopping at one payout. With a
                // rate of 10, a count of 2 and 3600 seconds due, 5400 seconds give 10 * 2 * 1.5 =
                // 30.
                const float gained = WholePart(rate * static_cast<float>(elapsedMs * *count) /
                                               static_cast<float>(dueMs));
                if (gained >= 1) Add(result, std::string(id), gained);
            }
        } catch (const std::exception& error) {
            Engine::LogError(Engine::LogChannel::General, "idle chest {}: {}", entries[i],
                             error.what());
        }
    }
}

// An idle amount of a currency with the VIP level's bonus rate; ore comes in whole pieces.
float WithVipIdleRate(const VipConfig& vip, const std::string& id, float amount) {
    if (id == "CUR1") return amount * vip.idleMetalShard;
    if (id == "CUR3") return amount * vip.idleExp;
    if (id == "CUR6") return amount * vip.idlePowerEssence;
    if (id == "CUR2") return WholePart(amount * vip.idleShinyOre);
    // An id without a VIP rate passes unchanged, where CurrencyRate would give 0.
    return amount;
}

// Gives 0 without a gameplay config, so callers must test it before they divide by it.
int IdlePeriod() {
    const auto& gameplay = Config().GameplayConfig;
    return gameplay ? gameplay->idleEveryTime : 0;
}

}  // namespace

Amounts CalculatorFastReward(int areaStage, int totalSeconds) {
    Amounts result;
    const VipConfig& vip = PlayerVip();
    const auto rewards = StageRewards(areaStage);
    const int period = IdlePeriod();
    if (period > 0) {
        // Integer division drops the unfinished period: 150 seconds at a period of 60 count as 2.
        // A reward of 5 at a rate of 1.5 then gives 15.
        const auto periods = static_cast<float>(totalSeconds / period);
        for (const auto& [id, amount] : rewards) {
            const float v = WithVipIdleRate(vip, id, periods * amount);
            if (v > 0) Add(result, id, v);
        }
    }
    // Chests go by the full time, not the whole periods, and are added even when the period is 0.
    // Widening before the multiplication keeps long times from overflowing an int.
    AddFixedChests(result, areaStage, static_cast<std::int64_t>(totalSeconds) * 1000, vip);
    return result;
}

// Counts whole periods as CalculatorFastReward does, but adds no chests and keeps ids whose amount
// is 0 in the result.
Amounts CalculatorRewardByTime(int areaStage, double totalSeconds) {
    Amounts result;
    const VipConfig& vip = PlayerVip();
    const int period = IdlePeriod();
    const float periods = period > 0 ? static_cast<float>(std::trunc(totalSeconds / period)) : 0;
    for (const auto& [id, amount] : StageRewards(areaStage))
        Add(result, id, WithVipIdleRate(vip, id, periods * amount));
    return result;
}

Amounts CalculatorRewardByTimeSecond(int areaStage, double totalSeconds) {
    Amounts result;
    const VipConfig& vip = PlayerVip();
    const int period = IdlePeriod();
    // Part of a period counts here: 90 seconds at a period of 60 are 1.5, so a reward of 5 at a
    // rate of 1.5 gives 11.25, cut to 11.
    const float periods = period > 0 ? static_cast<float>(totalSeconds / period) : 0;
    for (const auto& [id, amount] : StageRewards(areaStage)) {
        float v = periods * amount;
        bool known = false;
        const float rate = CurrencyRate(vip, id, known);
        // Currencies with a VIP rate are cut to whole numbers after the rate is applied. CUR5 is
        // cut without a rate, and other ids keep their fraction.
        if (known)
            v = WholePart(v * rate);
        else if (id == "CUR5")
            v = WholePart(v);
        Add(result, id, v);
    }
    return result;
}

Amounts GetIdleItemReward(int areaStage, double totalSeconds, const VipConfig& vip) {
    Amounts result;
    const auto* save = GameData::TrySave();
    if (save && save->progress && save->progress->currentIdleReward) {
        // Amounts left over in the save go in as they are, without periods or VIP rate.
        for (const auto& [id, amount] : save->progress->currentIdleReward->remainRewards) {
            Add(result, id, amount);
        }
    }
    const int period = IdlePeriod();
    const float periods = period > 0 ? static_cast<float>(std::trunc(totalSeconds / period)) : 0;
    for (const auto& [id, amount] : StageRewards(areaStage)) {
        bool known = false;
        const float rate = CurrencyRate(vip, id, known);
        // Only the newly earned part is cut, before it joins the leftovers: 0.5 left over and
        // 11.25 earned make 11.5.
        Add(result, id, known ? WholePart(periods * amount * rate) : periods * amount);
    }
    return result;
}

Amounts GetIdleChestEquipmentRewardFirstTime() {
    Amounts result;
    const auto& config = Config();
    if (!config.GameplayConfig) return result;
    const std::string equipment = config.GameplayConfig->defaultEquipment;
    for (const auto entry : CompactText::SplitNonEmpty(equipment, ";")) {
        // The id is the text before the first "-" and the rest is ignored. Without a "-", find
        // gives npos and substr takes the whole entry.
        const std::string id(entry.substr(0, entry.find('-')));
        if (config.EquipmentConfigP3Ref.Contains(id)) {
            Add(result, id, 1);
        } else {
            Engine::LogError(Engine::LogChannel::General, "no equipment {}", id);
        }
    }
    return result;
}

namespace {

// One chest slot timed by its own claim: fixed currencies pro rata, or `count` draws from the
// reward list. `pools` keeps the percentages per chest id, filled at that id's first draw.
void AddTimedChest(Amounts& result, std::string_view entry, const IdleChestReward& chest,
                   const VipConfig& vip,
                   Engine::OrderedMap<std::string, std::vector<float>>& pools) {
    const auto& config = Config();
    const auto parts = CompactText::SplitNonEmpty(entry, "-");
    if (parts.size() < 3) throw std::invalid_argument("a chest needs id, count and seconds");
    const auto count = Engine::ParseInt32(parts[1]);
    const auto seconds = Engine::ParseInt64(parts[2]);
    if (!count || !seconds) throw std::invalid_argument("a chest count is not a number");
    // Refused here because the due time is a divisor further down.
    if (*seconds == 0) {
        Engine::LogError(Engine::LogChannel::General, "idle chest {} has no duration", entry);
        return;
    }
    const std::int64_t dueMs = *seconds * 1000;
    // Measured from this chest's own claim by the server clock, while AddFixedChests takes one
    // elapsed time for all its chests.
    const std::int64_t elapsedMs = GameData::ServerUnixMsNow() - chest.claimedTime;
    if (elapsedMs < dueMs) return;
    const std::string id(parts[0]);
    const auto* row = config.IdleRewardConfigRef.Find(id);
    if (!row) {
        Engine::LogError(Engine::LogChannel::General, "no idle chest row {}", id);
        return;
    }
    const std::string rewards = (*row)->reward;
    const auto ids = CompactText::SplitNonEmpty(rewards, ";");
    if ((*row)->type.find("no_random") != std::string::npos) {
        for (const auto reward : ids) {
            bool known = false;
            const float rate = CurrencyRate(vip, reward, known);
            if (!known) {
                Engine::LogError(Engine::LogChannel::General, "no idle rate for {}", reward);
            }
            const float gained =
                rate * static_cast<float>(elapsedMs * *count) / static_cast<float>(dueMs);
            // The whole part only decides whether anything is paid; the fraction is then added
            // too. So 2.7 adds 2.7 and 0.9 adds nothing.
            if (WholePart(gained) >= 1) Add(result, std::string(reward), gained);
        }
        return;
    }
    Engine::OrderedMap<std::string, float> weights;
    // Every reward has the same weight, and an id listed twice still counts once.
    for (const auto reward : ids) weights[std::string(reward)] = 1;
    // A later chest of the same id goes on with the list already here instead of its own
    // nextRandomRates. The list is a copy, so draws do not touch the saved rates.
    if (!pools.Contains(id)) pools[id] = chest.nextRandomRates;
    for (int draw = 0; draw < *count; ++draw) {
        const auto picked = UserSaveUtilities::Random(weights, pools[id]);
        if (!picked || picked->empty()) {
            Engine::LogError(Engine::LogChannel::General, "idle chest {} drew nothing", id);
            // A draw that gives nothing still uses up one of the count.
            continue;
        }
        Add(result, *picked, 1);
    }
}

}  // namespace

Amounts GetIdleChestEquipmentReward(int areaStage) {
    Amounts result;
    const auto& config = Config();
    const auto* row = config.IdleChestRewardConfigRef.Find(areaStage);
    const auto* save = GameData::TrySave();
    if (!row || !save || !save->progress || !save->progress->currentIdleReward) return result;
    const VipConfig& vip = PlayerVip();
    const auto& chests = save->progress->currentIdleReward->chests;
    const std::string items = (*row)->item;
    const auto entries = CompactText::Split(items, ";");
    const size_t n = std::min(entries.size(), chests.size());
    // Shared by all chests of this call and dropped at its end.
    Engine::OrderedMap<std::string, std::vector<float>> pools;
    for (size_t i = 0; i < n; ++i) {
        // A slot needs both a config entry and a saved chest, because the chest holds the claim
        // time.
        if (entries[i].empty() || !chests[i]) continue;
        try {
            AddTimedChest(result, entries[i], *chests[i], vip, pools);
        } catch (const std::exception& error) {
            Engine::LogError(Engine::LogChannel::General, "idle chest {}: {}", entries[i],
                             error.what());
        }
    }
    return result;
}

Amounts GetIdleChestReward(int areaStage, double totalSeconds) {
    Amounts result = GetIdleItemReward(areaStage, totalSeconds, PlayerVip());
    const auto& idle = GameData::Save().progress->currentIdleReward;
    // Until the first claim the default equipment takes the place of the timed chests, however
    // much time has passed.
    const bool neverClaimed = !idle || idle->claimedNumber < 1;
    const Amounts chests = neverClaimed ? GetIdleChestEquipmentRewardFirstTime()
                                        : GetIdleChestEquipmentReward(areaStage);
    // An id that is both an idle item and a chest reward ends up as one sum.
    for (const auto& [id, amount] : chests) Add(result, id, amount);
    return result;
}

}  // namespace Velkar::Utilities

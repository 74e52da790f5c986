/*
 * Turns a hero's level, star, gear and account-wide bonuses into final stats, and those into one
 * power number for a hero, the owned heroes or a team. Account sources and team buffs go into a
 * flat and a percent list first; GetAllStats adds the gear to the same lists and applies both to
 * the base stats, and FormalCombatPower weighs the result. Intermediate values and owned powers
 * are memoised in one static Memos, which Current checks against the configuration and save in
 * use. It does not notice changes inside the same save, so HaveHeroChangePower or
 * ResetAllCombatPowerTeam has to follow them.
 */
#include "services/power/combat_power.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "core/text/number_format.h"
#include "engine/log/log.h"
#include "engine/text/format.h"
#include "engine/values/number.h"
#include "records/battle/battle_config.h"
#include "records/battle/team_records.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "services/battle_model/character_info.h"
#include "services/power/gear_bonus.h"

namespace Velkar {

namespace {

constexpr float kFarDistance = -1.0F;
constexpr std::string_view kTypeBonusHero = "Hero";
constexpr std::string_view kTypeBonusFaction = "Faction";

// One piece's bonus at one level. Flat values and fractions stay apart because GetAllStats applies
// the fractions to the base stat alone.
struct EquipmentBonus {
    BonusStatList plus;
    BonusStatList percent;
};

// Everything memoised for the run. Values derived from the configuration are dropped when the
// configuration in use is replaced; owned-hero powers also when the save is.
struct Memos {
    // The raw pointer tells whether another object is in use; the weak one catches a new object
    // allocated at the address of a freed one, where the raw pointers would compare equal.
    std::weak_ptr<const ConfigAll> config;
    const ConfigAll* configRaw = nullptr;
    std::weak_ptr<User> save;
    const User* saveRaw = nullptr;

    // Needed beside the map because a table without usable rows leaves the map empty, which would
    // otherwise look unbuilt on every call.
    bool levelFactorsBuilt = false;
    std::unordered_map<int, float> levelFactors;
    // Keyed by genId, while the next map is keyed by characterId: two owned copies of one hero
    // have separate powers here but share the simple one.
    std::unordered_map<std::string, std::int64_t> dictCharacterCombatPower;
    std::unordered_map<std::string, std::int64_t> dictSimpleCharacterCombatPower;
    // Plain and matched bonuses share this map; their keys differ by the suffix that
    // BuildKeyEquipmentWithCorrectTypeBonus appends.
    std::unordered_map<std::string, EquipmentBonus> dictEquipmentBonus;
    std::unordered_map<std::string, BonusStatList> dictCharacterStatTemp;

    void ClearConfigDerived() {
        levelFactorsBuilt = false;
        levelFactors.clear();
        dictSimpleCharacterCombatPower.clear();
        dictEquipmentBonus.clear();
        dictCharacterStatTemp.clear();
        // Owned powers go too, since they are computed from the same tables.
        dictCharacterCombatPower.clear();
    }
};

Memos& State() {
    static Memos memos;
    return memos;
}

// Checks that the memos belong to the configuration and save in use.
Memos& Current() {
    Memos& memos = State();
    const ConfigAll* config = GameData::TryConfig();
    // The null test before expired() matters: an empty weak pointer counts as expired, so without
    // it the memos would be cleared on each call made while there is no configuration.
    if (config != memos.configRaw || (config && memos.config.expired())) {
        memos.ClearConfigDerived();
        memos.config = GameData::SharedConfig();
        memos.configRaw = config;
    }
    const User* save = GameData::TrySave();
    if (save != memos.saveRaw || (save && memos.save.expired())) {
        // A replaced save drops only the owned powers; the other memos depend on the tables alone
        // and stay valid.
        memos.dictCharacterCombatPower.clear();
        memos.save = GameData::SaveRef().Shared();
        memos.saveRaw = save;
    }
    return memos;
}

const ConfigAll* Config() {
    return GameData::TryConfig();
}

// Gives null both for a missing key and for an entry that holds no row, so callers need a single
// test.
template <class IndexT, class Key>
auto Lookup(const IndexT& index, const Key& key) -> decltype(index.Find(key)->TryGet()) {
    const auto* found = index.Find(key);
    return found ? found->TryGet() : nullptr;
}

const FollowerCharacter* RowOf(const std::string& characterId) {
    const ConfigAll* config = Config();
    if (!config) return nullptr;
    return Lookup(config->FollowerCharacterRef, characterId);
}

// Integers of the level table, read leniently: blanks around and a sign allowed.
std::optional<int> LenientInt(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // std::from_chars accepts a leading minus but not a plus, so the plus is removed by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12a" gives nothing, and neither does an empty text or a
    // number that does not fit an int.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
    return value;
}

// Maps a level to the extra fraction applied on reaching it. Rows are written by assignment in
// table order, so where two rows cover the same level the later one wins.
const std::unordered_map<int, float>& LevelFactors() {
    Memos& memos = Current();
    if (memos.levelFactorsBuilt) return memos.levelFactors;
    // Set before the configuration is tested. Without one, the empty map counts as built until
    // Current sees a configuration arrive and clears the flag.
    memos.levelFactorsBuilt = true;
    const ConfigAll* config = Config();
    if (!config) return memos.levelFactors;
    for (const auto& row : config->MultiStatLevelUpConfig) {
        if (!row || row->type.empty()) continue;
        if (row->type == "Range") {
            std::vector<std::string_view> pieces;
            std::string_view rest = row->data;
            // Splits at every dash; on the last round find returns npos and substr takes the
            // remaining text. "10-12" gives two pieces and fills levels 10, 11 and 12, while a
            // range with a negative bound gives more than two and is skipped.
            for (auto dash = rest.find('-');; dash = rest.find('-')) {
                pieces.push_back(rest.substr(0, dash));
                if (dash == std::string_view::npos) break;
                rest.remove_prefix(dash + 1);
            }
            if (pieces.size() != 2) continue;
            const auto from = LenientInt(pieces[0]);
            const auto to = LenientInt(pieces[1]);
            if (!from || !to) continue;
            for (int level = *from; level <= *to; ++level)
                memos.levelFactors[level] = row->applyAddition;
        } else if (row->type == "Single") {
            if (const auto level = LenientInt(row->data))
                memos.levelFactors[*level] = row->applyAddition;
        }
    }
    return memos.levelFactors;
}

// Sums additionalIncrease over all rows up to this star and adds the baseMultiplier of the star's
// own row. If rows 1, 2 and 3 add 0, 0.1 and 0.2 and row 3 has a base of 1, star 3 gives 1.3.
// Without a configuration the factor is a neutral 1.
float StarMultiplier(int star) {
    const ConfigAll* config = Config();
    if (!config) return 1.0F;
    double increase = 0;
    for (const auto& row : config->LevelLimit) {
        if (row && row->star <= star) increase += row->additionalIncrease;
    }
    float base = 1.0F;
    if (const LevelLimit* own = Lookup(config->LevelLimitRef, star)) {
        base = own->baseMultiplier;
    } else if (!config->LevelLimit.empty() && config->LevelLimit.back() &&
               star > config->LevelLimit.back()->star) {
        // A star beyond the table keeps the last row's base. This relies on the last row having
        // the highest star, so the order of the table matters. A star that is merely missing lower
        // down keeps the base of 1.
        base = config->LevelLimit.back()->baseMultiplier;
    }
    return static_cast<float>(increase) + base;
}

// Adds every stat of `from` (its first entry per stat) into `into`.
void AddAll(BonusStatList& into, const BonusStatList& from) {
    for (StatType type : Utilities::AllStatType())
        Utilities::Get(into, type, 0).Value += StatValue(from, type);
}

// The bonus of a piece whose hero does not match it: listStats grown by level, with the percent
// list left empty. An unknown id is memoised as an empty bonus. The returned reference survives
// later insertions, because std::unordered_map does not move its elements, but not a clearing of
// the memos.
const EquipmentBonus& PlainEquipment(const std::string& equipmentId, int level) {
    Memos& memos = Current();
    const std::string key = CalculatorCombatPower::BuildKeyEquipment(equipmentId, level);
    if (const auto found = memos.dictEquipmentBonus.find(key);
        found != memos.dictEquipmentBonus.end())
        return found->second;
    EquipmentBonus bonus;
    const ConfigAll* config = Config();
    if (const EquipmentConfigP3* row =
            config ? Lookup(config->EquipmentConfigP3Ref, equipmentId) : nullptr) {
        CalculatorCombatPower::CalculatorBonusEquipmentByLevel(level, bonus.plus, row->listStats,
                                                               row->statPerLevel);
    }
    return memos.dictEquipmentBonus.emplace(key, std::move(bonus)).first->second;
}

// The bonus of a piece worn by the hero or race it is meant for. It starts from the plain bonus
// and adds the extras of the row's typeBonus; any other type leaves it equal to the plain one.
const EquipmentBonus& MatchedEquipment(const std::string& equipmentId, int level) {
    const EquipmentBonus& plain = PlainEquipment(equipmentId, level);
    Memos& memos = Current();
    const std::string key =
        CalculatorCombatPower::BuildKeyEquipmentWithCorrectTypeBonus(equipmentId, level);
    if (const auto found = memos.dictEquipmentBonus.find(key);
        found != memos.dictEquipmentBonus.end())
        return found->second;
    // Copied, so that the extras below do not end up in the memoised plain entry.
    EquipmentBonus bonus = plain;
    const ConfigAll* config = Config();
    if (const EquipmentConfigP3* row =
            config ? Lookup(config->EquipmentConfigP3Ref, equipmentId) : nullptr) {
        if (row->typeBonus == kTypeBonusFaction) {
            const float buff =
                config->GameplayConfig ? config->GameplayConfig->equipmentRaceBuff : 0;
            // The race buff works on the values before level growth. An attack of 100 that grows
            // by 0.1 a level is 200 at level 10; a buff of 0.3 then adds 30, not 60, for 230 in
            // all.
            for (const BonusStat& stat : row->listStats)
                Utilities::Get(bonus.plus, stat.Type, 0).Value += buff * stat.Value;
            AddAll(bonus.percent, row->multiStats);
        } else if (row->typeBonus == kTypeBonusHero) {
            AddAll(bonus.percent, row->multiStats);
        }
    }
    return memos.dictEquipmentBonus.emplace(key, std::move(bonus)).first->second;
}

struct Weights {
    float atk = 0;
    float hp = 0;
    float def = 0;
    float crit = 0;
};

// Without a configuration all weights are 0, so every power computed from them is 0 as well.
Weights PowerWeights() {
    const ConfigAll* config = Config();
    if (!config || !config->GameplayConfig) return {};
    const GameplayConfig& gameplay = *config->GameplayConfig;
    return {gameplay.atkCPModifier, gameplay.hpCPModifier, gameplay.defCPModifier,
            gameplay.critCPModifier};
}

// Crit damage and attack rate multiply the weighted attack, so they are worth more to a hero with
// high attack. With an attack weight of 2, an attack of 100 gives a = 200; a critDmg of 0.5 then
// adds 100 and a rate of 0.2 adds 40. The sum is built in single precision, so reordering the
// steps can change the last bits and with them the rounded power.
float WeightedSum(float atk, float hp, float def, float crit, float critDmg, float rate) {
    const Weights weights = PowerWeights();
    const float a = weights.atk * atk;
    float s = a + weights.hp * hp;
    s = s + weights.def * def;
    s = s + weights.crit * crit;
    s = a * critDmg + s;
    s = a * rate + s;
    return s;
}

// Runs up to three passes over the sources: for everyone, by reach and by race. A null `row` skips
// the last two, and `shared` false skips the first. Team power uses both forms, so that the part
// for everyone is added once and then copied to each hero.
void ApplyAdders(const BonusAdderList& adders, const FollowerCharacter* row, BonusStatList& plus,
                 BonusStatList& percent, bool shared) {
    if (shared) {
        for (const auto& adder : adders) {
            if (adder) adder->AddToTotal(plus, percent);
        }
    }
    if (!row) return;
    const RangeType range = RangeOfDistance(row->distanceAttack);
    for (const auto& adder : adders) {
        if (adder) adder->AddToTotalWithRange(range, plus, percent);
    }
    for (const auto& adder : adders) {
        if (adder) adder->AddToTotalWithRace(row->race, plus, percent);
    }
}

std::string FloatGeneral(float value) {
    return Engine::FloatText(value);
}

}  // namespace

// The first entry of a type wins, and a stat that is not listed reads as 0. GetAllStats relies on
// the latter when it leaves zero stats out of its result.
float StatValue(const BonusStatList& stats, StatType type) {
    for (const BonusStat& stat : stats) {
        if (stat.Type == type) return stat.Value;
    }
    return 0;
}

// The hero table marks a ranged hero with a reach of exactly -1; any other value, even a lower
// one, counts as close range for the power, the hero screens and the gear.
RangeType RangeOfDistance(float distanceAttack) {
    return distanceAttack == kFarDistance ? RangeType::Far : RangeType::Close;
}

// ---- Stat formula ------------------------------------------------------------------------

float CalculatorCombatPower::CalculateStatFormal(int baseStat, int level, int star, float growth) {
    return CalculateStatByFormal(level, static_cast<float>(baseStat), growth, StarMultiplier(star),
                                 LevelFactors());
}

float CalculatorCombatPower::CalculateStatByFormal(
    int level, float baseValue, float growthValue, float multipleByStar,
    const std::unordered_map<int, float>& dictMultipleByLevel) {
    // Level 1 is the starred base value. Each level from 2 on adds the starred growth, then
    // multiplies the running total by 1 plus that level's factor. Base 100, growth 10, a star
    // factor of 1 and a level factor of 0.5 at level 3 give 110 at level 2 and (110 + 10) * 1.5 =
    // 180 at level 3. A factor raises everything gained before it, so the order of the levels
    // counts.
    float value = baseValue * multipleByStar;
    const float growth = growthValue * multipleByStar;
    for (int k = 2; k <= level; ++k) {
        value = growth + value;
        if (const auto factor = dictMultipleByLevel.find(k); factor != dictMultipleByLevel.end())
            value = value * (factor->second + 1);
    }
    return value;
}

float CalculatorCombatPower::CalculatorAttackByLevel(int baseAtk, int level, int star,
                                                     float atkGrowth) {
    return CalculateStatFormal(baseAtk, level, star, atkGrowth);
}

float CalculatorCombatPower::CalculatorHpByLevel(int baseHp, int level, int star, float hpGrowth) {
    return CalculateStatFormal(baseHp, level, star, hpGrowth);
}

float CalculatorCombatPower::CalculatorDefByLevel(int baseDef, int level, int star,
                                                  float defGrowth) {
    return CalculateStatFormal(baseDef, level, star, defGrowth);
}

// Bosses grow in a straight line: no star, no level factors, and the growth counts from level 1
// on. Base 100 with growth 2.5 at level 10 gives 125, where the hero formula adds growth only nine
// times. The fraction is cut off, not rounded.
int CalculatorCombatPower::CalculatorAttackBossByLevel(int baseAtk, int level, int /*star*/,
                                                       float atkGrowth) {
    return Engine::TruncateToInt(static_cast<float>(baseAtk) +
                                 static_cast<float>(level) * atkGrowth);
}

int CalculatorCombatPower::CalculatorDefBossByLevel(int baseDef, int level, int /*star*/,
                                                    float defGrowth) {
    return Engine::TruncateToInt(static_cast<float>(baseDef) +
                                 static_cast<float>(level) * defGrowth);
}

// ---- Base stats and gear -------------------------------------------------------------------

const BonusStatList& CalculatorCombatPower::GetCharacterBaseStats(const std::string& characterId,
                                                                  int star, int level) {
    // Handed out for an unknown hero; static because the function returns a reference. That case
    // is not memoised, so the table is asked again next time.
    static const BonusStatList none;
    Memos& memos = Current();
    const std::string key = BuildKeyCharacter(characterId, star, level);
    if (const auto found = memos.dictCharacterStatTemp.find(key);
        found != memos.dictCharacterStatTemp.end())
        return found->second;
    const FollowerCharacter* row = RowOf(characterId);
    if (!row) return none;
    // Only attack, health and defence follow level and star. The attack rate is the inverse of the
    // whole attack cycle: an attackTime of 0.6 and a delayAttack of 0.4 give a rate of 1.
    BonusStatList stats{
        {StatType::Attack, CalculateStatFormal(row->attack, level, star, row->attackGrowth)},
        {StatType::MaxHp, CalculateStatFormal(row->maxHp, level, star, row->hpGrowth)},
        {StatType::Defence, CalculateStatFormal(row->defence, level, star, row->defenceGrowth)},
        {StatType::AttackRate, 1.0F / (row->attackTime + row->delayAttack)},
        {StatType::Critical, row->critical},
        {StatType::CriticalDamage, row->criticalDamage},
    };
    return memos.dictCharacterStatTemp.emplace(key, std::move(stats)).first->second;
}

const BonusStatList& CalculatorCombatPower::GetCharacterBaseStats(
    const InventoryCharacterCard& card) {
    return GetCharacterBaseStats(card.characterId, card.star, card.level);
}

void CalculatorCombatPower::GetBonusStatByEquipment(const std::string& equipmentId, int level,
                                                    BonusStatList& plusBonus,
                                                    BonusStatList& percentBonus) {
    const EquipmentBonus& bonus = PlainEquipment(equipmentId, level);
    AddAll(plusBonus, bonus.plus);
    AddAll(percentBonus, bonus.percent);
}

void CalculatorCombatPower::GetBonusStatByEquipmentCorrectTypeBonus(const std::string& equipmentId,
                                                                    int level,
                                                                    BonusStatList& plusBonus,
                                                                    BonusStatList& percentBonus) {
    // The caller decides that the piece matches its hero, as GetAllStats does; nothing here checks
    // it.
    const EquipmentBonus& bonus = MatchedEquipment(equipmentId, level);
    AddAll(plusBonus, bonus.plus);
    AddAll(percentBonus, bonus.percent);
}

void CalculatorCombatPower::CalculatorBonusEquipmentByLevel(int level, BonusStatList& plusBonusTemp,
                                                            const BonusStatList& listStats,
                                                            const BonusStatList& statPerLevel) {
    // perLevel is a fraction of the base value, and growth is linear rather than compound. A base
    // of 100 with 0.1 per level gives 100 + 10 * 5 = 150 at level 5, and level 0 gives the plain
    // 100. A stat found only in statPerLevel adds nothing, as its base is 0.
    const float levels = static_cast<float>(level);
    for (StatType type : Utilities::AllStatType()) {
        const float base = StatValue(listStats, type);
        const float perLevel = StatValue(statPerLevel, type);
        Utilities::Get(plusBonusTemp, type, 0).Value += base + (base * perLevel) * levels;
    }
}

void CalculatorCombatPower::AddBonusToTotalBonus(BonusStatList* totalBonus,
                                                 BonusStatList* addBonus) {
    // A null on either side leaves both lists as they are.
    if (!totalBonus || !addBonus) return;
    for (StatType type : Utilities::AllStatType()) {
        const float add = Utilities::Get(*addBonus, type, 0).Value;
        Utilities::Get(*totalBonus, type, 0).Value += add;
    }
}

// ---- Final stats and power -----------------------------------------------------------------

BonusStatList CalculatorCombatPower::GetAllStats(const CharacterInfo& hero,
                                                 BonusStatList& totalPlusBonus,
                                                 BonusStatList& totalPercentBonus) {
    // The lists come in with the account and team bonuses, and the gear below is added into them.
    // They are therefore used up by this call: passing them on to a second hero would give that
    // hero the first one's gear too.
    const FollowerCharacter* row = RowOf(hero.CharacterId);
    if (!row) return {};
    // Can be dereferenced because RowOf has just found a row, which it can do only with a
    // configuration.
    const ConfigAll& config = *Config();
    for (const EquipmentInfo& piece : hero.Equipments) {
        if (piece.equipmentId.empty()) continue;
        const EquipmentConfigP3* pieceRow = Lookup(config.EquipmentConfigP3Ref, piece.equipmentId);
        if (!pieceRow) continue;
        // The table row says which kind of match counts, and the piece says for which hero or
        // race. An empty bonusHero or an Unknown bonusFaction means that the piece was never tied
        // to one, so it counts as plain gear.
        const bool matched =
            (pieceRow->typeBonus == kTypeBonusHero && !piece.bonusHero.empty() &&
             piece.bonusHero == row->followerId) ||
            (pieceRow->typeBonus == kTypeBonusFaction &&
             piece.bonusFaction != RaceCharacterType::Unknown && piece.bonusFaction == row->race);
        if (matched) {
            GetBonusStatByEquipmentCorrectTypeBonus(piece.equipmentId, piece.level, totalPlusBonus,
                                                    totalPercentBonus);
        } else {
            GetBonusStatByEquipment(piece.equipmentId, piece.level, totalPlusBonus,
                                    totalPercentBonus);
        }
    }
    // The signature counts only while active, whereas an artifact needs no more than an id. Both
    // add to the percent list alone.
    if (hero.Signature && hero.Signature->active) {
        AddAll(totalPercentBonus,
               GearBonus::SignatureBonusAtLevel(hero.Signature->id, hero.Signature->level));
    }
    if (hero.Artifact && !hero.Artifact->artifactId.empty()) {
        AddAll(totalPercentBonus,
               GearBonus::ArtifactStatsAtLevel(hero.Artifact->artifactId, hero.Artifact->level));
    }

    const BonusStatList& base = GetCharacterBaseStats(hero.CharacterId, hero.Star, hero.Level);
    const auto plus = [&](StatType type) { return StatValue(totalPlusBonus, type); };
    const auto percent = [&](StatType type) { return StatValue(totalPercentBonus, type); };
    const float atk = StatValue(base, StatType::Attack);
    const float hp = StatValue(base, StatType::MaxHp);
    const float def = StatValue(base, StatType::Defence);
    const float rate0 = 1.0F / (row->delayAttack + row->attackTime);

    // Fractions apply to the base stat and not to the flat bonus. A base attack of 1000 with 200
    // flat and 0.1 percent gives 1000 + 200 + 100 = 1300, not 1320. The other stats follow the
    // same pattern.
    const float attack = (atk + plus(StatType::Attack)) + atk * percent(StatType::Attack);
    const float maxHp = (hp + plus(StatType::MaxHp)) + hp * percent(StatType::MaxHp);
    const float defence = (def + plus(StatType::Defence)) + def * percent(StatType::Defence);
    const float critical = (StatValue(base, StatType::Critical) + plus(StatType::Critical)) +
                           row->critical * percent(StatType::Critical);
    const float criticalDamage =
        (StatValue(base, StatType::CriticalDamage) + plus(StatType::CriticalDamage)) +
        row->criticalDamage * percent(StatType::CriticalDamage);
    const float attackRate = (StatValue(base, StatType::AttackRate) + plus(StatType::AttackRate)) +
                             rate0 * percent(StatType::AttackRate);

    BonusStatList result;
    result.reserve(8);
    const auto put = [&](StatType type, float value) {
        // Zero stats are left out of the list; StatValue reads a missing stat as 0, so the power
        // stays the same.
        if (value != 0) result.push_back({type, value});
    };
    put(StatType::Attack, attack);
    put(StatType::MaxHp, maxHp);
    put(StatType::Defence, defence);
    put(StatType::Critical, critical);
    put(StatType::CriticalDamage, criticalDamage);
    put(StatType::AttackRate, attackRate);
    // The deltas hold the gain over the hero's own table value. Crit damage raised from 1.5 to 1.8
    // leaves 0.3, and a hero without such bonuses has no delta entry at all.
    put(StatType::DeltaCriticalDamage, criticalDamage - row->criticalDamage);
    put(StatType::DeltaAttackRate, attackRate - rate0);
    return result;
}

namespace {

// The account sources for one hero: the given ones, or for null the player's own when the hero
// is owned.
BonusAdderList AddersFor(const CharacterInfo& hero, const BonusAdderList* bonusAdders) {
    // A given list is used even when it is empty, which lets a caller rule account bonuses out;
    // only null asks for the player's own.
    if (bonusAdders) return *bonusAdders;
    if (!CalculatorCombatPower::CancalcualtorCombatPowerFollowerInventory(hero.GenId)) return {};
    return CalculatorCombatPower::GetAllBonusAdder();
}

}  // namespace

BonusStatList CalculatorCombatPower::GetAllStats(const CharacterInfo& hero,
                                                 const BonusAdderList* bonusAdders) {
    BonusStatList plus;
    BonusStatList percent;
    // `shared` is true here because this hero stands alone and no team has added the part for
    // everyone yet.
    ApplyAdders(AddersFor(hero, bonusAdders), RowOf(hero.CharacterId), plus, percent, true);
    return GetAllStats(hero, plus, percent);
}

std::int64_t CalculatorCombatPower::FormalCombatPower(float finalAtk, float finalHp, float finalDef,
                                                      float finalDeltaCrit, float finalDeltaCritDmg,
                                                      float finalDeltaAttackRate) {
    const float sum = WeightedSum(finalAtk, finalHp, finalDef, finalDeltaCrit, finalDeltaCritDmg,
                                  finalDeltaAttackRate);
    return Engine::RoundHalfEven64(static_cast<double>(sum));
}

std::int64_t CalculatorCombatPower::FormalCombatPower(const BonusStatList& allStats) {
    // Critical goes in whole, but crit damage and attack rate go in as their deltas. Passing the
    // full values would count what each hero has from the table on top of its weighted attack.
    return FormalCombatPower(
        StatValue(allStats, StatType::Attack), StatValue(allStats, StatType::MaxHp),
        StatValue(allStats, StatType::Defence), StatValue(allStats, StatType::Critical),
        StatValue(allStats, StatType::DeltaCriticalDamage),
        StatValue(allStats, StatType::DeltaAttackRate));
}

std::int64_t CalculatorCombatPower::CalculatorCombatPowerFollower(const BonusStatList& stats) {
    return FormalCombatPower(stats);
}

std::int64_t CalculatorCombatPower::CalculatorCombatPowerFollower(
    const CharacterInfo* hero, BonusStatList& totalPlusBonus, BonusStatList& totalPercentBonus) {
    if (!hero) return 0;
    return FormalCombatPower(GetAllStats(*hero, totalPlusBonus, totalPercentBonus));
}

std::int64_t CalculatorCombatPower::CalculatorCombatPowerFollower(
    const CharacterInfo& hero, const BonusAdderList* bonusAdders) {
    return FormalCombatPower(GetAllStats(hero, bonusAdders));
}

std::int64_t CalculatorCombatPower::FormalCombatPowerEquipment(
    float finalBonusAtk, float finalBonusHp, float finalBonusDef, float finalBonusCrit,
    float finalBonusCritDmg, float finalBonusAttackRate) {
    const float sum = WeightedSum(finalBonusAtk, finalBonusHp, finalBonusDef, finalBonusCrit,
                                  finalBonusCritDmg, finalBonusAttackRate);
    // Rounded in single precision, as the equipment cards show it.
    return Engine::RoundHalfEven64(static_cast<double>(std::nearbyintf(sum)));
}

// Weighs attack, health and defence alone, with the same weights as the full formula.
std::int64_t CalculatorCombatPower::FormalSimpleCombatPower(float finalAtk, float finalHp,
                                                            float finalDef) {
    const Weights weights = PowerWeights();
    float sum = weights.atk * finalAtk + weights.hp * finalHp;
    sum = sum + weights.def * finalDef;
    return Engine::RoundHalfEven64(static_cast<double>(sum));
}

// Rates a hero by its raw table values, which equals level 1 with a star factor of 1 and no gear.
// It therefore depends on the id only and can be memoised until the configuration changes.
std::int64_t CalculatorCombatPower::CalculatorSimpleCombatPowerFollower(
    const std::string& characterId) {
    Memos& memos = Current();
    if (const auto found = memos.dictSimpleCharacterCombatPower.find(characterId);
        found != memos.dictSimpleCharacterCombatPower.end())
        return found->second;
    const FollowerCharacter* row = RowOf(characterId);
    // An unknown hero gives 0 without being memoised.
    if (!row) return 0;
    const std::int64_t power =
        FormalSimpleCombatPower(static_cast<float>(row->attack), static_cast<float>(row->maxHp),
                                static_cast<float>(row->defence));
    memos.dictSimpleCharacterCombatPower.emplace(characterId, power);
    return power;
}

// ---- Owned heroes --------------------------------------------------------------------------

bool CalculatorCombatPower::CancalcualtorCombatPowerFollowerInventory(const std::string& genId) {
    // Owned means that the save's inventory holds a filled card under this genId. An empty id, a
    // missing save or inventory and an empty slot all give false, and AddersFor then leaves out
    // the player's account bonuses.
    if (genId.empty()) return false;
    const User* save = GameData::TrySave();
    if (!save || !save->inventory) return false;
    const auto* card = save->inventory->characterCards.Find(genId);
    return card && *card;
}

namespace {

// An owned hero's power, memoised; `adders` are built by the caller when it powers many.
std::int64_t OwnedPower(const std::string& genId, const BonusAdderList* adders) {
    Memos& memos = Current();
    // On a hit `adders` is not looked at. Callers therefore have to pass the player's own sources,
    // the same set that is built here for null; any other set would be memoised as the hero's
    // power for everyone.
    if (const auto found = memos.dictCharacterCombatPower.find(genId);
        found != memos.dictCharacterCombatPower.end())
        return found->second;
    User& save = GameData::Save();
    if (!save.inventory) throw Engine::KeyNotFound("the save holds no heroes");
    const InventoryCharacterCard& card = *save.inventory->characterCards.At(genId);
    const CharacterInfo hero(card);
    const BonusAdderList own =
        adders ? BonusAdderList() : CalculatorCombatPower::GetAllBonusAdder();
    // A list is passed in both cases, even an empty one, so AddersFor does not build the sources a
    // second time.
    const std::int64_t power =
        CalculatorCombatPower::CalculatorCombatPowerFollower(hero, adders ? adders : &own);
    // Stored under the card's own genId; lookups use the inventory key, so a hit needs the two to
    // be equal.
    memos.dictCharacterCombatPower[card.genId] = power;
    return power;
}

}  // namespace

std::int64_t CalculatorCombatPower::CalculatorCombatPowerFollowerInventory(
    const std::string& genId) {
    return OwnedPower(genId, nullptr);
}

std::int64_t CalculatorCombatPower::CalculatorCombatPowerAllTeamInventory() {
    const User* save = GameData::TrySave();
    if (!save || !save->inventory) return 0;
    // Built once for the whole inventory. Passing null to OwnedPower would build the sources again
    // for each hero that is not memoised yet.
    const BonusAdderList adders = GetAllBonusAdder();
    std::int64_t total = 0;
    for (const auto& entry : save->inventory->characterCards) {
        if (entry.second) total += OwnedPower(entry.first, &adders);
    }
    return total;
}

// Call this after a change to one owned hero, such as its level, star or gear. The save object
// stays the same then, so Current sees no difference and the old power would keep being returned.
void CalculatorCombatPower::HaveHeroChangePower(const std::string& genId) {
    Current().dictCharacterCombatPower.erase(genId);
    GearBonus::NeedReCheckEquipmentBadge();
}

// For changes that reach all owned heroes at once, such as a different set of account bonuses,
// which the memo keys do not contain.
void CalculatorCombatPower::ResetAllCombatPowerTeam() {
    Current().dictCharacterCombatPower.clear();
}

// Goes to State directly because Current compares pointers only and cannot see tables that were
// changed in place. The next use fills the memos again.
void CalculatorCombatPower::ResetConfigMemos() {
    State().ClearConfigDerived();
}

BonusAdderList CalculatorCombatPower::GetAllBonusAdder() {
    return BonusSources::BuildFromSave();
}

// ---- Teams ---------------------------------------------------------------------------------

std::vector<std::string> CalculatorCombatPower::GetListIdTeamBuff(
    const std::vector<const CharacterInfo*>& heroes) {
    // Null places and heroes without a table row add no race, so they count towards no buff.
    std::vector<RaceCharacterType> races;
    for (const CharacterInfo* hero : heroes) {
        if (!hero) continue;
        if (const FollowerCharacter* row = RowOf(hero->CharacterId)) races.push_back(row->race);
    }
    return GetListIdTeamBuff(races);
}

std::vector<std::string> CalculatorCombatPower::GetListIdTeamBuff(
    const std::vector<RaceCharacterType>& races) {
    std::vector<std::string> earned;
    const ConfigAll* config = Config();
    if (!config) return earned;
    // Counts per race in order of first appearance.
    std::vector<std::pair<RaceCharacterType, int>> counts;
    // The pointer leads into `counts` and goes stale once entries are added or erased, so it must
    // not be kept past such a step.
    const auto countOf = [&](RaceCharacterType race) -> int* {
        for (auto& entry : counts) {
            if (entry.first == race) return &entry.second;
        }
        return nullptr;
    };
    for (RaceCharacterType race : races) {
        if (int* count = countOf(race)) {
            ++*count;
        } else {
            counts.emplace_back(race, 1);
        }
    }
    const auto leave = [&](RaceCharacterType race) {
        std::erase_if(counts, [race](const auto& entry) { return entry.first == race; });
    };

    // Transcended buffs add up: two such heroes earn every Transcended row that asks for two or
    // fewer. They are then taken out of the counts and do not help to fill a race group.
    if (const int* transcended = countOf(RaceCharacterType::Transcended)) {
        for (const auto& row : config->TeamBuff) {
            if (row && row->condition == TeamBuffCondition::Transcended &&
                row->totalHeroes <= *transcended)
                earned.push_back(row->id);
        }
        leave(RaceCharacterType::Transcended);
    }
    if (const int* immortal = countOf(RaceCharacterType::Immortal)) {
        const int joining = *immortal;
        // A lone Immortal has no group to join, so nothing more can be earned.
        if (joining == 1 && races.size() == 1) return earned;
        // Immortals strengthen the largest group, and on a tie the one whose race appeared first.
        // Two heroes of one race, two of another and one Immortal become groups of 3 and 2, which
        // is a full house.
        int largest = 0;
        for (const auto& entry : counts) largest = std::max(largest, entry.second);
        for (auto& entry : counts) {
            if (entry.second == largest) {
                if (entry.first != RaceCharacterType::Immortal) entry.second += joining;
                break;
            }
        }
        leave(RaceCharacterType::Immortal);
    }

    const auto has = [&](int wanted) {
        // Tests for exactly this size, so the larger sizes have to be asked for one by one below.
        return std::any_of(counts.begin(), counts.end(),
                           [wanted](const auto& entry) { return entry.second == wanted; });
    };
    const auto firstRow = [&](TeamBuffCondition condition, int total) -> const TeamBuff* {
        // The first fitting row in table order wins. A FullHouse row is found by its condition
        // alone, which is why its caller can pass 0 as the total.
        for (const auto& row : config->TeamBuff) {
            if (row && row->condition == condition &&
                (condition == TeamBuffCondition::FullHouse || row->totalHeroes == total))
                return row.TryGet();
        }
        return nullptr;
    };
    // At most one race buff is earned, and the largest group decides it. A group of three gives
    // the full house when a pair stands beside it and the SameRace buff for three otherwise.
    // Groups of two or less earn nothing alone.
    const TeamBuff* faction = nullptr;
    if (has(5)) {
        faction = firstRow(TeamBuffCondition::SameRace, 5);
    } else if (has(4)) {
        faction = firstRow(TeamBuffCondition::SameRace, 4);
    } else if (has(3)) {
        faction = has(2) ? firstRow(TeamBuffCondition::FullHouse, 0)
                         : firstRow(TeamBuffCondition::SameRace, 3);
    }
    if (faction) earned.push_back(faction->id);
    return earned;
}

void CalculatorCombatPower::GetBonusStatByTeamBuff(const std::vector<std::string>& buffIds,
                                                   BonusStatList& percentBonus) {
    const ConfigAll& config = GameData::Config();
    for (const std::string& id : buffIds) {
        const TeamBuff& buff = *config.TeamBuffRef.At(id);
        // Goes through every entry of the buff, so a stat listed twice adds up, unlike in AddAll.
        for (const BonusStat& stat : buff.stat)
            Utilities::Get(percentBonus, stat.Type, 0).Value += stat.Value;
    }
}

std::int64_t CalculatorCombatPower::CalculatorCombatPowerTeam(
    const std::vector<const CharacterInfo*>& heroes, const BonusAdderList* bonusAdders) {
    try {
        BonusStatList plus;
        BonusStatList percent;
        GetBonusStatByTeamBuff(GetListIdTeamBuff(heroes), percent);
        // The null row limits this to the part that every hero gets, added once for the team. Here
        // a null `bonusAdders` means no account bonuses at all, not the player's own as in the
        // power of a single hero.
        if (bonusAdders) ApplyAdders(*bonusAdders, nullptr, plus, percent, true);
        std::int64_t total = 0;
        for (const CharacterInfo* hero : heroes) {
            if (!hero) continue;
            // Each hero works on its own copies, because the reach and race bonuses and then the
            // gear are added into them. With the shared lists, every hero would inherit the
            // bonuses of those before it.
            BonusStatList heroPlus = plus;
            BonusStatList heroPercent = percent;
            if (const FollowerCharacter* row = RowOf(hero->CharacterId); row && bonusAdders)
                ApplyAdders(*bonusAdders, row, heroPlus, heroPercent, false);
            total += CalculatorCombatPowerFollower(hero, heroPlus, heroPercent);
        }
        return total;
    } catch (const std::exception& error) {
        // One failure voids the whole team's power: the heroes already summed are dropped and the
        // result is 0.
        LogError(Engine::LogChannel::General, "Null data : Message => {} \n StrackTrace => {}",
                 error.what(), "team power");
        return 0;
    }
}

std::int64_t CalculatorCombatPower::CalculatorCombatPowerTeam(const TeamDataResponse* teamData) {
    if (!teamData) return 0;
    const BonusAdderList adders = BonusSources::BuildFromTeam(*teamData);
    const CharacterInfoList heroes = TeamUtil::GetAllCharacterInfo(*teamData, false);
    // Raw pointers into `heroes`, which therefore has to outlive the power call. A place without a
    // hero becomes null and is skipped there.
    std::vector<const CharacterInfo*> places;
    places.reserve(heroes.size());
    for (const auto& hero : heroes) places.push_back(hero.TryGet());
    const std::int64_t power = CalculatorCombatPowerTeam(places, &adders);
    const float relic = TeamUtil::GetPercentIncreaseByRelic(*teamData);
    // The relic raises the finished team power, not the single stats, and the fraction is cut off:
    // a power of 1001 with a relic bonus of 0.25 gives 1251.25 and so 1251.
    return Engine::TruncateToInt64((relic + 1) * static_cast<float>(power));
}

// ---- Texts ---------------------------------------------------------------------------------

// The memo keys are built on every lookup, so they are joined by hand.
std::string CalculatorCombatPower::BuildKeyCharacter(std::string_view characterId, int star,
                                                     int level) {
    std::string key(characterId);
    key += '-';
    key += std::to_string(star);
    key += '-';
    key += std::to_string(level);
    return key;
}

std::string CalculatorCombatPower::BuildKeyEquipment(std::string_view equipmentId, int level) {
    std::string key(equipmentId);
    key += '-';
    key += std::to_string(level);
    return key;
}

// The suffix keeps matched bonuses apart from plain ones in the shared map: "sword-5" and
// "sword-5-bonus" are two entries.
std::string CalculatorCombatPower::BuildKeyEquipmentWithCorrectTypeBonus(
    std::string_view equipmentId, int level) {
    return BuildKeyEquipment(equipmentId, level) + "-bonus";
}

std::string CalculatorCombatPower::ToStringFormat(StatType type, float value) {
    switch (type) {
        case StatType::Critical:
        case StatType::CriticalDamage: {
            // Scaling by 10000 before rounding keeps two decimals of the percentage: 0.1234
            // becomes 1234 and is shown as 12.34%.
            const float shown =
                static_cast<float>(Engine::RoundHalfEven(value * 10000.0F)) / 100.0F;
            return FloatGeneral(shown) + "%";
        }
        case StatType::AttackRate: {
            // Rounded to two decimals without a percent sign, so 1.256 is shown as 1.26.
            const float shown = static_cast<float>(Engine::RoundHalfEven(value * 100.0F)) / 100.0F;
            return FloatGeneral(shown);
        }
        default:
            // The remaining stats are shown as whole numbers with the fraction cut off, so 99.9
            // reads as 99.
            return NumberFormatUtil::FormatMoney(
                static_cast<double>(Engine::TruncateToInt64(value)));
    }
}

std::string CalculatorCombatPower::ToStringFormat(const BonusStat& stat) {
    return ToStringFormat(stat.Type, stat.Value);
}

std::string CalculatorCombatPower::ToStringPercent(const BonusStat& bonus) {
    // For bonuses held as fractions, whatever their stat: 0.125 is scaled to 12.5 and shown with
    // at most one decimal.
    return Engine::FormatNumber(bonus.Value * 100.0F, "0.#'%'");
}

std::string CalculatorCombatPower::ToStringOffset(const BonusStat& oldStat,
                                                  const BonusStat& newStat) {
    // Both stats have to be of the same type, since only the old one's type picks the format for
    // the value and for the difference.
    const float difference = newStat.Value - oldStat.Value;
    const std::string text = ToStringFormat(oldStat);
    if (difference == 0) return text;
    const bool gain = difference > 0;
    // Only a gain gets a written plus; a loss is formatted as a negative number and brings its own
    // minus.
    return text + " (<color=" + (gain ? "#00FF0A" : "#FF3300") + ">" + (gain ? "+" : "") +
           ToStringFormat(oldStat.Type, difference) + "</color>)";
}

std::string CalculatorCombatPower::ToStringDebug(const BonusStatList& stats) {
    std::string text;
    for (size_t i = 0; i < stats.size(); ++i) {
        // Put before each entry but the first, so the text neither starts nor ends with a
        // semicolon; an empty list gives an empty text.
        if (i > 0) text += ";";
        text += ToStringFormat(stats[i]);
    }
    return text;
}

}  // namespace Velkar

/*
 * Keeps a character's base stats masked with XOR and works out from them the values the battle
 * reads. A loader writes the base values from the model, team buffs are then folded into them, and
 * the getters apply the modifier sum on each read and hold the result within its range. The base
 * must therefore be loaded before the buffs, while modifiers never alter what is stored.
 */
#include "battle/logic/character_stat.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <random>
#include <stdexcept>

#include "battle/core/battle_mode_hooks.h"
#include "engine/values/number.h"
#include "records/battle/skill_records.h"
#include "services/battle_model/battle_data.h"
#include "services/battle_model/character_model.h"
#include "services/battle_model/stat_formulas.h"

namespace Velkar {
namespace {

// One generator, seeded on first use, serves all calls. It never yields 0 and its numbers stay
// below 2^31; the odd factor spreads them over all 32 bits without making two of them equal, so
// the mask is never 0.
std::uint32_t DrawMask() {
    static std::minstd_rand generator(std::random_device{}());
    return static_cast<std::uint32_t>(generator()) * 2654435761U;
}

// The getters apply these limits after the modifiers, so a stored base value may lie outside them.
constexpr float maxCritical = 0.9F;
constexpr float maxCriticalDamage = 5;
constexpr float minDelayAttack = 0.1F;
constexpr float maxDelayAttack = 5;

}  // namespace

// Stored values are only readable with the mask they were written with, so a new mask means
// clearing all slots. A cleared slot reads as 0.
void ProtectStat::Reset() {
    mask = DrawMask();
    values.fill(mask);
    originals.fill(mask);
    written.fill(false);
}

void ProtectStat::SetWhole(int key, int value) {
    // XOR with the same mask undoes itself: 5 under mask 12 is stored as 9, and 9 under 12 is 5
    // again. at() throws for a key out of range, which also covers the plain index below.
    values.at(key) = static_cast<std::uint32_t>(value) ^ mask;
    written[key] = true;
}

int ProtectStat::GetWhole(int key) const {
    if (!written.at(key)) return 0;
    return static_cast<int>(values[key] ^ mask);
}

// Stores the value twice, as whole thousandths cut towards zero and as its exact bits. GetFraction
// compares the two.
void ProtectStat::SetFraction(int key, float value) {
    const float scaled = value * 1000.0F;
    values.at(key) = static_cast<std::uint32_t>(Engine::TruncateToInt(scaled)) ^ mask;
    originals[key] = std::bit_cast<std::uint32_t>(value) ^ mask;
    written[key] = true;
}

float ProtectStat::GetFraction(int key) const {
    if (!written.at(key)) return 0;
    const float stored = static_cast<float>(static_cast<int>(values[key] ^ mask)) * 0.001F;
    const float original = std::bit_cast<float>(originals[key] ^ mask);
    // Scaling back by 0.001 can miss the exact float by a rounding error, so the original is
    // returned when both agree to a millionth. A finer value keeps three decimals: 1.2345 is
    // stored as 1234 and reads about 1.234.
    if (std::fabs(stored - original) <= std::fabs(original) * 1e-6F) return original;
    return stored;
}

void CharacterStat::ResetAll() {
    currentHp.Reset();
    modifierStatByStatus.ResetAll();
    modifierStatByInstance.ResetAll();
    baseStat.Reset();
}

// The stats that do not grow with level, shared by both loaders. A model without an active skill
// gets cooldown 0.
void CharacterStat::LoadCommon(const CharacterModel& model) {
    baseStat.SetFraction(Critical_, model.Critical);
    baseStat.SetFraction(CriticalDamage_, model.CriticalDamage);
    baseStat.SetFraction(DelayAttack_, model.DelayAttack);
    baseStat.SetFraction(AttackTime_, model.AttackTime);
    baseStat.SetFraction(AttackDealDamageTime_, model.ActiveDealDamageTime);
    baseStat.SetFraction(SpeedRun_, model.SpeedRun);
    baseStat.SetFraction(Cooldown_, model.ActiveSkillModel ? model.ActiveSkillModel->Cooldown : 0);
}

void CharacterStat::UpdateStatNormalCharacter(const CharacterModel& model) {
    const int level = model.Level();
    baseStat.SetWhole(Attack_, Engine::TruncateToInt(StatFormulas::StatByLevel(
                                   model.Attack, level, model.Star, model.AtkGrowth)));
    baseStat.SetWhole(Defence_, Engine::TruncateToInt(StatFormulas::StatByLevel(
                                    model.Defence, level, model.Star, model.DefGrowth)));
    baseStat.SetWhole(MaxHp_, Engine::TruncateToInt(StatFormulas::StatByLevel(
                                  model.MaxHp, level, model.Star, model.HpGrowth)));
    LoadCommon(model);
}

// Grows in a straight line and ignores stars: level 10, growth 12.5 and attack 200 give 325. Hit
// points come from a table instead of the model.
void CharacterStat::UpdateStatBoss(const CharacterModel& model) {
    // Without this check LoadCommon would quietly give the boss a cooldown of 0.
    if (!model.ActiveSkillModel) throw std::runtime_error("a guild boss has no active skill");
    const int level = model.Level();
    baseStat.SetWhole(Attack_, Engine::TruncateToInt(static_cast<float>(level) * model.AtkGrowth +
                                                     static_cast<float>(model.Attack)));
    baseStat.SetWhole(Defence_, Engine::TruncateToInt(static_cast<float>(level) * model.DefGrowth +
                                                      static_cast<float>(model.Defence)));
    // The level's row of the table of the boss kind being fought, which the guild keeps.
    const auto& maxHp = BattleModeHooks::Instance().guildBossMaxHp;
    // A hook that is not set counts as a missing row and ends in the same exception.
    const std::optional<int> hp = maxHp ? maxHp(level) : std::nullopt;
    if (!hp)
        throw std::runtime_error("no guild boss reward row for level " + std::to_string(level));
    baseStat.SetWhole(MaxHp_, *hp);
    LoadCommon(model);
}

// Bonuses of one type are added up and applied once: 0.1 and 0.2 on attack 200 give 1.3 * 200 =
// 260, not 264. The result replaces the base value, so another call would build on it.
void CharacterStat::UpdateStatByTeamBuff(const std::vector<BonusStat>& bonuses) {
    float attack = 0, defence = 0, critical = 0, criticalDamage = 0, hp = 0;
    for (const BonusStat& bonus : bonuses) {
        switch (bonus.Type) {
            case StatType::Attack:
                attack += bonus.Value;
                break;
            case StatType::Defence:
                defence += bonus.Value;
                break;
            case StatType::Critical:
                critical += bonus.Value;
                break;
            case StatType::CriticalDamage:
                criticalDamage += bonus.Value;
                break;
            // Hit points are raised only by this type; a MaxHp bonus falls to the default and
            // changes nothing.
            case StatType::HpPercent:
                hp += bonus.Value;
                break;
            default:
                break;
        }
    }
    baseStat.SetWhole(Attack_, Engine::RoundHalfEven(
                                   (1 + attack) * static_cast<float>(baseStat.GetWhole(Attack_))));
    // Critical chance and critical damage take the bonus as plain points, not as a share: 0.1 with
    // a bonus of 0.05 becomes 0.15.
    baseStat.SetFraction(Critical_, baseStat.GetFraction(Critical_) + critical);
    baseStat.SetFraction(CriticalDamage_, baseStat.GetFraction(CriticalDamage_) + criticalDamage);
    baseStat.SetWhole(
        MaxHp_, Engine::RoundHalfEven((1 + hp) * static_cast<float>(baseStat.GetWhole(MaxHp_))));
    baseStat.SetWhole(
        Defence_,
        Engine::RoundHalfEven((1 + defence) * static_cast<float>(baseStat.GetWhole(Defence_))));
}

// A modifier sum of 0.5 turns 100 into 150; a sum below -1 would make the attack negative, so it
// stops at 0.
int CharacterStat::Attack() const {
    const float value = static_cast<float>(baseStat.GetWhole(Attack_)) *
                        (1 + ModifierSum(ModifierStatCharacter::PercentAttack));
    return std::max(0, Engine::TruncateToInt(value));
}

int CharacterStat::Defence() const {
    const float value = static_cast<float>(baseStat.GetWhole(Defence_)) *
                        (1 + ModifierSum(ModifierStatCharacter::PercentDefence));
    return std::max(0, Engine::TruncateToInt(value));
}

// Never below 1, which lets OnLostHp divide by it.
int CharacterStat::MaxHp() const {
    const float value = static_cast<float>(baseStat.GetWhole(MaxHp_)) *
                        (1 + ModifierSum(ModifierStatCharacter::PercentMaxHp));
    return std::max(1, Engine::TruncateToInt(value));
}

float CharacterStat::Critical() const {
    const float value =
        baseStat.GetFraction(Critical_) * (1 + ModifierSum(ModifierStatCharacter::Critical));
    // Written as a negated comparison so that NaN also ends as 0; std::min would let it through.
    if (!(value > 0)) return 0;
    return std::min(value, maxCritical);
}

float CharacterStat::CriticalDamage() const {
    const float value = baseStat.GetFraction(CriticalDamage_) *
                        (1 + ModifierSum(ModifierStatCharacter::CriticalDamage));
    if (!(value > 0)) return 0;
    return std::min(value, maxCriticalDamage);
}

// The modifier is subtracted, so a positive one speeds attacks up: 2 with 0.25 becomes 1.5. NaN is
// replaced first because std::clamp would return it unchanged.
float CharacterStat::DelayAttack() const {
    const float value = baseStat.GetFraction(DelayAttack_) *
                        (1 - ModifierSum(ModifierStatCharacter::PercentDelayAttack));
    return std::clamp(std::isnan(value) ? minDelayAttack : value, minDelayAttack, maxDelayAttack);
}

// The modifier is added in the cooldown's own unit, not as a share: 8 with -3 gives 5, and the
// result stops at 0.
float CharacterStat::Cooldown() const {
    const float value =
        baseStat.GetFraction(Cooldown_) + ModifierSum(ModifierStatCharacter::Cooldown);
    return value > 0 ? value : 0;
}

// Answers the values after modifiers and limits; a type without a case here, such as HpPercent,
// gives 0.
float CharacterStat::GetStatByTypeStat(StatType type) const {
    switch (type) {
        case StatType::Attack:
            return static_cast<float>(Attack());
        case StatType::Defence:
            return static_cast<float>(Defence());
        case StatType::Critical:
            return Critical();
        case StatType::CriticalDamage:
            return CriticalDamage();
        case StatType::DelayAttack:
            return DelayAttack();
        case StatType::Cooldown:
            return Cooldown();
        case StatType::MaxHp:
            return static_cast<float>(MaxHp());
        case StatType::CurrentHp:
            return static_cast<float>(CurrentHp());
        default:
            return 0;
    }
}

std::string BonusStatText(const BonusStat& stat) {
    return std::string(Engine::EnumName(stat.Type)) + "-" + Engine::FloatText(stat.Value);
}

BonusStat MakeBonusStat(std::string_view typeName, float value) {
    const auto type = Engine::ParseEnum<StatType>(typeName);
    // A name that is a plain number is refused too, even if the enum parser accepts it, so only
    // real type names pass.
    if (!type || Engine::ParseInt32(typeName)) {
        throw std::invalid_argument("not a stat type: " + std::string(typeName));
    }
    return BonusStat{*type, value};
}

}  // namespace Velkar

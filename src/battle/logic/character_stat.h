// One character's stat block: base stats loaded from its model, raised by its side's team buffs,
// and two modifier sets (for statuses and for skill instances; both stay at zero on the client,
// where statuses and skills do not run). It answers the final values the battle uses.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "records/battle/stat_types.h"

namespace Velkar {

class CharacterModel;

// A keyed store that keeps its values masked in memory with a key drawn at every reset.
// Whole values read back exactly; fractional values are held as thousandths (see SetFraction).
class ProtectStat {
public:
    static constexpr int Capacity = 12;
    ProtectStat() { Reset(); }
    void Reset();
    void SetWhole(int key, int value);
    int GetWhole(int key) const;
    // Stored as truncate(value x 1000); reads back as thousandths x 0.001, or as the value itself
    // when that is within a millionth of it.
    void SetFraction(int key, float value);
    float GetFraction(int key) const;

private:
    std::uint32_t mask = 0;
    std::array<std::uint32_t, Capacity> values{};
    std::array<std::uint32_t, Capacity> originals{};
    std::array<bool, Capacity> written{};
};

// Additive modifiers of one source, each a fraction except Cooldown (seconds).
class ModifierStatCharacter {
public:
    enum Key {
        PercentAttack,
        PercentMaxHp,
        PercentDefence,
        Critical,
        CriticalDamage,
        PercentDelayAttack,
        Cooldown,
        Count
    };
    float Get(Key key) const { return store.GetFraction(key); }
    void Set(Key key, float value) { store.SetFraction(key, value); }
    void ResetAll() { store.Reset(); }

private:
    ProtectStat store;
};

class CharacterStat {
public:
    enum BaseKey {
        Attack_,
        Defence_,
        MaxHp_,
        Critical_,
        CriticalDamage_,
        DelayAttack_,
        AttackTime_,
        AttackDealDamageTime_,
        SpeedRun_,
        Cooldown_
    };

    void ResetAll();
    void UpdateStatNormalCharacter(const CharacterModel& model);
    // A guild boss: attack and defence grow linearly with the level; its hit points are the
    // damage threshold of its reward level.
    void UpdateStatBoss(const CharacterModel& model);
    // Adds team-buff bonuses to the base stats (applying a list twice compounds it).
    void UpdateStatByTeamBuff(const std::vector<BonusStat>& bonuses);

    int BaseWhole(BaseKey key) const { return baseStat.GetWhole(key); }
    float BaseFraction(BaseKey key) const { return baseStat.GetFraction(key); }

    int Attack() const;
    int Defence() const;
    int MaxHp() const;
    float Critical() const;
    float CriticalDamage() const;
    float DelayAttack() const;
    float Cooldown() const;
    float AttackTime() const { return baseStat.GetFraction(AttackTime_); }
    float AttackDealDamageTime() const { return baseStat.GetFraction(AttackDealDamageTime_); }
    float SpeedRun() const { return baseStat.GetFraction(SpeedRun_); }
    int CurrentHp() const { return currentHp.GetWhole(0); }
    void SetCurrentHp(int value) { currentHp.SetWhole(0, value); }

    float GetStatByTypeStat(StatType type) const;

    ModifierStatCharacter modifierStatByStatus;
    ModifierStatCharacter modifierStatByInstance;

private:
    float ModifierSum(ModifierStatCharacter::Key key) const {
        return modifierStatByStatus.Get(key) + modifierStatByInstance.Get(key);
    }
    void LoadCommon(const CharacterModel& model);

    ProtectStat baseStat;
    ProtectStat currentHp;
};

// "Attack-0.15": the type's name and the value.
std::string BonusStatText(const BonusStat& stat);
// Parses the type name in any letter case; throws std::invalid_argument for another name.
BonusStat MakeBonusStat(std::string_view typeName, float value);

}  // namespace Velkar

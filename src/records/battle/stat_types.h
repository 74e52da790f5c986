// Stat kinds and the stat bonus that equipment, buffs and bonus sources add to a hero.
#pragma once

#include "records/core/record_types.h"

namespace Velkar {

enum class StatType {
    Unknown = -1,
    Attack = 0,
    Defence = 1,
    Critical = 2,
    CriticalDamage = 3,
    DelayAttack = 4,
    HpPercent = 5,
    Cooldown = 6,
    MaxHp = 7,
    CurrentHp = 8,
    AttackRate = 9,
    DeltaCriticalDamage = 10,
    DeltaAttackRate = 11,
};
VELKAR_ENUM(StatType, Unknown, Attack, Defence, Critical, CriticalDamage, DelayAttack, HpPercent,
            Cooldown, MaxHp, CurrentHp, AttackRate, DeltaCriticalDamage, DeltaAttackRate)

// One stat bonus: a stat kind and the amount added to it (a fraction for percent stats).
struct BonusStat {
    StatType Type = StatType::Attack;
    float Value = 0;
    VELKAR_RECORD(BonusStat, Type, Value)
};

}  // namespace Velkar

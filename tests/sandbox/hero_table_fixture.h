#pragma once

#include <boost/json/object.hpp>

#include "sandbox/core/json_util.h"

namespace Velkar::Sandbox::Testing {

// A small configuration for the sandbox's power and fight rules: one kind per race, the star
// and stat weights, race-mix buffs, one piece of gear and two guild skills.
//
// "H" is a ranged Human that grows by 10 attack, 100 hit points and 5 defence a level: 120,
// 1200 and 60 at level 3, a power of 300 (its 10 % critical chance adds a tenth, rounded away),
// and an attack cycle of 1 s. "B" is a close-range Beast with a 1.6 s attack cycle. "M", "I"
// and "T" only lend their race to a team.
inline boost::json::object HeroTable() {
    return ParseJson(R"({
        "FollowerCharacter": [
            {"followerId": "H", "race": "Human", "attack": 100, "attackGrowth": "10",
             "maxHp": 1000, "hpGrowth": 100, "defence": 50, "defenceGrowth": 5,
             "attackTime": 0.5, "delayAttack": 0.5, "critical": 0.1, "criticalDamage": 1.5,
             "speedRun": 3, "distanceAttack": -1},
            {"followerId": "B", "race": "Beast", "attack": 80, "attackGrowth": 8,
             "maxHp": 1500, "hpGrowth": 150, "defence": 70, "defenceGrowth": 7,
             "attackTime": 0.6, "delayAttack": 1, "critical": 0.05, "criticalDamage": 1.5,
             "speedRun": 3, "distanceAttack": 4},
            {"followerId": "M", "race": "Machine", "attack": 1, "maxHp": 1, "defence": 1,
             "attackTime": 0.5, "delayAttack": 0.5},
            {"followerId": "I", "race": "Immortal", "attack": 1, "maxHp": 1, "defence": 1,
             "attackTime": 0.5, "delayAttack": 0.5},
            {"followerId": "T", "race": "Transcended", "attack": 1, "maxHp": 1, "defence": 1,
             "attackTime": 0.5, "delayAttack": 0.5}],
        "LevelLimit": [{"star": 1, "baseMultiplier": 1, "additionalIncrease": 0},
                       {"star": 2, "baseMultiplier": 1.5, "additionalIncrease": 0.5}],
        "GameplayConfig": [{"atkCPModifier": "1", "hpCPModifier": "0.1", "defCPModifier": "1",
                            "critCPModifier": "1", "equipmentRaceBuff": "0.5"}],
        "TeamBuff": [
            {"id": "T1", "totalHeroes": 1, "condition": "Transcended", "stat": "Attack-0.01"},
            {"id": "S3", "totalHeroes": 3, "condition": "SameRace", "stat": "Attack-0.1"},
            {"id": "S4", "totalHeroes": 4, "condition": "SameRace", "stat": "Attack-0.2"},
            {"id": "S5", "totalHeroes": 5, "condition": "SameRace", "stat": "Attack-0.3"},
            {"id": "FH", "totalHeroes": 5, "condition": "FullHouse", "stat": "HpPercent-0.1"},
            {"id": "T2", "totalHeroes": 2, "condition": "Transcended", "stat": "Attack-0.02"}],
        "EquipmentConfigP3": [
            {"equipmentId": "BLADE", "typeBonus": "Faction", "listStats": "Attack-20",
             "statPerLevel": "Attack-0.1", "multiStats": "Attack-0.5"}],
        "GuildSkillConfig": [{"id": "FAR", "statPerLevel": "Attack-0.02", "range": "Far"},
                             {"id": "CLOSE", "statPerLevel": "Attack-1", "range": "Close"}]
    })")
        ->as_object();
}

}  // namespace Velkar::Sandbox::Testing

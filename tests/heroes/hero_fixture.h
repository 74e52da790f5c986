// A configuration and save of a few heroes for the hero rules, read from short documents.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "core/config/config_parser.h"
#include "core/state/game_data.h"
#include "engine/json/json.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"
#include "services/power/bonus_adder.h"
#include "services/power/combat_power.h"

namespace Velkar {

// A hero row with plain round figures; `extra` overrides or adds members.
inline std::string HeroRow(std::string_view id, std::string_view race,
                           std::string_view extra = "") {
    return fmt::format(
        R"({{"followerId": "{}", "race": "{}", "rarity": "Legendary", "baseRarity": "Legendary",
             "flag": "Active", "maxHp": 1000, "hpGrowth": 100, "attack": 100,
             "attackGrowth": 10, "defence": 50, "defenceGrowth": 5, "critical": 0.1,
             "criticalDamage": 1.5, "distanceAttack": 1, "attackTime": 0.5,
             "delayAttack": 1.5{}{}}})",
        id, race, extra.empty() ? "" : ", ", extra);
}

// Tables every hero test shares: power weights, three star rows and the team buffs.
inline constexpr std::string_view kHeroTables = R"(
  "GameplayConfig": [{"atkCPModifier": 1, "hpCPModifier": 0.1, "defCPModifier": 0.5,
                      "critCPModifier": 100, "equipmentRaceBuff": 0.5,
                      "levelActiveSkill": "1;20;60", "levelPassiveSkill": "10;40"}],
  "LevelLimit": [{"star": 1, "maxLevel": 20, "baseMultiplier": 1, "additionalIncrease": 0},
                 {"star": 2, "maxLevel": 40, "baseMultiplier": 1.2, "additionalIncrease": 0.1},
                 {"star": 3, "maxLevel": 60, "baseMultiplier": 1.5, "additionalIncrease": 0.2}],
  "TeamBuff": [
    {"id": "race3", "totalHeroes": 3, "condition": "SameRace", "stat": "attack-0.1"},
    {"id": "house", "totalHeroes": 5, "condition": "FullHouse", "stat": "attack-0.15"},
    {"id": "race4", "totalHeroes": 4, "condition": "SameRace", "stat": "attack-0.2"},
    {"id": "race5", "totalHeroes": 5, "condition": "SameRace", "stat": "attack-0.25"},
    {"id": "trans1", "totalHeroes": 1, "condition": "Transcended", "stat": "defence-0.05"},
    {"id": "trans2", "totalHeroes": 2, "condition": "Transcended", "stat": "defence-0.1"},
    {"id": "trans3", "totalHeroes": 3, "condition": "Transcended", "stat": "defence-0.15"}]
)";

// Holds a configuration of `heroes` (rows joined by ","), the shared tables and `extraTables`,
// and a save, for one test.
class HeroFixture : public testing::Test {
protected:
    void Hold(std::string_view heroes, std::string_view extraTables = "",
              std::string_view save = "{}") {
        std::string artifacts;
        for (int i = 1; i <= 7; ++i) {
            artifacts += fmt::format(R"({}{{"artifactId": "ART{}"}})", i > 1 ? "," : "", i);
        }
        GameData::SetConfig(ConfigParser::DeserializeConfigAll(fmt::format(
            R"({{"ArtifactConfig": [{}], "FollowerCharacter": [{}], {}{}{}}})", artifacts, heroes,
            kHeroTables, extraTables.empty() ? "" : ",", extraTables)));
        user = Engine::MakeRef<User>();
        Engine::ReadJson(save, *user);
        GameData::SetSave(user);
    }
    // Owned heroes as the save lists them: `cards` are card objects joined by ",".
    static std::string SaveOf(std::string_view cards) {
        return fmt::format(R"({{"inventory": {{"characterCards": [{}]}}}})", cards);
    }
    static std::string Card(std::string_view genId, std::string_view characterId, int star,
                            int level, std::string_view extra = "") {
        return fmt::format(R"({{"genId": "{}", "characterId": "{}", "star": {}, "level": {}{}{}}})",
                           genId, characterId, star, level, extra.empty() ? "" : ", ", extra);
    }
    void TearDown() override {
        for (auto kind :
             {BonusSourceKind::Union, BonusSourceKind::Guild, BonusSourceKind::ElderTree})
            BonusSources::Unbind(kind);
        GameData::Clear();
        CalculatorCombatPower::ResetConfigMemos();
    }

    Engine::Ref<User> user;
};

}  // namespace Velkar

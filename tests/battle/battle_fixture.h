// A small battle configuration and skill store for the battle tests.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/json/json.h"
#include "records/battle/skill_manager.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "services/battle_model/battle_data.h"
#include "services/battle_model/stat_formulas.h"

namespace Velkar::Testing {

// Builds one id index of the test configuration from its table.
template <class TableT, class IndexT, class KeyFn>
void IndexRows(const TableT& table, IndexT& index, KeyFn key) {
    // A table may be a plain container or an optional one, and this picks the matching branch at
    // compile time. For an optional table the index must be optional as well.
    if constexpr (requires { table.has_value(); }) {
        // An absent table leaves its index as it was, while a present but empty table gets a
        // present but empty index.
        if (!table) return;
        index.emplace();
        for (const auto& row : *table) (*index)[key(*row)] = row;
    } else {
        // In both branches a later row with the same key replaces the earlier one.
        for (const auto& row : table) index[key(*row)] = row;
    }
}

// Heroes: "H1" melee Human, "H2" ranged Beast (reach -1), "H3" melee Machine; boss "B1".
inline std::shared_ptr<ConfigAll> MakeBattleConfig(const std::string& extraTables = "") {
    // A new object on each call, so tests can alter their copy. The extra tables are pasted
    // between the last table and the closing brace, so the text must begin with a comma, as in ,
    // "Name": [...], and must not end with one.
    auto config = std::make_shared<ConfigAll>();
    const std::string text = R"({
      "GameplayConfig": [{"levelActiveSkill": "1;20;60", "levelPassiveSkill": "10;40",
                          "cellWidth": 1.6, "cellHeight": 2.2,
                          "atkCPModifier": 1, "hpCPModifier": 0.1, "defCPModifier": 0.5}],
      "BattleConst": [{"normalSpeed": 1, "normalBattleSpeed": 1.5, "doubleBattleSpeed": 2}],
      "FollowerCharacter": [
        {"followerId": "H1", "race": "Human", "maxHp": 1000, "attack": 100, "defence": 50,
         "critical": 0.1234, "criticalDamage": 1.5, "speedRun": 4, "distanceAttack": 1,
         "delayAttack": 1, "attackTime": 0.5, "attackDealDmgTime": 0.25, "projectileSpeed": 10},
        {"followerId": "H2", "race": "Beast", "maxHp": 800, "attack": 120, "defence": 30,
         "critical": 0, "criticalDamage": 1.5, "speedRun": 4, "distanceAttack": -1,
         "delayAttack": 1, "attackTime": 0.5, "attackDealDmgTime": 0.25, "projectileSpeed": 10},
        {"followerId": "H3", "race": "Machine", "maxHp": 500, "attack": 60, "defence": 20,
         "critical": 0, "criticalDamage": 1.5, "speedRun": 5, "distanceAttack": 1,
         "delayAttack": 1, "attackTime": 0.5, "attackDealDmgTime": 0.25, "projectileSpeed": 10}
      ],
      "DungeonBossConfig": [{"bossId": "B1", "skillId": "B1-A1", "size": 2, "maxHp": 9,
        "attack": 10, "attackGrowth": 2, "defence": 4, "defenseGrowth": 1, "star": 5,
        "distanceAttack": -1, "delayAttack": 1, "attackTime": 1}],
      "TeamBuff": [
        {"id": "buff_race_3", "totalHeroes": 3, "condition": "SameRace", "stat": "attack-0.1"},
        {"id": "buff_full_house", "totalHeroes": 5, "condition": "FullHouse", "stat": "attack-0.15"},
        {"id": "buff_race_4", "totalHeroes": 4, "condition": "SameRace", "stat": "attack-0.2"},
        {"id": "buff_race_5", "totalHeroes": 5, "condition": "SameRace",
         "stat": "attack-0.25;hppercent-0.1"},
        {"id": "buff_trans_1", "totalHeroes": 1, "condition": "Transcended", "stat": "defence-0.05"},
        {"id": "buff_trans_2", "totalHeroes": 2, "condition": "Transcended", "stat": "defence-0.1"},
        {"id": "buff_trans_3", "totalHeroes": 3, "condition": "Transcended", "stat": "defence-0.15"}
      ],
      "WorldMapConfig": [
        {"id": 1001, "listFollowerId": "H3-1;H3-1", "enviromentId": 1},
        {"id": 1002, "listFollowerId": "H3-2;;H3-2-2-1.5", "enviromentId": -5}
      ])" + extraTables + "}";
    // This has to come before the indexing, which reads the tables it fills.
    Engine::ReadJson(text, *config);
    // Reading the JSON here is followed by building just four indexes. A test that needs another
    // table by id must index it itself with IndexRows.
    IndexRows(config->FollowerCharacter, config->FollowerCharacterRef,
              [](const auto& row) { return row.followerId; });
    IndexRows(config->DungeonBossConfig, config->DungeonBossConfigRef,
              [](const auto& row) { return row.bossId; });
    IndexRows(config->WorldMapConfig, config->WorldMapConfigRef,
              [](const auto& row) { return row.id; });
    // The text above has no such table, so there are rows to index only when extraTables brings
    // them.
    IndexRows(config->GuildSoloBossRewardConfig, config->GuildSoloBossRewardConfigRef,
              [](const auto& row) { return row.bossLevel; });
    return config;
}

// The entries match the configuration's ids: the boss row's skillId "B1-A1" is a key here, so the
// two must change together. H1 has two active skills and the only passive one, H2 and H3 have one
// active skill each, and H3's has a cooldown of 0. Each key repeats the Id inside its entry, and
// there are no statuses.
inline std::shared_ptr<const SkillManager> MakeSkillStore() {
    return SkillManager::Read(R"({
      "DictActiveSkill": {
        "H1-A1": {"Id": "H1-A1", "Cooldown": 8}, "H1-A2": {"Id": "H1-A2", "Cooldown": 7},
        "H2-A1": {"Id": "H2-A1", "Cooldown": 6}, "H3-A1": {"Id": "H3-A1", "Cooldown": 0},
        "B1-A1": {"Id": "B1-A1", "Cooldown": 5}},
      "DictPassiveSkill": {
        "H1-P1": {"Id": "H1-P1", "BaseTriggerSkill":
                  {"$type": "Velkar.Game.Model.TriggerStartBattle, Assembly-CSharp"}}},
      "DictStatus": {}
    })");
}

// Binds the test configuration and skill store for the test's length.
class BattleDataTest : public ::testing::Test {
protected:
    // A fixture that derives from this one and overrides SetUp must call this version first, or
    // its battles run without the configuration and skills bound here.
    void SetUp() override {
        // The battle's own formulas, not those a client of an earlier test bound.
        StatFormulas::Bind({}, {});
        // Built anew for each test, so changes made through this member do not carry over to the
        // next one.
        config = MakeBattleConfig();
        // BattleData is reached through static calls, so what is set here is shared by the whole
        // test program until it is cleared.
        BattleData::SetConfig(config);
        BattleData::SetSkills(MakeSkillStore());
    }
    // GoogleTest runs this even after a failed assertion in the test body, so the next test does
    // not start with this one's data. The formulas are not reset here; SetUp binds them again each
    // time.
    void TearDown() override { BattleData::Clear(); }
    std::shared_ptr<ConfigAll> config;
};

}  // namespace Velkar::Testing

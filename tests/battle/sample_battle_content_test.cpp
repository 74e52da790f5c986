// The sample content feeds the battle: every hero's skills read through the closed type table,
// the team-buff rows stand in lookup order, and the battle speeds are as the speed button shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <boost/json/parse.hpp>

#include "battle/logic/team_buff_manager.h"
#include "core/config/config_parser.h"
#include "engine/log/log.h"
#include "platform/storage/files.h"
#include "records/battle/battle_config.h"
#include "records/battle/skill_manager.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "services/battle_model/battle_data.h"
#include "services/battle_model/character_model.h"

namespace Velkar {
namespace {

std::string SampleFile(std::string_view name) {
    const char* build = std::getenv("DRUMVALE_BUILD");
    const auto path = std::filesystem::path(build ? build : "build/check") / "content" / name;
    const auto text = Platform::Files::ReadWhole(path);
    if (!text) ADD_FAILURE() << "no sample content at " << path;
    return text.value_or("{}");
}

TEST(SampleBattleContent, HeroesFightWithTheirSkillsBuffsAndSpeeds) {
    const auto config = ConfigParser::DeserializeConfigAll(SampleFile("config/ALL_CONFIG.json"));
    const auto skills = SkillManager::Read(SampleFile("config/ALL_SKILL_CONFIG.json"));
    BattleData::SetConfig(config);
    BattleData::SetSkills(skills);

    ASSERT_TRUE(config->BattleConst);
    EXPECT_EQ(config->BattleConst->doubleBattleSpeed, 2.0F);
    EXPECT_LT(config->BattleConst->normalBattleSpeed, 2.0F);

    ASSERT_FALSE(config->FollowerCharacter.empty());
    for (const auto& hero : config->FollowerCharacter) {
        EXPECT_TRUE(skills->DictActiveSkill.Contains(hero->followerId + "-A1")) << hero->followerId;
        CharacterModel model(*hero);
        model.SetLevel(30);
        EXPECT_TRUE(model.ActiveSkillModel) << hero->followerId;
    }
    for (const auto& boss : config->DungeonBossConfig) {
        EXPECT_TRUE(skills->DictActiveSkill.Contains(boss->bossId + "-A1")) << boss->bossId;
    }

    std::vector<std::pair<TeamBuffCondition, int>> order;
    for (const auto& row : config->TeamBuff) order.emplace_back(row->condition, row->totalHeroes);
    using C = TeamBuffCondition;
    const std::vector<std::pair<TeamBuffCondition, int>> expected{
        {C::SameRace, 3},    {C::FullHouse, 5},   {C::SameRace, 4},    {C::SameRace, 5},
        {C::Transcended, 1}, {C::Transcended, 2}, {C::Transcended, 3}, {C::Transcended, 4},
        {C::Transcended, 5}, {C::SameRace, 1},    {C::SameRace, 2}};
    EXPECT_EQ(order, expected);
    // Every side a wave can field finds its row: an early stage's two enemies, an Immortal and
    // a Transcended hero, leave the Immortal alone, and a guild boss of that race stands alone.
    TeamBuffManager manager;
    using R = RaceCharacterType;
    Engine::CaptureLog log;
    manager.CheckTeamBuff({R::Human, R::Human, R::Beast, R::Beast, R::Human});
    EXPECT_EQ(manager.ListBuffId(), std::vector<std::string>{"FullHouse"});
    manager.CheckTeamBuff({R::Immortal, R::Transcended});
    EXPECT_EQ(manager.ListBuffId(), (std::vector<std::string>{"Transcended1", "SameRace1"}));
    manager.CheckTeamBuff({R::Immortal, R::Immortal});
    EXPECT_EQ(manager.ListBuffId(), std::vector<std::string>{"SameRace2"});
    EXPECT_EQ(log.Count("Team Buff is null"), 0);
    BattleData::Clear();
}

// The team-buff list's hint tells the rule the battle counts by: Immortal heroes join the
// largest faction, while Transcended heroes earn rows of their own and join no faction.
TEST(SampleBattleContent, TheTeamBuffHintTellsTheRuleTheBattleCounts) {
    const char* source = std::getenv("DRUMVALE_SOURCE");
    const auto texts = Platform::Files::ReadWhole(std::filesystem::path(source ? source : ".") /
                                                  "assets/text/battle_screens.json");
    ASSERT_TRUE(texts);
    const auto table = boost::json::parse(*texts).as_object();
    const std::string hint(table.at("STRING_TEAM_BUFF_HINT").as_string());
    EXPECT_NE(hint.find("Immortal heroes join your largest faction"), std::string::npos) << hint;
    EXPECT_EQ(hint.find("any faction"), std::string::npos) << hint;

    // Two Transcended and three Machine: the Transcended rows for up to two, and the Machine
    // three alone, not five.
    const auto config = ConfigParser::DeserializeConfigAll(SampleFile("config/ALL_CONFIG.json"));
    BattleData::SetConfig(config);
    TeamBuffManager manager;
    using R = RaceCharacterType;
    manager.CheckTeamBuff({R::Transcended, R::Machine, R::Transcended, R::Machine, R::Machine});
    EXPECT_EQ(manager.ListBuffId(),
              (std::vector<std::string>{"Transcended1", "Transcended2", "SameRace3"}));
    manager.CheckTeamBuff({R::Immortal, R::Machine, R::Immortal, R::Machine, R::Machine});
    EXPECT_EQ(manager.ListBuffId(), std::vector<std::string>{"SameRace5"});
    BattleData::Clear();
}

}  // namespace
}  // namespace Velkar

// The sample content feeds the battle: every hero's skills read through the closed type table,
// the team-buff rows stand in lookup order, and the battle speeds are as the speed button shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "battle/logic/team_buff_manager.h"
#include "battle/model/battle_data.h"
#include "battle/model/character_model.h"
#include "core/config/config_parser.h"
#include "platform/storage/files.h"
#include "records/battle/battle_config.h"
#include "records/battle/skill_manager.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"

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
        {C::SameRace, 3},    {C::FullHouse, 5},   {C::SameRace, 4},
        {C::SameRace, 5},    {C::Transcended, 1}, {C::Transcended, 2},
        {C::Transcended, 3}, {C::Transcended, 4}, {C::Transcended, 5}};
    EXPECT_EQ(order, expected);
    TeamBuffManager manager;
    using R = RaceCharacterType;
    manager.CheckTeamBuff({R::Human, R::Human, R::Beast, R::Beast, R::Human});
    EXPECT_EQ(manager.ListBuffId(), std::vector<std::string>{"FullHouse"});
    BattleData::Clear();
}

}  // namespace
}  // namespace Velkar

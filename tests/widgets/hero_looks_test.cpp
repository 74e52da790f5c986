// What a figure is dressed as: a hero's kind follows how it fights, and a guild boss takes its
// kind from its blows and its sex from its row, as every boss is drawn from its own row.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "core/config/config_parser.h"
#include "core/state/game_data.h"
#include "records/guild/guild_boss_config.h"
#include "records/heroes/hero_config.h"
#include "widgets/model3d/model_library.h"

namespace Velkar::Testing {
namespace {

using Engine::FigureRole;

// Checks the look that ModelLibrary::LookOf derives, from a hero row built in place or from a
// guild boss id. The boss is found by its id in the loaded config, so that test first parses a
// small config into the global GameData and clears it when done.
TEST(HeroLooks, AHerosKindFollowsHowItFights) {
    struct Case {
        float projectileSpeed;
        TypeAttack attack;
        FigureRole role;
    };
    // The projectile speed splits the attack types: Pierce is an Archer at 12 but an Assassin at
    // 0, and Blunt a Healer at 12 but a Guardian at 0. Magic gives a Mage either way.
    const Case cases[] = {
        {12, TypeAttack::Pierce, FigureRole::Archer}, {12, TypeAttack::Magic, FigureRole::Mage},
        {12, TypeAttack::Blunt, FigureRole::Healer},  {0, TypeAttack::Slash, FigureRole::Warrior},
        {0, TypeAttack::Blunt, FigureRole::Guardian}, {0, TypeAttack::Pierce, FigureRole::Assassin},
        {0, TypeAttack::Magic, FigureRole::Mage},
    };
    // Heroes of one kind look alike whatever their ids.
    for (const std::string id : {"CH02", "EM04", "LB06"}) {
        for (const Case& c : cases) {
            FollowerCharacter row;
            row.followerId = id;
            row.projectileSpeed = c.projectileSpeed;
            row.attackType = c.attack;
            EXPECT_EQ(ModelLibrary::LookOf(row).recipe.role, c.role)
                << id << " " << c.projectileSpeed << " " << static_cast<int>(c.attack);
        }
    }
}

TEST(HeroLooks, EachGuildBossIsDrawnFromItsOwnRow) {
    std::string artifacts;
    for (int i = 1; i <= 7; ++i)
        artifacts += fmt::format("{}{{\"artifactId\": \"ART{}\"}}", i > 1 ? "," : "", i);
    // This text goes through fmt::format, so doubled braces stand for literal ones and the single
    // {} takes the list of artifact rows.
    GameData::SetConfig(ConfigParser::DeserializeConfigAll(fmt::format(
        R"({{"ArtifactConfig": [{}], "DungeonBossConfig": [)"
        R"({{"bossId": "B2", "race": "Beast", "attackType": "Magic", "sex": "Female", "size": 2}},)"
        R"({{"bossId": "B5", "race": "Machine", "attackType": "Blunt", "sex": "Male"}},)"
        R"({{"bossId": "B1", "race": "Human", "attackType": "Pierce", "sex": "Male"}}]}})",
        artifacts)));
    struct Case {
        std::string boss;
        FigureRole role;
        bool female;
        Engine::FigureRace race;
        float scale;
    };
    // The boss rows name no projectile speed, and their roles match the heroes' at speed 0: Pierce
    // gives an Assassin, Blunt a Guardian. B5 and B1 have no size either and are expected at 1.5,
    // while B2 keeps its own 2.
    const Case cases[] = {
        {"B2", FigureRole::Mage, true, Engine::FigureRace::Beast, 2},
        {"B5", FigureRole::Guardian, false, Engine::FigureRace::Machine, 1.5f},
        {"B1", FigureRole::Assassin, false, Engine::FigureRace::Human, 1.5f},
    };
    for (const Case& c : cases) {
        const HeroLook look = ModelLibrary::LookOf(c.boss);
        EXPECT_EQ(look.recipe.role, c.role) << c.boss;
        EXPECT_EQ(look.recipe.female, c.female) << c.boss;
        EXPECT_EQ(look.recipe.race, c.race) << c.boss;
        EXPECT_FLOAT_EQ(look.scale, c.scale) << c.boss;
    }
    // The config is global state, so it would otherwise stay loaded for the tests that run
    // afterwards.
    GameData::Clear();
}

}  // namespace
}  // namespace Velkar::Testing

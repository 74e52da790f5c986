// The generated sample content reads through the client's own readers and keeps the promises
// the features rely on: rows by position, id forms, skills per hero and saves that fit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include <boost/json.hpp>

#include "core/config/config_error.h"
#include "core/config/config_parser.h"
#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "engine/json/json.h"
#include "engine/render3d/figure/figure.h"
#include "platform/storage/files.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"
#include "records/heroes/hero_config.h"
#include "records/shop/vip_config.h"
#include "services/power/combat_power.h"
#include "widgets/model3d/model_library.h"

namespace Velkar {
namespace {

std::string ContentFile(std::string_view name) {
    const char* build = std::getenv("DRUMVALE_BUILD");
    const std::filesystem::path path =
        std::filesystem::path(build ? build : "build/check") / "content" / name;
    const auto text = Platform::Files::ReadWhole(path);
    if (!text) ADD_FAILURE() << "no sample content at " << path;
    return text.value_or("{}");
}

class SampleContent : public testing::Test {
protected:
    static void SetUpTestSuite() {
        config = ConfigParser::DeserializeConfigAll(ContentFile("config/ALL_CONFIG.json"));
    }
    static void TearDownTestSuite() { config.reset(); }
    void TearDown() override { GameData::Clear(); }
    static inline std::shared_ptr<ConfigAll> config;
};

TEST_F(SampleContent, IsASmallCoherentGame) {
    const auto& heroes = config->FollowerCharacter;
    ASSERT_GE(heroes.size(), 30u);
    std::set<RaceCharacterType> races;
    std::set<RarityCharacter> rarities;
    for (const auto& hero : heroes) {
        const std::string& id = hero->followerId;
        EXPECT_EQ(id.size(), 4u) << id;
        EXPECT_NE(std::string("CEL").find(id[0]), std::string::npos) << id;
        EXPECT_NE(std::string("BHIMT").find(id[1]), std::string::npos) << id;
        // Heroes that shoot are ranged (-1); the others fight at 4, the reach that the roster's
        // close filter asks for.
        const bool shoots = hero->projectileSpeed > 0;
        EXPECT_EQ(hero->distanceAttack, shoots ? -1 : 4) << id;
        EXPECT_EQ(RangeOfDistance(hero->distanceAttack), shoots ? RangeType::Far : RangeType::Close)
            << id;
        EXPECT_EQ(hero->flag, "Active");
        EXPECT_TRUE(config->ItemConfigRef.Contains("HS_" + id)) << id;
        races.insert(hero->race);
        rarities.insert(hero->rarity);
    }
    EXPECT_EQ(races.size(), 5u);
    EXPECT_EQ(rarities.size(), 3u);
    for (const char* id : {"CH01", "EH03", "LH12"})
        EXPECT_TRUE(config->FollowerCharacterRef.Contains(id));
    // The Shieldbearer fights close, the Hedge Archer from afar.
    EXPECT_EQ(RangeOfDistance(config->FollowerCharacterRef.Get("CH01")->distanceAttack),
              RangeType::Close);
    EXPECT_EQ(RangeOfDistance(config->FollowerCharacterRef.Get("CH02")->distanceAttack),
              RangeType::Far);
    // A VIP quest row shows only its rewards: two of one kind at a level are one quest twice.
    std::set<std::pair<std::string, int>> vipQuests;
    for (const auto& quest : config->VipQuestConfig)
        EXPECT_TRUE(vipQuests.emplace(quest->type, quest->requireNumber).second)
            << quest->type << " " << quest->requireNumber;
    EXPECT_GE(vipQuests.size(), 6u);

    // Rows by position.
    ASSERT_EQ(config->StarLimit.size(), 3u);
    EXPECT_EQ(config->StarLimit[2]->rarity, RarityCharacter::Legendary);
    for (size_t i = 0; i < config->LevelLimit.size(); ++i) {
        EXPECT_EQ(config->LevelLimit[i]->star, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(config->VipConfig.front()->vip, 0);
    EXPECT_EQ(config->LevelUpCost.front()->level, 1);
    EXPECT_EQ(config->AccountConfig.front()->level, 1);
    EXPECT_GE(config->ArtifactConfig.size(), 7u);
    ASSERT_TRUE(config->GameplayConfig);
    EXPECT_GT(config->GameplayConfig->idleEveryTime, 0);

    // Stages from 1001, with no gaps inside an area, over 19 or more areas.
    const auto& stages = config->WorldMapConfig;
    ASSERT_FALSE(stages.empty());
    EXPECT_EQ(stages.front()->id, 1001);
    for (size_t i = 1; i < stages.size(); ++i) {
        const int previous = stages[i - 1]->id;
        const int id = stages[i]->id;
        EXPECT_TRUE(id == previous + 1 || id == (previous / 1000 + 1) * 1000 + 1) << id;
    }
    EXPECT_GE(stages.back()->id / 1000, 19);
}

// The server's whole document must give every table whose index the game needs; of the tables
// it may leave out, the index stays absent (the error codes keep an empty one).
TEST_F(SampleContent, AWholeDocumentWithoutAMandatoryTableIsRefused) {
    const std::string shipped = ContentFile("config/ALL_CONFIG.json");
    struct Read {
        std::shared_ptr<ConfigAll> config = std::make_shared<ConfigAll>();
        std::vector<std::string> absent;
    };
    const auto read = [](const boost::json::value& document) {
        Read result;
        const auto tables =
            ConfigParser::ReadWholeDocument(boost::json::serialize(document), *result.config);
        result.absent = ConfigParser::Prepare(*result.config, &tables);
        return result;
    };
    const auto without = [&](std::initializer_list<std::string_view> tables) {
        boost::json::value document = boost::json::parse(shipped);
        for (const auto table : tables) EXPECT_TRUE(document.as_object().erase(table)) << table;
        return read(document);
    };
    const auto with = [&](std::string_view table, boost::json::value value) {
        boost::json::value document = boost::json::parse(shipped);
        document.as_object()[table] = std::move(value);
        return read(document);
    };
    const Read whole = without({});
    EXPECT_TRUE(whole.absent.empty());
    EXPECT_FALSE(whole.config->ItemConfigRef.Empty());

    const Read lacking = without({"TriggerOfferConfig", "ErrorCodeConfig", "MazeRelicConfig"});
    EXPECT_EQ(lacking.absent, (std::vector<std::string>{"TriggerOfferConfig", "MazeRelicConfig"}));
    EXPECT_TRUE(lacking.config->ErrorCodeConfigRef.Empty());
    EXPECT_TRUE(lacking.config->TriggerOfferConfigRef.Empty());

    // A table a new configuration starts with (empty) may be left out.
    EXPECT_NO_THROW(without({"UnionCombo", "ElderTreeConfig"}));
    for (const auto table : {"ItemConfig", "FollowerCharacter", "IAPNewbieConfig"})
        EXPECT_THROW(without({table}), ConfigError) << table;
    // Null is no table either; an empty one is.
    EXPECT_THROW(with("ItemConfig", nullptr), ConfigError);
    EXPECT_TRUE(with("ItemConfig", boost::json::array{}).config->ItemConfigRef.Empty());
    EXPECT_EQ(with("TriggerOfferConfig", nullptr).absent,
              std::vector<std::string>{"TriggerOfferConfig"});
}

TEST_F(SampleContent, EveryHeroHasItsSkillsAndNames) {
    const auto skills = Engine::ParseJson(ContentFile("config/ALL_SKILL_CONFIG.json"));
    const auto texts = ContentFile("config/LOCALIZATION.json");
    for (const auto& hero : config->FollowerCharacter) {
        for (const char* kind : {"A", "P"}) {
            for (int level = 1; level <= 3; ++level) {
                const std::string id = fmt::format("{}-{}{}", hero->followerId, kind, level);
                const auto family =
                    skills.Root().Find(*kind == 'A' ? "DictActiveSkill" : "DictPassiveSkill");
                EXPECT_TRUE(family.Find(id).IsObject()) << id;
            }
        }
        EXPECT_NE(texts.find("\"CHARACTER_" + hero->followerId + "\""), std::string::npos);
    }
}

TEST_F(SampleContent, SavesReadAndFitTheConfiguration) {
    for (const char* name : {"saves/fresh.json", "saves/veteran.json"}) {
        auto save = Engine::MakeRef<User>();
        Engine::ReadJson(ContentFile(name), *save);
        ASSERT_TRUE(save->inventory) << name;
        EXPECT_FALSE(save->inventory->heroResponseDtos.empty()) << name;
        for (const auto& card : save->inventory->heroResponseDtos) {
            EXPECT_TRUE(config->FollowerCharacterRef.Contains(card->followerId)) << name;
        }
        ASSERT_TRUE(save->formationHeroes);
        EXPECT_EQ(save->formationHeroes->mainFormation.size(), 5u) << name;
        ASSERT_TRUE(save->pvp);
        EXPECT_EQ(save->pvp->equipmentCardIds.size(), 4u) << name;
        GameData::SetConfig(config);
        GameData::SetSave(save);
        const int next = Utilities::GetNextAreaStage(save->lb->currentAreaStage);
        EXPECT_TRUE(config->WorldMapConfigRef.Contains(next)) << name;
    }
}

// The figures the client builds for the sample heroes, each dressed as the creature the shipped
// table names: no two heroes share one shape, so a hero missing from the table, or a kind that
// changes nothing, shows.
TEST_F(SampleContent, NoTwoHeroesShareAFigure) {
    const char* build = std::getenv("DRUMVALE_BUILD");
    ModelLibrary::LoadFigureKinds(std::filesystem::path(build ? build : "build/check") /
                                  "content/builtin/models/figures.json");
    std::map<std::vector<std::tuple<std::string, int, std::size_t, float, float>>, std::string>
        shapes;
    for (const auto& hero : config->FollowerCharacter) {
        const HeroLook look = ModelLibrary::LookOf(*hero);
        std::vector<std::tuple<std::string, int, std::size_t, float, float>> shape;
        for (const Engine::FigurePart& part : Engine::BuildFigure(look.recipe).parts) {
            const Engine::Bounds3D bounds = part.mesh.Bounds();
            shape.emplace_back(part.slot, part.bone, part.mesh.vertices.size(), bounds.max.y,
                               bounds.max.z);
        }
        const auto [other, fresh] = shapes.emplace(std::move(shape), hero->followerId);
        EXPECT_TRUE(fresh) << hero->followerId << " looks like " << other->second;
    }
    EXPECT_EQ(ModelLibrary::FigureKindOf("CB01"), Engine::FigureKind::Boar);
    ModelLibrary::SetFigureKinds({});
}

}  // namespace
}  // namespace Velkar

/*
 * Reads one JSON text into a derived record with strings, numbers, an enum, lists, an optional, a
 * nested reference and a map, then writes it back and compares the text.
 */
#include <gtest/gtest.h>

#include "engine/json/json.h"
#include "engine/json/record.h"

namespace Velkar {
namespace {
enum class HeroRace { None, Human, Beast };
VELKAR_ENUM(HeroRace, None, Human, Beast)

struct SkillConfig {
    std::string id;
    int level = 0;
    VELKAR_RECORD(SkillConfig, id, level)
};
struct HeroConfig {
    std::string id;
    float attack = 0;
    HeroRace race = HeroRace::None;
    std::vector<std::string> skills;
    std::optional<int> limit;
    Engine::Ref<SkillConfig> skill;
    Engine::OrderedMap<std::string, float> bonus;
    VELKAR_RECORD(HeroConfig, id, attack, race, skills, limit, skill, bonus)
};
// The derived macro names the base as well, so the base's fields are read and written too, ahead
// of extra.
struct EliteHero : HeroConfig {
    int extra = 0;
    VELKAR_RECORD_DERIVED(EliteHero, HeroConfig, extra)
};

TEST(RecordSmoke, ReadsAndWrites) {
    const auto hero = Engine::FromJson<EliteHero>(
        R"({"ID":"CH01","attack":"12.5","race":"beast","skills":["a","b"],"limit":null,)"
        R"("skill":{"id":"s","level":2},"bonus":{"hp":1.5},"extra":3})");
    EXPECT_EQ(hero.id, "CH01");
    EXPECT_EQ(hero.attack, 12.5f);
    EXPECT_EQ(hero.race, HeroRace::Beast);
    EXPECT_EQ(hero.skill->level, 2);
    EXPECT_EQ(hero.extra, 3);
    // The text comes back normalized: the key in its declared case, the quoted 12.5 as a number,
    // and the race, read by name, as its value 2.
    EXPECT_EQ(Engine::ToJson(hero),
              R"({"id":"CH01","attack":12.5,"race":2,"skills":["a","b"],"limit":null,)"
              R"("skill":{"id":"s","level":2},"bonus":{"hp":1.5},"extra":3})");
}
}  // namespace
}  // namespace Velkar

// The idle battle's logic against real time: one simulated hour of waves, five heroes against
// five enemies, with a view that draws nothing.
#include <chrono>

#include <benchmark/benchmark.h>

#include "bench/figures.h"

#include "battle/core/core_manager.h"
#include "battle/core/null_view_manager.h"
#include "engine/json/json.h"
#include "engine/object/object.h"
#include "engine/task/loop.h"
#include "engine/task/task.h"
#include "records/battle/skill_manager.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"
#include "services/battle_model/area_manager.h"
#include "services/battle_model/battle_data.h"

namespace Velkar::Bench {
namespace {

// Plays an hour of idle battle on a stepped loop, with no drawing, and reports how many times
// faster than real time it ran and whether live objects or tasks piled up. Configuration, skills
// and a save are built in memory and handed to the battle's shared state before the core manager
// is created. The ids have to agree across all three: hero B0 appears in the character table, the
// stage's enemy list, the skill keys and a card. That shared state outlives the function, so the
// end of the benchmark resets it.
constexpr double simulatedHourMs = 3600.0 * 1000.0;
constexpr double frameMs = 1000.0 / 60.0;

// Builds the smallest tables this battle is given: five characters, B0 to B4, and one stage that
// lists the same five as enemies. Odd numbers are ranged, so B1 and B3 get a distanceAttack of -1
// and the others 1; races run 0, 1, 2, 0, 1.
std::shared_ptr<ConfigAll> IdleConfig() {
    auto config = std::make_shared<ConfigAll>();
    std::string heroes;
    for (int i = 0; i < 5; ++i) {
        const bool ranged = i % 2 == 1;
        heroes += std::string(i ? "," : "") + R"({"followerId": "B)" + std::to_string(i) +
                  R"(", "race": )" + std::to_string(i % 3) +
                  R"(, "maxHp": 3000, "attack": 120, "defence": 40, "critical": 0.2,
                  "criticalDamage": 1.5, "speedRun": 4, "distanceAttack": )" +
                  (ranged ? "-1" : "1") +
                  R"(, "delayAttack": 0.8, "attackTime": 0.5, "attackDealDmgTime": 0.25,
                  "projectileSpeed": 12})";
    }
    Engine::ReadJson(R"({"GameplayConfig": [{"levelActiveSkill": "1", "cellWidth": 1.6,
        "cellHeight": 2.2, "atkCPModifier": 1, "hpCPModifier": 0.1, "defCPModifier": 0.5}],
        "FollowerCharacter": [)" +
                         heroes + R"(],
        "WorldMapConfig": [{"id": 1001, "listFollowerId": "B0-3;B1-3;B2-3;B3-3;B4-3"}]})",
                     *config);
    // The lookup maps are filled here from the rows just read, under the same ids that the save
    // and the stage use.
    for (const auto& row : config->FollowerCharacter)
        config->FollowerCharacterRef[row->followerId] = row;
    for (const auto& row : config->WorldMapConfig) config->WorldMapConfigRef[row->id] = row;
    return config;
}

std::shared_ptr<const SkillManager> IdleSkills() {
    std::string skills;
    for (int i = 0; i < 5; ++i) {
        skills +=
            std::string(i ? "," : "") + "\"B" + std::to_string(i) + "-A1\": {\"Cooldown\": 5}";
    }
    return SkillManager::Read("{\"DictActiveSkill\": {" + skills + "}}");
}

void BM_IdleBattleHour(benchmark::State& state) {
    BattleData::SetConfig(IdleConfig());
    BattleData::SetSkills(IdleSkills());
    auto save = Engine::MakeRef<User>();
    save->formationHeroes = Engine::MakeRef<FormationData>();
    save->inventory = Engine::MakeRef<InventoryData>();
    for (int i = 0; i < 5; ++i) {
        // The formation lists cards by genId, not by characterId: "g2" leads to the card in the
        // inventory, and that card to character B2.
        auto card = Engine::MakeRef<InventoryCharacterCard>();
        card->genId = "g" + std::to_string(i);
        card->characterId = "B" + std::to_string(i);
        card->level = 30;
        card->star = 1;
        save->inventory->characterCards.Set(card->genId, card);
        save->formationHeroes->mainFormation.push_back(card->genId);
    }
    // The lambda holds the local save by reference, so it must not be called once this function
    // has returned.
    BattleData::SetSaveSource([&save] { return save.TryGet(); });
    // 1001 is the id of the only WorldMapConfig row above.
    AreaManager::Instance().SetCurrentAreaStageSource([] { return 1001; });

    double ratio = 0;
    double objectGrowth = 0;
    double taskGrowth = 0;
    double waves = 0;
    for (auto _ : state) {
        Engine::Loop loop;
        auto core = Engine::Make<CoreManager>(std::make_shared<NullViewManager>());
        core->Init();
        loop.RunFor(60000, frameMs);  // the first minute settles the pools
        // Counted after the warm-up, so what the first 3,600 frames allocate is not taken for
        // growth.
        const auto objects = Engine::Object::LiveCount();
        const auto tasks = Engine::LiveTaskCount();
        const auto start = std::chrono::steady_clock::now();
        // 216,000 frames of a sixtieth of a second each.
        loop.RunFor(simulatedHourMs, frameMs);
        const double wallMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        // An hour simulated in 3.6 s of wall time gives exactly 1000, the limit reported below.
        ratio = simulatedHourMs / wallMs;
        // Both counts become doubles before the subtraction, so a fall shows as a negative growth.
        // The figures are read before the battle is cancelled, which keeps the teardown out of
        // them.
        objectGrowth =
            static_cast<double>(Engine::Object::LiveCount()) - static_cast<double>(objects);
        taskGrowth = static_cast<double>(Engine::LiveTaskCount()) - static_cast<double>(tasks);
        waves = static_cast<double>(core->WavesPlayed());
        core->CancelBattle();
        loop.RunFor(100, frameMs);
        core->Destroy();
    }
    state.counters["times_real_time"] = ratio;
    state.counters["waves"] = waves;
    state.counters["live_object_growth"] = objectGrowth;
    state.counters["live_task_growth"] = taskGrowth;
    Report("idle_battle_times_real_time", ratio, 1000, Bound::AtLeast);
    // A limit of 0 tolerates no growth: one object more than after the warm-up puts the figure
    // over.
    Report("idle_battle_hour_live_object_growth", objectGrowth, 0);
    Report("idle_battle_hour_live_task_growth", taskGrowth, 0);
    AreaManager::Instance().SetCurrentAreaStageSource({});
    BattleData::Clear();
}
BENCHMARK(BM_IdleBattleHour)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Velkar::Bench

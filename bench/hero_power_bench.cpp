// The power of 1,000 owned heroes, each wearing four pieces of gear, from cold memos, and the
// roster's power order over them: together they must fit in one 60 Hz frame.
#include <algorithm>

#include <benchmark/benchmark.h>

#include "bench/figures.h"
#include "bench/process_use.h"

#include <fmt/format.h>

#include "core/config/config_parser.h"
#include "core/state/game_data.h"
#include "engine/json/json.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"
#include "services/power/combat_power.h"
#include "services/roster/owned_heroes.h"
#include "services/roster/sorter.h"

namespace Velkar::Bench {
namespace {

constexpr int kHeroes = 1000;
// Heroes share these definitions in turn: hero 37 is of kind 7, like hero 7, so each kind has 33
// or 34 owners.
constexpr int kKinds = 30;
constexpr int kPieces = 12;

// Fills the global GameData with a configuration and a save that refer to each other by id. The
// calculator is handed no data by the benchmark, so this has to run before any power is asked for.
void HoldArmy() {
    std::string kinds;
    for (int k = 0; k < kKinds; ++k) {
        // The id joins a letter picked by k % 5 and the two-digit k: kind 7 is "LM07", race 2,
        // with 1270 health, 107 attack and distance -1 as k is odd. The cards below rebuild the id
        // by the same formula, so change both together.
        kinds += fmt::format(
            R"({}{{"followerId": "L{}{:02}", "race": {}, "rarity": "Legendary", "flag": "Active",
                "maxHp": {}, "hpGrowth": 0.08, "attack": {}, "attackGrowth": 0.07,
                "defence": 50, "defenceGrowth": 0.06, "critical": 0.1, "criticalDamage": 1.5,
                "distanceAttack": {}, "attackTime": 0.6, "delayAttack": 1}})",
            k ? "," : "", "HBMIT"[k % 5], k, k % 5, 1200 + 10 * k, 100 + k, k % 2 ? -1 : 4);
    }
    std::string gear;
    for (int p = 0; p < kPieces; ++p) {
        // The bonus type goes round in threes: Faction, Hero, none. Piece 4 is a Hero one with
        // "Attack-24;Hp-204".
        gear += fmt::format(
            R"({}{{"equipmentId": "EQ{}", "typeBonus": "{}", "listStats": "Attack-{};Hp-{}",
                "statPerLevel": "Attack-0.05;Hp-0.05", "multiStats": "Attack-0.1"}})",
            p ? "," : "", p, p % 3 == 0 ? "Faction" : (p % 3 == 1 ? "Hero" : ""), 20 + p, 200 + p);
    }
    std::string levels;
    for (int s = 1; s <= 15; ++s) {
        // Stars 1 to 15 cover the 3 to 14 that the cards use. Star 15 has a maximum level of 300
        // and a multiplier of 2.4.
        levels += fmt::format(
            R"({}{{"star": {}, "maxLevel": {}, "baseMultiplier": {}, "additionalIncrease": 0.05}})",
            s > 1 ? "," : "", s, 20 * s, 1 + 0.1 * (s - 1));
    }
    std::string artifacts;
    for (int i = 1; i <= 7; ++i)
        artifacts += fmt::format(R"({}{{"artifactId": "ART{}"}})", i > 1 ? "," : "", i);
    // The tables go in as arguments, so fmt does not read their braces as placeholders; only those
    // in this literal need doubling.
    GameData::SetConfig(ConfigParser::DeserializeConfigAll(fmt::format(
        R"({{"ArtifactConfig": [{}], "FollowerCharacter": [{}], "EquipmentConfigP3": [{}],
            "LevelLimit": [{}],
            "MultiStatLevelUpConfig": [{{"type": "Range", "data": "100-120", "applyAddition": 0.01}}],
            "GameplayConfig": [{{"atkCPModifier": 1, "hpCPModifier": 0.1, "defCPModifier": 1,
                                 "critCPModifier": 1, "equipmentRaceBuff": 0.5}}]}})",
        artifacts, kinds, gear, levels)));

    std::string cards;
    std::string pieces;
    for (int h = 0; h < kHeroes; ++h) {
        std::string worn;
        for (int p = 0; p < 4; ++p) {
            // Numbers the pieces across the whole army, so no two heroes share one. Hero 7 wears
            // e28 to e31, of kinds EQ7 to EQ10 and levels 29 to 32.
            const int piece = h * 4 + p;
            pieces += fmt::format(
                R"({}{{"id": "e{}", "equipmentId": "EQ{}", "level": {}, "bonusFaction": {},
                    "bonusHero": ""}})",
                piece ? "," : "", piece, (h + p) % kPieces, 1 + piece % 40, h % 5);
            // The comma depends on p here, since this list starts anew for each hero, but on piece
            // above, where one array runs through the army.
            worn += fmt::format(R"({}"e{}")", p ? "," : "", piece);
        }
        cards += fmt::format(
            R"({}{{"genId": "g{}", "characterId": "L{}{:02}", "star": {}, "level": {},
                "equipments": [{}]}})",
            h ? "," : "", h, "HBMIT"[(h % kKinds) % 5], h % kKinds, 3 + h % 12, 1 + h % 240, worn);
    }
    auto save = Engine::MakeRef<User>();
    Engine::ReadJson(
        fmt::format(R"({{"inventory": {{"characterCards": [{}], "equipmentCards": [{}]}}}})", cards,
                    pieces),
        *save);
    GameData::SetSave(save);
}

void BM_PowerOfThousandGearedHeroesAndTheirOrder(benchmark::State& state) {
    HoldArmy();
    // Fetched once outside the timing. The list is const and the sort hands back its result, so
    // each pass starts from the same order.
    const auto heroes = OwnedHeroes::GetAllCharacterCards();
    // The slowest pass in the CPU time of this thread: on a shared machine a pass that waited
    // for a core is no slower code.
    double slowestMs = 0;
    for (auto _ : state) {
        const double start = ThreadCpuS();
        // Inside the timed span on purpose of a cold start: without it, passes after the first
        // would find the memos already filled. The order by power then runs on whatever memos the
        // total has left.
        CalculatorCombatPower::ResetConfigMemos();
        const std::int64_t total = CalculatorCombatPower::CalculatorCombatPowerAllTeamInventory();
        const auto sorted = Sorter::SortInventoryCharacterCard(heroes, SortStyle::Power);
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(sorted.data());
        slowestMs = std::max(slowestMs, (ThreadCpuS() - start) * 1000);
    }
    Report("hero_power_1000_geared_cold_ms", slowestMs, kFrameMs);
    state.counters["heroes"] = static_cast<double>(heroes.size());
    // Both are global, so they are emptied for whatever runs next in this program. The memos go
    // too, as they were worked out from the configuration just dropped.
    GameData::Clear();
    CalculatorCombatPower::ResetConfigMemos();
}

// With no fixed count the library may call the function several times while it settles on one.
// Each call builds the army afresh, and its Report replaces the one before.
BENCHMARK(BM_PowerOfThousandGearedHeroesAndTheirOrder)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Velkar::Bench

// Reading and indexing a 10 MB document of the real configuration tables, beside a bare parse
// of the same text in the same run; "ratio" must stay at most 3.
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include <boost/json/parse.hpp>
#include "bench/figures.h"

#include "core/config/config_parser.h"
#include "records/core/config_all.h"

namespace Velkar::Bench {
namespace {

// Heroes, stages, level costs and items in the server's form (every number as text), grown
// until the document reaches `targetBytes`.
std::string MakeConfigDocument(size_t targetBytes) {
    // Four bodies grow side by side because each table is a separate array in the finished
    // document, so their rows can only be joined at the end.
    std::string heroes;
    std::string stages;
    std::string levels;
    std::string items;
    const char* races[] = {"Human", "Beast", "Machine", "Immortal", "Transcended"};
    const char* rarities[] = {"Common", "Elite", "Legendary"};
    // Counts the four growing tables but not the wrapper or the artifacts. The loop looks at it
    // before adding a row of each, so the document ends slightly above the target, never below it.
    size_t size = 0;
    for (int i = 0; size < targetBytes; ++i) {
        const std::string sep = i == 0 ? "" : ",";
        // Counters that wrap keep the values in a fixed range while the id stays unique. Row 7 is
        // H7, a Machine of rarity Elite with 907 health, 97 attack, 37 defence and a distance of
        // 4, since 7 is odd. Doubled braces come out of fmt as single ones.
        heroes += fmt::format(
            R"({}{{"followerId":"H{}","race":"{}","rarity":"{}","baseRarity":"{}","skillId":"H{}-A1",)"
            R"("passiveSkillId":"H{}-P1","size":"1","realSize":"1.2","flyCharacter":"false",)"
            R"("maxHp":"{}","hpGrowth":"0.08","attack":"{}","attackGrowth":"0.07","defence":"{}",)"
            R"("defenceGrowth":"0.06","critical":"0.1","criticalDamage":"1.5","speedRun":"3",)"
            R"("distanceAttack":"{}","delayAttack":"1.2","attackTime":"0.6","attackDealDmgTime":"0.3",)"
            R"("skillTime":"1.2","projectileSpeed":"12","attackType":"Slash","skillType":"Blunt",)"
            R"("sex":"Male","rank":"A","flag":"Active"}})",
            sep, i, races[i % 5], rarities[i % 3], rarities[i % 3], i, i, 900 + i % 700,
            90 + i % 50, 30 + i % 40, i % 2 ? 4 : -1);
        // Ids run in blocks of a hundred: i = 0 gives 1001, i = 99 gives 1100 and i = 100 gives
        // 2001, so none repeats. The follower list carries an empty entry (";;") and a trailing
        // semicolon, which makes the reader meet empty pieces too.
        stages += fmt::format(
            R"({}{{"id":"{}","listFollowerId":"H1-10-2-1;H2-10-2-1;;H3-12-2-1;","listFollowerIdBoss":"",)"
            R"("idleReward":"CUR1-{};CUR3-{};CUR6-{}","bossReward":"","typeCinematic":"0",)"
            R"("rewardMap":"CUR1-{};CUR2-10","enviromentId":"{}"}})",
            sep, (i / 100 + 1) * 1000 + i % 100 + 1, 10 + i % 90, 2 + i % 9, 3 + i % 7, 200 + i,
            i % 6 + 1);
        levels += fmt::format(R"({}{{"level":"{}","cost":"CUR1-{};CUR6-{}"}})", sep, i + 1,
                              40 + i * 3, 8 + i);
        // The item takes its number and race from the same i as the hero, so HS_H7 goes with H7
        // and both are "Machine".
        items +=
            fmt::format(R"({}{{"itemId":"HS_H{}","typeItem":"ShardConsumable","rarity":"Purple",)"
                        R"("ignoreInInventory":"false","overrideIcon":"","privePerItem":"CUR2-{}",)"
                        R"("activeBuy":"true","tier":"","race":"{}","animationPosition":""}})",
                        sep, i, 5 + i % 20, races[i % 5]);
        size = heroes.size() + stages.size() + levels.size() + items.size();
    }
    // A fixed table of seven rows, ART1 to ART7, whatever the target size.
    std::string artifacts;
    for (int i = 1; i <= 7; ++i) {
        artifacts +=
            fmt::format(R"({}{{"artifactId":"ART{}","maxLevel":"30"}})", i > 1 ? "," : "", i);
    }
    return fmt::format(R"({{"FollowerCharacter":[{}],"WorldMapConfig":[{}],"LevelUpCost":[{}],)"
                       R"("ItemConfig":[{}],"ArtifactConfig":[{}],)"
                       R"("GameplayConfig":[{{"idleEveryTime":"60","battleTime":"90"}}]}})",
                       heroes, stages, levels, items, artifacts);
}

// Built on the first call and kept until the program ends, so both benchmarks here read the same
// text. They call this before their loops, which keeps the building out of the timings.
const std::string& Document() {
    static const std::string text = MakeConfigDocument(10u << 20);
    return text;
}

void BM_ConfigAllReadAndIndex(benchmark::State& state) {
    const std::string& text = Document();
    for (auto _ : state) {
        // Asking the index for its size gives the compiler a result it must keep. The returned
        // handle is a temporary that ends with this statement, so letting go of it is timed as
        // well.
        benchmark::DoNotOptimize(ConfigParser::DeserializeConfigAll(text)->ItemConfigRef.Size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ConfigAllReadAndIndex)->Unit(benchmark::kMillisecond);

void BM_ConfigAllReadRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::string& text = Document();
    // The braces start the sums at zero; a duration declared without them would hold an
    // indeterminate value.
    Clock::duration bare{};
    Clock::duration read{};
    for (auto _ : state) {
        const auto start = Clock::now();
        // The parsed tree is a temporary destroyed before the next clock reading, so the bare side
        // pays for freeing its memory too.
        benchmark::DoNotOptimize(boost::json::parse(text));
        const auto middle = Clock::now();
        benchmark::DoNotOptimize(ConfigParser::DeserializeConfigAll(text)->ItemConfigRef.Size());
        const auto end = Clock::now();
        bare += middle - start;
        read += end - middle;
    }
    // A ratio of the two sums, not a mean of ratios: 250 ms of parsing against 600 ms of reading
    // gives 2.4.
    state.counters["ratio"] =
        std::chrono::duration<double>(read).count() / std::chrono::duration<double>(bare).count();
    state.counters["MB"] = static_cast<double>(text.size()) / (1 << 20);
    Report("config_all_read_vs_bare_parse", state.counters["ratio"], 3);
}
BENCHMARK(BM_ConfigAllReadRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace Velkar::Bench

// Reading and indexing a configuration-sized document against a bare parse of the same text.
#include <chrono>
#include <random>

#include <benchmark/benchmark.h>

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>
#include "bench/figures.h"

#include "engine/json/json.h"
#include "engine/json/record.h"

namespace Velkar::Bench {
namespace {

enum class Rarity { Common, Elite, Legendary };
// MakeDocument writes rarity as a name and nextRarity as a number from 0 to 2, so both the
// spelling and the order of these enumerators matter to the data.
VELKAR_ENUM(Rarity, Common, Elite, Legendary)

struct Reward {
    std::string itemId;
    float number = 0;
    // The number arrives quoted in the gold rewards and bare in the gem ones, so one float field
    // is read from both forms.
    VELKAR_RECORD(Reward, itemId, number)
};

// A configuration row much like the real tables: numbers sent as text, names, lists.
struct Row {
    std::string id;
    std::string name;
    std::string description;
    std::string icon;
    std::string prefab;
    int level = 0;
    int star = 0;
    int cost = 0;
    int limit = 0;
    int group = 0;
    int order = 0;
    // Sent as text, with values below 1,000,000,000.
    int64_t exp = 0;
    float attack = 0;
    float defense = 0;
    float hp = 0;
    float speed = 0;
    float critRate = 0;
    float critDamage = 0;
    double weight = 0;
    // Sent as a bare true, while hidden comes as the text "false": two forms of one type in each
    // row.
    bool enabled = false;
    bool hidden = false;
    Rarity rarity = Rarity::Common;
    Rarity nextRarity = Rarity::Common;
    std::vector<int> unlocks;
    std::vector<std::string> tags;
    std::vector<Reward> rewards;
    // Odd rows send null and even rows a number from 0 to 9; the optional keeps "no value" apart
    // from 0.
    std::optional<int> maxCount;
    std::string flag;
    std::string extra1;
    std::string extra2;
    // The names double as the keys MakeDocument writes, so a field renamed here has to be renamed
    // there as well.
    VELKAR_RECORD(Row, id, name, description, icon, prefab, level, star, cost, limit, group, order,
                  exp, attack, defense, hp, speed, critRate, critDamage, weight, enabled, hidden,
                  rarity, nextRarity, unlocks, tags, rewards, maxCount, flag, extra1, extra2)
};

struct Config {
    std::vector<Row> rows;
    std::vector<Reward> constants;
    // Holds positions in rows rather than pointers, so it survives a move of the vector's storage,
    // but inserting, removing or reordering rows makes it stale. It is left out of the record list
    // below because the document has no such key.
    Engine::OrderedMap<std::string, size_t> rowsRef;  // built after reading
    VELKAR_RECORD(Config, rows, constants)

    void Index() {
        for (size_t i = 0; i < rows.size(); ++i) rowsRef.Set(rows[i].id, i);
    }
};

std::string MakeDocument(size_t targetBytes) {
    // The fixed seed gives each run of a build the same text, so its timings can be compared from
    // run to run.
    std::mt19937 random(7);
    // Yields 0 to high - 1: number(200) never goes above 199.
    const auto number = [&](int high) { return std::to_string(random() % high); };
    const auto decimal = [&] {
        return std::to_string(random() % 10000) + "." + std::to_string(random() % 100);
    };
    const char* rarities[] = {"Common", "Elite", "Legendary"};
    std::string text = R"({"constants":[{"itemId":"gold","number":"1"}],"rows":[)";
    // The size includes the opening text, so the result passes the target by at most one row and
    // the closing brackets. A target smaller than the opening gives no rows, and still valid JSON.
    for (size_t i = 0; text.size() < targetBytes; ++i) {
        if (i > 0) text += ',';
        // Quoted and bare numbers are mixed on purpose of the row's shape: level is text, order
        // and speed are not. Row 4 gets rarity "Elite" (4 % 3 = 1), nextRarity 2 (5 % 3) and a
        // numeric maxCount, as 4 is even.
        text +=
            R"({"id":"H)" + std::to_string(i) + R"(","name":"Hero )" + number(100000) +
            R"(","description":"A brave hero of the northern vales who fights for gold","icon":"icon_)" +
            number(500) + R"(","prefab":"prefab/hero/)" + number(500) + R"(","level":")" +
            number(200) + R"(","star":")" + number(15) + R"(","cost":")" + number(100000) +
            R"(","limit":")" + number(99) + R"(","group":")" + number(40) + R"(","order":)" +
            number(1000) + R"(,"exp":")" + number(1000000000) + R"(","attack":")" + decimal() +
            R"(","defense":")" + decimal() + R"(","hp":")" + decimal() + R"(","speed":)" +
            decimal() + R"(,"critRate":"0.)" + number(100) + R"(","critDamage":"1.5","weight":")" +
            decimal() + R"(","enabled":true,"hidden":"false","rarity":")" + rarities[i % 3] +
            R"(","nextRarity":)" + std::to_string((i + 1) % 3) + R"(,"unlocks":[)" + number(9) +
            "," + number(99) + "," + number(999) + R"(],"tags":["melee","north"],"rewards":[)" +
            R"({"itemId":"gold","number":")" + number(1000) + R"("},{"itemId":"gem","number":)" +
            number(50) + R"(}],"maxCount":)" + (i % 2 ? "null" : number(10)) +
            R"(,"flag":"Active","extra1":"","extra2":"x"})";
    }
    text += "]}";
    return text;
}

// Shared by the four benchmarks below; whichever runs first builds it, ahead of its timed loop.
const std::string& Document() {
    static const std::string text = MakeDocument(10u << 20);
    return text;
}

// Starts from an empty Config each time, so no capacity is left over from an earlier pass, and
// destroys it on return, within the caller's timing. Index has to follow ReadJson, since it walks
// the rows just read.
void ReadAndIndex(const std::string& text) {
    Config config;
    Engine::ReadJson(text, config);
    config.Index();
    benchmark::DoNotOptimize(config.rowsRef.Size());
}

void BM_BareParse(benchmark::State& state) {
    const std::string& text = Document();
    // Parses with the default memory resource and frees the tree in each iteration.
    for (auto _ : state) benchmark::DoNotOptimize(boost::json::parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);

// The same parse into one arena, as the record reader does: the floor of any reader built on it.
void BM_BareParseArena(benchmark::State& state) {
    const std::string& text = Document();
    for (auto _ : state) {
        // Belongs inside the loop: a monotonic resource does not reuse what is freed to it, so one
        // kept across iterations would go on growing. It is declared ahead of the parse because it
        // must outlive the value that points into it, and it gives its memory back in one go when
        // the iteration ends.
        boost::json::monotonic_resource arena;
        benchmark::DoNotOptimize(boost::json::parse(text, &arena));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_BareParseArena)->Unit(benchmark::kMillisecond);

void BM_ReadAndIndexConfig(benchmark::State& state) {
    const std::string& text = Document();
    for (auto _ : state) ReadAndIndex(text);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadAndIndexConfig)->Unit(benchmark::kMillisecond);

// Both in one run, interleaved; "ratio" must stay at most 3.
void BM_ConfigReadRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::string& text = Document();
    Clock::duration bare{};
    Clock::duration read{};
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(boost::json::parse(text));
        const auto middle = Clock::now();
        // Covers reading, indexing and destroying the Config, as the bare side covers parsing and
        // destroying its tree.
        ReadAndIndex(text);
        const auto end = Clock::now();
        bare += middle - start;
        read += end - middle;
    }
    // Dividing the totals lets longer passes weigh more, so one odd short pass cannot swing the
    // figure.
    state.counters["ratio"] =
        std::chrono::duration<double>(read).count() / std::chrono::duration<double>(bare).count();
    state.counters["MB"] = static_cast<double>(text.size()) / (1 << 20);
    Report("config_rows_read_vs_bare_parse", state.counters["ratio"], 3);
}
// The fixed count spreads both sums over ten alternating pairs, so a slow spell of the machine
// tends to fall on both sides.
BENCHMARK(BM_ConfigReadRatio)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace Velkar::Bench

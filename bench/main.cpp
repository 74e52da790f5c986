// Runs every benchmark (or those --benchmark_filter names) and prints one line per figure:
// "name value limit". Exits 1 when a figure is over its limit. The benchmark library's own
// table goes to standard error.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

#include "bench/figures.h"

namespace Velkar::Bench {
namespace {

std::vector<Figure>& Held() {
    static std::vector<Figure> figures;
    return figures;
}

}  // namespace

void Report(std::string name, double value, double limit, Bound bound) {
    for (Figure& figure : Held()) {
        if (figure.name == name) {
            figure = {std::move(name), value, limit, bound};
            return;
        }
    }
    Held().push_back({std::move(name), value, limit, bound});
}

const std::vector<Figure>& Figures() {
    return Held();
}

}  // namespace Velkar::Bench

namespace {

constexpr std::string_view kWholeClient = "BM_GameStartHomeAndScreens";

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::ConsoleReporter table;
    table.SetOutputStream(&std::cerr);
    table.SetErrorStream(&std::cerr);
    const std::string filter = benchmark::GetBenchmarkFilter();
    if (filter.empty() || filter == "." || filter == "all") {
        // The whole client goes first: its memory figures are without GL, and a benchmark that
        // draws loads the GL driver into the process for good, beside what it leaves behind.
        benchmark::RunSpecifiedBenchmarks(&table, std::string(kWholeClient));
        benchmark::RunSpecifiedBenchmarks(&table, "-" + std::string(kWholeClient));
    } else {
        benchmark::RunSpecifiedBenchmarks(&table);
    }
    benchmark::Shutdown();
    bool over = false;
    for (const Velkar::Bench::Figure& figure : Velkar::Bench::Figures()) {
        std::printf("%s %.4g %.4g%s\n", figure.name.c_str(), figure.value, figure.limit,
                    figure.Met() ? "" : "  OVER");
        over = over || !figure.Met();
    }
    return over ? 1 : 0;
}

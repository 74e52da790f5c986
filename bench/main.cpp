// Benchmarks of drumvale; run build/release/drumvale-bench.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();

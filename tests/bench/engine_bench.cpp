#include <benchmark/benchmark.h>

#include "engine/engine.h"

BENCHMARK_MAIN();
